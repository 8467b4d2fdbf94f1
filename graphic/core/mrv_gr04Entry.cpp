// The graphic module's entry point: what the host calls at load, unload and
// for the dependency messages of the module's service.
#include "ge/getol.h"
#include "graphic/core/ZarnPFace4.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnDxfRebuild.h"
#include "graphic/core/zarnReactors.h"
#include "graphic/parts/zarnPartClasses.h"
#include "graphic/recess/recessCommands.h"
#include "graphic/recess/recessSettings.h"
#include "rx/rxapp.h"
#include "rx/rxdlinker.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"

namespace {

constexpr const ACHAR* kGraphicServiceName = L"Zarn_Graphic4_Service";

void* g_appId = nullptr;
AcRxObject* g_serviceRecord = nullptr;

void registerClasses() {
    // Base classes first: each class finds its parent by name.
    clZarnRootGraphic4::rxInit();
    clMrvZarnBody4::rxInit();
    ZarnPFace4::rxInit();
    registerPartClasses();
    acrxBuildClassHierarchy();
}

void deleteClasses() {
    // Derived classes before their bases.
    deletePartClasses();
    ZarnPFace4::rxUninit();
    clMrvZarnBody4::rxUninit();
    clZarnRootGraphic4::rxUninit();
}

int initApp() {
    registerClasses();
    registerRecessCommands();
    acutPrintf(L"\n Load ZRN_MRV01\n");
    // Whatever the check meets, the load goes on.
    checkRecessSettings();
    return 1;
}

}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        // The host's vector tolerance stays at this value after unload too.
        AcGeContext::gTol.setEqualVector(1e-4);
        acrxUnlockApplication(pkt);
        g_appId = pkt;
        g_serviceRecord = acrxRegisterService(kGraphicServiceName);
        if (initApp() == 1) {
            installUpdateReactor();
            installDeepCloneReactor();
            installDxfRebuildReactor();
            acrxRegisterAppMDIAware(pkt);
        }
        break;
    case AcRx::kUnloadAppMsg:
        // The service name stays registered.
        deleteClasses();
        removeUpdateReactor();
        removeDeepCloneReactor();
        removeDxfRebuildReactor();
        removeRecessCommands();
        break;
    case AcRx::kDependencyMsg:
        if (pkt != nullptr && pkt == static_cast<void*>(g_serviceRecord))
            acrxDynamicLinker->lockApplication(g_appId);
        break;
    case AcRx::kNoDependencyMsg:
        if (pkt != nullptr && pkt == static_cast<void*>(g_serviceRecord))
            acrxDynamicLinker->unlockApplication(g_appId);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
