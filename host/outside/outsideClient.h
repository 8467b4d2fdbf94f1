// What the outside client stand-ins share, as each of the suite's outside
// modules carries it: the service record of a provider, its module loaded
// when it is not, and a service object held with a dependency on that record.
// Header only: each client compiles its own copy.
#pragma once
#include <cwchar>
#include <string>

#include "outside/outsideUnknown.h"
#include "rx/rxapp.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"

// The providers declare their interfaces on their own; the sanitizer's
// run-time type check matches classes by name, which the binary contract
// does not promise.
#define CROSS_MODULE_CALL __attribute__((no_sanitize("vptr")))

// The module (with or without ".arx") is among the loaded ones.
inline bool outsideModuleLoaded(const std::wstring& module)
{
    std::wstring wanted = module;
    if (wanted.size() < 4 || wanted.compare(wanted.size() - 4, 4, L".arx") != 0)
        wanted += L".arx";
    bool found = false;
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    for (int i = 0; apps && i < apps->length() && !found; ++i) {
        const ACHAR* entry = (*apps)[i];
        found = entry && wcscasecmp(entry, wanted.c_str()) == 0;
    }
    acrxFreeLoadedApps(apps);
    return found;
}

// The service record once its module is there (loaded here when missing; an
// empty module name loads nothing).
inline AcRxService* outsideServiceRecord(const std::wstring& module, const std::wstring& service)
{
    if (!module.empty() && !outsideModuleLoaded(module) && !acrxLoadModule(module.c_str(), false, true))
        acutPrintf(L"\nModule %s could not be loaded.\n", module.c_str());
    AcRxDictionary* services = acrxServiceDictionary();
    return services ? AcRxService::cast(services->at(service.c_str())) : nullptr;
}

// The object the service's CreateInstance gives, held with a dependency on
// the service record; released, and the dependency removed, on every path.
class OutsideHeldObject {
public:
    CROSS_MODULE_CALL OutsideHeldObject(AcRxService* record, const std::wstring& service) : m_record(record)
    {
        auto factory = reinterpret_cast<OutsideCreateInstanceFn>(
            acrxGetServiceSymbolAddr(service.c_str(), L"CreateInstance"));
        if (!record || !factory)
            return;
        record->addDependency();
        m_object = factory();
        if (!m_object)
            record->removeDependency();
    }
    CROSS_MODULE_CALL ~OutsideHeldObject()
    {
        if (m_object) {
            m_object->Release();
            m_record->removeDependency();
        }
    }
    OutsideHeldObject(const OutsideHeldObject&) = delete;
    OutsideHeldObject& operator=(const OutsideHeldObject&) = delete;
    OutsideServiceUnknown* get() const { return m_object; }

private:
    AcRxService* m_record;
    OutsideServiceUnknown* m_object = nullptr;
};
