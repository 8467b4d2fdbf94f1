// Grid layout from two corners: the worked examples by spacing and by area,
// in the world and in a rotated UCS, the refusals, the duplicate test of
// addLine and the cell queries.
#include <cmath>

#include "sprinklerFixture.h"

namespace {

// Lays out grids between two corners and compares lines, cells, sprinkler positions and grips with
// figures worked out by hand. Tables of cases drive the layouts and the refusals, each case on a
// fresh grid. Set 0 holds the lines that run across the grid's X direction and set 1 those along
// it; cells lie between neighbouring lines of both. The remaining tests cover a turned UCS, the
// tolerance that follows the drawing's unit, lines added by hand, and the lookup of one cell
// against the walk over all of them.
class GridLayout : public SprinklerModule {};

// One row of the table: the input of create, then the expected counts and the first line of each
// set. Those first lines show where the layout starts, which way it runs and how far the lines
// reach past the grid.
struct LayoutCase {
    const char* name;
    AcGePoint3d c1, c2;
    double sx, sy;      // spacings, or sx the maximum cell area when sy is 0
    short axis0, axis1;
    int lines0, lines1, cells;
    AcGePoint3d firstStart0, firstEnd0;  // the first set-0 line
    AcGePoint3d firstStart1, firstEnd1;  // the first set-1 line
};

class GridLayoutTable : public GridLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GridLayoutTable, LinesAndCellsAsWorkedOut) {
    const LayoutCase& c = GetParam();
    zrnSprGrid grid;
    grid.setAxisText(0, c.axis0);
    grid.setAxisText(1, c.axis1);
    // A second spacing of exactly 0 selects the overload that takes a maximum cell area.
    const int n = c.sy == 0.0 ? grid.create(c.c1, c.c2, c.sx) : grid.create(c.c1, c.c2, c.sx, c.sy);
    // Fatal on purpose: the checks below index the first line of each set, which a refused grid
    // would not have.
    ASSERT_EQ(n, c.lines0 + c.lines1);
    t_RasterLineArray set0, set1;
    EXPECT_EQ(grid.getLinesAt(0, set0), c.lines0);
    EXPECT_EQ(grid.getLinesAt(1, set1), c.lines1);
    // 2 asks for the cells of the whole grid; 0 and 1 ask for the cells in one direction.
    EXPECT_EQ(grid.getCellCount(2), c.cells);
    EXPECT_TRUE(set0[0].m_start.isEqualTo(c.firstStart0)) << set0[0].m_start.x << "," << set0[0].m_start.y;
    EXPECT_TRUE(set0[0].m_end.isEqualTo(c.firstEnd0)) << set0[0].m_end.x << "," << set0[0].m_end.y;
    EXPECT_TRUE(set1[0].m_start.isEqualTo(c.firstStart1)) << set1[0].m_start.x << "," << set1[0].m_start.y;
    EXPECT_TRUE(set1[0].m_end.isEqualTo(c.firstEnd1)) << set1[0].m_end.x << "," << set1[0].m_end.y;
}

// In "labelled", 10000 / 3000 gives 3 whole cells, so set 1 ends at 9000 plus half a spacing,
// 10500, and set 0 runs from -1000 to 7000. "byArea" allows 9,000,000, a square of side 3000; the
// sides divide into 4 x 2500 and 2 x 3000, so the cells fill the rectangle at 7,500,000 each.
// "lowerLeft" steps backwards from its first corner and stops at 10000 - 3 x 3000 = 1000. In
// "halfUnitShort" the fourth cell reaches 10000, past the corner given.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTable,
    ::testing::Values(
        LayoutCase{"labelled", {0, 0, 0}, {10000, 6000, 0}, 3000, 2000, 0, 0, 4, 4, 9,
                   {0, -1000, 0}, {0, 7000, 0}, {-1500, 0, 0}, {10500, 0, 0}},
        LayoutCase{"unlabelled", {0, 0, 0}, {10000, 6000, 0}, 3000, 2000, -1, -1, 4, 4, 9,
                   {0, 0, 0}, {0, 6000, 0}, {0, 0, 0}, {9000, 0, 0}},
        // Two with labels: no text, but the half-spacing room stays.
        LayoutCase{"kindTwo", {0, 0, 0}, {10000, 6000, 0}, 3000, 2000, 2, -1, 4, 4, 9,
                   {0, -1000, 0}, {0, 7000, 0}, {0, 0, 0}, {9000, 0, 0}},
        LayoutCase{"byArea", {0, 0, 0}, {10000, 6000, 0}, 9000000, 0, -1, -1, 5, 3, 8,
                   {0, 0, 0}, {0, 6000, 0}, {0, 0, 0}, {10000, 0, 0}},
        LayoutCase{"lowerLeft", {10000, 6000, 0}, {0, 0, 0}, 3000, 2000, -1, -1, 4, 4, 9,
                   {10000, 6000, 0}, {10000, 0, 0}, {10000, 6000, 0}, {1000, 6000, 0}},
        // Half a unit short of four spacings: the tolerance of 1 still gives four.
        LayoutCase{"halfUnitShort", {0, 0, 0}, {9999.5, 2500, 0}, 2500, 2500, -1, -1, 5, 2, 4,
                   {0, 0, 0}, {0, 2500, 0}, {0, 0, 0}, {10000, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayout, WorkedExamplePositionsAndSizingGrips) {
    zrnSprGrid grid;
    // No axis text is set, so the line ends keep their half-spacing room, which shows in the
    // length and height at the end.
    ASSERT_EQ(grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    AcGePoint3dArray pos;
    ASSERT_EQ(grid.getSprPosArray(pos), 9);
    // Sprinklers sit at the cell centres, and the walk goes up in Y before it moves on in X: 1000,
    // 3000, 5000, then the next column at 4500.
    const AcGePoint3d first[] = {{1500, 1000, 0}, {1500, 3000, 0}, {1500, 5000, 0}, {4500, 1000, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pos[i].isEqualTo(first[i])) << i;
    AcGePoint3dArray grips;
    ASSERT_EQ(grid.getSizingGrips(grips), 4);
    // The grips are the outermost crossings of the lines, not the line ends, which reach further
    // out.
    const AcGePoint3d corners[] = {{0, 0, 0}, {0, 6000, 0}, {9000, 0, 0}, {9000, 6000, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(grips[i].isEqualTo(corners[i])) << i;
    AcGePoint3d centre;
    AcGeVector3d size;
    EXPECT_TRUE(grid.getCellAt(0, centre));
    EXPECT_TRUE(grid.getCellAt(8, size));
    // The size names the set-1 spacing first: 2000 in Y, then 3000 in X.
    EXPECT_TRUE(size.isEqualTo(AcGeVector3d(2000, 3000, 0)));
    AcGePoint3dArray cell;
    // Nine cells have the indexes 0 to 8, so 9 is the first invalid one; each overload reports
    // that in its own way.
    EXPECT_EQ(grid.getCellAt(9, cell), 0);
    EXPECT_FALSE(grid.getCellAt(9, centre));
    EXPECT_EQ(grid.getCellCount(0), 3);
    EXPECT_EQ(grid.getCellCount(1), 3);
    // 3 x 3000 plus 1500 at both ends is 12000; 3 x 2000 plus 1000 at both ends is 8000.
    EXPECT_DOUBLE_EQ(grid.getLength(), 12000);
    EXPECT_DOUBLE_EQ(grid.getHeight(), 8000);
}

TEST_F(GridLayout, RotatedUcsLaysOutAlongItsAxes) {
    // A UCS turned by 90 degrees about Z and moved to (100, 0).
    ASSERT_TRUE(hostSetCurrentUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
    // Corners are given in the UCS while lines, positions and grips come back in world
    // coordinates. This UCS takes (x, y) to (100 - y, x). The second set-0 line, from (3000, 0) to
    // (3000, 6000), therefore runs from (100, 3000) to (-5900, 3000), and the first centre (1500,
    // 1000) becomes (-900, 1500).
    zrnSprGrid grid;
    grid.setAxisText(0, -1);
    grid.setAxisText(1, -1);
    ASSERT_EQ(grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    EXPECT_TRUE(grid.getDirection(-1).isEqualTo(AcGeVector3d(0, 1, 0)));
    t_RasterLineArray set0;
    ASSERT_EQ(grid.getLinesAt(0, set0), 4);
    EXPECT_TRUE(set0[1].m_start.isEqualTo(AcGePoint3d(100, 3000, 0)));
    EXPECT_TRUE(set0[1].m_end.isEqualTo(AcGePoint3d(-5900, 3000, 0)));
    AcGePoint3dArray pos;
    ASSERT_EQ(grid.getSprPosArray(pos), 9);
    EXPECT_TRUE(pos[0].isEqualTo(AcGePoint3d(-900, 1500, 0)));
    AcGePoint3dArray grips;
    ASSERT_EQ(grid.getSizingGrips(grips), 4);
    EXPECT_TRUE(grips[3].isEqualTo(AcGePoint3d(-5900, 9000, 0)));
}

struct RefusedCase {
    const char* name;
    AcGePoint3d c2;
    double sx, sy;  // sy 0: sx is an area
};

class GridRefusals : public GridLayout, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GridRefusals, AnswerZeroAndLeaveTheGridEmpty) {
    zrnSprGrid grid;
    // The grid has a line beforehand, so a count of 0 shows that a refused create also clears what
    // was there.
    grid.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    const RefusedCase& c = GetParam();
    const int n = c.sy == 0.0 ? grid.create(AcGePoint3d(0, 0, 0), c.c2, c.sx)
                              : grid.create(AcGePoint3d(0, 0, 0), c.c2, c.sx, c.sy);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(grid.getLineCount(), 0);
}

// "equalCorners" lie half a unit apart in X and Y, within the tolerance of 1. NaN needs a case of
// its own because every ordered comparison with it is false, so a plain test for "too small" lets
// it through. For "areaAboveSide" the square has side 1000, which fits the length but not the
// height of 500. "tooManyCells" has 5001 lines per set, an allowed number, but 25,000,000 cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridRefusals,
    ::testing::Values(RefusedCase{"equalCorners", {0.5, 0.5, 0}, 100, 100},
                      RefusedCase{"zeroSpacing", {1000, 1000, 0}, 0, 100},
                      RefusedCase{"negativeSpacing", {1000, 1000, 0}, 100, -100},
                      RefusedCase{"nanSpacing", {1000, 1000, 0}, NAN, 100},
                      RefusedCase{"infiniteSpacing", {1000, 1000, 0}, INFINITY, 100},
                      RefusedCase{"spacingAboveSide", {1000, 1000, 0}, 2000, 100},
                      RefusedCase{"areaAboveSide", {1000, 500, 0}, 1000000, 0},
                      RefusedCase{"zeroArea", {1000, 1000, 0}, 0, 0},
                      RefusedCase{"nanArea", {1000, 1000, 0}, NAN, 0},
                      RefusedCase{"tooManyLines", {1e9, 10, 0}, 1, 10},
                      RefusedCase{"tooManyCells", {5000, 5000, 0}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayout, TooLargeGridIsReportedBeforeAnythingIsMade) {
    zrnSprGrid grid;
    // Each side would need 1e12 cells, more than a 32-bit int can hold, so the size has to be
    // judged before it is converted to a count or any line is made.
    EXPECT_EQ(grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(1e12, 1e12, 0), 1, 1), 0);
    EXPECT_NE(transcript().find(L"too large"), std::wstring::npos);
}

TEST_F(GridLayout, FarFromTheOriginInAFineUnit) {
    // A drawing in kilometres: the tolerance is a micrometre-scale 1e-6 and
    // the corners lie a billion units out.
    setSetup(L"UNIT", 1000000);
    zrnSprGrid grid;
    grid.setAxisText(0, -1);
    grid.setAxisText(1, -1);
    // Near 1e15 neighbouring doubles are 0.125 apart, far more than the tolerance, so the layout
    // cannot count on the tolerance to absorb rounding. The sizes are powers of two and stay
    // exact: 4096 / 1024 is 4 cells, thus 5 + 5 lines.
    EXPECT_EQ(grid.create(AcGePoint3d(1e15, 1e15, 0), AcGePoint3d(1e15 + 4096, 1e15 + 4096, 0), 1024, 1024), 10);
}

TEST_F(GridLayout, AddLineDropsOnlySameOrientedDuplicatesWithinTolerance) {
    zrnSprGrid grid;
    grid.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
    // Start and end are each half a unit off their counterparts, so both match and the line is
    // dropped.
    grid.addLine(AcGePoint3d(0.5, 0, 0), AcGePoint3d(0, 100.5, 0));  // within 1 unit
    EXPECT_EQ(grid.getLineCount(), 1);
    // Start is compared with start and end with end, so the same stretch drawn the other way
    // counts as a new line.
    grid.addLine(AcGePoint3d(0, 100, 0), AcGePoint3d(0, 0, 0));  // swapped ends
    EXPECT_EQ(grid.getLineCount(), 2);
    // In metres the tolerance is a millimetre: half a unit apart is another line.
    setSetup(L"UNIT", 1000);
    // The same grid now judges by the new unit: the tolerance is looked up when a line is added,
    // not when the grid is made.
    grid.addLine(AcGePoint3d(0.5, 0, 0), AcGePoint3d(0.5, 100, 0));
    EXPECT_EQ(grid.getLineCount(), 3);
}

TEST_F(GridLayout, SetsFollowTheDirectionWithinAQuarterTurn) {
    zrnSprGrid grid;
    grid.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 100, 0));  // steep: across X, set 0
    grid.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 10, 0));  // flat: along X, set 1
    t_RasterLineArray s0, s1;
    EXPECT_EQ(grid.getLinesAt(0, s0), 1);
    EXPECT_EQ(grid.getLinesAt(1, s1), 1);
    // There is no set 2: the answer is 0 and the array passed in keeps its earlier line.
    EXPECT_EQ(grid.getLinesAt(2, s1), 0);
    EXPECT_EQ(s1.length(), 1);  // left alone
    EXPECT_EQ(grid.getAxisText(5), -1);
}

// One cell by its index is cell k of the walk over all cells, whether the
// grid's layout lets it be found directly (a laid-out grid, also in a turned
// UCS) or not (lines added by hand: a short line leaves cells incomplete,
// a slanted one breaks the order).
TEST_F(GridLayout, ACellByItsIndexIsTheCellOfTheWalk) {
    // The loop runs one index past the last cell, where the lookup must give no corners. Corners
    // are compared in order, so finding the right cell with its corners turned round fails too.
    auto expectCellsAsWalked = [](const zrnSprGrid& grid, const char* what, int cells) {
        t_CellArray all;
        ASSERT_EQ(grid.getCellArray(all), cells) << what;
        EXPECT_EQ(grid.getCellCount(2), cells) << what;
        for (int k = 0; k <= all.length(); ++k) {
            AcGePoint3dArray corners;
            ASSERT_EQ(grid.getCellAt(k, corners), k < all.length() ? 4 : 0) << what << " " << k;
            for (int c = 0; c < corners.length(); ++c) EXPECT_TRUE(corners[c].isEqualTo(all[k][c])) << what << " " << k;
        }
    };
    zrnSprGrid laidOut;
    ASSERT_EQ(laidOut.create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    expectCellsAsWalked(laidOut, "laid out", 9);
    ASSERT_TRUE(hostSetCurrentUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
    zrnSprGrid turned;
    // Starts at the upper corner and steps back: 10000 / 2000 = 5 and 6000 / 1500 = 4 cells, so 6
    // + 5 = 11 lines and 20 cells.
    ASSERT_EQ(turned.create(AcGePoint3d(10000, 6000, 0), AcGePoint3d(0, 0, 0), 2000, 1500), 11);
    expectCellsAsWalked(turned, "turned, from the upper corner", 20);

    zrnSprGrid byHand;
    for (int k = 0; k < 4; ++k) byHand.addLine(AcGePoint3d(k * 10, 0, 0), AcGePoint3d(k * 10, 30, 0));
    // The line at y = 20 stops at x = 15 and misses the lines at x = 20 and 30. The two cells
    // below it and the two above it in the second and third columns lose corners, leaving 9 - 4 =
    // 5.
    for (int k = 0; k < 4; ++k) byHand.addLine(AcGePoint3d(0, k * 10, 0), AcGePoint3d(k == 2 ? 15 : 30, k * 10, 0));
    expectCellsAsWalked(byHand, "a short line", 5);
    zrnSprGrid unordered;
    // With x going 0, 20, 10, 30 a lookup that relies on rising positions would go wrong; the
    // number of cells stays 9.
    for (int x : {0, 20, 10, 30}) unordered.addLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 30, 0));
    for (int k = 0; k < 4; ++k) unordered.addLine(AcGePoint3d(0, k * 10, 0), AcGePoint3d(30, k * 10, 0));
    expectCellsAsWalked(unordered, "lines out of order", 9);
    zrnSprGrid slanted;
    // The second line leans from x = 10 to x = 12, so its crossings shift with the height. It
    // still meets all four lines of set 1 and no cell is lost.
    for (int k = 0; k < 4; ++k) slanted.addLine(AcGePoint3d(k * 10, 0, 0), AcGePoint3d(k * 10 + (k == 1 ? 2 : 0), 30, 0));
    for (int k = 0; k < 4; ++k) slanted.addLine(AcGePoint3d(0, k * 10, 0), AcGePoint3d(30, k * 10, 0));
    expectCellsAsWalked(slanted, "a slanted line", 9);
}

// The letters count without a zero digit: 26 single letters take the indexes 0 to 25, the 676
// pairs follow from 26, and the first triple comes at 26 + 676 = 702. An axis other than 0 and 1
// has no label.
TEST(GridLabels, NumbersAndLettersPastZ) {
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(0, 0)), L"1");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(0, 11)), L"12");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(1, 0)), L"A");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(1, 25)), L"Z");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(1, 26)), L"AA");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(1, 27)), L"AB");
    EXPECT_EQ(std::wstring(zrnSprGrid::axisLabel(1, 26 + 26 * 26)), L"AAA");
    EXPECT_TRUE(zrnSprGrid::axisLabel(2, 0).IsEmpty());
}

}  // namespace
