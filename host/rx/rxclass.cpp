#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rx/rxobject.h"
#include "rx/rxclass_impl.h"
#include "ut/acutprint.h"

struct AcRxClass::Impl {
    std::wstring name, parentName, dxfName, appName;
    int dwgVersion = 0, maintenanceVersion = 0, proxyFlags = 0;
    AcRxPseudoConstructor constructor = nullptr;
    AcRxClass* parent = nullptr;
    // The class and its parents up to the root: every object asks isKindOf
    // many times while a drawing is read, and the answer is one scan of it.
    std::vector<const AcRxClass*> lineage;
};

namespace {
// Looked up by the caller's text as it stands, without a copy of it.
typedef std::map<std::wstring, AcRxClass*, std::less<>> ClassTable;
ClassTable& classTable() {
    static ClassTable table;
    return table;
}

// The chain of a class and its parents up to the root.
void remakeLineage(AcRxClass* cls, size_t classes) {
    AcRxClass::Impl* impl = cls->impl();
    impl->lineage.clear();
    // A loop of parents (a module's mistake) ends the lineage where it closes.
    for (const AcRxClass* c = cls; c && impl->lineage.size() <= classes; c = c->impl()->parent)
        impl->lineage.push_back(c);
}

// Links every class to its parent where the parent is known now, and remakes
// each class's lineage; called whenever the table changes in a way that can
// change a lineage already made.
void relinkClasses() {
    ClassTable& table = classTable();
    for (auto& entry : table) {
        AcRxClass::Impl* impl = entry.second->impl();
        if (impl->parent || impl->parentName.empty()) continue;
        auto found = table.find(impl->parentName);
        if (found != table.end()) impl->parent = found->second;
    }
    for (auto& entry : table) remakeLineage(entry.second, table.size());
}

// Links a class that has just entered the table. Its parents came first (the
// usual order, as the platform library and each module start): only its own
// lineage is made. A class that some known ones name as their parent links
// them too, and every lineage is made again.
void linkNewClass(AcRxClass* cls) {
    ClassTable& table = classTable();
    AcRxClass::Impl* impl = cls->impl();
    bool adopted = false;
    for (auto& entry : table) {
        AcRxClass::Impl* other = entry.second->impl();
        if (entry.second != cls && !other->parent && other->parentName == impl->name) adopted = true;
    }
    if (adopted) {
        relinkClasses();
        return;
    }
    if (!impl->parent && !impl->parentName.empty()) {
        auto found = table.find(impl->parentName);
        if (found != table.end()) impl->parent = found->second;
    }
    remakeLineage(cls, table.size());
}

AcRxClass* makeClass(const std::wstring& name, const std::wstring& parent, int dwg, int maint, int proxy,
                     AcRxPseudoConstructor ctor, const ACHAR* dxf, const ACHAR* app) {
    auto* impl = new AcRxClass::Impl;
    impl->name = name;
    impl->parentName = parent;
    impl->dwgVersion = dwg;
    impl->maintenanceVersion = maint;
    impl->proxyFlags = proxy;
    impl->constructor = ctor;
    impl->dxfName = dxf ? dxf : L"";
    impl->appName = app ? app : L"";
    auto* cls = new AcRxClass(impl);
    classTable()[name] = cls;
    hostClassAdded(cls);
    linkNewClass(cls);
    return cls;
}

// The two root classes exist before any module loads.
struct RootClasses {
    // AcRxObject comes first so that AcRxClass finds its parent at once. makeClass is called
    // directly because newAcRxClass calls ensureRoots, which would re-enter the static still being
    // initialised.
    RootClasses() {
        makeClass(L"AcRxObject", L"", 0, 0, 0, nullptr, nullptr, nullptr);
        makeClass(L"AcRxClass", L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr);
    }
};
void ensureRoots() { static RootClasses roots; }
}  // namespace

AcRxObject::~AcRxObject() = default;
AcRxClass* AcRxObject::desc() {
    ensureRoots();
    return acrxFindClass(L"AcRxObject");
}
AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }
bool AcRxObject::isKindOf(const AcRxClass* cls) const {
    const AcRxClass* mine = isA();
    return mine && cls && mine->isDerivedFrom(cls);
}
AcRxObject* AcRxObject::clone() const {
    AcRxClass* cls = isA();
    // A class without a constructor function, such as the two roots, gives null here, and clone
    // then answers null.
    AcRxObject* copy = cls ? cls->create() : nullptr;
    // The base copyFrom answers eNotApplicable, so a derived class has to override it to be
    // clonable; otherwise the fresh object is deleted again.
    if (copy && copy->copyFrom(this) != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}
Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }
bool AcRxObject::isEqualTo(const AcRxObject* other) const { return other == this; }
void AcRxObject::rxInit() { ensureRoots(); }

AcRxClass::AcRxClass(Impl* impl) : m_impl(impl) {}
AcRxClass::~AcRxClass() { delete m_impl; }
AcRxClass* AcRxClass::desc() {
    ensureRoots();
    return acrxFindClass(L"AcRxClass");
}
AcRxClass* AcRxClass::isA() const { return AcRxClass::desc(); }
AcRxClass* AcRxClass::cast(const AcRxObject* p) {
    return (p && p->isKindOf(AcRxClass::desc())) ? const_cast<AcRxClass*>(static_cast<const AcRxClass*>(p)) : nullptr;
}
const ACHAR* AcRxClass::name() const { return m_impl->name.c_str(); }
const ACHAR* AcRxClass::dxfName() const { return m_impl->dxfName.c_str(); }
const ACHAR* AcRxClass::appName() const { return m_impl->appName.c_str(); }
// Linked when the class, or its parent, entered the table.
AcRxClass* AcRxClass::myParent() const { return m_impl->parent; }
const ACHAR* AcRxClass::parentName() const { return m_impl->parentName.c_str(); }
void AcRxClass::getClassVersion(int& dwg, int& maint) const {
    dwg = m_impl->dwgVersion;
    maint = m_impl->maintenanceVersion;
}
int AcRxClass::proxyFlags() const { return m_impl->proxyFlags; }
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    for (const AcRxClass* c : m_impl->lineage)
        if (c == other) return true;
    return false;
}
AcRxObject* AcRxClass::create() const { return m_impl->constructor ? m_impl->constructor() : nullptr; }
AcRxPseudoConstructor AcRxClass::constructor() const { return m_impl->constructor; }

AcRxClass* acrxFindClass(const ACHAR* name) {
    ensureRoots();
    if (!name) return nullptr;
    auto it = classTable().find(std::wstring_view(name));
    return it == classTable().end() ? nullptr : it->second;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwg, int maint, int proxy,
                        AcRxPseudoConstructor ctor, const ACHAR* dxf, const ACHAR* app) {
    ensureRoots();
    std::wstring name = className ? className : L"";
    std::wstring parent = parentClassName ? parentClassName : L"";
    if (AcRxClass* existing = acrxFindClass(name.c_str())) {
        // Registering a name again must bring the same parent and constructor. Versions, proxy
        // flags and texts are not compared, and the values of the first registration stay.
        if (existing->parentName() != parent || existing->constructor() != ctor)
            acrx_abort(L"Class mismatch");
        return existing;
    }
    return makeClass(name, parent, dwg, maint, proxy, ctor, dxf, app);
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxy,
                        AcRxPseudoConstructor ctor, const ACHAR* dxf, const ACHAR* app) {
    return newAcRxClass(className, parentClassName, 0, 0, proxy, ctor, dxf, app);
}

void acrxBuildClassHierarchy() {
    for (auto& entry : classTable()) {
        AcRxClass::Impl* impl = entry.second->impl();
        impl->parent = impl->parentName.empty() ? nullptr : acrxFindClass(impl->parentName.c_str());
    }
    relinkClasses();
}

void deleteAcRxClass(AcRxClass* cls) {
    if (!cls) return;
    auto it = classTable().find(std::wstring_view(cls->name()));
    if (it == classTable().end() || it->second != cls) return;
    classTable().erase(it);
    for (auto& entry : classTable())
        if (entry.second->impl()->parent == cls) entry.second->impl()->parent = nullptr;
    relinkClasses();
    hostClassRemoved(cls);
    delete cls;
}

namespace {
AcRxAbortHandler g_abortHandler = nullptr;
}
void hostSetAbortHandler(AcRxAbortHandler handler) { g_abortHandler = handler; }

void acrx_abort(const ACHAR* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::wstring message = hostFormatV(format, ap);
    va_end(ap);
    // The handler stops the abort only by not returning; if it returns, the message is printed and
    // the process ends.
    if (g_abortHandler) g_abortHandler(message.c_str());  // a test handler throws or longjmps
    acutPrintf(L"\n%s\n", message.c_str());
    std::abort();
}
