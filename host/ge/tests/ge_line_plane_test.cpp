// Lines, segments and planes: on-tests, closest points and intersections.
#include <gtest/gtest.h>

#include "ge/ge.h"

namespace {

// Checks lines, segments, planes and circular arcs on coordinates simple enough to work out by
// hand. The intersection and arc tests run tables of named cases, so a failure tells which shape
// broke; the others build a few objects and query them directly. A recurring theme is the
// difference between bounded and unbounded curves: a segment stops at its ends where a line with
// the same direction goes on. Degenerate input, such as parallel lines, collinear arc points or a
// zero direction, has a defined outcome that is checked too. The tests share no state.
TEST(GeLine, SegmentIntersections) {
    struct Case {
        const char* name;
        AcGePoint3d a0, a1, b0, b1;
        bool hits;
        AcGePoint3d at;
    };
    // Only a single common point counts as a hit. The overlapping pair shares the stretch from x =
    // 5 to 10 and still reports none, while touching at an end does count. The point given for a
    // miss is not used.
    const Case cases[] = {
        {"cross", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, true, {5, 0, 0}},
        {"touch at an end", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 5, 0}, true, {10, 0, 0}},
        {"would cross beyond the end", {0, 0, 0}, {10, 0, 0}, {12, -5, 0}, {12, 5, 0}, false, {}},
        {"skew", {0, 0, 0}, {10, 0, 0}, {5, -5, 1}, {5, 5, 1}, false, {}},
        {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, {}},
        {"overlapping", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, false, {}},
        {"degenerate", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 0, 0}, false, {}},
        {"in 3D", {0, 0, 0}, {2, 2, 2}, {2, 0, 0}, {0, 2, 2}, true, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        AcGeLineSeg3d a(c.a0, c.a1), b(c.b0, c.b1);
        // The start value lies far from the cases, so the check after a miss proves that the
        // output point was left alone.
        AcGePoint3d p(-99, -99, -99);
        EXPECT_EQ(a.intersectWith(b, p), c.hits) << c.name;
        if (c.hits) EXPECT_TRUE(p.isEqualTo(c.at)) << c.name;
        else EXPECT_TRUE(p.isEqualTo({-99, -99, -99})) << c.name;
    }
    // Unbounded lines meet where the segments would not.
    AcGeLine3d l1({0, 0, 0}, AcGeVector3d(1, 0, 0)), l2({12, -5, 0}, AcGePoint3d(12, 5, 0));
    AcGePoint3d p;
    EXPECT_TRUE(l1.intersectWith(l2, p));
    EXPECT_TRUE(p.isEqualTo({12, 0, 0}));
}

TEST(GeLine, IsOnClosestPointAndLength) {
    AcGeLineSeg3d seg({0, 0, 0}, {10, 0, 0});
    AcGeLine3d line({0, 0, 0}, AcGeVector3d(1, 0, 0));
    EXPECT_DOUBLE_EQ(seg.length(), 10.0);
    EXPECT_TRUE(seg.midPoint().isEqualTo({5, 0, 0}));
    EXPECT_TRUE(seg.isOn({3, 0, 0}));
    EXPECT_FALSE(seg.isOn({11, 0, 0}));
    EXPECT_TRUE(line.isOn({11, 0, 0}));
    EXPECT_TRUE(line.isOn({-1e6, 0, 0}));
    // A gap of 1e-6 is off the line under the default tolerance and on it once equalPoint is
    // raised to 1e-5.
    EXPECT_FALSE(line.isOn({5, 1e-6, 0}));
    AcGeTol loose;
    loose.setEqualPoint(1e-5);
    EXPECT_TRUE(line.isOn({5, 1e-6, 0}, loose));
    // The projection falls at x = 15, past the end, so the segment answers with its end point (10,
    // 0, 0) while the unbounded line keeps (15, 0, 0).
    EXPECT_TRUE(seg.closestPointTo({15, 3, 0}).isEqualTo({10, 0, 0}));
    EXPECT_TRUE(line.closestPointTo({15, 3, 0}).isEqualTo({15, 0, 0}));
    // The nearest point is the start (0, 0, 0), which leaves a 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(seg.distanceTo({-3, 4, 0}), 5.0);
    // The plane-point test of three-point frames.
    AcGeLine3d through({0, 0, 0}, AcGePoint3d(1, 0, 0));
    EXPECT_TRUE(through.isOn({5, 0, 0}));
    EXPECT_FALSE(through.isOn({0, 1, 0}));
    // A line of no direction holds its point only.
    AcGeLine3d none({1, 1, 1}, AcGeVector3d(0, 0, 0));
    EXPECT_TRUE(none.isOn({1, 1, 1}));
    EXPECT_FALSE(none.isOn({2, 1, 1}));
}

TEST(GePlane, AxesDistancesAndIntersection) {
    // The normal has length 5 on purpose: distances must come out in drawing units, so z = 5 lies
    // 3 above the plane, not 15.
    AcGePlane p({0, 0, 2}, AcGeVector3d(0, 0, 5));
    AcGePoint3d o;
    AcGeVector3d u, v;
    p.get(o, u, v);
    EXPECT_TRUE(o.isEqualTo({0, 0, 2}));
    EXPECT_TRUE(u.isEqualTo({1, 0, 0}));
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}));
    EXPECT_DOUBLE_EQ(p.signedDistanceTo({3, 3, 5}), 3.0);
    EXPECT_DOUBLE_EQ(p.signedDistanceTo({3, 3, -1}), -3.0);
    EXPECT_TRUE(p.closestPointTo({3, 3, 5}).isEqualTo({3, 3, 2}));
    EXPECT_TRUE(p.isOn({100, -7, 2}));
    AcGePoint3d hit;
    // The segment runs from z = 0 to 4 and crosses at 2. The next one starts at z = 3 and never
    // reaches the plane, and the line after it is parallel to the plane.
    EXPECT_TRUE(p.intersectWith(AcGeLineSeg3d({1, 1, 0}, {1, 1, 4}), hit));
    EXPECT_TRUE(hit.isEqualTo({1, 1, 2}));
    EXPECT_FALSE(p.intersectWith(AcGeLineSeg3d({1, 1, 3}, {1, 1, 4}), hit));
    EXPECT_FALSE(p.intersectWith(AcGeLine3d({0, 0, 0}, AcGeVector3d(1, 0, 0)), hit));
    double a, b, c, d;
    p.getCoefficients(a, b, c, d);
    EXPECT_DOUBLE_EQ(c, 1.0);
    EXPECT_DOUBLE_EQ(d, -2.0);
    // 2z - 4 = 0 is the plane z = 2 again, so coplanarity must not depend on how the coefficients
    // are scaled.
    AcGePlane q(0, 0, 2, -4);
    EXPECT_TRUE(q.isCoplanarTo(p));
    // The perpendicular plane of a segment and its second axis.
    AcGePlane perp;
    ASSERT_TRUE(AcGeLineSeg3d({0, 0, 0}, {1, 0, 0}).getPerpPlane({0, 0, 0}, perp));
    // The in-plane axes come from the normal: u = Z x X = (0, 1, 0), then v = normal x u = (0, 0,
    // 1).
    perp.get(o, u, v);
    EXPECT_TRUE(perp.normal().isEqualTo({1, 0, 0}));
    EXPECT_TRUE(u.isEqualTo({0, 1, 0}));
    EXPECT_TRUE(v.isEqualTo({0, 0, 1}));
    // A zero normal falls back to the XY plane.
    EXPECT_TRUE(AcGePlane({0, 0, 0}, AcGeVector3d(0, 0, 0)).normal().isEqualTo({0, 0, 1}));
}

TEST(GeArc, ThroughThreePoints) {
    struct Case {
        const char* name;
        AcGePoint3d a, b, c;
        AcGePoint3d center;
        double radius, sweep;
        AcGeVector3d normal;
    };
    const double pi = AcGe::kPi;
    // The normal is the one about which the arc runs counterclockwise from a through b to c, so
    // the sweep stays positive. In the three-quarter case the points lie at 0, 90 and 270 degrees,
    // which gives 1.5 pi; the short way from a to c would miss b.
    const Case cases[] = {
        {"upper half, counterclockwise", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, pi, {0, 0, 1}},
        {"lower half, clockwise seen from +Z", {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, pi, {0, 0, -1}},
        {"three quarters", {2, 0, 5}, {0, 2, 5}, {0, -2, 5}, {0, 0, 5}, 2, 1.5 * pi, {0, 0, 1}},
        {"in the XZ plane", {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {1, 0, 0}, 1, pi, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        AcGeCircArc3d arc(c.a, c.b, c.c);
        // Stops at the first invalid arc, since its center, radius and normal would mean nothing.
        ASSERT_TRUE(arc.isValid()) << c.name;
        EXPECT_TRUE(arc.center().isEqualTo(c.center)) << c.name;
        EXPECT_NEAR(arc.radius(), c.radius, 1e-12) << c.name;
        // Only the difference of the angles is compared, so the test does not depend on where the
        // arc puts its zero angle.
        EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12) << c.name;
        EXPECT_TRUE(arc.normal().isEqualTo(c.normal)) << c.name;
        EXPECT_TRUE(arc.startPoint().isEqualTo(c.a)) << c.name;
        EXPECT_TRUE(arc.endPoint().isEqualTo(c.c, AcGeTol())) << c.name;
        EXPECT_FALSE(arc.isClosed()) << c.name;
    }
    // Collinear points define no circle, which shows as an invalid arc and not as one with a huge
    // radius.
    AcGeCircArc3d line({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_FALSE(line.isValid());
    // Built from center, normal and radius without angles, the arc is a full circle and therefore
    // closed.
    AcGeCircArc3d full({1, 1, 1}, AcGeVector3d(0, 0, 2), 3.0);
    EXPECT_TRUE(full.isClosed());
    EXPECT_EQ(full.kind(), AcGeCurve3d::kCircularArc);
}

}  // namespace
