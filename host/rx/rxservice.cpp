/*
 * Keeps named service records in the service dictionary and ties each to the module that was
 * running when the name was registered. A record holds the owner's application id rather than a
 * pointer to the module, and the id is looked up again whenever the module is needed, so an owner
 * that has left reads as none. The dependency count becomes messages to the owner when it leaves
 * or returns to zero. Symbol lookup goes from service name to record, to owning module, to its
 * library handle. A hook run as a module leaves clears the ids that named it.
 */
#include "rx/rxservice.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "rx/rxmodule_impl.h"
#include "ut/acutprint.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxService, AcRxObject)

struct AcRxService::Impl {
    std::wstring name;
    void* owner = nullptr;  // application id of the module that registered it
    int dependencies = 0;
};

AcRxService::AcRxService() : m_impl(new Impl) {}
AcRxService::~AcRxService() {
    acrxServiceDictionary()->removeObject(this);
    delete m_impl;
}

void AcRxService::addDependency() {
    // Only the step from 0 to 1 is told to the owner: two adds and then two removes give one
    // kDependencyMsg at the first add and one kNoDependencyMsg at the last remove.
    if (++m_impl->dependencies == 1 && hostFindModuleById(m_impl->owner))
        hostSendAppMessage(m_impl->owner, AcRx::kDependencyMsg, this);
}

void AcRxService::removeDependency() {
    if (m_impl->dependencies == 0) return;
    if (--m_impl->dependencies == 0 && hostFindModuleById(m_impl->owner))
        hostSendAppMessage(m_impl->owner, AcRx::kNoDependencyMsg, this);
}

int AcRxService::dependencyCount() const { return m_impl->dependencies; }
void* AcRxService::owningApp() const { return hostFindModuleById(m_impl->owner) ? m_impl->owner : nullptr; }
const ACHAR* AcRxService::name() const { return m_impl->name.c_str(); }

AcRxObject* acrxRegisterService(const ACHAR* serviceName) {
    if (!serviceName || !*serviceName) return nullptr;
    AcRxDictionary* services = acrxServiceDictionary();
    if (AcRxObject* existing = services->at(serviceName)) {
        if (AcRxService* record = AcRxService::cast(existing)) record->impl()->owner = hostCurrentApp();
        return existing;
    }
    auto* record = new AcRxService;
    record->impl()->name = serviceName;
    record->impl()->owner = hostCurrentApp();
    services->atPut(serviceName, record);
    return record;
}

bool acrxServiceIsRegistered(const ACHAR* serviceName) {
    return serviceName && acrxServiceDictionary()->has(serviceName);
}

void* acrxGetServiceSymbolAddr(const ACHAR* serviceName, const ACHAR* symbol) {
    if (!serviceName || !symbol || !*symbol) return nullptr;
    AcRxService* record = AcRxService::cast(acrxServiceDictionary()->at(serviceName));
    if (!record) return nullptr;
    HostModule* owner = hostFindModuleById(record->impl()->owner);
    if (!owner || !owner->handle) return nullptr;
    const std::wstring_view wanted(symbol);
    for (const auto& known : owner->symbols)
        if (known.first == wanted) return known.second;
    void* address = ::dlsym(owner->handle, hostNarrow(symbol).c_str());
    // A missing symbol is kept too, as null, so dlsym runs once per name while the module stays
    // loaded.
    owner->symbols.emplace_back(symbol, address);
    return address;
}

namespace {
struct ServiceStartup {
    ServiceStartup() {
        AcRxService::rxInit();
        // A service whose module is gone keeps its name and record; it has no
        // owner any more until a module registers the name again.
        hostAddModuleGoneHook([](void* appId) {
            AcRxDictionaryIterator it(acrxServiceDictionary());
            for (; !it.done(); it.next())
                if (AcRxService* record = AcRxService::cast(it.object()))
                    if (record->impl()->owner == appId) record->impl()->owner = nullptr;
        });
    }
} g_serviceStartup;
}  // namespace
