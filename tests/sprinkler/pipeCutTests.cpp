// The pipe cut marker: what it draws by its flags and at which sizes, its
// text direction, listing, grips, snaps and copies.
#include <algorithm>

#include "common/Mathutil.h"
#include "sprinklerFixture.h"
#include "ut/acutprint.h"

namespace {

// Markers are drawn into a recorder, and the recorded polylines, texts and selection markers are
// compared with what the visibility flags ask for. Those selection markers are then passed to
// getOsnapPoints, which uses them to tell which drawn part was picked. Drawing and snapping
// therefore have to number the parts alike. Other tests read text direction, listing, grips and
// copies straight from the object. The place helper sets both ends and puts the text at (5, 5),
// which the grip results build on.
class PipeCut : public SprinklerModule {
protected:
    static void place(clSprPipeCut& cut, const AcGePoint3d& start, const AcGePoint3d& end) {
        cut.setStartPoint(start);
        cut.setEndPoint(end);
        cut.setTextPosition(AcGePoint3d(5, 5, 0));
    }
};

TEST_F(PipeCut, DefaultFlagsDrawBothTicksAndTheText) {
    clSprPipeCut cut;
    place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    const std::vector<GiCall> calls = drawn(&cut);
    ASSERT_EQ(count(calls, GiCallKind::kPolyline), 2);
    EXPECT_EQ(calls[0].traits.selectionMarker, 1);
    // Polylines are numbered 1, 3, 5 in drawing order. Here the second tick has 3, and its end
    // snaps are the tick's two ends at x 1000. Marker 5 belongs to nothing drawn, so it yields no
    // snaps.
    EXPECT_EQ(calls[1].traits.selectionMarker, 3);
    EXPECT_EQ(calls[0].traits.color, 1);
    // Ticks of 2.5 paper millimetres at scale 50: 62.5 to each side.
    EXPECT_TRUE(calls[0].points[0].isEqualTo(AcGePoint3d(0, 62.5, 0)));
    EXPECT_TRUE(calls[0].points[1].isEqualTo(AcGePoint3d(0, -62.5, 0)));
    ASSERT_EQ(count(calls, GiCallKind::kText), 1);
    // Without a position number the text drawn is 0.
    EXPECT_EQ(calls[2].text, L"0");
    EXPECT_DOUBLE_EQ(calls[2].height, 125.0);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    cut.getOsnapPoints(AcDb::kOsModeEnd, 3, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(1000, 62.5, 0)));
    snaps.removeAll();
    cut.getOsnapPoints(AcDb::kOsModeMid, 5, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);
}

TEST_F(PipeCut, AllFlagsNumberSegmentThenTicks) {
    clSprPipeCut cut;
    place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    // 15 sets the four lowest bits, which adds the segment between the ends. It is drawn first and
    // takes marker 1, so the ticks move on to 3 and 5. A marker therefore has a meaning just for
    // the flags it was drawn with: here the middle snap of 1 is (500, 0, 0).
    cut.setVisibleFlag(15);
    const std::vector<GiCall> calls = drawn(&cut);
    ASSERT_EQ(count(calls, GiCallKind::kPolyline), 3);
    EXPECT_TRUE(calls[0].points[1].isEqualTo(AcGePoint3d(1000, 0, 0)));
    EXPECT_EQ(calls[2].traits.selectionMarker, 5);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    cut.getOsnapPoints(AcDb::kOsModeMid, 1, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(500, 0, 0)));
}

TEST_F(PipeCut, PickedTextOffersNoSnaps) {
    // The text carries a marker of its own, whatever is drawn before it.
    for (short flags : {14, 15, 8}) {
        clSprPipeCut cut;
        place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
        cut.setVisibleFlag(flags);
        std::vector<Adesk::GsMarker> lines;
        // Stays 0 if no text is drawn, which the check after the loop would report.
        Adesk::GsMarker text = 0;
        for (const GiCall& c : drawn(&cut)) {
            if (c.kind == GiCallKind::kPolyline) lines.push_back(c.traits.selectionMarker);
            if (c.kind == GiCallKind::kText) text = c.traits.selectionMarker;
        }
        EXPECT_GT(text, 0) << flags;
        // If the text shared a marker with a line, picking the text would offer that line's snaps.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), text), 0) << flags;
        for (AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeNear}) {
            AcGePoint3dArray snaps;
            AcDbIntArray ids;
            cut.getOsnapPoints(mode, text, AcGePoint3d(5, 5, 0), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
            EXPECT_EQ(snaps.length(), 0) << flags << " mode " << mode;
        }
    }
}

TEST_F(PipeCut, ImperialUnitsShrinkTheTicks) {
    clSprPipeCut cut;
    place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    // 4 selects architectural units, so the 125 of the default case is divided by 25.4 and the
    // tick is about 4.92 long.
    setShortVar(L"lunits", 4);
    const std::vector<GiCall> calls = drawn(&cut);
    EXPECT_NEAR(calls[0].points[0].distanceTo(calls[0].points[1]), 125.0 / 25.4, 1e-9);
}

TEST_F(PipeCut, TextNeverReadsUpsideDown) {
    clSprPipeCut cut;
    // Running from x 10 to 0 gives an angle of 180 degrees, at which the text would stand on its
    // head. The direction is negated, so both ways of placing the marker read along +X.
    place(cut, AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0));
    EXPECT_DOUBLE_EQ(cut.getAngle(), kPi);
    EXPECT_TRUE(cut.negateTextDir());
    EXPECT_TRUE(cut.getTextDirection().isEqualTo(AcGeVector3d(1, 0, 0)));
    place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_FALSE(cut.negateTextDir());
    EXPECT_TRUE(cut.getTextDirection().isEqualTo(AcGeVector3d(1, 0, 0)));
    EXPECT_TRUE(cut.getNormal().normal().isEqualTo(AcGeVector3d(0, 0, 1)));
}

TEST_F(PipeCut, ListsLengthInMetres) {
    setSetup(L"UNIT", 1000);
    auto* cut = new clSprPipeCut();
    place(*cut, AcGePoint3d(0, 0, 0), AcGePoint3d(2.5, 0, 0));
    cut->setPosNr(L"P7");
    // From here the drawing owns the marker, which is why it is allocated and not a local object.
    const AcDbObjectId id = appendEntity(cut);
    // With 1000 millimetres to the unit, 2.5 units are listed as 2.500 m. The direction is the end
    // minus the start, printed without decimals, so 2.5 shows as 2.
    expectListed(id, {L"Class = clSprPipeCut(1.00)", L"Position = P7", L"L\u00e4nge =  2.500 m",
                      L"Startpunkt = (0, 0, 0)", L"Richtung = (2, 0, 0)"});
}

TEST_F(PipeCut, GripZeroMovesEverythingInThePlane) {
    clSprPipeCut cut;
    place(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbIntArray grips;
    grips.append(0);
    grips.append(2);  // not reached: grip 0 ends the move
    // The Z part of the offset is dropped: (1, 2, 3) moves start, end and text by (1, 2).
    ASSERT_EQ(cut.moveGripPointsAt(grips, AcGeVector3d(1, 2, 3)), Acad::eOk);
    EXPECT_TRUE(cut.getStartPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
    EXPECT_TRUE(cut.getEndPoint().isEqualTo(AcGePoint3d(11, 2, 0)));
    EXPECT_TRUE(cut.getTextPosition().isEqualTo(AcGePoint3d(6, 7, 0)));
    AcDbIntArray text;
    text.append(3);
    // Grip 3 moves the text alone. Index 7 matches no grip and adds no second move, so y goes from
    // 7 to 8.
    text.append(7);
    cut.moveGripPointsAt(text, AcGeVector3d(0, 1, 0));
    EXPECT_TRUE(cut.getTextPosition().isEqualTo(AcGePoint3d(6, 8, 0)));
    AcGePoint3dArray points;
    cut.getGripPoints(points);
    ASSERT_EQ(points.length(), 4);
    // The first grip is the middle of the moved ends: (1 + 11) / 2 = 6.
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(6, 2, 0)));
    AcDbVoidPtrArray parts;
    EXPECT_EQ(cut.explode(parts), Acad::eNotApplicable);
}

TEST_F(PipeCut, CopiesOwnTheirPositionNumber) {
    auto* source = new clSprPipeCut();
    source->setPosNr(L"12");
    source->setPosNr(nullptr);  // ignored
    clSprPipeCut copy(*source);
    clSprPipeCut assigned;
    assigned = *source;
    // Deleting the source before reading the copies shows that neither refers to its string.
    delete source;
    EXPECT_EQ(std::wstring(copy.getPosNr()), L"12");
    EXPECT_EQ(std::wstring(assigned.getPosNr()), L"12");
}

}  // namespace
