// The recess update as the host drives it: a recess part in the drawing,
// moved with MOVE, has its level text and its linked label text follow the
// vertical move, and UNDO puts both back.
#include <string>

#include "db/db.h"
#include "graphic/recess/recessTexts.h"
#include "tests/graphic/graphicModuleFixture.h"

namespace {

namespace tp = recessTextParam;

class RecessEdit : public GraphicModule {
protected:
    // An XRC part in model space with the level text and a linked label text.
    AcDbObjectId addRecess(const std::wstring& level, AcDbObjectId& label) {
        label = append(new AcDbText(AcGePoint3d(0, 0, 0), L"old", AcDbObjectId(), 1.0));
        clZarnRootGraphic4* part = newRecessPart(L"XRC", 1000.0, 400.0, 250.0, level, L"allasp1");
        if (!part) return AcDbObjectId();
        part->keyedData().besch.append(handleOf(label));
        part->keyedData().besch.append(L"T2");
        part->clearRepresentation();
        return append(part);
    }
    std::wstring levelOf(AcDbObjectId id) {
        clZarnRootGraphic4* part = openAs<clZarnRootGraphic4>(L"clMrvSanmrvXRC", id, AcDb::kForRead);
        if (!part) return L"<no part>";
        const std::wstring* t = part->keyedData().stringParam(tp::kLevel);
        std::wstring level = t ? *t : L"<none>";
        part->close();
        return level;
    }
};

TEST_F(RecessEdit, MoveUpRaisesTheLevelAndUndoPutsItBack) {
    AcDbObjectId label;
    const AcDbObjectId id = addRecess(L"OK=1500 FFB", label);
    ASSERT_FALSE(id.isNull());
    ASSERT_EQ(runCommand(L"MOVE", {handleOf(id), L"", L"0,0,0", L"0,0,100"}), RTNORM);
    EXPECT_EQ(levelOf(id), L"OK= 1600 FFB");
    EXPECT_EQ(textOf(label), L"OK= 1600 FFB");
    // A move in plan leaves the level; the label shows it.
    ASSERT_EQ(runCommand(L"MOVE", {handleOf(id), L"", L"0,0,0", L"50,20,0"}), RTNORM);
    EXPECT_EQ(levelOf(id), L"OK= 1600 FFB");
    ASSERT_EQ(runCommand(L"UNDO", {L"2"}), RTNORM);
    EXPECT_EQ(levelOf(id), L"OK=1500 FFB");
    EXPECT_EQ(textOf(label), L"old");
}

}  // namespace
