// The coordinate frame with its worked values: plain and turned frames,
// composition, conversions both ways, the acedTrans-shaped call and the
// alignment test.
#include <gtest/gtest.h>

#include "graphic/core/clCoordFrame.h"

namespace {

// Absolute tolerance for the small coordinates used here; it leaves room for the rounding of
// normalised axes and nothing more.
constexpr double kEps = 1e-12;

void expectPoint(const AcGePoint3d& p, double x, double y, double z, const char* what) {
    EXPECT_NEAR(p.x, x, kEps) << what;
    EXPECT_NEAR(p.y, y, kEps) << what;
    EXPECT_NEAR(p.z, z, kEps) << what;
}

// Compares one matrix column: 0 to 2 are the X, Y and Z axes in world coordinates, 3 is the
// origin. The bottom row is not looked at.
void expectColumn(const AcGeMatrix3d& m, int col, double x, double y, double z, const char* what) {
    EXPECT_NEAR(m(0, col), x, kEps) << what << " column " << col;
    EXPECT_NEAR(m(1, col), y, kEps) << what << " column " << col;
    EXPECT_NEAR(m(2, col), z, kEps) << what << " column " << col;
}

// A triple of points and the frame it must give: o is the origin, p lies on the X axis, and q
// fixes the side on which Y lies.
struct FrameCase {
    const char* name;
    AcGePoint3d o, p, q;
    // Expected X, Y, Z axes and origin (columns 0 to 3).
    double cols[4][3];
};

// X is the direction from o to p, Z the direction of X x (q - o), and Y is Z x X, all of unit
// length. For "moved and below", X is (0,0,1) and q - o is (0,-6,0), which gives Z (1,0,0) and Y
// (0,-1,0). Distances and skew in the triple therefore leave no trace in the axes.
TEST(CoordFrame, PlainFrameTable) {
    const FrameCase cases[] = {
        {"world triple", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
        {"scaled and skewed triple", {0, 0, 0}, {2, 0, 0}, {5, 3, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
        {"y-z triple", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
        {"moved and below", {1, 2, 3}, {1, 2, 8}, {1, -4, 3}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {1, 2, 3}}},
    };
    for (const auto& c : cases) {
        clCoordFrame f;
        // setFromThreePoints composes with the matrix already there, so the table's values hold
        // only from the identity.
        f.setIdentity();
        ASSERT_EQ(f.setFromThreePoints(c.o, c.p, c.q), 1) << c.name;
        for (int col = 0; col < 4; ++col)
            expectColumn(f.matrix(), col, c.cols[col][0], c.cols[col][1], c.cols[col][2], c.name);
        EXPECT_NEAR(f.matrix()(3, 3), 1.0, kEps);
    }
}

// In this frame local X, Y and Z run along world Y, Z and X, so a local (x, y, z) is the world
// point (z, x, y).
TEST(CoordFrame, ConversionsOfTheYZFrame) {
    clCoordFrame f;
    f.setIdentity();
    ASSERT_EQ(f.setFromThreePoints({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1);
    AcGePoint3d w;
    f.toWorld(AcGePoint3d(1, 0, 0), w, 0);
    expectPoint(w, 0, 1, 0, "toWorld");
    AcGePoint3d l;
    ASSERT_EQ(f.toLocal(AcGePoint3d(0, 0, 1), l, 0), 1);
    expectPoint(l, 0, 1, 0, "toLocal");
    // In place: input and output the same array.
    double p[3] = {1, 0, 0};
    // The input must be read completely before the output is written: storing the new x of 0 first
    // would lose the 1 that belongs in y.
    f.toWorld(p, p, 0);
    expectPoint(asPnt3d(p), 0, 1, 0, "in place");
}

// The last argument chooses between point and vector: with 0 the origin takes part, with a nonzero
// value only the axes do.
TEST(CoordFrame, VectorsIgnoreTheOrigin) {
    clCoordFrame f;
    f.setFromThreePoints({5, 5, 5}, {6, 5, 5}, {5, 6, 5});
    AcGePoint3d v, p;
    f.toWorld(AcGePoint3d(1, 0, 0), v, 1);
    f.toWorld(AcGePoint3d(1, 0, 0), p, 0);
    expectPoint(v, 1, 0, 0, "vector");
    expectPoint(p, 6, 5, 5, "point");
    // 7 serves as well as 1. Taken as a point, the same input would come out as (-4,-5,-5).
    f.toLocal(AcGePoint3d(1, 0, 0), v, 7);
    expectPoint(v, 1, 0, 0, "local vector");
}

// The later triple is given in the coordinates of the earlier frame, so its turn acts first:
// (1,0,0) turns to (0,1,0) and then moves to (10,1,0). The other order would give (0,11,0).
TEST(CoordFrame, SecondCallComposesInsideTheFirst) {
    clCoordFrame f;
    f.setFromThreePoints({10, 0, 0}, {11, 0, 0}, {10, 1, 0});  // a move by 10 along X
    f.setFromThreePoints({0, 0, 0}, {0, 1, 0}, {-1, 0, 0});   // a quarter turn about Z
    AcGePoint3d w;
    f.toWorld(AcGePoint3d(1, 0, 0), w, 0);
    expectPoint(w, 10, 1, 0, "turned, then moved");
}

TEST(CoordFrame, CollinearTripleLeavesTheMatrix) {
    clCoordFrame f;
    f.setFromThreePoints({1, 1, 1}, {2, 1, 1}, {1, 2, 1});
    // A copy, since matrix() refers to the frame's own matrix and a reference would follow each
    // change.
    const AcGeMatrix3d before = f.matrix();
    EXPECT_EQ(f.setFromThreePoints({0, 0, 0}, {1, 0, 0}, {5, 0, 0}), 0);
    EXPECT_TRUE(f.matrix().isEqualTo(before));
    // Origin and X-axis point at one place: no line, no frame.
    EXPECT_EQ(f.setFromThreePoints({0, 0, 0}, {0, 0, 0}, {0, 1, 0}), 0);
    EXPECT_TRUE(f.matrix().isEqualTo(before));
    EXPECT_EQ(f.setFromPointCopies({0, 0, 0}, {1, 0, 0}, {-2, 0, 0}), 0);
    // The rebuild calls do not compose. A failed one leaves the identity, not the earlier frame as
    // the set calls do.
    EXPECT_EQ(f.rebuildFromThreePoints({0, 0, 0}, {1, 0, 0}, {3, 0, 0}), 0);
    EXPECT_TRUE(f.matrix().isEqualTo(AcGeMatrix3d::kIdentity));
}

// Measured against the plain frame of the same triple, the turned X is the plain Y, the turned Y
// is minus the plain Z, and the turned Z is minus the plain X. A and B lie 10 units from the
// origin along the turned X and Y.
TEST(CoordFrame, TurnedFrame) {
    clCoordFrame f;
    AcGePoint3d a(99, 99, 99), b(99, 99, 99);
    ASSERT_EQ(f.rebuildFromThreePointsWithAxes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, a, b), 1);
    expectColumn(f.matrix(), 0, 0, 1, 0, "X");
    expectColumn(f.matrix(), 1, 0, 0, -1, "Y");
    expectColumn(f.matrix(), 2, -1, 0, 0, "Z");
    expectColumn(f.matrix(), 3, 0, 0, 0, "origin");
    expectPoint(a, 0, 10, 0, "A");
    expectPoint(b, 0, 0, -10, "B");

    // Failure leaves the auxiliary points alone.
    AcGePoint3d a2(7, 7, 7), b2(8, 8, 8);
    EXPECT_EQ(f.rebuildFromThreePointsWithAxes({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, a2, b2), 0);
    expectPoint(a2, 7, 7, 7, "A untouched");
    expectPoint(b2, 8, 8, 8, "B untouched");

    // The turned frame of a moved triple keeps its origin; the 10 does not scale it.
    ASSERT_EQ(f.rebuildFromThreePoints({3, 4, 5}, {3, 4, 105}, {3, 5, 5}), 1);
    expectColumn(f.matrix(), 3, 3, 4, 5, "moved origin");
    EXPECT_NEAR(f.matrix().scale(), 1.0, kEps);
}

// The turn of a triple is the turn under the tolerance of the moment: the
// same triple asked again under another tolerance is worked out again.
TEST(CoordFrame, TurnedFrameFollowsTheTolerance) {
    const AcGeTol saved = AcGeContext::gTol;
    // The third point is 1e-9 off the X axis, between the two tolerances set below: a line is seen
    // under 1e-8 but not under 1e-10.
    const AcGePoint3d o(0, 0, 0), x(1, 0, 0), nearlyOnTheAxis(0.5, 1e-9, 0);
    clCoordFrame f;
    AcGeContext::gTol.setEqualPoint(1e-10);
    EXPECT_EQ(f.rebuildFromThreePoints(o, x, nearlyOnTheAxis), 1);
    AcGeContext::gTol.setEqualPoint(1e-8);
    EXPECT_EQ(f.rebuildFromThreePoints(o, x, nearlyOnTheAxis), 0);
    // gTol is global, so it has to be put back for the tests that follow. The checks above are
    // EXPECTs, which do not leave the test early and skip this.
    AcGeContext::gTol = saved;
    EXPECT_EQ(f.rebuildFromThreePoints(o, x, nearlyOnTheAxis), 1);
}

TEST(CoordFrame, SingularMatrixRefusesToLocal) {
    clCoordFrame f;
    f.setFromThreePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Writes into the frame's own matrix to reach a state that no triple gives: the world triple
    // has only its diagonal in the 3x3 part, so zeroing that leaves nothing to invert.
    AcGeMatrix3d& m = const_cast<AcGeMatrix3d&>(f.matrix());
    m(0, 0) = m(1, 1) = m(2, 2) = 0.0;
    AcGePoint3d out(4, 4, 4);
    EXPECT_EQ(f.toLocal(AcGePoint3d(1, 1, 1), out, 0), 0);
    expectPoint(out, 4, 4, 4, "untouched");
}

struct TransCase {
    short from, to;
    double x, y, z;  // expected result; 9s mean untouched
};

// Code 1 is the frame and code 0 the world. Equal codes or an unknown one such as 2 leave the
// result as it was.
TEST(CoordFrame, TransPointCodePairs) {
    clCoordFrame f;
    f.setFromThreePoints({5, 0, 0}, {5, 1, 0}, {4, 0, 0});  // origin (5,0,0), X along world Y
    const TransCase cases[] = {
        {1, 0, 5, 1, 0},  // local (1,0,0) to world
        {0, 1, 0, 4, 0},  // world (1,0,0) to local: 4 along -X is local +Y
        {0, 0, 9, 9, 9},
        {1, 1, 9, 9, 9},
        {2, 0, 9, 9, 9},
    };
    for (const auto& c : cases) {
        resbuf* from = acutBuildList(RTSHORT, static_cast<int>(c.from), 0);
        resbuf* to = acutBuildList(RTSHORT, static_cast<int>(c.to), 0);
        const double pt[3] = {1, 0, 0};
        // Set anew for each row, so that a result left alone still shows its 9s.
        double result[3] = {9, 9, 9};
        // The 1 does not make the input a vector here: the first row still expects the origin's 5
        // in x.
        f.transPoint(pt, from, to, 1, result);
        expectPoint(asPnt3d(result), c.x, c.y, c.z, "transPoint");
        acutRelRb(from);
        acutRelRb(to);
    }
    // The frame's own buffers carry the codes as well, and a wrong buffer type is no code.
    const double pt[3] = {0, 0, 0};
    double result[3] = {9, 9, 9};
    // These two buffers belong to the frame and are not released here, unlike the lists the test
    // builds itself.
    f.transPoint(pt, f.frameCode(), f.worldCode(), 0, result);
    expectPoint(asPnt3d(result), 5, 0, 0, "own buffers");
    resbuf* text = acutBuildList(RTSTR, L"1", 0);
    double untouched[3] = {9, 9, 9};
    f.transPoint(pt, text, f.worldCode(), 0, untouched);
    f.transPoint(pt, nullptr, f.worldCode(), 0, untouched);
    expectPoint(asPnt3d(untouched), 9, 9, 9, "no code");
    acutRelRb(text);
}

// A command sent through the frame resets it to the identity when its name is UCS, with or without
// the "_" and "." prefixes. The whole name has to match: UCSICON begins the same way but must
// leave the frame alone.
TEST(CoordFrame, UcsCommandResetsTheFrame) {
    const ACHAR* resetting[] = {L"._UCS", L"_UCS", L"UCS"};
    for (const ACHAR* cmd : resetting) {
        clCoordFrame f;
        f.setFromThreePoints({1, 2, 3}, {1, 3, 3}, {0, 2, 3});
        f.runCommand(RTSTR, cmd, RTSTR, L"_World", 0);
        EXPECT_TRUE(f.matrix().isEqualTo(AcGeMatrix3d::kIdentity));
    }
    clCoordFrame g;
    g.setFromThreePoints({1, 2, 3}, {1, 3, 3}, {0, 2, 3});
    const AcGeMatrix3d before = g.matrix();
    g.runCommand(RTSTR, L"._UCSICON", RTSTR, L"_Off", 0);
    EXPECT_TRUE(g.matrix().isEqualTo(before));
}

struct AlignCase {
    const char* name;
    AcGePoint3d p0, p1, p2;
    int expected;
};

// The edges p0-p1 and p0-p2 are compared, and opposite directions count as aligned too. An edge
// with almost no length also gives 1: in the second row p2 is 5e-7 from p0, so its right angle
// does not matter. An angle of about 0.01 radians is already enough for 0.
TEST(CoordFrame, AlignmentTable) {
    const AlignCase cases[] = {
        {"p1 equals p0", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1},
        {"p2 within 1e-6", {0, 0, 0}, {1, 0, 0}, {0, 5e-7, 0}, 1},
        {"antiparallel edges", {0, 0, 0}, {1, 0, 0}, {-3, 0, 0}, 1},
        {"parallel edges", {1, 1, 1}, {2, 2, 2}, {5, 5, 5}, 1},
        {"right angle", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},
        {"slightly off", {0, 0, 0}, {1, 0, 0}, {1, 0.01, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clCoordFrame::arePointsAligned(c.p0, c.p1, c.p2), c.expected) << c.name;
}

}  // namespace
