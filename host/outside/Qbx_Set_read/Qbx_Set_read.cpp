// Stand-in of the settings module: the drawing scale and unit code come from
// "Qbx_Set_read.scale" and "Qbx_Set_read.unit" (1.0 and 1 by default).
#include "outside/Qbx_Set_read/qbxSetSlots.h"
#include "outside/standinModule.h"

namespace {
StandinRegistration g_registration{QBX_SET_MODULE, QBX_SET_SERVICE};
}

ACRX_EXPORT_C void qbx_setread(double* scale, int* unit)
{
    // Asked several times for every part built: its counter's key is made once.
    static const std::wstring counter = standinKey(QBX_SET_MODULE, L"qbx_setread");
    standinCount(counter.c_str());
    if (scale)
        *scale = standinReal(L"Qbx_Set_read.scale", 1.0);
    if (unit)
        *unit = static_cast<int>(standinInt(L"Qbx_Set_read.unit", 1));
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
