// The module as the host loads it: its demand-load entry, its classes, and a
// drawing with a grid and a marker that loads it on demand when opened.
#include <fstream>
#include <sstream>

#include "db/dxfDrawingCommands.h"
#include "gi/gisvg.h"
#include "rx/rx.h"
#include "rx/rxappinfo.h"
#include "sprinklerFixture.h"
#include "ut/acutprint.h"

namespace {

// The module is followed through its life in the host: loading it writes a registry entry and
// registers two entity classes, and unloading it takes the classes away again. A drawing saved
// with both entities is then reopened while the module is out, so the host has to bring it back
// from that entry. The last test writes the entry by hand to see when the host acts on it. The
// loaded-application list is the common check for whether the module is in.
class SprinklerLoad : public DbFixture {
protected:
    // The drawing is replaced first, because entities left in it still need the module's code when
    // they are destroyed.
    void TearDown() override {
        hostNewDrawing();
        DbFixture::TearDown();
    }
    std::wstring path(const char* name) const {
        const std::string p = scratchDir() + "/" + name;
        return std::wstring(p.begin(), p.end());
    }
    static bool loaded() {
        bool found = false;
        AcArray<ACHAR*>* apps = acrxLoadedApps();
        // The list may be null, which counts as not loaded. It belongs to the caller and is
        // released with its own function.
        for (int i = 0; apps && i < apps->length(); ++i) found = found || std::wstring((*apps)[i]) == L"Lutavex.arx";
        acrxFreeLoadedApps(apps);
        return found;
    }
};

TEST_F(SprinklerLoad, WritesItsDemandLoadEntryAndRegistersBothClasses) {
    ASSERT_TRUE(loadModule(L"Lutavex"));
    AcadAppInfo info;
    info.setAppName(L"Lutavex");
    ASSERT_EQ(info.readFromRegistry(), AcadApp::eOk);
    EXPECT_EQ(std::wstring(info.appDesc()), L"Z.A.R.N.Sprinkler");
    // 9 is 1 + 8: load on proxy detection and on an explicit load request.
    EXPECT_EQ(static_cast<int>(info.loadReason()), 9);
    const std::wstring loader = info.moduleName();
    // The tail compared below has 12 characters, so a shorter path would make the subtraction wrap
    // around. The directory in front depends on where the module lies.
    ASSERT_GE(loader.size(), 12u);
    EXPECT_EQ(loader.substr(loader.size() - 12), L"/Lutavex.dbx");
    for (const ACHAR* name : {L"clSprPipeCut", L"zrnSprGrid"}) {
        AcRxClass* cls = acrxFindClass(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
        EXPECT_EQ(cls->proxyFlags(), 0x17C);
        int dwg = 0, maint = 0;
        cls->getClassVersion(dwg, maint);
        EXPECT_EQ(dwg, 31);
        EXPECT_EQ(maint, 125);
    }
    EXPECT_EQ(std::wstring(acrxFindClass(L"zrnSprGrid")->dxfName()), L"ZARN_SPR_GRID");
    EXPECT_EQ(std::wstring(acrxFindClass(L"clSprPipeCut")->appName()), L"Lutavex| Z.A.R.N.Software GmbH");
    // The two application names differ by the blank after the bar, and both are compared exactly.
    EXPECT_EQ(std::wstring(acrxFindClass(L"zrnSprGrid")->appName()), L"Lutavex|Z.A.R.N.Software GmbH");
    ASSERT_TRUE(unloadModule(L"Lutavex"));
    EXPECT_EQ(acrxFindClass(L"zrnSprGrid"), nullptr);
    EXPECT_EQ(acrxFindClass(L"clSprPipeCut"), nullptr);
}

TEST_F(SprinklerLoad, OpeningADrawingWithItsClassesLoadsItAndDrawsBoth) {
    ASSERT_TRUE(loadModule(L"Lutavex"));
    auto* grid = new zrnSprGrid();
    ASSERT_EQ(grid->create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    ASSERT_FALSE(appendEntity(grid).isNull());
    auto* cut = new clSprPipeCut();
    cut->setStartPoint(AcGePoint3d(1500, 1000, 0));
    cut->setEndPoint(AcGePoint3d(4500, 1000, 0));
    cut->setTextPosition(AcGePoint3d(3000, 1200, 0));
    cut->setPosNr(L"17");
    ASSERT_FALSE(appendEntity(cut).isNull());
    ASSERT_EQ(hostSaveDrawing(path("sprinkler.dxf").c_str()), Acad::eOk);
    // The entities have to go before the module does. Checking that it is unloaded then makes the
    // later loaded() prove that opening the drawing brought it in.
    hostNewDrawing();
    ASSERT_TRUE(unloadModule(L"Lutavex"));
    ASSERT_FALSE(loaded());

    ASSERT_EQ(hostOpenDrawing(path("sprinkler.dxf").c_str()), Acad::eOk);
    EXPECT_TRUE(loaded());
    int grids = 0, cuts = 0;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (int i = 0; i < ms->hostEntityCount(); ++i) {
        // Class pointers are looked up afresh, since those from before the unload are no longer
        // valid.
        AcRxClass* cls = ms->hostEntityAt(i).objectClass();
        grids += cls == acrxFindClass(L"zrnSprGrid");
        cuts += cls == acrxFindClass(L"clSprPipeCut");
    }
    ms->close();
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(cuts, 1);

    ASSERT_EQ(hostWriteModelSpaceSvg(db(), AcGeVector3d::kZAxis, path("sprinkler.svg")), Acad::eOk);
    std::stringstream svg;
    svg << std::ifstream(scratchDir() + "/sprinkler.svg").rdbuf();
    // The four set-0 lines are numbered 1 to 4, and 17 is the marker's position number. The angle
    // brackets keep 1 from matching inside a longer number.
    for (const char* text : {">1<", ">4<", ">17<"}) EXPECT_NE(svg.str().find(text), std::string::npos) << text;
}

TEST_F(SprinklerLoad, AnEntryThatAsksNotToLoadOnProxiesIsLeftAlone) {
    AcadAppInfo info;
    info.setAppName(L"Lutavex");
    info.setModuleName(L"/elsewhere/Lutavex.dbx");
    info.setLoadReason(AcadApp::kOnLoadRequest);
    ASSERT_EQ(info.writeToRegistry(), AcadApp::eOk);
    // The part before the bar names the registry entry. With the load request reason alone, a
    // class found in a drawing does not load the module; adding proxy detection below does.
    EXPECT_FALSE(hostDemandLoadForClassApp(L"Lutavex|Z.A.R.N.Software GmbH"));
    EXPECT_FALSE(loaded());
    // A loader path pointing elsewhere loads only the trusted module of that name.
    info.setLoadReason(static_cast<AcadApp::LoadReasons>(AcadApp::kOnProxyDetection));
    ASSERT_EQ(info.writeToRegistry(), AcadApp::eOk);
    EXPECT_TRUE(hostDemandLoadForClassApp(L"Lutavex|Z.A.R.N.Software GmbH"));
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(hostDemandLoadForClassApp(L"NoSuchApp|Someone"));
}

}  // namespace
