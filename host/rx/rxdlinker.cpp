/*
 * Puts one linker object into the system registry during static initialisation and passes its
 * load, unload and MDI calls on to the module functions. The lock methods work on the module
 * record itself: they set or read its locked flag, which acrxUnloadModule checks before it sends
 * the unload message. An id or name without a loaded record answers false there.
 */
#include "rx/rxdlinker.h"

#include "rx/rxmodule_impl.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

AcRxDynamicLinker* AcRxDynamicLinker::instance() {
    // The initialiser runs on the first call only, so the object is made and registered once.
    static AcRxDynamicLinker* linker = [] {
        auto* l = new AcRxDynamicLinker;
        acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, l);
        return l;
    }();
    return linker;
}

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool asCmd) {
    return acrxLoadModule(fileName, printit, asCmd);
}
bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool asCmd) { return acrxUnloadModule(fileName, asCmd); }

bool AcRxDynamicLinker::lockApplication(void* appId) const {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    // Separate from the unlocked flag: acrxUnloadModule needs unlocked true and locked false.
    m->locked = true;
    return true;
}
bool AcRxDynamicLinker::unlockApplication(void* appId) const {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    m->locked = false;
    return true;
}
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* name) const {
    HostModule* m = hostFindModuleByName(name);
    return m && m->locked;
}
bool AcRxDynamicLinker::isAppLocked(void* appId) const {
    HostModule* m = hostFindModuleById(appId);
    return m && m->locked;
}
bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const { return acrxRegisterAppMDIAware(appId); }
bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const { return acrxRegisterAppNotMDIAware(appId); }
bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* moduleName) const { return hostIsAppMDIAware(moduleName); }

namespace {
struct LinkerStartup {
    LinkerStartup() {
        AcRxDynamicLinker::rxInit();
        AcRxDynamicLinker::instance();
    }
} g_linkerStartup;
}  // namespace
