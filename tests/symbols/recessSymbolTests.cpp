// The 2D symbols of the recess parts in the three principal views: which
// face each type shows, how many outline segments and hatch strokes it
// draws with the default recess settings (10 mm, 21), where they lie, and
// the selectable edges they leave in the part's segment cache.
#include <cmath>
#include <string>

#include "symbolsFixture.h"

namespace {

const AcGeVector3d kFromX(1000, 0, 0), kFromY(0, 1000, 0), kFromZ(0, 0, 1000);

bool near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-6) { return a.distanceTo(b) <= tol; }

// Flat symbols: every point lies in the part's planes.
class RecessSymbols : public SymbolsTest {
protected:
    void SetUp() override {
        SymbolsTest::SetUp();
        setSymbolHeight(0.0);
    }
};

// A 300 x 200 x 700 part (XRE: D = 300) lying along world X. The hatch
// counts follow the subdivision: 700 -> 71 strokes, 350 -> 36, 300 -> 31,
// 200 -> 41 (step 5 after one halving to reach the count of 21).
TEST_F(RecessSymbols, EachTypeDrawsItsFaceInEachPrincipalView) {
    struct Case {
        const ACHAR* type;
        AcGeVector3d view;
        size_t outlines, strokes;
    };
    const Case cases[] = {
        {L"XRE", kFromX, 6, 4 * 36},  {L"XRE", kFromY, 6, 4 * 36},  {L"XRE", kFromZ, 24, 2 * 36},
        {L"XRC", kFromX, 24, 2 * 31}, {L"XRC", kFromY, 4, 2 * 31},  {L"XRC", kFromZ, 4, 2 * 71},
        {L"XRX", kFromX, 6, 4 * 36},  {L"XRX", kFromY, 6, 4 * 36},  {L"XRX", kFromZ, 4, 2 * 31},
        {L"XRY", kFromX, 4, 41},      {L"XRY", kFromY, 4, 71},      {L"XRY", kFromZ, 4, 71},
        {L"XRW", kFromX, 4, 31 + 41}, {L"XRW", kFromY, 4, 31 + 71}, {L"XRW", kFromZ, 4, 41 + 71},
        // Seen from below and from behind: the same faces.
        {L"XRE", -kFromZ, 24, 2 * 36}, {L"XRW", -kFromY, 4, 31 + 71},
        // Counted as the top view, but the first non-zero component picks
        // the face: X first for XRE and XRX, Y first for the others.
        {L"XRE", {1e-9, 1e-9, 1000}, 6, 4 * 36}, {L"XRX", {1e-9, 1e-9, 1000}, 6, 4 * 36},
        {L"XRC", {1e-9, 1e-9, 1000}, 4, 2 * 31}, {L"XRY", {1e-9, 1e-9, 1000}, 4, 71},
        {L"XRW", {1e-9, 1e-9, 1000}, 4, 31 + 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hostNarrow(c.type) + " seen from " + std::to_string(c.view.x) + "," +
                     std::to_string(c.view.y) + "," + std::to_string(c.view.z));
        PartPtr part = recessPart(c.type, 300, 200, 700, alongX());
        const ViewDrawing d = drawIn(part.get(), viewAlong(c.view));
        EXPECT_EQ(d.outlines.size(), c.outlines);
        EXPECT_EQ(d.strokes.size(), c.strokes);
        EXPECT_TRUE(d.others.empty());
        // Outline k carries marker k and left its ends as cache points 2k, 2k + 1.
        ASSERT_EQ(d.cache.size(), 2 * d.outlines.size());
        for (size_t k = 0; k < d.outlines.size(); ++k) {
            EXPECT_EQ(d.outlines[k].marker, static_cast<Adesk::LongPtr>(k));
            EXPECT_TRUE(near(d.cache[2 * k], d.outlines[k].from));
            EXPECT_TRUE(near(d.cache[2 * k + 1], d.outlines[k].to));
        }
    }
}

// XRE D = 250, L = 700 standing upright: from above a circle of radius 125
// about the middle of the axis, radii over 45-135 and 225-315 degrees; from
// the side the 700 x 250 rectangle in the vertical plane of the axis.
TEST_F(RecessSymbols, UprightRoundRecessFromAboveAndFromTheSide) {
    const AcGePoint3d g0(10, 20, 0);
    PartPtr part = recessPart(L"XRE", 250, 0, 700,
                              {g0, g0 + AcGeVector3d(0, 0, 100), g0 + AcGeVector3d(100, 0, 0),
                               g0 + AcGeVector3d(0, 0, 700)});
    const AcGePoint3d middle = g0 + AcGeVector3d(0, 0, 350);
    const ViewDrawing top = drawIn(part.get(), viewAlong(kFromZ));
    ASSERT_EQ(top.outlines.size(), 24u);
    for (const DrawnSegment& s : top.outlines) {
        EXPECT_NEAR(s.from.distanceTo(middle), 125.0, 1e-9);
        EXPECT_NEAR(s.from.z, middle.z, 1e-9);
    }
    EXPECT_TRUE(near(top.outlines[23].to, top.outlines[0].from));
    ASSERT_EQ(top.strokes.size(), 72u);
    for (size_t i = 0; i < top.strokes.size(); ++i) {
        const DrawnSegment& s = top.strokes[i];
        EXPECT_TRUE(near(s.to, middle));
        // The angle in the cross-section frame, whose x runs along world y
        // and y along world x for this part.
        const double deg = std::atan2(s.from.x - middle.x, s.from.y - middle.y) * 180.0 / 3.14159265358979323846;
        const double expected = (i < 36 ? 45.0 : -135.0) + 90.0 * static_cast<double>(i % 36) / 35.0;
        EXPECT_NEAR(deg, expected, 1e-9) << i;
    }

    const ViewDrawing side = drawIn(part.get(), viewAlong(kFromX));
    ASSERT_EQ(side.outlines.size(), 6u);
    EXPECT_EQ(side.strokes.size(), 144u);
    EXPECT_EQ(side.cache.size(), 12u);
    for (const DrawnSegment& s : side.outlines) EXPECT_NEAR(s.from.x, g0.x, 1e-9);
    EXPECT_TRUE(near(side.outlines[0].from, g0 + AcGeVector3d(0, 125, 0)));
    EXPECT_TRUE(near(side.outlines[1].to, g0 + AcGeVector3d(0, -125, 700)));
    // The diagonals cross at the middle, where every stroke starts.
    for (const DrawnSegment& s : side.strokes) EXPECT_TRUE(near(s.from, middle));
}

// Which face a view shows hangs on how the part lies: a part along world X
// and one standing upright (its plane point along X) are tried in every
// view. A face lies in one coordinate plane of the part frame, so one world
// coordinate of its outline is the origin's (-1: a round view of 24 chords;
// -2: the plane is tilted and not checked).
TEST_F(RecessSymbols, TheWayThePartLiesPicksTheFaceOfEachView) {
    const AcGePoint3d g0(10, 20, 30);
    const std::vector<AcGePoint3d> alongWorldX = {g0, g0 + AcGeVector3d(100, 0, 0), g0 + AcGeVector3d(0, 100, 0),
                                                  g0 + AcGeVector3d(700, 0, 0)};
    const std::vector<AcGePoint3d> upright = {g0, g0 + AcGeVector3d(0, 0, 100), g0 + AcGeVector3d(100, 0, 0),
                                              g0 + AcGeVector3d(0, 0, 700)};
    constexpr int kRound = -1, kTilted = -2;
    struct Case {
        const ACHAR* type;
        int alongX[3], upright[3];  // per view X, Y, Z: the constant world axis
    };
    const Case cases[] = {
        {L"XRE", {2, 1, kRound}, {0, 1, kRound}},
        {L"XRC", {kRound, 1, 2}, {kRound, kRound, kTilted}},
        {L"XRX", {0, 1, 2}, {0, 2, 1}},
        {L"XRY", {0, 1, 2}, {0, 2, 1}},
        {L"XRW", {2, 1, 0}, {0, 1, 2}},
    };
    const AcGeVector3d views[3] = {kFromX, kFromY, kFromZ};
    for (const Case& c : cases)
        for (int lying = 0; lying < 2; ++lying)
            for (int v = 0; v < 3; ++v) {
                SCOPED_TRACE(hostNarrow(c.type) + (lying ? " upright" : " along X") + " view " + "XYZ"[v]);
                PartPtr part = recessPart(c.type, 300, 200, 700, lying ? upright : alongWorldX);
                const ViewDrawing d = drawIn(part.get(), viewAlong(views[v]));
                const int axis = lying ? c.upright[v] : c.alongX[v];
                if (axis == kRound) {
                    EXPECT_EQ(d.outlines.size(), 24u);
                    continue;
                }
                EXPECT_GE(d.outlines.size(), 4u);
                EXPECT_LE(d.outlines.size(), 6u);
                if (axis == kTilted) continue;
                for (const DrawnSegment& s : d.outlines) {
                    EXPECT_NEAR(s.from[axis], g0[axis], 1e-9);
                    EXPECT_NEAR(s.to[axis], g0[axis], 1e-9);
                }
            }
}

TEST_F(RecessSymbols, CornerFansStartWhereTheTypeSaysSo) {
    // XRY from above: the first stroke of the corner fan is the side from
    // (0, B/2) to (0, -B/2).
    PartPtr xry = recessPart(L"XRY", 300, 200, 700, alongX());
    const ViewDrawing fan = drawIn(xry.get(), viewAlong(kFromZ));
    ASSERT_FALSE(fan.strokes.empty());
    EXPECT_TRUE(near(fan.strokes.front().from, AcGePoint3d(0, 100, 0)));
    EXPECT_TRUE(near(fan.strokes.front().to, AcGePoint3d(0, -100, 0)));
    EXPECT_TRUE(near(fan.strokes.back().to, AcGePoint3d(700, -100, 0)));

    // XRW from above, B = 200, L = 700: both fans leave P(0, -66.67, -233.33).
    PartPtr xrw = recessPart(L"XRW", 300, 200, 700, alongX());
    const ViewDrawing fans = drawIn(xrw.get(), viewAlong(kFromZ));
    ASSERT_FALSE(fans.strokes.empty());
    for (const DrawnSegment& s : fans.strokes)
        EXPECT_TRUE(near(s.from, AcGePoint3d(0, -200.0 / 3, -700.0 / 3), 1e-9));
}

}  // namespace
