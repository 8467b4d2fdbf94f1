// The grid as the host draws, lists, transforms, grips, snaps, intersects
// and explodes it.
#include <algorithm>
#include <cmath>

#include "common/Mathutil.h"
#include "ut/acutprint.h"
#include "sprinklerFixture.h"

namespace {

// Builds one small grid and calls the methods the host would call on it, checking results against
// coordinates derived from that layout. make lays out the grid, drawn records the drawing calls,
// and labels picks the texts out of them. Selection markers tie the tests together: the number a
// line is drawn with is the one later passed to the snap and intersection queries. Grip indexes
// follow a separate numbering, two for a line.
class GridEdit : public SprinklerModule {
protected:
    // The worked example: four lines in each set, nine cells.
    void make(zrnSprGrid& grid, short axis0 = 0, short axis1 = 1) {
        // Here 0 labels a set with numbers and 1 with letters. Set 0 has its lines at x = 0, 3000,
        // 6000 and 9000, set 1 at y = 0, 2000, 4000 and 6000. Lines overhang the outermost
        // crossing by half a spacing, so set 0 runs from y = -1000 to 7000 and set 1 from x =
        // -1500 to 10500.
        grid.setAxisText(0, axis0);
        grid.setAxisText(1, axis1);
        ASSERT_EQ(grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    }
    static std::vector<std::wstring> labels(const std::vector<GiCall>& calls) {
        std::vector<std::wstring> texts;
        for (const GiCall& c : calls)
            if (c.kind == GiCallKind::kText) texts.push_back(c.text);
        return texts;
    }
};

TEST_F(GridEdit, DrawsEveryLineWithItsMarkerAndTheLabels) {
    zrnSprGrid grid;
    make(grid);
    const std::vector<GiCall> calls = drawn(&grid);
    ASSERT_EQ(count(calls, GiCallKind::kPolyline), 8);
    int line = 0;
    for (const GiCall& c : calls) {
        if (c.kind == GiCallKind::kPolyline) {
            // Line i is drawn with marker 2i + 1, so eight lines use 1, 3, up to 15. Label markers
            // must therefore lie above 15 to be told from lines.
            EXPECT_EQ(c.traits.selectionMarker, 2 * line + 1);
            ++line;
        }
    }
    const std::vector<std::wstring> expected = {L"1", L"2", L"3", L"4", L"A", L"B", L"C", L"D"};
    EXPECT_EQ(labels(calls), expected);
    // A picked label addresses no line: no snaps, no crossings.
    std::vector<Adesk::GsMarker> labelMarkers;
    for (const GiCall& c : calls)
        if (c.kind == GiCallKind::kText) labelMarkers.push_back(c.traits.selectionMarker);
    for (Adesk::GsMarker m : labelMarkers) {
        EXPECT_GT(m, 15);
        EXPECT_EQ(std::count(labelMarkers.begin(), labelMarkers.end(), m), 1) << m;
        AcGePoint3dArray snaps;
        AcDbIntArray ids;
        grid.getOsnapPoints(AcDb::kOsModeEnd, m, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
        EXPECT_EQ(snaps.length(), 0) << m;
        EXPECT_EQ(grid.intersectWith(&grid, AcDb::kOnBothOperands, snaps, m, 0), Acad::eNotImplementedYet) << m;
    }
    // Labels at text size 2.5 times the default scale 50.
    for (const GiCall& c : calls) {
        if (c.kind == GiCallKind::kText) {
            EXPECT_DOUBLE_EQ(c.height, 125.0);
        }
    }
}

TEST_F(GridEdit, LabelsSitOutsideAndCentredOnTheirLines) {
    zrnSprGrid grid;
    make(grid);
    const std::vector<GiCall> calls = drawn(&grid);
    const double h = 125.0, w1 = 125.0;  // one character, one cell
    for (const GiCall& c : calls) {
        if (c.kind != GiCallKind::kText) continue;
        if (c.text == L"1") {  // set 0, first line x = 0 starting at y = -1000
            // Centred across the line by half the text width, and 1.5 text heights beyond its
            // start: y = -1000 - 187.5 = -1187.5.
            EXPECT_NEAR(c.points[0].x, -w1 / 2, 1e-9);
            EXPECT_NEAR(c.points[0].y, -1000 - 1.5 * h, 1e-9);
        }
        if (c.text == L"A") {  // set 1, first line y = 0 starting at x = -1500
            // The same rule turned by a right angle: 1.5 widths left of the start, x = -1687.5,
            // and half a height down to centre on y = 0.
            EXPECT_NEAR(c.points[0].x, -1500 - 1.5 * w1, 1e-9);
            EXPECT_NEAR(c.points[0].y, -h / 2, 1e-9);
        }
    }
}

TEST_F(GridEdit, RotatedGridKeepsLabelsOnTheirLines) {
    zrnSprGrid grid;
    make(grid);
    AcGeMatrix3d turn;
    turn.setToRotation(kPi / 6.0, AcGeVector3d::kZAxis);
    ASSERT_EQ(grid.transformBy(turn), Acad::eOk);
    t_RasterLineArray set0;
    grid.getLinesAt(0, set0);
    for (const GiCall& c : drawn(&grid)) {
        if (c.kind != GiCallKind::kText || c.text != L"2") continue;
        // The label's centre (half its width along its direction) lies on line 2.
        const AcGePoint3d centre = c.points[0] + c.vector.normal() * (125.0 / 2.0);
        const AcGeVector3d along = (set0[1].m_end - set0[1].m_start).normal();
        const AcGeVector3d off = centre - set0[1].m_start;
        // Since along has length 1, the cross product's length is the distance of the label's
        // centre from the line.
        EXPECT_NEAR(off.crossProduct(along).length(), 0.0, 1e-6);
    }
}

TEST_F(GridEdit, UnlabelledSetsDrawNoText) {
    zrnSprGrid grid;
    // Both -1 and 2 leave a set without labels.
    make(grid, -1, 2);
    EXPECT_TRUE(labels(drawn(&grid)).empty());
}

TEST_F(GridEdit, SnapsGripsAndStretches) {
    zrnSprGrid grid;
    make(grid);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(grid.getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(0, -1000, 0)));
    EXPECT_TRUE(snaps[1].isEqualTo(AcGePoint3d(0, 7000, 0)));
    // Emptied between the queries so that index 0 is the new mode's answer.
    snaps.removeAll();
    grid.getOsnapPoints(AcDb::kOsModeMid, 1, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(0, 3000, 0)));
    snaps.removeAll();
    // The second point is the last point picked: its foot on x = 0 is (0,200).
    grid.getOsnapPoints(AcDb::kOsModePerp, 1, AcGePoint3d(), AcGePoint3d(50, 200, 0), AcGeMatrix3d(), snaps, ids);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(0, 200, 0)));
    snaps.removeAll();
    // Nearest uses the pick point. Its projection at y = 9000 lies past the line's end, so the
    // answer is held at 7000.
    grid.getOsnapPoints(AcDb::kOsModeNear, 1, AcGePoint3d(40, 9000, 30), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(0, 7000, 0)));
    snaps.removeAll();
    grid.getOsnapPoints(AcDb::kOsModeEnd, 99, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    EXPECT_EQ(snaps.length(), 0);

    AcGePoint3dArray grips;
    grid.getGripPoints(grips);
    EXPECT_EQ(grips.length(), 16);
    AcDbIntArray moved;
    moved.append(5);
    moved.append(-1);
    moved.append(99);
    ASSERT_EQ(grid.moveGripPointsAt(moved, AcGeVector3d(0, 10, 0)), Acad::eOk);
    t_RasterLineArray set0;
    grid.getLinesAt(0, set0);
    EXPECT_TRUE(set0[2].m_end.isEqualTo(AcGePoint3d(6000, 7010, 0)));
    EXPECT_TRUE(set0[2].m_start.isEqualTo(AcGePoint3d(6000, -1000, 0)));
    AcDbIntArray stretch;
    stretch.append(0);
    ASSERT_EQ(grid.moveStretchPointsAt(stretch, AcGeVector3d(0, -10, 0)), Acad::eOk);
    set0.removeAll();
    grid.getLinesAt(0, set0);
    EXPECT_TRUE(set0[0].m_start.isEqualTo(AcGePoint3d(0, -1010, 0)));
}

TEST_F(GridEdit, IntersectsItsOwnLinesAndOtherEntities) {
    zrnSprGrid grid;
    make(grid);
    AcGePoint3dArray points;
    EXPECT_EQ(grid.intersectWith(&grid, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
    EXPECT_EQ(points.length(), 4);  // line 0 crosses the four set-1 lines
    points.removeAll();
    // Marker 0 names no line. Against itself the grid refuses that, but against another entity
    // below it stands for the whole grid.
    EXPECT_EQ(grid.intersectWith(&grid, AcDb::kOnBothOperands, points, 0, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(grid.intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 0), Acad::eNullEntityPointer);

    // Another entity's own geometry: a line across the grid at y = 100.
    AcDbLine line(AcGePoint3d(-5000, 100, 0), AcGePoint3d(20000, 100, 0));
    EXPECT_EQ(grid.intersectWith(&line, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0, 100, 0)));
    points.removeAll();
    EXPECT_EQ(grid.intersectWith(&line, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
    // The host line is parallel to set 1 and lies between y = 0 and y = 2000, so it meets no line
    // of that set.
    EXPECT_EQ(points.length(), 4);  // every set-0 line, none of set 1
    // And the other way round: the host line asks the grid.
    points.removeAll();
    EXPECT_EQ(line.intersectWith(&grid, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
    EXPECT_EQ(points.length(), 4);
    // A circle round the first cell centre, a little wider than the cell, crosses its four sides twice.
    AcDbCircle circle(AcGePoint3d(1500, 1000, 0), AcGeVector3d::kZAxis, 1600);
    points.removeAll();
    EXPECT_EQ(grid.intersectWith(&circle, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
    // The sides x = 0 and x = 3000 are 1500 from the centre, y = 0 and y = 2000 are 1000 away.
    // Both distances are below the radius 1600, so four sides give two points each, and the next
    // lines are out of reach.
    EXPECT_EQ(points.length(), 8);
}

TEST_F(GridEdit, ExplodeIsRefusedAndTransformTurnsTheDirection) {
    zrnSprGrid grid;
    make(grid);
    AcDbVoidPtrArray parts;
    EXPECT_EQ(grid.explode(parts), Acad::eNotApplicable);
    EXPECT_EQ(parts.length(), 0);
    EXPECT_EQ(grid.getLineCount(), 8);
    AcGeMatrix3d turn;
    turn.setToRotation(kHalfPi, AcGeVector3d::kZAxis);
    ASSERT_EQ(grid.transformBy(turn), Acad::eOk);
    // A quarter turn takes the direction from x to y; line and cell counts stay as they were.
    EXPECT_TRUE(grid.getDirection(-1).isEqualTo(AcGeVector3d(0, 1, 0)));
    t_RasterLineArray set0;
    EXPECT_EQ(grid.getLinesAt(0, set0), 4);
    EXPECT_EQ(grid.getCellCount(2), 9);
}

TEST_F(GridEdit, ListsItsMeasures) {
    zrnSprGrid grid;
    make(grid);
    // A heap copy is appended because the drawing takes ownership, which a stack object must not
    // be given.
    const AcDbObjectId id = appendEntity(new zrnSprGrid(grid));
    ASSERT_FALSE(id.isNull());
    // The sizes include the overhang: 10500 + 1500 = 12000 and 7000 + 1000 = 8000. Umlauts are
    // written as escapes, so the expected text does not depend on the source file's encoding.
    expectListed(id, {L"Class = zrnSprGrid(1.00)", L"L\u00e4nge = 12000", L"H\u00f6he = 8000",
                      L"Zellen = 3 x 3", L"Richtung = (1,0,0)", L"Minimum = (-1500,-1000,0)",
                      L"Maximum = (10500,7000,0)"});
}

}  // namespace
