// Module entry of the loader Enabler: one command, ZARNEnabler, in the
// group ZARNENABLER, removed again when the module unloads.
#include "Enabler/cmdEnabler.h"
#include "ed/aced.h"
#include "rx/rx.h"

namespace {
const wchar_t* const kCommandGroup = L"ZARNENABLER";
void* g_appId = nullptr;
}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        g_appId = pkt;
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        acedRegCmds()->addCommand(kCommandGroup, L"ZARNEnabler", L"ZARNEnabler", ACRX_CMD_MODAL, cmdEnabler,
                                  nullptr, -1, nullptr);
        break;
    case AcRx::kUnloadAppMsg:
    case AcRx::kOleUnloadAppMsg:
        acedRegCmds()->removeGroup(kCommandGroup);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
