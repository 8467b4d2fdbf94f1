// Stand-in of the version information module: each function counts its call,
// keeps its value in "qbx_version.last_value" and prints one line.
#include "outside/qbx_version/versionSlots.h"
#include "outside/standinModule.h"
#include "ut/acutprint.h"

namespace {
StandinRegistration g_registration{VERSION_MODULE_NAME, VERSION_SERVICE_NAME};

void answer(const ACHAR* function, Adesk::Int64 value)
{
    standinBump(VERSION_MODULE_NAME, function);
    standinSetInt(L"qbx_version.last_value", value);
    acutPrintf(L"\n%s %s\n", function, standinText(L"qbx_version.version", L"qbx_version stand-in").c_str());
}
}  // namespace

ACRX_EXPORT_C void ShowVersionInfo(void* /*window*/) { answer(L"ShowVersionInfo", 0); }

ACRX_EXPORT_C void ShowVersionInfoInWnd(void* /*window*/, Adesk::Int64 value)
{
    answer(L"ShowVersionInfoInWnd", value);
}

ACRX_EXPORT_C void ReadHistoryFile(void* /*window*/, Adesk::Int64 value) { answer(L"ReadHistoryFile", value); }

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    return standinEntryPoint(g_registration, msg, pkt);
}
