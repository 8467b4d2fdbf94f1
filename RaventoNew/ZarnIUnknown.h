// The service object protocol of the suite: ZarnIUnknown and what a
// providing module needs to hand out objects and lock itself while clients
// hold them. Interfaces are a binary contract: every operation keeps its slot
// in every later interface of a chain, and no two operations share a name.
#pragma once
#include <cstddef>
#include <new>

#include "mfc/cstring.h"
#include "rx/rxapp.h"
#include "rx/rxdlinker.h"
#include "rx/rxservice.h"
#include "win/com.h"

// Slots 0-2 are IUnknown's; slot 3 answers a new copy of the version text.
struct ZarnIUnknown : public IUnknown {
    virtual CString getVersionString() = 0;
};

// The factory every provider exports under this plain name: a new object with
// reference count 1, or null.
typedef ZarnIUnknown* (*ZarnCreateInstanceFn)();
#define ZARN_CREATE_INSTANCE_SYMBOL ACRX_T("CreateInstance")

// True for IUnknown's identifier and for every identifier of the chain.
inline bool zarnIsKnownInterface(REFIID riid, const IID* const* chain, std::size_t chainLength)
{
    if (IsEqualIID(riid, IID_IUnknown))
        return true;
    for (std::size_t i = 0; i < chainLength; ++i) {
        if (chain[i] && IsEqualIID(riid, *chain[i]))
            return true;
    }
    return false;
}

// Slots 0-3 for a provider's service object. Newest is the last interface of
// the provider's chain; the chain lists its identifiers, oldest first. The
// object is its own single base chain, so every identifier answers the same
// pointer. The deleting destructor takes the slot after the last operation.
// The count is a plain integer: everything runs on the host's command thread.
template <class Newest>
class ZarnServiceObject : public Newest {
public:
    ZarnServiceObject(const IID* const* chain, std::size_t chainLength, const wchar_t* versionText)
        : m_versionText(versionText ? versionText : L""), m_chain(chain), m_chainLength(chainLength)
    {
    }
    ZarnServiceObject(const ZarnServiceObject&) = delete;
    ZarnServiceObject& operator=(const ZarnServiceObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        if (!zarnIsKnownInterface(riid, m_chain, m_chainLength)) {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        Newest* self = this;
        *ppvObject = self;
        self->AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++m_refCount; }

    ULONG Release() override
    {
        // One Release too many must not wrap the count and delete twice.
        if (m_refCount == 0)
            return 0;
        if (--m_refCount != 0)
            return m_refCount;
        delete this;
        return 0;
    }

    CString getVersionString() override { return m_versionText; }

    ULONG referenceCount() const { return m_refCount; }

protected:
    virtual ~ZarnServiceObject() = default;

private:
    ULONG m_refCount = 0;
    CString m_versionText;
    const IID* const* m_chain;
    std::size_t m_chainLength;
};

// CreateInstance's body: a new object raised to count 1, or null when it
// cannot be made (no exception leaves the module).
template <class ServiceObject>
ZarnIUnknown* zarnCreateInstance()
{
    try {
        ServiceObject* object = new (std::nothrow) ServiceObject();
        if (!object)
            return nullptr;
        object->AddRef();
        return object;
    } catch (...) {
        return nullptr;
    }
}

// Defines the exported factory of a provider.
#define ZARN_DEFINE_CREATE_INSTANCE(ServiceObjectClass)                     \
    ACRX_EXPORT_C ZarnIUnknown* CreateInstance()                            \
    {                                                                       \
        return zarnCreateInstance<ServiceObjectClass>();                    \
    }

// A provider's registration: its application id and the service record that
// acrxRegisterService answered, kept for the dependency messages. One per
// providing module.
class ZarnServiceRegistration {
public:
    // At kInitAppMsg: keep the id and register the name.
    void registerService(void* appId, const ACHAR* serviceName)
    {
        m_appId = appId;
        m_record = acrxRegisterService(serviceName);
    }

    // Messages 10 and 11 lock and unlock the module when their packet is our
    // own record, so the module stays loaded while a client holds an object.
    // Answers true when the message was one of the two and it was ours.
    bool handleDependencyMessage(AcRx::AppMsgCode msg, void* pkt)
    {
        if (!m_record || pkt != static_cast<void*>(m_record))
            return false;
        if (msg == AcRx::kDependencyMsg) {
            acrxDynamicLinker->lockApplication(m_appId);
            return true;
        }
        if (msg == AcRx::kNoDependencyMsg) {
            acrxDynamicLinker->unlockApplication(m_appId);
            return true;
        }
        return false;
    }

    // At unload: take the name out of the service dictionary and delete the
    // removed record. Objects still held are not touched.
    void removeService(const ACHAR* serviceName)
    {
        AcRxDictionary* services = serviceDictionary();
        if (services && serviceName) {
            AcRxObject* removed = services->remove(serviceName);
            delete removed;
        }
        m_record = nullptr;
    }

    void* appId() const { return m_appId; }
    AcRxObject* serviceRecord() const { return m_record; }

private:
    static AcRxDictionary* serviceDictionary()
    {
        AcRxDictionary* registry = acrxSysRegistry();
        return registry ? AcRxDictionary::cast(registry->at(ACRX_SERVICE_DICTIONARY)) : nullptr;
    }

    void* m_appId = nullptr;
    AcRxObject* m_record = nullptr;
};
