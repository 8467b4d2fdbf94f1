// Matrices: coordinate systems, alignment, inverse, determinant and the
// plane transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "ge/ge.h"

namespace {

// Checks that transforms move points and vectors as their definitions say, and that the ways of
// building them agree with each other. Expected results are small hand-worked coordinates, or
// identities such as a matrix times its inverse. Matrices act on column vectors: the axes sit in
// columns 0 to 2 and the origin in column 3, so in a product the right-hand factor is applied
// first. Singular matrices get a test of their own, because inverting one leaves the data
// unchanged instead of producing garbage. The two comparison helpers take an absolute distance,
// which the tests loosen or tighten where rounding calls for it.
bool nearPt(const AcGePoint3d& a, const AcGePoint3d& b, double eps = 1e-12) { return a.distanceTo(b) <= eps; }
bool nearVec(const AcGeVector3d& a, const AcGeVector3d& b, double eps = 1e-12) { return (a - b).length() <= eps; }

TEST(GeMatrix, CoordSystemRoundTripAndColumns) {
    AcGeMatrix3d m;
    // The axes are a cyclic permutation of world X, Y and Z, so swapped rows and columns would put
    // the ones in different cells and fail the checks below.
    m.setCoordSystem({1, 2, 3}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_EQ(m(0, 3), 1.0);
    EXPECT_EQ(m(1, 0), 1.0);  // X axis is column 0
    EXPECT_EQ(m.entry[2][1], 1.0);
    EXPECT_EQ(m(3, 3), 1.0);
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_TRUE(nearPt(o, {1, 2, 3}));
    EXPECT_TRUE(nearVec(x, {0, 1, 0}));
    EXPECT_TRUE(nearVec(y, {0, 0, 1}));
    EXPECT_TRUE(nearVec(z, {1, 0, 0}));
    // The origin plus one step along the frame's X axis: (1, 2, 3) + (0, 1, 0).
    EXPECT_TRUE(nearPt(m * AcGePoint3d(1, 0, 0), {1, 3, 3}));
}

TEST(GeMatrix, AlignCoordSysMapsOneFrameOntoTheOther) {
    // The f members are the frame mapped from and the t members the frame mapped to; the point
    // keeps its coordinates relative to the frame while the frame moves.
    struct Case {
        const char* name;
        AcGePoint3d fo;
        AcGeVector3d fx, fy, fz;
        AcGePoint3d to;
        AcGeVector3d tx, ty, tz;
        AcGePoint3d in, out;
    };
    const Case cases[] = {
        {"world to world", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
         {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, 4, 5}, {3, 4, 5}},
        {"translation", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
         {10, 0, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {11, 1, -1}},
        {"quarter turn about Z", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
         {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"from a moved frame to world", {5, 5, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1},
         {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 0}, {1, 0, 0}},
        {"both moved, scaled target", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
         {0, 0, 1}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {2, 1, 1}, {2, 2, 3}},
    };
    for (const auto& c : cases) {
        // In the last case (2, 1, 1) lies at (1, 1, 1) in the source frame. The target axes have
        // length 2, so it lands on (0, 0, 1) + (2, 2, 2) = (2, 2, 3): target lengths act as scale
        // and are not normalized.
        AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(c.fo, c.fx, c.fy, c.fz, c.to, c.tx, c.ty, c.tz);
        EXPECT_TRUE(nearPt(m * c.in, c.out)) << c.name;
        EXPECT_TRUE(nearPt(m * c.fo, c.to)) << c.name;
        EXPECT_TRUE(nearVec(m * c.fx, c.tx)) << c.name;
    }
}

TEST(GeMatrix, InverseUndoesTheTransform) {
    // Scaling by 0.001 has a determinant of only 1e-9, so it is inverted only while the
    // singularity threshold lies below that. The last entry mixes rotation, scale and translation
    // to catch an inverse that handles just one of them.
    const AcGeMatrix3d cases[] = {
        AcGeMatrix3d::translation({1, -2, 3}),
        AcGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6}),
        AcGeMatrix3d::scaling(0.001, {1, 1, 1}),
        AcGeMatrix3d::mirroring(AcGePlane({1, 0, 0}, AcGeVector3d(1, 1, 0))),
        AcGeMatrix3d::rotation(2.0, {0, 0, 1}) * AcGeMatrix3d::scaling(3.0) * AcGeMatrix3d::translation({7, 0, 0}),
    };
    for (const auto& m : cases) {
        AcGeMatrix3d inv = m.inverse();
        EXPECT_TRUE((m * inv).isEqualTo(AcGeMatrix3d::kIdentity)) << m(0, 0);
        AcGePoint3d p(0.3, -1.7, 2.2);
        // The bound is looser than the helper's default because undoing the 0.001 scale multiplies
        // rounding errors by 1000.
        EXPECT_TRUE(nearPt(inv * (m * p), p, 1e-9));
        EXPECT_NEAR(m.det() * inv.det(), 1.0, 1e-9);
    }
}

TEST(GeMatrix, SingularMatricesAreReportedAndLeftAlone) {
    AcGeMatrix3d flat = AcGeMatrix3d::scaling(1.0);
    flat(2, 2) = 0.0;  // squashes Z
    EXPECT_TRUE(flat.isSingular());
    AcGeMatrix3d out = AcGeMatrix3d::translation({9, 9, 9});
    // The determinant is exactly 0, so even a threshold of 0 refuses it. The output must keep the
    // translation it held before.
    EXPECT_FALSE(flat.inverse(out, 0.0));
    EXPECT_TRUE(out.isEqualTo(AcGeMatrix3d::translation({9, 9, 9})));
    // The form without a result flag returns the matrix itself when it cannot invert, so a caller
    // has to test for singularity separately.
    EXPECT_TRUE(flat.inverse().isEqualTo(flat));
    AcGeMatrix3d copy = flat;
    EXPECT_TRUE(copy.invert().isEqualTo(flat));
    // The boundary is |det| <= equalPoint.
    AcGeTol tol;
    tol.setEqualPoint(1e-6);
    EXPECT_TRUE(AcGeMatrix3d::scaling(0.0099).isSingular(tol));  // det 0.97e-6
    // 0.011 cubed is about 1.33e-6, just above the threshold. The next line has determinant 1e-6
    // and passes under the default tolerance, which is therefore tighter.
    EXPECT_FALSE(AcGeMatrix3d::scaling(0.011).isSingular(tol));
    EXPECT_FALSE(AcGeMatrix3d::scaling(0.01).isSingular());
}

TEST(GeMatrix, DeterminantOfMirrorsAndRotations) {
    // The axis (1, 1, 0) is not of unit length; a determinant of 1 shows that its length does not
    // leak into the matrix as scale.
    EXPECT_DOUBLE_EQ(AcGeMatrix3d::rotation(1.0, {1, 1, 0}).det(), 1.0);
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).det(), -1.0, 1e-15);
    // A point mirror in 3D flips all three axes.
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3)).det(), -1.0, 1e-15);
    // A line mirror is a half-turn.
    EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1))).det(), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(AcGeMatrix3d::scaling(2.0).det(), 8.0);
}

TEST(GeMatrix, MirrorsAndProductsOrder) {
    AcGePoint3d p(1, 2, 3);
    // Mirroring in the plane z = 1 sends z = 3, which is 2 above, to -1, which is 2 below. The
    // point mirror two lines down follows 2 * (1, 1, 1) - (1, 2, 3) = (1, 0, -1).
    EXPECT_TRUE(nearPt(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 1}, AcGeVector3d(0, 0, 1))) * p, {1, 2, -1}));
    EXPECT_TRUE(nearPt(AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1))) * p, {-1, -2, 3}));
    EXPECT_TRUE(nearPt(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)) * p, {1, 0, -1}));
    // a * b applies b first.
    AcGeMatrix3d t = AcGeMatrix3d::translation({1, 0, 0});
    AcGeMatrix3d r = AcGeMatrix3d::rotation(M_PI / 2, {0, 0, 1});
    // The origin moves to (1, 0, 0) and is then turned to (0, 1, 0). In the opposite order the
    // rotation would leave the origin in place and the result would be (1, 0, 0).
    EXPECT_TRUE(nearPt((r * t) * AcGePoint3d::kOrigin, {0, 1, 0}, 1e-15));
    AcGeMatrix3d post = r;
    // Both members change the matrix they are called on: postMultBy puts the argument on the
    // right, preMultBy on the left. Starting from r and from t, they reach the same product r * t.
    post.postMultBy(t);
    AcGeMatrix3d pre = t;
    pre.preMultBy(r);
    EXPECT_TRUE(post.isEqualTo(r * t));
    EXPECT_TRUE(pre.isEqualTo(r * t));
}

TEST(GeMatrix, PlaneToWorldUsesTheArbitraryAxis) {
    // The normals cover both branches of the arbitrary axis rule: Z and -Z cross with world Y, the
    // other two with world Z. One of them is not of unit length.
    const AcGeVector3d normals[] = {{0, 0, 1}, {1, 0, 0}, {0.3, -0.4, 2}, {0, 0, -1}};
    for (const auto& n : normals) {
        AcGeMatrix3d p2w = AcGeMatrix3d::planeToWorld(n);
        AcGePoint3d o;
        AcGeVector3d x, y, z;
        p2w.getCoordSystem(o, x, y, z);
        EXPECT_TRUE(nearVec(x, n.perpVector()));
        EXPECT_TRUE(nearVec(z, n.normal()));
        // X x Y = Z confirms a right-handed frame, also for the normal pointing down.
        EXPECT_TRUE(nearVec(x.crossProduct(y), z));
        EXPECT_TRUE((AcGeMatrix3d::worldToPlane(n) * p2w).isEqualTo(AcGeMatrix3d::kIdentity));
    }
    AcGePlane plane({0, 0, 5}, AcGeVector3d(0, 0, 1));
    // Unlike the form that takes only a normal, the plane form also takes the origin away, so a
    // point on z = 5 gets a plane height of 0.
    EXPECT_TRUE(nearPt(AcGeMatrix3d::worldToPlane(plane) * AcGePoint3d(1, 2, 5), {1, 2, 0}));
}

}  // namespace
