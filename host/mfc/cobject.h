// CObject and the run-time class record behind DECLARE_DYNCREATE: the pages
// of a sheet are dynamically creatable, and IsKindOf answers by class record.
#pragma once
#include "win/wintypes.h"

class CObject;

struct ARXHOST_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class ARXHOST_API CObject {
public:
    virtual ~CObject();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject();

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(cls) (const_cast<CRuntimeClass*>(&cls::class##cls))

#define DECLARE_DYNAMIC(cls)                    \
public:                                         \
    static const CRuntimeClass class##cls;      \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(cls, base)                                                 \
    const CRuntimeClass cls::class##cls = {#cls, sizeof(cls), nullptr, RUNTIME_CLASS(base)}; \
    CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

#define IMPLEMENT_DYNCREATE(cls, base)                                                     \
    CObject* cls::CreateObject() { return new cls; }                                       \
    const CRuntimeClass cls::class##cls = {#cls, sizeof(cls), cls::CreateObject, RUNTIME_CLASS(base)}; \
    CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }
