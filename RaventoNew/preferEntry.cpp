// Module entry of mrv_preferNew01: the DLL hook binds the resource module,
// the entry point registers the service mrv_Prefer_Service, and the exported
// factory hands out clZarnPrefer.
#include "RaventoNew/ZarnIUnknown.h"
#include "RaventoNew/clZarnPrefer.h"
#include "RaventoNew/moduleResources.h"
#include "rx/rx.h"

#define PREFER_SERVICE_NAME ACRX_T("mrv_Prefer_Service")

namespace {

ZarnServiceRegistration& registration()
{
    static ZarnServiceRegistration instance;
    return instance;
}

}  // namespace

ZARN_DEFINE_CREATE_INSTANCE(clZarnPrefer)

ACRX_EXPORT_C int DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        attachPreferResources(module);
    else if (reason == DLL_PROCESS_DETACH)
        detachPreferResources();
    return 1;
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        registration().registerService(pkt, PREFER_SERVICE_NAME);
        break;
    case AcRx::kUnloadAppMsg:
        registration().removeService(PREFER_SERVICE_NAME);
        break;
    case AcRx::kDependencyMsg:
    case AcRx::kNoDependencyMsg:
        registration().handleDependencyMessage(msg, pkt);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
