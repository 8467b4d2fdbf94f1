// The system registry, dictionaries and the class dictionary with its
// "Class mismatch" abort.
#include <stdexcept>
#include <string>
#include <vector>

#include "ed/commands.h"
#include "ed/edreactor.h"
#include "rx/rx.h"
#include "rx/rxclass_impl.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

namespace {

// Registers throwaway classes under RxTest names and checks what the system registry, the class
// dictionary and the descriptors answer about them. The class dictionary is reached through global
// functions, so the fixture clears the test names out again after each test. makeThing and
// makeOtherThing build the same object and differ only as functions, which is enough to tell two
// registrations apart. The mismatch cases install an abort handler that throws, so an abort
// reaches the test as an exception it can catch.
class RxThing : public AcRxObject {};
AcRxObject* makeThing() { return new RxThing; }
AcRxObject* makeOtherThing() { return new RxThing; }

// A type of its own, so the catch in SecondRegistration takes only what throwingAbort raised.
struct AbortSeen : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Leaves by exception instead of returning, which unwinds out of newAcRxClass back into the test.
void throwingAbort(const ACHAR* message) { throw AbortSeen(hostNarrow(message)); }

class SystemRegistry : public HostFixture {
protected:
    void TearDown() override {
        // Reset first, so the throwing handler neither sees the clean-up below nor outlives its
        // test.
        hostSetAbortHandler(nullptr);
        // Names already deleted by the test are skipped. A test that registers a further name must
        // add it here, or the class stays for the tests after it.
        for (const wchar_t* name : {L"RxTestThing", L"RxTestChild", L"RxTestGrandchild", L"RxTestSibling"})
            if (AcRxClass* c = acrxFindClass(name)) deleteAcRxClass(c);
        HostFixture::TearDown();
    }
};

TEST_F(SystemRegistry, HoldsTheHostEntries) {
    AcRxDictionary* reg = acrxSysRegistry();
    ASSERT_NE(reg, nullptr);
    // The entries come back as plain AcRxObject pointers, so the cast checks the type of the entry
    // along with its identity.
    EXPECT_EQ(AcRxDictionary::cast(reg->at(ACRX_SERVICE_DICTIONARY)), acrxServiceDictionary());
    EXPECT_EQ(AcRxDictionary::cast(reg->at(ACRX_CLASS_DICTIONARY)), acrxClassDictionary());
    EXPECT_EQ(AcRxDynamicLinker::cast(reg->at(L"DynamicLinker")), acrxDynamicLinker);
    EXPECT_EQ(AcEdCommandStack::cast(reg->at(L"ACAD_REGISTERED_COMMANDS")), acedRegCmds());
    EXPECT_EQ(AcEditor::cast(reg->at(L"AcEditor")), acedEditor);
    // The host's own classes are in the class dictionary.
    for (const wchar_t* name : {L"AcRxObject", L"AcRxClass", L"AcRxDictionary", L"AcRxService", L"AcEditorReactor"})
        EXPECT_NE(AcRxClass::cast(acrxClassDictionary()->at(name)), nullptr) << hostNarrow(name);
}

TEST_F(SystemRegistry, DictionaryKeepsInsertionOrderAndNeverDeletes) {
    AcRxDictionary dict;
    // Declared after dict and so destroyed before it, while dict still holds &a. A dictionary that
    // deleted its entries would break on these stack objects.
    AcRxObject a, b, c;
    EXPECT_EQ(dict.atPut(L"b", &b), nullptr);
    EXPECT_EQ(dict.atPut(L"a", &a), nullptr);
    EXPECT_EQ(dict.atPut(L"b", &c), &b);  // replaced, handed back
    EXPECT_EQ(dict.numEntries(), 2u);
    std::vector<std::wstring> keys;
    AcRxDictionaryIterator* it = dict.newIterator();
    for (; !it->done(); it->next()) keys.push_back(it->key());
    delete it;
    // Replacing the value of b kept its place: b was put first, so the order is b, a and not a, b.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"b", L"a"}));
    EXPECT_FALSE(dict.has(L"B"));  // keys are case-sensitive
    EXPECT_EQ(dict.remove(L"b"), &c);
    EXPECT_EQ(dict.remove(L"b"), nullptr);
    EXPECT_EQ(dict.at(nullptr), nullptr);
    EXPECT_EQ(dict.atPut(nullptr, &a), nullptr);
    // Two entries less the removed b leaves a; the put under a null key added nothing.
    EXPECT_EQ(dict.numEntries(), 1u);
}

TEST_F(SystemRegistry, ClassCreationKeepsEveryArgumentAndEntersTheClassDictionary) {
    // Each argument has a different value, so two that were swapped or dropped on the way would
    // show up below.
    AcRxClass* cls = newAcRxClass(L"RxTestThing", L"AcRxObject", 27, 3, 0x481, &makeThing, L"RXTESTTHING", L"RxTestApp");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(acrxClassDictionary()->at(L"RxTestThing"), cls);
    EXPECT_STREQ(cls->name(), L"RxTestThing");
    EXPECT_STREQ(cls->parentName(), L"AcRxObject");
    EXPECT_EQ(cls->myParent(), AcRxObject::desc());
    int dwg = 0, maint = 0;
    cls->getClassVersion(dwg, maint);
    EXPECT_EQ(dwg, 27);
    EXPECT_EQ(maint, 3);
    EXPECT_EQ(cls->proxyFlags(), 0x481);
    EXPECT_STREQ(cls->dxfName(), L"RXTESTTHING");
    EXPECT_STREQ(cls->appName(), L"RxTestApp");
    EXPECT_EQ(cls->constructor(), &makeThing);
    AcRxObject* made = cls->create();
    EXPECT_NE(made, nullptr);
    delete made;

    // A child registered before the hierarchy is built finds its parent by name.
    AcRxClass* child = newAcRxClass(L"RxTestChild", L"RxTestThing");
    acrxBuildClassHierarchy();
    EXPECT_TRUE(child->isDerivedFrom(cls));
    deleteAcRxClass(child);
    deleteAcRxClass(cls);
    EXPECT_FALSE(acrxClassDictionary()->has(L"RxTestThing"));
    EXPECT_EQ(acrxFindClass(L"RxTestThing"), nullptr);
}

// What a class is derived from follows the table as classes come and go:
// parents registered after their children, and a parent removed.
TEST_F(SystemRegistry, DerivationFollowsClassesAsTheyComeAndGo) {
    // Registered from the bottom up: the parent name RxTestChild has no class behind it yet.
    AcRxClass* grandchild = newAcRxClass(L"RxTestGrandchild", L"RxTestChild");
    AcRxClass* child = newAcRxClass(L"RxTestChild", L"RxTestThing");
    EXPECT_TRUE(grandchild->isDerivedFrom(child));
    EXPECT_FALSE(grandchild->isDerivedFrom(AcRxObject::desc()));  // its root is not known yet
    AcRxClass* thing = newAcRxClass(L"RxTestThing", L"AcRxObject", 0, &makeThing);
    // The list starts with grandchild itself, since a class counts as derived from itself.
    for (AcRxClass* ancestor : {grandchild, child, thing, AcRxObject::desc()})
        EXPECT_TRUE(grandchild->isDerivedFrom(ancestor)) << hostNarrow(ancestor->name());
    EXPECT_EQ(child->myParent(), thing);
    EXPECT_FALSE(thing->isDerivedFrom(child));
    EXPECT_FALSE(grandchild->isDerivedFrom(AcRxClass::desc()));
    EXPECT_FALSE(grandchild->isDerivedFrom(nullptr));

    // Takes out the middle of the chain: grandchild to child still holds, but everything above
    // child is cut off.
    deleteAcRxClass(thing);
    EXPECT_EQ(child->myParent(), nullptr);
    EXPECT_TRUE(grandchild->isDerivedFrom(child));
    EXPECT_FALSE(grandchild->isDerivedFrom(AcRxObject::desc()));
    // A class of that name again is the children's parent.
    thing = newAcRxClass(L"RxTestThing", L"AcRxObject", 0, &makeOtherThing);
    EXPECT_TRUE(grandchild->isDerivedFrom(thing));
    EXPECT_TRUE(grandchild->isDerivedFrom(AcRxObject::desc()));
    // One more below a known class is derived from all above it at once.
    AcRxClass* sibling = newAcRxClass(L"RxTestSibling", L"RxTestChild");
    for (AcRxClass* ancestor : {sibling, child, thing, AcRxObject::desc()})
        EXPECT_TRUE(sibling->isDerivedFrom(ancestor)) << hostNarrow(ancestor->name());
    EXPECT_FALSE(sibling->isDerivedFrom(grandchild));
    deleteAcRxClass(sibling);
    // RxThing declares no descriptor of its own, so its objects answer as AcRxObject. Registering
    // the name RxTestThing with a constructor does not tie the C++ type to that class.
    RxThing made;
    EXPECT_TRUE(made.isKindOf(AcRxObject::desc()));
    EXPECT_FALSE(made.isKindOf(thing));
}

// The same name again: the same class answers the existing descriptor, another
// parent or constructor aborts with "Class mismatch".
struct Reregistration {
    const wchar_t* parent;
    AcRxPseudoConstructor ctor;
    // Whether the second registration must abort; otherwise it must return the first descriptor.
    bool aborts;
};

// gtest finds this by argument lookup and prints the case in words instead of raw bytes.
void PrintTo(const Reregistration& r, std::ostream* os) {
    const char* ctor = "no constructor";
    if (r.ctor == &makeThing) ctor = "makeThing";
    if (r.ctor == &makeOtherThing) ctor = "makeOtherThing";
    *os << hostNarrow(r.parent) << ", " << ctor;
}

class ClassMismatch : public SystemRegistry, public ::testing::WithParamInterface<Reregistration> {};

TEST_P(ClassMismatch, SecondRegistration) {
    // Registered before the handler is swapped, so only the second registration can raise
    // AbortSeen.
    AcRxClass* cls = newAcRxClass(L"RxTestThing", L"AcRxObject", 0, &makeThing);
    hostSetAbortHandler(&throwingAbort);
    const Reregistration& r = GetParam();
    if (r.aborts) {
        try {
            newAcRxClass(L"RxTestThing", r.parent, 0, r.ctor);
            // Reached only when newAcRxClass returned; FAIL also leaves the test body, so the last
            // check is skipped.
            FAIL() << "no abort";
        } catch (const AbortSeen& e) {
            EXPECT_STREQ(e.what(), "Class mismatch");
        }
    } else {
        EXPECT_EQ(newAcRxClass(L"RxTestThing", r.parent, 0, r.ctor), cls);
    }
    EXPECT_EQ(acrxFindClass(L"RxTestThing"), cls);  // the first stays
}

// The first case repeats the registration exactly, and each other case changes one thing. Leaving
// the constructor out counts as a mismatch too, because the first registration had one.
INSTANTIATE_TEST_SUITE_P(Cases, ClassMismatch,
                         ::testing::Values(Reregistration{L"AcRxObject", &makeThing, false},
                                           Reregistration{L"AcRxClass", &makeThing, true},
                                           Reregistration{L"AcRxObject", &makeOtherThing, true},
                                           Reregistration{L"AcRxObject", nullptr, true}));

}  // namespace
