// The recess update as the host drives it: a recess part in the drawing,
// moved with MOVE, has its level text and its linked label text follow the
// vertical move, and UNDO puts both back; COPY leaves the source's label
// alone; one UNDO takes back each editing command whole.
#include <string>
#include <vector>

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
    std::wstring levelOf(AcDbObjectId id) const {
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

// A built XRC part along world X with its linked level label (role T2), as a
// user has it in the drawing.
class RecessCommands : public RecessEdit {
protected:
    void SetUp() override {
        RecessEdit::SetUp();
        label = append(new AcDbText(AcGePoint3d(0, -50, 0), L"old", AcDbObjectId(), 1.0));
        clZarnRootGraphic4* built = newRecessPart(L"XRC", 1000.0, 400.0, 700.0, L"OK=1500 FFB", L"allasp1");
        ASSERT_NE(built, nullptr);
        built->setFramePoints(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 100, 0));
        ASSERT_EQ(built->buildGeometry(), 1);
        built->keyedData().besch.append(handleOf(label));
        built->keyedData().besch.append(L"T2");
        part = append(built);
        ASSERT_FALSE(part.isNull());
    }
    // What one UNDO must give back: the dimensions, the level, area, volume
    // and label lines, the frame and grips, the extents of the geometry, the
    // linked label and the entities of model space.
    std::wstring stateOf(AcDbObjectId id) const {
        clZarnRootGraphic4* p = openAs<clZarnRootGraphic4>(L"clMrvSanmrvXRC", id, AcDb::kForRead);
        if (!p) return L"<no part>";
        std::wstring s;
        auto add = [&s](const AcGePoint3d& q) {
            ACHAR b[96];
            swprintf(b, 96, L" (%.6f,%.6f,%.6f)", q.x, q.y, q.z);
            s += b;
        };
        const zarnKeyedData& data = p->keyedData();
        for (int i = 3; i <= 5; ++i) s += L" " + std::to_wstring(data.getParam(i));
        const std::wstring* level = data.stringParam(tp::kLevel);
        s += L"\nlevel " + (level ? *level : L"<none>") + L"\nBeschT";
        for (const std::wstring& t : data.beschT) s += L" [" + t + L"]";
        s += L"\nframe";
        add(p->origin());
        s += L"\ngrips";
        for (const AcGePoint3d& q : data.grip) add(q);
        AcDbExtents extents;
        p->getGeomExtents(extents);
        s += L"\nextents";
        add(extents.minPoint());
        add(extents.maxPoint());
        p->close();
        return s + L"\nlabel " + textOf(label) + L"\nentities " + std::to_wstring(modelSpaceIds().size());
    }
    AcDbObjectId part, label;
};

// COPY moves only the real clones, after their references were mapped: the
// source part and its label are not touched, however often it is copied.
TEST_F(RecessCommands, CopyLeavesTheSourceAndItsLabelAsTheyAre) {
    const std::wstring before = stateOf(part);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(runCommand(L"COPY", {handleOf(part), L"", L"0,0,0", L"0,0,100"}), RTNORM)
            << hostNarrow(transcript());
        const AcDbObjectId copy = lastEntity();
        EXPECT_EQ(levelOf(copy), L"OK= 1600 FFB") << round;
        EXPECT_EQ(textOf(label), L"old") << round;
        EXPECT_EQ(levelOf(part), L"OK=1500 FFB") << round;
    }
    // Copied with it, the label's copy shows the copy's level.
    ASSERT_EQ(runCommand(L"COPY", {handleOf(part), handleOf(label), L"", L"0,0,0", L"0,0,100"}), RTNORM);
    const AcDbObjectId labelCopy = lastEntity();
    EXPECT_EQ(textOf(labelCopy), L"OK= 1600 FFB");
    EXPECT_EQ(textOf(label), L"old");
    ASSERT_EQ(runCommand(L"UNDO", {L"3"}), RTNORM);
    EXPECT_EQ(stateOf(part), before);
}

// Each editing command on the part is one undo step, what the reactors
// write while it ends included.
TEST_F(RecessCommands, OneUndoGivesBackWhatEachCommandChanged) {
    AcGeVector3d outward;  // from the far end toward grip 0: dragging it grows L
    {
        clZarnRootGraphic4* p = openAs<clZarnRootGraphic4>(L"clMrvSanmrvXRC", part, AcDb::kForRead);
        ASSERT_NE(p, nullptr);
        outward = (p->keyedData().geo[0] - p->keyedData().geo[3]).normal() * 40.0;
        p->close();
    }
    const std::wstring drag = std::to_wstring(outward.x) + L"," + std::to_wstring(outward.y) + L"," +
                              std::to_wstring(outward.z);
    const std::wstring h = handleOf(part);
    struct Case {
        const char* name;
        std::vector<std::wstring> command;
    };
    const Case cases[] = {
        {"grip stretch", {L"GRIP_STRETCH", h, L"", L"0", L"", L"0,0,0", drag}},
        {"move", {L"MOVE", h, L"", L"0,0,0", L"0,0,100"}},
        {"stretch", {L"STRETCH", h, L"", L"0,0,0", L"0,0,100"}},
        {"rotate", {L"ROTATE", h, L"", L"0,0,0", L"90"}},
        {"mirror", {L"MIRROR", h, L"", L"0,0,0", L"1,0,0", L"Yes"}},
        {"copy", {L"COPY", h, handleOf(label), L"", L"0,0,0", L"0,0,100"}},
    };
    const std::wstring before = stateOf(part);
    for (const Case& c : cases) {
        const std::vector<std::wstring> answers(c.command.begin() + 1, c.command.end());
        ASSERT_EQ(runCommand(c.command[0], answers), RTNORM) << c.name << hostNarrow(transcript());
        EXPECT_NE(stateOf(part) + stateOf(lastEntity()), before + before) << c.name;
        ASSERT_EQ(runCommand(L"UNDO", {L"1"}), RTNORM) << c.name;
        EXPECT_EQ(hostNarrow(stateOf(part)), hostNarrow(before)) << c.name;
    }
}

}  // namespace
