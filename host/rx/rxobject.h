// Run-time classes: AcRxObject, AcRxClass and the macros that give a class
// its descriptor. Class descriptors live in the "ClassDictionary" of the
// system registry (rx/rxregistry.h).
#pragma once
#include "ut/adesk.h"

class AcRxClass;

class ARXHOST_API AcRxObject {
public:
    virtual ~AcRxObject();
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* p) { return const_cast<AcRxObject*>(p); }
    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* cls) const;
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const;
    static void rxInit();
};

typedef AcRxObject* (*AcRxPseudoConstructor)();

class ARXHOST_API AcRxClass : public AcRxObject {
public:
    static AcRxClass* desc();
    AcRxClass* isA() const override;
    static AcRxClass* cast(const AcRxObject* p);

    const ACHAR* name() const;
    const ACHAR* dxfName() const;
    const ACHAR* appName() const;
    AcRxClass* myParent() const;
    const ACHAR* parentName() const;
    void getClassVersion(int& dwgVersion, int& maintenanceVersion) const;
    int proxyFlags() const;
    bool isDerivedFrom(const AcRxClass* other) const;
    // A new object by the class's constructor, or null for an abstract class.
    AcRxObject* create() const;
    AcRxPseudoConstructor constructor() const;

    struct Impl;
    explicit AcRxClass(Impl* impl);
    ~AcRxClass() override;
    Impl* impl() const { return m_impl; }

private:
    Impl* m_impl;
};

// Creates a class descriptor and enters it in the class dictionary. When the
// name is already taken by a class of another parent or constructor, the host
// aborts with "Class mismatch" (acrx_abort); when it is the same class, the
// existing descriptor is answered.
ARXHOST_API AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName,
                                    int dwgVersion, int maintenanceVersion, int proxyFlags,
                                    AcRxPseudoConstructor constructor, const ACHAR* dxfName,
                                    const ACHAR* appName);
ARXHOST_API AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName,
                                    int proxyFlags = 0, AcRxPseudoConstructor constructor = nullptr,
                                    const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);
// Links every descriptor to its parent by name.
ARXHOST_API void acrxBuildClassHierarchy();
// Removes the class from the class dictionary and deletes it.
ARXHOST_API void deleteAcRxClass(AcRxClass* cls);
// Finds a registered class by name (null when unknown).
ARXHOST_API AcRxClass* acrxFindClass(const ACHAR* className);
// Ends the host; in tests a handler replaces the exit (rx/rxregistry.h).
[[noreturn]] ARXHOST_API void acrx_abort(const ACHAR* format, ...);

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                 \
public:                                                                                  \
    static AcRxClass* gpDesc;                                                            \
    static AcRxClass* desc();                                                            \
    static CLASS_NAME* cast(const AcRxObject* p) {                                       \
        return (p == nullptr || !p->isKindOf(CLASS_NAME::desc()))                        \
                   ? nullptr                                                             \
                   : const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(p));         \
    }                                                                                    \
    AcRxClass* isA() const override;                                                     \
    static void rxInit()

#define ACRX_DEFINE_MEMBERS_COMMON(CLASS_NAME)                                           \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                             \
    AcRxClass* CLASS_NAME::desc() {                                                      \
        if (gpDesc) return gpDesc;                                                       \
        return gpDesc = acrxFindClass(ACRX_T(#CLASS_NAME));                              \
    }                                                                                    \
    AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }

// A class with a constructor, a DWG version, proxy flags, a DXF name and an
// application name (the custom entity form).
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION,   \
                                PROXY_FLAGS, DXF_NAME, APP)                              \
    ACRX_DEFINE_MEMBERS_COMMON(CLASS_NAME)                                               \
    static AcRxObject* make##CLASS_NAME() { return new CLASS_NAME(); }                   \
    void CLASS_NAME::rxInit() {                                                          \
        gpDesc = newAcRxClass(ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), DWG_VERSION,   \
                              MAINT_VERSION, PROXY_FLAGS, &make##CLASS_NAME,             \
                              ACRX_T(#DXF_NAME), ACRX_T(#APP));                          \
    }

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                        \
    ACRX_DEFINE_MEMBERS_COMMON(CLASS_NAME)                                               \
    static AcRxObject* make##CLASS_NAME() { return new CLASS_NAME(); }                   \
    void CLASS_NAME::rxInit() {                                                          \
        gpDesc = newAcRxClass(ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), VERNO, 0, 0,   \
                              &make##CLASS_NAME, nullptr, nullptr);                      \
    }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                            \
    ACRX_DEFINE_MEMBERS_COMMON(CLASS_NAME)                                               \
    void CLASS_NAME::rxInit() {                                                          \
        gpDesc = newAcRxClass(ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), 0, 0, 0,       \
                              nullptr, nullptr, nullptr);                                \
    }
