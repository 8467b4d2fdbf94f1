// Services: named records in the service dictionary through which modules
// find each other, with the dependency count that locks a provider.
#pragma once
#include "rx/rxdict.h"

// A service record. The module that registered it owns it: dependency
// messages go to that module's acrxEntryPoint with the record as packet.
class ARXHOST_API AcRxService : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxService);
    AcRxService();
    // A record deleted while still in the service dictionary leaves it.
    ~AcRxService() override;

    // The first add sends kDependencyMsg (10) to the owning module.
    void addDependency();
    // The last remove sends kNoDependencyMsg (11); never goes below zero.
    void removeDependency();
    int dependencyCount() const;
    bool unloadable() const { return dependencyCount() == 0; }

    // The application id of the owning module, null when that module is gone.
    void* owningApp() const;
    const ACHAR* name() const;

    struct Impl;
    Impl* impl() const { return m_impl; }
private:
    Impl* m_impl;
};

// The "ServiceDictionary" entry of the system registry.
ARXHOST_API AcRxDictionary* acrxServiceDictionary();
// Registers a service under the name and answers its record. A name already
// registered answers the existing record, re-bound to the module registering
// it now (the module whose entry point or command is running).
ARXHOST_API AcRxObject* acrxRegisterService(const ACHAR* serviceName);
// Whether a service of that name is registered.
ARXHOST_API bool acrxServiceIsRegistered(const ACHAR* serviceName);
// Resolves an exported symbol of the module that owns the service; null when
// the service is unknown, its module is gone or the symbol is not exported.
ARXHOST_API void* acrxGetServiceSymbolAddr(const ACHAR* serviceName, const ACHAR* symbol);
