// The dynamic linker: the "DynamicLinker" entry of the system registry.
#pragma once
#include "rx/rxapp.h"
#include "rx/rxdict.h"

class ARXHOST_API AcRxDynamicLinker : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

    bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
    bool unloadModule(const ACHAR* fileName, bool asCmd = false);
    // A locked application refuses unload until it is unlocked again. The
    // lock is a flag, not a count; an unknown id answers false.
    bool lockApplication(void* appId) const;
    bool unlockApplication(void* appId) const;
    bool isApplicationLocked(const ACHAR* name) const;
    bool isAppLocked(void* appId) const;
    bool registerAppMDIAware(void* appId) const;
    bool registerAppNotMDIAware(void* appId) const;
    bool isAppMDIAware(const ACHAR* moduleName) const;
    // Not a host feature: the one instance the system registry holds.
    static AcRxDynamicLinker* instance();
};

#define acrxDynamicLinker (AcRxDynamicLinker::instance())
