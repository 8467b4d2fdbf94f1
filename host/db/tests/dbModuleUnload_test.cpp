// Objects of a module's classes leave the drawing before the module's code
// leaves the process, so nothing is reached through code that is gone.
#include <filesystem>
#include <string>

#include "ed/commands.h"
#include "ed/input.h"
#include "testing/dbFixture.h"

namespace {
class ModuleUnloadTest : public DbFixture {};

TEST_F(ModuleUnloadTest, ObjectsOfAnUnloadedModuleLeaveTheDrawing) {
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
    ASSERT_TRUE(unloadModule(L"mrv_gr04"));

    EXPECT_EQ(partId.objectClass(), nullptr);
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, partId, AcDb::kForRead), Acad::eUnknownHandle);
    // The host's own objects stay, and the drawing's walks skip the gone one (the part was last).
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    EXPECT_EQ(id, lineId);
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db()->modelSpaceId(), AcDb::kForRead);
    ASSERT_EQ(ms->hostEntityCount(), 1);
    EXPECT_EQ(ms->hostEntityAt(0), lineId);
    ms.close();
    hostPushInput(L"");
    EXPECT_EQ(hostRunCommand(L"UNDO"), RTNORM);
}
}  // namespace
