// Vectors and points: tolerance boundaries, the arbitrary-axis perpendicular,
// signed angles and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/ge.h"

namespace {

// Restores the process-wide tolerance after each test.
class GeTolGuard : public ::testing::Test {
protected:
    // gTol is global and serves as the default tolerance argument, so a value left behind would
    // change the results of later tests. Tests that assign it must use this fixture.
    void SetUp() override { m_saved = AcGeContext::gTol; }
    void TearDown() override { AcGeContext::gTol = m_saved; }
    AcGeTol m_saved;
};

::testing::AssertionResult near3(const AcGeVector3d& a, const AcGeVector3d& b, double eps = 1e-12) {
    // Returning an AssertionResult instead of a bool lets a failed EXPECT_TRUE print both vectors.
    if ((a - b).length() <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

using ParallelTest = GeTolGuard;

struct ParallelCase {
    const char* name;
    double angle;  // between the two vectors, radians
    double equalVector;
    bool parallel;
};

// The tolerance is compared with the sine, not with the angle itself. With equalVector at pi/4 =
// 0.785, 45 degrees passes (sine 0.707) and 60 degrees fails (sine 0.866). Angles near pi have a
// small sine too, so opposite vectors count as parallel.
TEST_F(ParallelTest, SineOfAngleAgainstEqualVector) {
    // |u1 x u2| = sin(angle): parallel exactly while sin(angle) <= equalVector.
    const ParallelCase cases[] = {
        {"identical", 0.0, 1e-10, true},
        {"opposite", M_PI, 1e-10, true},
        {"just inside 1e-4", std::asin(0.99e-4), 1e-4, true},
        {"just outside 1e-4", std::asin(1.01e-4), 1e-4, false},
        {"opposite just inside 1e-4", M_PI - std::asin(0.99e-4), 1e-4, true},
        {"just outside default", std::asin(1e-9), 1e-10, false},
        {"45 degrees with pi/4", M_PI / 4, M_PI / 4, true},
        {"60 degrees with pi/4", M_PI / 3, M_PI / 4, false},
        {"perpendicular", M_PI / 2, 1e-4, false},
    };
    for (const auto& c : cases) {
        AcGeTol tol;
        tol.setEqualVector(c.equalVector);
        AcGeVector3d a(3.0, 0.0, 0.0);
        // The rotation axis is a cross product with a, so it is perpendicular to a and the angle
        // between the vectors is exactly c.angle. The lengths 3 and 0.5 make sure that the test
        // normalizes them.
        AcGeVector3d b = AcGeVector3d(0.5, 0.0, 0.0).rotateBy(c.angle, AcGeVector3d(0.3, 0.2, 1.0).crossProduct(a));
        EXPECT_EQ(a.isParallelTo(b, tol), c.parallel) << c.name;
        // The process-wide tolerance is the default argument.
        AcGeContext::gTol = tol;
        // The operands are swapped as well, so this also checks that the relation is symmetric.
        EXPECT_EQ(b.isParallelTo(a), c.parallel) << c.name << " (gTol)";
    }
}

// A zero vector has a zero cross product and a zero dot product with everything, so a plain
// comparison would call it both parallel and perpendicular. Having no direction, it must fail each
// test, even against itself.
TEST_F(ParallelTest, ZeroVectorsAreNeverParallelNorPerpendicular) {
    AcGeVector3d zero, x(1, 0, 0);
    EXPECT_FALSE(zero.isParallelTo(x));
    EXPECT_FALSE(x.isParallelTo(zero));
    EXPECT_FALSE(zero.isPerpendicularTo(x));
    EXPECT_FALSE(zero.isCodirectionalTo(zero));
    // Short vectors keep their direction under a loose tolerance.
    AcGeTol loose;
    loose.setEqualVector(M_PI / 4);
    // The vectors are perpendicular, yet their raw cross product is only about 0.028 long, well
    // below 0.785. Only comparing unit vectors gives the right answer. The pair on the next line
    // has a sine of about 0.447 and passes.
    EXPECT_FALSE(AcGeVector3d(0.1, 0, 0).isParallelTo(AcGeVector3d(0, 0.2, 0.2), loose));
    EXPECT_TRUE(AcGeVector3d(0.1, 0, 0).isParallelTo(AcGeVector3d(0.2, 0.1, 0), loose));
}

TEST_F(ParallelTest, CodirectionalAndPerpendicular) {
    AcGeVector3d x(2, 0, 0);
    EXPECT_TRUE(x.isCodirectionalTo(AcGeVector3d(5, 0, 0)));
    // Codirectional is stricter than parallel: the opposite direction fails here.
    EXPECT_FALSE(x.isCodirectionalTo(AcGeVector3d(-5, 0, 0)));
    EXPECT_TRUE(x.isPerpendicularTo(AcGeVector3d(0, 0, 7)));
    EXPECT_FALSE(x.isPerpendicularTo(AcGeVector3d(1, 1, 0)));
    AcGeTol loose;
    loose.setEqualVector(1e-4);
    // The cosine of the angle is compared with equalVector: about 0.5e-4 passes against 1e-4, and
    // 2e-4 on the next line fails.
    EXPECT_TRUE(x.isPerpendicularTo(AcGeVector3d(0.5e-4, 1, 0), loose));
    EXPECT_FALSE(x.isPerpendicularTo(AcGeVector3d(2e-4, 1, 0), loose));
}

TEST(GeVector, PerpVectorFollowsTheArbitraryAxisRule) {
    struct Case {
        AcGeVector3d in, expected;
    };
    const double s = 1.0 / std::sqrt(2.0);
    // World Y is the reference while the unit normal's x and y are both below 1/64, otherwise
    // world Z is. So (0.01, 0, 1) still takes Y, although it is tilted. For (1, 1, 0) the result
    // is Z x (1, 1, 0) = (-1, 1, 0), scaled to unit length.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},          // Y x Z
        {{0, 0, -3}, {-1, 0, 0}},        // Y x -Z
        {{0.01, 0, 1}, AcGeVector3d(1, 0, -0.01).normal()},  // still the Y branch
        {{1, 0, 0}, {0, 1, 0}},          // Z x X
        {{0, 1, 0}, {-1, 0, 0}},         // Z x Y
        {{1, 1, 0}, {-s, s, 0}},
        {{0, 0, 0}, {1, 0, 0}},          // no direction: the X axis
    };
    for (const auto& c : cases) {
        AcGeVector3d p = c.in.perpVector();
        EXPECT_TRUE(near3(p, c.expected, 1e-12)) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_NEAR(p.length(), 1.0, 1e-12);
        // The result must be perpendicular to the input as given, not just to its unit form. For
        // the zero vector this holds trivially, so only the other checks matter there.
        EXPECT_NEAR(p.dotProduct(c.in), 0.0, 1e-12);
    }
}

TEST(GeVector, AngleToWithAndWithoutReference) {
    AcGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_NEAR(x.angleTo(y), M_PI / 2, 1e-15);
    EXPECT_NEAR(y.angleTo(x), M_PI / 2, 1e-15);
    EXPECT_NEAR(x.angleTo(-x), M_PI, 1e-15);
    // Without a reference the angle lies between 0 and pi and ignores order. With one it is
    // measured counterclockwise about that vector, up to 2 pi, so swapping the operands or
    // flipping the reference turns pi/2 into 3 pi/2.
    EXPECT_NEAR(x.angleTo(y, z), M_PI / 2, 1e-15);
    EXPECT_NEAR(y.angleTo(x, z), 3 * M_PI / 2, 1e-15);
    EXPECT_NEAR(x.angleTo(y, -z), 3 * M_PI / 2, 1e-15);
    // Equal directions must give exactly 0 and not wrap round to 2 pi.
    EXPECT_EQ(x.angleTo(x, z), 0.0);
    EXPECT_EQ(AcGeVector3d().angleTo(x), 0.0);
    // Tiny angles keep their precision (acos would not).
    EXPECT_NEAR(x.angleTo(AcGeVector3d(1, 1e-9, 0)), 1e-9, 1e-20);
}

TEST(GeVector, NormalizeRotateTransform) {
    AcGeVector3d v(3, 4, 0);
    EXPECT_TRUE(near3(v.normal(), {0.6, 0.8, 0}));
    AcGeVector3d zero;
    bool isZero = false;
    // The flag is the only sign of failure: a zero vector is left as it is instead of being
    // divided by its length.
    zero.normalize(AcGeContext::gTol, isZero);
    EXPECT_TRUE(isZero);
    EXPECT_TRUE(near3(zero, {0, 0, 0}));
    EXPECT_TRUE(near3(AcGeVector3d(1, 0, 0).rotateBy(M_PI / 2, {0, 0, 1}), {0, 1, 0}, 1e-15));
    // A zero axis defines no rotation, so the vector comes back unchanged.
    EXPECT_TRUE(near3(AcGeVector3d(1, 0, 0).rotateBy(M_PI / 2, {0, 0, 0}), {1, 0, 0}));
    // A vector ignores translation; a point does not.
    AcGeMatrix3d m = AcGeMatrix3d::translation({5, 5, 5});
    EXPECT_TRUE(near3(AcGeVector3d(1, 0, 0).transformBy(m), {1, 0, 0}));
    AcGePoint3d p(1, 0, 0);
    EXPECT_TRUE(p.transformBy(m).isEqualTo({6, 5, 5}));
}

TEST_F(ParallelTest, PointAndVectorEqualityUseTheirOwnTolerance) {
    AcGeTol tol;
    tol.setEqualPoint(1e-3);
    tol.setEqualVector(1e-6);
    EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo({0, 0, 0.9e-3}, tol));
    EXPECT_FALSE(AcGePoint3d(0, 0, 0).isEqualTo({0, 0, 1.1e-3}, tol));
    // The same 0.9e-3 difference passed as a point above; vectors are measured against
    // equalVector, which is 1000 times tighter here.
    EXPECT_FALSE(AcGeVector3d(0, 0, 0).isEqualTo({0, 0, 0.9e-3}, tol));
    EXPECT_TRUE(AcGeVector3d(0, 0, 0).isEqualTo({0, 0, 0.9e-6}, tol));
    EXPECT_TRUE(AcGeVector3d(0, 0, 0.9e-6).isZeroLength(tol));
    // The arrays find points by the process-wide tolerance.
    AcGeContext::gTol = tol;
    // find takes no tolerance here. With equalPoint at 1e-3, a point 0.0005 away is found and one
    // 0.002 away is not; a negative index means not found.
    AcGePoint3dArray pts;
    pts.append({1, 2, 3});
    EXPECT_GE(pts.find(AcGePoint3d(1, 2, 3.0005)), 0);
    EXPECT_LT(pts.find(AcGePoint3d(1, 2, 3.002)), 0);
}

}  // namespace
