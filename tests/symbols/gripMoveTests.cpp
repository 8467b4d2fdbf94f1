// Grip moves of the recess parts and XTT, part by part and grip by grip:
// which dimension a drag changes and by how much, how the part's frame points
// follow, what is recorded for the recess update, and the moves that are
// refused. The parts are the module's own classes, built.
#include <string>

#include "graphic/core/zarnModelSpace.h"
#include "symbolsFixture.h"

namespace {

const AcGePoint3d kOrigin(10, 20, 30), kXAxisPoint(110, 20, 30), kPlanePoint(10, 120, 30);

class GripMoves : public SymbolsTest {
protected:
    // A part of the type with A, B and L (XRE and XTT: D or A also at 4),
    // built: its end frames in "geo", its grips the builder's.
    static PartPtr gripPart(const std::wstring& type, double a = 300, double b = 200, double l = 700) {
        PartPtr part(make<clZarnRootGraphic4>((L"clMrvSanmrv" + type).c_str()));
        if (!part) return part;
        part->setTypeCode(type.c_str());
        const bool round = type == L"XRE" || type == L"XTT";
        for (double v : {0.0, 0.0, 0.0, a, round ? a : b, l}) part->addParam(v);
        part->setFramePoints(kOrigin, kXAxisPoint, kPlanePoint);
        EXPECT_EQ(part->buildGeometry(), 1);
        EXPECT_EQ(part->customXformPoints().length(), 6);
        EXPECT_GE(part->gripPointArray().length(), type == L"XRC" ? 2 : 4);
        return part;
    }
    // The axes of the second end frame (its "geo" points 4 to 6).
    static void endFrameAxes(clZarnRootGraphic4* part, AcGeVector3d& y, AcGeVector3d& z) {
        const zarnPointList& geo = part->customXformPoints();
        const AcGeVector3d x = (geo[4] - geo[3]).normal();
        z = x.crossProduct(geo[5] - geo[3]).normal();
        y = z.crossProduct(x);
    }
    // From the far end toward the end of the grip (0 or 1).
    static AcGeVector3d outward(clZarnRootGraphic4* part, int grip) {
        const zarnPointList& geo = part->customXformPoints();
        return (grip == 0 ? geo[0] - geo[3] : geo[3] - geo[0]).normal();
    }
    static Acad::ErrorStatus drag(clZarnRootGraphic4* part, std::initializer_list<int> grips, const AcGeVector3d& offset) {
        AcDbIntArray indices;
        for (int g : grips) indices.append(g);
        return part->moveGripPointsAt(indices, offset);
    }
    static void expectLastGrips(clZarnRootGraphic4* part, int g1, int g2, int g3) {
        EXPECT_EQ(part->lastGrip(0), g1);
        EXPECT_EQ(part->lastGrip(1), g2);
        EXPECT_EQ(part->lastGrip(2), g3);
    }
};

enum Shift { kStays, kFull, kHalf };

// Each grip of each class dragged outward by 40 mm (unit code 1): end grips
// along the axis, face grips along the axis of the second end frame that
// the class measures, with the sign that grows the dimension.
TEST_F(GripMoves, EachGripChangesItsDimensionAndRecordsWhatTheClassSays) {
    struct Case {
        const wchar_t* type;
        int grip;
        double dy, dz;  // face grips: the drag in the second end frame
        int parameter;
        double expected;
        bool alsoParameter4;
        Shift shift;
        int lastGripSlot;  // 1 to 3, 0 none
        bool point;
    };
    const Case cases[] = {
        {L"XRC", 0, 0, 0, 5, 740, false, kHalf, 3, true},
        {L"XRC", 1, 0, 0, 5, 740, false, kHalf, 3, true},
        {L"XRE", 0, 0, 40, 3, 340, true, kStays, 0, false},
        {L"XRE", 1, 0, -40, 3, 340, true, kStays, 0, false},
        {L"XRE", 2, -40, 0, 3, 340, true, kStays, 0, false},
        {L"XRE", 3, 40, 0, 3, 340, true, kStays, 0, false},
        {L"XRW", 0, 0, 0, 3, 340, false, kFull, 3, true},
        {L"XRW", 1, 0, 0, 3, 340, false, kStays, 3, true},
        {L"XRW", 2, 40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRW", 3, -40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRW", 4, 0, 40, 5, 740, false, kFull, 0, false},
        {L"XRW", 5, 0, -40, 5, 740, false, kStays, 0, false},
        {L"XRX", 0, 0, 0, 3, 340, false, kFull, 3, true},
        {L"XRX", 1, 0, 0, 3, 340, false, kStays, 3, true},
        {L"XRX", 2, 40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRX", 3, -40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRX", 4, 0, -40, 5, 740, false, kStays, 1, true},
        {L"XRX", 5, 0, 40, 5, 740, false, kFull, 2, true},
        {L"XRY", 0, 0, 0, 5, 740, false, kFull, 3, true},
        {L"XRY", 1, 0, 0, 5, 740, false, kStays, 3, true},
        {L"XRY", 2, 40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRY", 3, -40, 0, 4, 240, false, kHalf, 3, true},
        {L"XRY", 4, 0, -40, 3, 340, false, kFull, 1, true},
        {L"XRY", 5, 0, 40, 3, 340, false, kStays, 2, true},
        {L"XTT", 0, 0, 0, 5, 740, false, kHalf, 3, true},
        {L"XTT", 1, 0, 0, 5, 740, false, kHalf, 3, true},
        {L"XTT", 2, 0, 40, 3, 380, true, kStays, 1, true},  // the opposite side stays: twice the drag
        {L"XTT", 3, 0, -40, 3, 380, true, kStays, 2, true},
        {L"XTT", 4, 40, 0, 3, 380, true, kStays, 0, false},
        {L"XTT", 5, -40, 0, 3, 380, true, kStays, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hostNarrow(c.type) + " grip " + std::to_string(c.grip));
        PartPtr part = gripPart(c.type);
        ASSERT_TRUE(part);
        AcGeVector3d y, z;
        endFrameAxes(part.get(), y, z);
        const bool end = c.dy == 0 && c.dz == 0;
        const AcGeVector3d offset = end ? outward(part.get(), c.grip) * 40.0 : y * c.dy + z * c.dz;
        const AcGePoint3d gripBefore = part->gripPointArray()[c.grip];
        EXPECT_EQ(drag(part.get(), {c.grip}, offset), Acad::eOk);

        EXPECT_NEAR(part->getParam(c.parameter), c.expected, 1e-9);
        const double untouched[6] = {0, 0, 0, 300, (c.type == std::wstring(L"XRE") || c.type == std::wstring(L"XTT")) ? 300.0 : 200.0, 700};
        for (int i = 3; i <= 5; ++i) {
            if (i != c.parameter && !(c.alsoParameter4 && i == 4)) {
                EXPECT_DOUBLE_EQ(part->getParam(i), untouched[i]) << i;
            }
        }
        if (c.alsoParameter4) {
            EXPECT_NEAR(part->getParam(4), c.expected, 1e-9);
        }

        const double share = c.shift == kFull ? 1.0 : c.shift == kHalf ? 0.5 : 0.0;
        EXPECT_TRUE(part->origin().isEqualTo(kOrigin + offset * share));
        EXPECT_TRUE(part->planePoint().isEqualTo(kPlanePoint + offset * share));
        expectLastGrips(part.get(), c.lastGripSlot == 1 ? c.grip : -1, c.lastGripSlot == 2 ? c.grip : -1,
                        c.lastGripSlot == 3 ? c.grip : -1);
        if (c.point) EXPECT_TRUE(part->lastGripPoint().isEqualTo(gripBefore));
        else EXPECT_TRUE(part->lastGripPoint().isEqualTo(AcGePoint3d::kOrigin));
    }
}

// The builders' own grips, dragged 10 mm away from the middle of the part:
// on the boxes and at the ends the dragged side follows and its opposite
// (the grip paired with it: 0 and 1, 2 and 3, 4 and 5) stays; the round
// sections grow about their axis, so both sides move.
TEST_F(GripMoves, TheDraggedSideFollowsAndItsOppositeStays) {
    struct Case {
        const wchar_t* type;
        std::initializer_list<int> grips;
        double dragged, opposite;  // how far each moves along the drag
    };
    const Case cases[] = {
        {L"XRC", {0, 1}, 10, 0},
        {L"XRW", {0, 1, 2, 3, 4, 5}, 10, 0},
        {L"XRX", {0, 1, 2, 3, 4, 5}, 10, 0},
        {L"XRY", {0, 1, 2, 3, 4, 5}, 10, 0},
        {L"XTT", {0, 1}, 10, 0},
        {L"XTT", {2, 3, 4, 5}, 10, -10},  // the diameter grows by twice the drag
        {L"XRE", {0, 1, 2, 3}, 5, -5},    // the diameter grows by the drag
    };
    for (const Case& c : cases)
        for (int g : c.grips) {
            SCOPED_TRACE(hostNarrow(c.type) + " grip " + std::to_string(g));
            PartPtr part = gripPart(c.type);
            const zarnPointList& grips = part->gripPointArray();
            AcGeVector3d sum(0, 0, 0);
            for (int i = 0; i < grips.length(); ++i) sum += grips[i].asVector();
            const AcGePoint3d middle = AcGePoint3d::kOrigin + sum / grips.length();
            const AcGeVector3d away = (grips[g] - middle).normal();
            const AcGePoint3d draggedBefore = grips[g], oppositeBefore = grips[g ^ 1];
            EXPECT_EQ(drag(part.get(), {g}, away * 10.0), Acad::eOk);
            ASSERT_GT(part->gripPointArray().length(), g ^ 1);
            EXPECT_NEAR((part->gripPointArray()[g] - draggedBefore).dotProduct(away), c.dragged, 1e-3);
            EXPECT_NEAR((part->gripPointArray()[g ^ 1] - oppositeBefore).dotProduct(away), c.opposite, 1e-3);
        }
}

TEST_F(GripMoves, MovesThatAreRefusedChangeOnlyTheRecordedGrip) {
    struct Case {
        const wchar_t* type;
        int grip;
        double along;     // end grips: along the axis, outward positive
        double dy, dz;    // face grips
        int lastGripSlot;
    };
    const Case cases[] = {
        {L"XRW", 1, -750, 0, 0, 3},   // past the far end: refused, not flipped
        {L"XRX", 0, -300, 0, 0, 3},   // onto the far end; the frame stays too
        {L"XRY", 0, -800, 0, 0, 3},
        {L"XRC", 1, -700, 0, 0, 3},
        {L"XRX", 2, 0, -250, 0, 3},   // a face pulled through its opposite
        {L"XRE", 0, 0, 0, -300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hostNarrow(c.type) + " grip " + std::to_string(c.grip));
        PartPtr part = gripPart(c.type);
        AcGeVector3d y, z;
        endFrameAxes(part.get(), y, z);
        const AcGeVector3d offset = c.along != 0 ? outward(part.get(), c.grip) * c.along : y * c.dy + z * c.dz;
        const PartPtr fresh = gripPart(c.type);
        EXPECT_EQ(drag(part.get(), {c.grip}, offset), Acad::eOk);
        for (int i = 3; i <= 5; ++i) EXPECT_DOUBLE_EQ(part->getParam(i), fresh->getParam(i)) << i;
        EXPECT_TRUE(part->origin().isEqualTo(kOrigin));
        EXPECT_EQ(part->lastGrip(2), c.lastGripSlot == 3 ? c.grip : -1);
    }
}

TEST_F(GripMoves, ZeroOffsetsSeveralGripsAndShortListsAnswerAsTheHostExpects) {
    // A zero offset: 157, every last grip back to -1, nothing else touched
    // (XRE has not stored its reference point yet).
    PartPtr xre = gripPart(L"XRE");
    xre->setLastGrip3(4);
    EXPECT_EQ(drag(xre.get(), {0}, AcGeVector3d(0, 0, 0)), Acad::eInvalidOffset);
    EXPECT_EQ(static_cast<int>(Acad::eInvalidOffset), 157);
    expectLastGrips(xre.get(), -1, -1, -1);
    EXPECT_TRUE(xre->referencePoint().isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_EQ(countInTranscript(L"SetLastGrip"), 0);

    // XRE says which grip it moves and keeps its origin as reference point.
    clearTranscript();
    EXPECT_EQ(drag(xre.get(), {2}, AcGeVector3d(0, 0, 1)), Acad::eOk);
    EXPECT_NE(transcript().find(L"\n SetLastGrip = 2 "), std::wstring::npos);
    EXPECT_TRUE(xre->referencePoint().isEqualTo(kOrigin));

    // Two grips move the whole part and keep its dimensions.
    PartPtr xrw = gripPart(L"XRW");
    const AcGeVector3d shift(5, -6, 7);
    const AcGePoint3d geo0 = xrw->customXformPoints()[0];
    EXPECT_EQ(drag(xrw.get(), {0, 3}, shift), Acad::eOk);
    EXPECT_TRUE(xrw->origin().isEqualTo(kOrigin + shift));
    EXPECT_TRUE(xrw->customXformPoints()[0].isEqualTo(geo0 + shift));
    EXPECT_DOUBLE_EQ(xrw->getParam(3), 300);
    EXPECT_DOUBLE_EQ(xrw->getParam(5), 700);

    // A part whose parameter list lacks the dimension stays as it is; so
    // does a grip without a row.
    PartPtr shortList = gripPart(L"XRX");
    shortList->deleteKey(L"QBX_TMP", L"mrv");
    for (double v : {0.0, 0.0, 0.0, 300.0, 200.0}) shortList->addParam(v);
    EXPECT_EQ(drag(shortList.get(), {4}, AcGeVector3d(0, 0, 50)), Acad::eOk);
    EXPECT_EQ(shortList->paramCount(), 5);
    expectLastGrips(shortList.get(), -1, -1, -1);
    PartPtr noRow = gripPart(L"XRC");
    EXPECT_EQ(drag(noRow.get(), {2}, AcGeVector3d(0, 0, 50)), Acad::eOk);
    EXPECT_DOUBLE_EQ(noRow->getParam(5), 700);
}

TEST_F(GripMoves, EndGripsCountOnlyTheDragAlongTheAxis) {
    // XRC, L = 300: 50 along the axis and 80 across give L = 350, and the
    // frame moves by half the whole drag.
    PartPtr part = gripPart(L"XRC", 300, 200, 300);
    AcGeVector3d y, z;
    endFrameAxes(part.get(), y, z);
    const AcGeVector3d offset = outward(part.get(), 1) * 50.0 + z * 80.0;
    EXPECT_EQ(drag(part.get(), {1}, offset), Acad::eOk);
    EXPECT_NEAR(part->getParam(5), 350, 1e-9);
    EXPECT_TRUE(part->origin().isEqualTo(kOrigin + offset * 0.5));
}

TEST_F(GripMoves, DragsInDrawingUnitsBecomeMillimetres) {
    standinSetInt(L"Qbx_Set_read.unit", 10);
    PartPtr part = gripPart(L"XRX");
    AcGeVector3d y, z;
    endFrameAxes(part.get(), y, z);
    EXPECT_EQ(drag(part.get(), {2}, y * 5.0), Acad::eOk);
    EXPECT_NEAR(part->getParam(4), 250, 1e-9);
}

TEST_F(GripMoves, GripStretchOfTheHostStretchesTheLastPart) {
    PartPtr part = gripPart(L"XRY");
    AcGeVector3d y, z;
    endFrameAxes(part.get(), y, z);
    const AcGeVector3d offset = z * 60.0;  // grip 5 grows A
    AcDbObjectId id;
    appendToModelSpace(part.get(), id);
    ASSERT_FALSE(id.isNull());
    part.release();
    const std::wstring second = std::to_wstring(offset.x) + L"," + std::to_wstring(offset.y) + L"," +
                                std::to_wstring(offset.z);
    EXPECT_EQ(runCommand(L"GRIP_STRETCH", {L"L", L"", L"5", L"", L"0,0,0", second}), RTNORM);
    clZarnRootGraphic4* stretched = openAs<clZarnRootGraphic4>(L"clMrvSanmrvXRY", id, AcDb::kForRead);
    ASSERT_NE(stretched, nullptr);
    EXPECT_NEAR(stretched->getParam(3), 360, 1e-6);
    EXPECT_EQ(stretched->lastGrip(1), 5);
    stretched->close();
}

}  // namespace
