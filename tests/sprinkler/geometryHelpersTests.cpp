// The shared geometry helpers: point equality, segments and outlines, the
// polygon tests through Boost.Geometry, midpoints and the UCS axes.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometryHelpers.h"
#include "db/db.h"
#include "ed/acedTrans.h"
#include "ed/selset.h"
#include "testing/dbFixture.h"

namespace {

// Feeds small hand-made point lists to the geometry functions and compares the answers with values
// that can be worked out on paper. This helper turns a braced list into the array type they take,
// and the square below serves as the common outline. Polygon cases are table-driven, whereas the
// other plain helpers are called directly. The tests that depend on a coordinate system or on the
// view use a fixture with a drawing, because they read or change host state.
AcGePoint3dArray pts(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray a;
    for (const auto& p : list) a.append(p);
    return a;
}

// Counter-clockwise, side 10, with the first point not repeated at the end: functions treating it
// as a ring must close it themselves. Hence length 40 and area 100.
const AcGePoint3dArray kSquare = pts({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});

struct InsideCase {
    const char* name;
    AcGePoint3dArray polygon;
    AcGePoint3d q;
    bool inside;
};

class PointInPolygon : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PointInPolygon, AnswersAsTheRingSays) {
    EXPECT_EQ(isPointInPolygon(GetParam().polygon, GetParam().q), GetParam().inside);
}

// A point on the edge counts as outside, and so does one within a small tolerance of it: 1e-6 from
// the edge is refused, 1e-5 is accepted. Vertices closer than the tolerance merge, so the
// "twoDistinct" ring keeps two points and encloses nothing. Winding and height do not matter, and
// a NaN coordinate answers false.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInPolygon,
    ::testing::Values(InsideCase{"centre", kSquare, {5, 5, 0}, true},
                      InsideCase{"onEdge", kSquare, {10, 5, 0}, false},
                      InsideCase{"heightIgnored", kSquare, {5, 5, 100}, true},
                      InsideCase{"outside", kSquare, {15, 5, 0}, false},
                      InsideCase{"withinToleranceOfEdge", kSquare, {10 - 1e-6, 5, 0}, false},
                      InsideCase{"justInside", kSquare, {10 - 1e-5, 5, 0}, true},
                      InsideCase{"repeatedVertex", pts({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                                 {5, 5, 0}, true},
                      InsideCase{"clockwise", pts({{0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}), {5, 5, 0}, true},
                      InsideCase{"twoDistinct", pts({{0, 0, 0}, {1e-7, 0, 0}, {10, 0, 0}}), {5, 0, 0}, false},
                      InsideCase{"notANumber", pts({{0, 0, 0}, {NAN, 0, 0}, {10, 10, 0}}), {5, 5, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryHelpers, CentroidTakesMeanHeightAndFallsBackOnDegenerateRings) {
    AcGePoint3d c;
    // The height is the mean of 0, 0, 2 and 2, which is 1.
    ASSERT_TRUE(getPolygonCentroid(pts({{0, 0, 0}, {10, 0, 0}, {10, 10, 2}, {0, 10, 2}}), c));
    EXPECT_NEAR(c.x, 5, 1e-12);
    EXPECT_NEAR(c.y, 5, 1e-12);
    EXPECT_NEAR(c.z, 1, 1e-12);
    // Collinear points enclose no area. The answer is the middle of the stretch from 0 to 10, not
    // the vertex mean 14 / 3.
    ASSERT_TRUE(getPolygonCentroid(pts({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}), c));
    EXPECT_TRUE(c.isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST(GeometryHelpers, PolylineMidPointIsInterpolatedInThreeDimensions) {
    AcGePoint3d m(99, 99, 99);
    ASSERT_TRUE(getPolylineMidPoint(pts({{0, 0, 0}, {10, 0, 10}}), m));
    EXPECT_TRUE(m.isEqualTo(AcGePoint3d(5, 0, 5)));
    // Coincident points answer the first point rather than leaving m as it was.
    m.set(99, 99, 99);
    ASSERT_TRUE(getPolylineMidPoint(pts({{3, 4, 5}, {3, 4, 5}}), m));
    EXPECT_TRUE(m.isEqualTo(AcGePoint3d(3, 4, 5)));
    EXPECT_FALSE(getPolylineMidPoint(AcGePoint3dArray(), m));
}

TEST(GeometryHelpers, SegmentsOutlinesAndEquality) {
    const AcGePoint3d a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(isPointOnSegment(a, b, a, 0.001, false));
    // The last argument excludes the segment's ends: the same point a is accepted with false and
    // refused with true.
    EXPECT_FALSE(isPointOnSegment(a, b, a, 0.001, true));
    EXPECT_TRUE(isPointOnSegment(a, b, AcGePoint3d(5, 0.0001, 0), 0.001, false));
    EXPECT_FALSE(isPointOnSegment(a, b, AcGePoint3d(11, 0, 0), 0.001, false));
    EXPECT_FALSE(isPointOnSegment(a, b, AcGePoint3d(5, 1, 0), 0.001, false));
    EXPECT_TRUE(isPointOnOutline(kSquare, AcGePoint3d(0, 5, 0), 0.001));  // the closing edge
    EXPECT_FALSE(isPointOnOutline(kSquare, AcGePoint3d(5, 5, 0), 0.001));
    // The flag decides whether height counts: 5 apart in z exceeds the tolerance 1, but with false
    // the points coincide in plan.
    EXPECT_FALSE(isEqualPoint(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 5), 1, true));
    EXPECT_TRUE(isEqualPoint(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 5), 1, false));
    AcGePoint3dArray dest = pts({{0, 0, 0}});
    // The result is the length of dest afterwards, not the number added: (0,0,0.5) lies within 1.0
    // of the point already there and is dropped, (3,0,0) is appended, giving 2.
    EXPECT_EQ(appendUniquePoints(pts({{0, 0, 0.5}, {3, 0, 0}}), dest, 1.0), 2);
    EXPECT_DOUBLE_EQ(getOutlineLength(kSquare), 40.0);
    EXPECT_DOUBLE_EQ(getPolygonArea(kSquare), 100.0);
    double lo = 0, hi = 0;
    EXPECT_FALSE(getZRange(AcGePoint3dArray(), lo, hi));
}

class GeometryUcs : public DbFixture {};

TEST_F(GeometryUcs, AxesFollowTheCurrentUcsAndWorldWithoutDrawing) {
    AcGeVector3d x;
    getUcsXAxis(x);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
    ASSERT_TRUE(hostSetCurrentUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)));
    getUcsXAxis(x);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d(0, 1, 0)));
    AcGePoint3dArray world;
    ucsToWcsPoints(pts({{1, 0, 0}}), world);
    // Origin (100,0,0) plus one unit along the UCS x axis (0,1,0).
    EXPECT_TRUE(world[0].isEqualTo(AcGePoint3d(100, 1, 0)));
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    getUcsXAxis(x);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
    // The working database is host-wide state, so it is put back for the teardown and later tests.
    acdbHostApplicationServices()->setWorkingDatabase(hostCurrentDrawing());
}

TEST_F(GeometryUcs, TempCrossDrawsTwoDiagonalsOfAFortiethOfTheView) {
    drawTempCross(AcGePoint3d(10, 10, 0), false);
    const auto& v = hostGrVectors();
    ASSERT_EQ(v.size(), 2u);
    // The view is 297 high, so h is 7.425. It is the reach from the centre to each side; a
    // diagonal therefore spans 2h in x and in y.
    const double h = 297.0 / 40.0;
    EXPECT_TRUE(v[0].from.isEqualTo(AcGePoint3d(10 - h, 10 + h, 0)));
    EXPECT_TRUE(v[1].to.isEqualTo(AcGePoint3d(10 + h, 10 + h, 0)));
    EXPECT_EQ(v[0].color, 256);
}

}  // namespace
