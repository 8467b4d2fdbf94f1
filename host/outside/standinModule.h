// What every outside stand-in module shares: its entry point (service
// registration, the dependency lock, refusal of the initialisation on
// request) and a reference-counted service object that answers from the
// stand-in configuration (outside/standin.h) and counts what it was asked.
// Header only: each stand-in compiles its own copy.
#pragma once
#include <cstddef>
#include <new>
#include <string>

#include "outside/outsideUnknown.h"
#include "outside/standin.h"
#include "rx/rxapp.h"
#include "rx/rxdlinker.h"
#include "rx/rxservice.h"

// The configuration key or counter "<module>.<what>".
inline std::wstring standinKey(const ACHAR* module, const ACHAR* what)
{
    return std::wstring(module) + L"." + what;
}

inline bool standinFlag(const ACHAR* module, const ACHAR* what, const ACHAR* value)
{
    return standinText(standinKey(module, what).c_str()) == value;
}

inline void standinBump(const ACHAR* module, const ACHAR* what)
{
    standinCount(standinKey(module, what).c_str());
}

// A call on a stand-in's slot, kept for the tests: counts as "<module>.slot<n>",
// keeps its arguments in "<module>.slot<n>.args" and adds "<n>(<args>);" to
// "<module>.calls". Answers "<module>.answer.<n>" (default 1).
inline int standinRecordCall(const ACHAR* module, int slot, const std::wstring& args)
{
    const std::wstring name = L"slot" + std::to_wstring(slot);
    standinBump(module, name.c_str());
    standinSet(standinKey(module, (name + L".args").c_str()).c_str(), args.c_str());
    const std::wstring calls = standinKey(module, L"calls");
    standinSet(calls.c_str(), (standinText(calls.c_str()) + std::to_wstring(slot) + L"(" + args + L");").c_str());
    const std::wstring answer = standinKey(module, (L"answer." + std::to_wstring(slot)).c_str());
    return static_cast<int>(standinInt(answer.c_str(), 1));
}

// One per stand-in module: the application id and the service record.
struct StandinRegistration {
    const ACHAR* module;
    const ACHAR* service;
    void* appId = nullptr;
    AcRxObject* record = nullptr;
};

// The body of a stand-in's acrxEntryPoint. Counts every message as
// "<module>.msg<code>".
inline AcRx::AppRetCode standinEntryPoint(StandinRegistration& reg, AcRx::AppMsgCode msg, void* pkt)
{
    standinBump(reg.module, (L"msg" + std::to_wstring(static_cast<int>(msg))).c_str());
    switch (msg) {
    case AcRx::kInitAppMsg:
        if (standinFlag(reg.module, L"init", L"fail"))
            return AcRx::kRetError;
        reg.appId = pkt;
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        if (!standinFlag(reg.module, L"service", L"none"))
            reg.record = acrxRegisterService(reg.service);
        break;
    case AcRx::kUnloadAppMsg:
        if (reg.record) {
            if (AcRxDictionary* services = acrxServiceDictionary()) {
                if (services->at(reg.service) == reg.record)
                    delete services->remove(reg.service);
            }
            reg.record = nullptr;
        }
        break;
    case AcRx::kDependencyMsg:
        if (reg.record && pkt == reg.record)
            acrxDynamicLinker->lockApplication(reg.appId);
        break;
    case AcRx::kNoDependencyMsg:
        if (reg.record && pkt == reg.record)
            acrxDynamicLinker->unlockApplication(reg.appId);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

// A stand-in's service object over its slot list. Answers IUnknown and the
// listed identifiers (only IUnknown when "<module>.interface" is "none").
// Counters: "<module>.created", "<module>.deleted", "<module>.refused".
template <class Slots>
class StandinObject : public Slots {
public:
    StandinObject(const ACHAR* module, const IID* const* iids, std::size_t iidCount)
        : m_module(module), m_iids(iids), m_iidCount(iidCount)
    {
        standinBump(m_module, L"created");
    }
    StandinObject(const StandinObject&) = delete;
    StandinObject& operator=(const StandinObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (knows(riid)) {
            *ppv = static_cast<Slots*>(this);
            AddRef();
            return S_OK;
        }
        standinBump(m_module, L"refused");
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        if (m_count == 0)
            return 0;
        if (--m_count)
            return m_count;
        delete this;
        return 0;
    }
    CString getVersionString() override
    {
        standinBump(m_module, L"getVersionString");
        const std::wstring fallback = std::wstring(m_module) + L"\tstand-in\t";
        return CString(standinText(standinKey(m_module, L"version").c_str(), fallback.c_str()).c_str());
    }

protected:
    virtual ~StandinObject() { standinBump(m_module, L"deleted"); }
    const ACHAR* module() const { return m_module; }

private:
    bool knows(REFIID riid) const
    {
        if (IsEqualIID(riid, IID_IUnknown))
            return true;
        if (standinFlag(m_module, L"interface", L"none"))
            return false;
        for (std::size_t i = 0; i < m_iidCount; ++i) {
            if (IsEqualIID(riid, *m_iids[i]))
                return true;
        }
        return false;
    }

    ULONG m_count = 0;
    const ACHAR* m_module;
    const IID* const* m_iids;
    std::size_t m_iidCount;
};

// A stand-in's CreateInstance body; "<module>.factory" = "null" answers null.
template <class Object>
OutsideServiceUnknown* standinCreate(const ACHAR* module)
{
    standinBump(module, L"CreateInstance");
    if (standinFlag(module, L"factory", L"null"))
        return nullptr;
    Object* object = new (std::nothrow) Object();
    if (object)
        object->AddRef();
    return object;
}

// Slots a stand-in declares only to keep the later ones in place.
#define STANDIN_RESERVED_SLOT(n) virtual int reservedSlot##n() = 0;
#define STANDIN_RESERVED_IMPL(n) int reservedSlot##n() override { return 0; }
