// What loading the graphic module registers with the host: its entity
// classes with their DXF names, versions, proxy flags and application name,
// the service name, the vector tolerance, and "Class mismatch" when one of
// its class names is taken by another class.
#include <stdexcept>
#include <string>
#include <vector>

#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ge/getol.h"
#include "graphicModuleFixture.h"
#include "rx/rxapp.h"
#include "rx/rxclass_impl.h"
#include "rx/rxdict.h"
#include "rx/rxdlinker.h"
#include "rx/rxservice.h"

namespace {

// Loads and unloads the graphic module in a host without a drawing fixture around it, and compares
// the host's global tables before, during and after. The tests read the class dictionary, the
// service dictionary, the command stack, the editor's reactor count and the transcript, so what
// they share is host state and not fields. Loading is an explicit step in each test because
// several need a baseline or a prepared clash first. The last test makes the load fail and must
// then clear up by hand what a half-finished load leaves.
const wchar_t* const kAppText = L"_T(\"D.E.D.O. Vovuredu RidA,Tarnwerk\")";

// Derives from the plain host fixture, so the module is not yet loaded when a test body begins.
class Registration : public HostFixture {};

// One expected class registration; the version pair, the application name and the parent are the
// same for the three rows and stand in the loop instead.
struct ClassCase {
    const wchar_t* name;
    const wchar_t* dxfName;
    int proxyFlags;
};

TEST_F(Registration, ClassesWithTheirNamesAndFlags) {
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    const ClassCase cases[] = {
        {L"clZarnRootGraphic4", L"ZARNSANGRAPHIC2", 0xBFF},
        {L"clMrvZarnBody4", L"ZARNBODIES2", 0},
        {L"ZarnPFace4", L"ZarnPFace4", 0xBFF},
    };
    for (const auto& c : cases) {
        AcRxClass* cls = acrxFindClass(c.name);
        ASSERT_NE(cls, nullptr) << hostNarrow(c.name);
        EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
        EXPECT_EQ(std::wstring(cls->appName()), kAppText);
        EXPECT_EQ(std::wstring(cls->parentName()), L"AcDbEntity");
        EXPECT_EQ(cls->proxyFlags(), c.proxyFlags);
        int dwg = 0, maint = 0;
        cls->getClassVersion(dwg, maint);
        EXPECT_EQ(dwg, 33);
        EXPECT_EQ(maint, 125);
        EXPECT_TRUE(cls->isDerivedFrom(acrxFindClass(L"AcDbEntity")));
        // The object comes from the class's own factory and is in no database, so the test deletes
        // it.
        AcRxObject* made = cls->create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), cls);
        delete made;
    }
    // Base part first, then the body and the polyface, in the class dictionary's order.
    AcRxDictionary* classes = AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_CLASS_DICTIONARY));
    ASSERT_NE(classes, nullptr);
    std::vector<std::wstring> order;
    // The caller owns the iterator and has to delete it. The walk passes every registered class
    // and keeps just the three names, so classes of the host in between do not disturb the
    // comparison.
    AcRxDictionaryIterator* it = classes->newIterator();
    for (; !it->done(); it->next()) {
        const std::wstring key = it->key();
        for (const auto& c : cases)
            if (key == c.name) order.push_back(key);
    }
    delete it;
    EXPECT_EQ(order, (std::vector<std::wstring>{L"clZarnRootGraphic4", L"clMrvZarnBody4", L"ZarnPFace4"}));
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    for (const auto& c : cases) EXPECT_EQ(acrxFindClass(c.name), nullptr) << hostNarrow(c.name);
}

TEST_F(Registration, LoadPrintsOnceAndSetsTheVectorTolerance) {
    // Starts from a value other than the expected one, so that 1e-4 afterwards can only come from
    // the load.
    AcGeContext::gTol.setEqualVector(1e-10);
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    const std::wstring t = transcript();
    const size_t first = t.find(L"\n Load ZRN_MRV01\n");
    EXPECT_NE(first, std::wstring::npos);
    // The second search starts one character after the first hit. Had the first search failed,
    // npos + 1 wraps to 0 and the whole text is searched again, so only the check above fails.
    EXPECT_EQ(t.find(L"\n Load ZRN_MRV01\n", first + 1), std::wstring::npos);
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalVector(), 1e-4);
    AcRxDictionary* services = AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY));
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->at(L"Zarn_Graphic4_Service"), nullptr);
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    // Neither is taken back at unload.
    EXPECT_DOUBLE_EQ(AcGeContext::gTol.equalVector(), 1e-4);
    EXPECT_NE(services->at(L"Zarn_Graphic4_Service"), nullptr);
    // The tolerance is global to the process, so the value set at the start is put back for
    // whatever runs next.
    AcGeContext::gTol.setEqualVector(1e-10);
}

TEST_F(Registration, LoadAndUnloadInstallAndTakeBackCommandsAndReactors) {
    // The host may have reactors of its own, so the counts below are relative to this one.
    const int reactorsBefore = acedEditor->numReactors();
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    for (const ACHAR* name : {L"ZRN_AUS01", L"ZRN_AUS02"}) {
        AcEdCommand* cmd = acedRegCmds()->lookupGlobalCmd(name);
        ASSERT_NE(cmd, nullptr) << hostNarrow(name);
        EXPECT_STREQ(cmd->groupName(), L"ZRN_AUSPARUNG01");
        EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_MODAL);
    }
    // The update and copy reactors, and the one that rebuilds parts read from a file.
    EXPECT_EQ(acedEditor->numReactors(), reactorsBefore + 3);
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    EXPECT_EQ(acedEditor->numReactors(), reactorsBefore);
    EXPECT_FALSE(acedRegCmds()->hasGroup(L"ZRN_AUSPARUNG01"));
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"ZRN_AUS01"), nullptr);
    EXPECT_EQ(acrxFindClass(L"clMrvSanmrvXRC"), nullptr);
}

TEST_F(Registration, DependenciesOnTheServiceLockTheModule) {
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    AcRxService* service = AcRxService::cast(acrxServiceDictionary()->at(L"Zarn_Graphic4_Service"));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->owningApp(), hostAppId(L"mrv_gr04"));
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"mrv_gr04"));
    service->addDependency();
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(L"mrv_gr04"));
    // The unload is refused while a dependency is held, and the module has to remain loaded for
    // the calls on its service that follow.
    EXPECT_FALSE(unloadModule(L"mrv_gr04"));
    service->removeDependency();
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"mrv_gr04"));
    // Another module's service record leaves the module alone.
    ASSERT_TRUE(loadModule(L"Qbx_Set_read"));
    AcRxService* other = AcRxService::cast(acrxServiceDictionary()->at(L"Qbx_Set_Service"));
    ASSERT_NE(other, nullptr);
    other->addDependency();
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"mrv_gr04"));
    other->removeDependency();
    EXPECT_TRUE(unloadModule(L"mrv_gr04"));
}

// An exception type of its own lets the test tell the abort from other failures: only this one is
// caught.
struct AbortSeen : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throwing carries control out of the load and back to the test. A null message becomes an empty
// text, which then fails the comparison.
void throwingAbort(const ACHAR* message) { throw AbortSeen(hostNarrow(message ? message : L"")); }

AcRxObject* makeForeign() { return new AcRxObject(); }

TEST_F(Registration, ATakenClassNameStopsTheHost) {
    // Another class already holds the body entity's name.
    AcRxClass* foreign = newAcRxClass(L"clMrvZarnBody4", L"AcRxObject", 0, 0, 0, &makeForeign, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    // Has to be in place before the load, since the clash is reported from inside it.
    hostSetAbortHandler(&throwingAbort);
    std::string seen;
    try {
        acrxLoadModule(L"mrv_gr04", false, false);
    } catch (const AbortSeen& e) {
        seen = e.what();
    }
    hostSetAbortHandler(nullptr);
    EXPECT_EQ(seen, "Class mismatch");
    // The exception left the load unfinished. The root class is registered ahead of the body
    // class, so it can still be in the dictionary and is removed if found; the foreign class
    // belongs to the test and goes last.
    acrxUnloadModule(L"mrv_gr04", false);
    if (AcRxClass* still = acrxFindClass(L"clZarnRootGraphic4")) deleteAcRxClass(still);
    deleteAcRxClass(foreign);
}

}  // namespace
