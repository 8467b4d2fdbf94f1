// A class's objects must not outlive its code: when a module deletes its
// classes as it unloads, their objects become raw records of what they would
// write into a drawing, under their own ids, so nothing is reached through
// code that is gone and nothing stored is lost.
#include <filesystem>
#include <string>

#include "db/dxfDrawingCommands.h"
#include "db/dxfRawRecord.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {
class ModuleUnloadTest : public DbFixture {};

TEST_F(ModuleUnloadTest, ObjectsOfAnUnloadedModuleStayAsRawRecordsAndComeBack) {
    // The graphic module is built with the whole tree; a build of this test alone lacks it.
    if (!std::filesystem::exists(std::string(ZARN_MODULE_DIR) + "/mrv_gr04.arx"))
        GTEST_SKIP() << "mrv_gr04 is not built";
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    AcRxClass* cls = acrxFindClass(L"clZarnRootGraphic4");
    ASSERT_NE(cls, nullptr);
    AcDbObjectId lineId = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbEntity* part = AcDbEntity::cast(cls->create());
    ASSERT_NE(part, nullptr);
    AcDbObjectId partId = appendEntity(part);
    ASSERT_FALSE(partId.isNull());
    const AcDbHandle handle = partId.handle();
    acdbRegApp(L"ZRN_KEPT");
    {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(obj, partId, AcDb::kForWrite), Acad::eOk);
        resbuf* xd = acutBuildList(1001, L"ZRN_KEPT", 1000, L"kept", 1070, 7, 0);
        EXPECT_EQ(obj->setXData(xd), Acad::eOk);
        acutRelRb(xd);
        obj->close();
    }
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));

    // The part is a raw record now, at its place in model space, with its
    // extended data.
    {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(obj, partId, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(obj->isKindOf(DxfRawEntity::desc()));
        ASSERT_NE(dxfRawDataOf(obj), nullptr);
        EXPECT_EQ(dxfRawDataOf(obj)->classInfo.className, L"clZarnRootGraphic4");
        resbuf* xd = obj->xData(L"ZRN_KEPT");
        ASSERT_NE(xd, nullptr);
        ASSERT_NE(xd->rbnext, nullptr);
        EXPECT_STREQ(xd->rbnext->resval.rstring, L"kept");
        ASSERT_NE(xd->rbnext->rbnext, nullptr);
        EXPECT_EQ(xd->rbnext->rbnext->resval.rint, 7);
        acutRelRb(xd);
        obj->close();
    }
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    EXPECT_EQ(id, partId);
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db()->modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(ms->hostEntityCount(), 2);
        EXPECT_EQ(ms->hostEntityAt(0), lineId);
        EXPECT_EQ(ms->hostEntityAt(1), partId);
    }

    // Saved without the module and reopened with it, the part is a part again.
    std::wstring file = hostWiden(scratchDir() + "/kept.dxf");
    std::wstring error;
    ASSERT_EQ(hostSaveDrawing(file.c_str(), nullptr, &error), Acad::eOk) << hostNarrow(error);
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    ASSERT_EQ(hostOpenDrawing(file.c_str(), &error), Acad::eOk) << hostNarrow(error);
    AcDbObjectId reopened;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getAcDbObjectId(reopened, false, handle),
              Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, reopened, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(obj->isA()->name(), L"clZarnRootGraphic4");
    obj->close();
    hostNewDrawing();  // the module's parts leave before its code does
}

TEST_F(ModuleUnloadTest, UndoAfterTheUnloadMeetsOnlyTheRawRecord) {
    if (!std::filesystem::exists(std::string(ZARN_MODULE_DIR) + "/mrv_gr04.arx"))
        GTEST_SKIP() << "mrv_gr04 is not built";
    ASSERT_TRUE(loadModule(L"mrv_gr04"));
    AcDbEntity* part = AcDbEntity::cast(acrxFindClass(L"clZarnRootGraphic4")->create());
    ASSERT_NE(part, nullptr);
    AcDbObjectId partId = appendEntity(part);
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTNORM);
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, partId, AcDb::kForRead, true) == Acad::eOk) {
        EXPECT_TRUE(obj->isKindOf(DxfRawEntity::desc()));
        obj->close();
    }
}
}  // namespace
