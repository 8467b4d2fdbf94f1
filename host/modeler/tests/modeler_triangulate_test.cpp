// Triangulation output: loops of their own edges, outline edges keep their
// flags, added diagonals are invisible, the order is fixed.
#include <gtest/gtest.h>

#include "modeler_testutil.h"

using namespace AModeler;
using amtest::Collect;

namespace {

Body unitBox() { return Body::box(Point3d(0, 0, 0), Vector3d(1, 1, 1)); }

// Tells the two kinds of edge apart by how many coordinates change: (0,0,0) to (1,0,0) changes one
// and is an outline edge, (0,0,0) to (1,1,0) changes two and is a diagonal. The exact comparison
// relies on the corners being exactly 0 or 1.
bool isDiagonalOfUnitSquare(const Point3d& a, const Point3d& b) {
    int differ = (a.x != b.x) + (a.y != b.y) + (a.z != b.z);
    return differ == 2;
}

TEST(ModelerTriangulate, BoxSquaresSplitWithInvisibleDiagonals) {
    Collect out;
    unitBox().triangulate(&out, kGenerateTriangles);
    ASSERT_EQ(out.polygons.size(), 12u);
    int diagonals = 0, outline = 0;
    for (const auto& p : out.polygons) {
        // Must stop the test on failure, since the loop below reads three points and three flags.
        ASSERT_EQ(p.points.size(), 3u);
        EXPECT_TRUE(p.closedLoop);
        for (size_t i = 0; i < 3; ++i) {
            const Point3d& a = p.points[i];
            const Point3d& b = p.points[(i + 1) % 3];
            if (isDiagonalOfUnitSquare(a, b)) {
                ++diagonals;
                // Collect takes a point and a flag from the same edge, so flags[i] belongs to the
                // edge from points[i] to points[i + 1].
                EXPECT_EQ(p.flags[i], kInvisibleEdge);
            } else {
                ++outline;
                EXPECT_EQ(p.flags[i], 0u) << "box edges are plain visible";
            }
        }
    }
    EXPECT_EQ(diagonals, 12);  // one per square, seen from both triangles
    EXPECT_EQ(outline, 24);    // 12 box edges, each in two faces
}

TEST(ModelerTriangulate, ConvexQuadsStayWholeWhenAskedFor) {
    Collect out;
    unitBox().triangulate(&out, kGenerateTrianglesAndQuads);
    ASSERT_EQ(out.polygons.size(), 6u);
    for (const auto& p : out.polygons) {
        EXPECT_EQ(p.points.size(), 4u);
        EXPECT_TRUE(p.closedLoop);
        // A square that stays whole gains no diagonal, so no edge may be invisible.
        for (unsigned f : p.flags) EXPECT_EQ(f, 0u);
    }
}

TEST(ModelerTriangulate, NonConvexFaceKeepsEachOutlineEdgeOnceVisible) {
    // An L-shaped face with one smooth and one invisible outline edge.
    const Point3d l[6] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    // flags[e] goes with the edge from l[e] to l[e + 1], so the smooth edge runs from (2,0,0) to
    // (2,1,0) and the invisible one from (1,1,0) to (1,2,0).
    const unsigned flags[6] = {0, kSmoothEdge, 0, kInvisibleEdge, 0, 0};
    Body b;
    ASSERT_TRUE(b.addFace(l, 6, 0, true, flags));
    Collect out;
    b.triangulate(&out, kGenerateTrianglesAndQuads);
    // Six corners give 6 - 2 = 4 triangles. Quads are allowed in this mode, but the test expects
    // none from this face.
    ASSERT_EQ(out.polygons.size(), 4u);
    std::vector<int> seen(6, 0);
    for (const auto& p : out.polygons) {
        EXPECT_EQ(p.points.size(), 3u);
        EXPECT_TRUE(p.closedLoop);
        for (size_t i = 0; i < 3; ++i) {
            int outlineEdge = -1;
            // Matches in the outline's direction only; an edge that runs backwards stays at -1 and
            // is held to the rule for diagonals.
            for (int e = 0; e < 6; ++e)
                if (p.points[i] == l[e] && p.points[(i + 1) % 3] == l[(e + 1) % 6]) outlineEdge = e;
            if (outlineEdge >= 0) {
                ++seen[static_cast<size_t>(outlineEdge)];
                EXPECT_EQ(p.flags[i], flags[outlineEdge]) << outlineEdge;
            } else {
                // Outline edge 3 carries this flag too, which is why edges are told apart by their
                // points and not by their flags.
                EXPECT_EQ(p.flags[i], kInvisibleEdge);
            }
        }
    }
    for (int e = 0; e < 6; ++e) EXPECT_EQ(seen[static_cast<size_t>(e)], 1) << e;
}

TEST(ModelerTriangulate, CylinderCapsAndSidesCarryTheirFlags) {
    Body c = Body::cylinder(Line3d({0, 0, 0}, {0, 0, 5}), Vector3d(1, 0, 0), 2.0, 8);
    ASSERT_FALSE(c.isEmpty());
    Collect out;
    c.triangulate(&out, kGenerateTrianglesAndQuads);
    int smooth = 0, visible = 0, hidden = 0;
    for (const auto& p : out.polygons) {
        EXPECT_TRUE(p.points.size() == 3 || p.points.size() == 4);
        for (size_t i = 0; i < p.flags.size(); ++i) {
            // The axis runs along z, so only the side lines join two heights; circle edges and cap
            // diagonals stay at one z.
            bool vertical = p.points[i].z != p.points[(i + 1) % p.flags.size()].z;
            if (p.flags[i] == kSmoothEdge) {
                ++smooth;
                EXPECT_TRUE(vertical);
            } else if (p.flags[i] == 0u) {
                ++visible;
                EXPECT_FALSE(vertical);
            } else {
                ++hidden;
            }
        }
    }
    // The three totals add up to 68 edges: 8 side quads with 4 each and 12 cap triangles with 3
    // each.
    EXPECT_EQ(smooth, 16);       // 8 side lines, each in two side quads
    EXPECT_EQ(visible, 32);      // 2 circles of 8, each edge in a side quad and a cap
    EXPECT_EQ(hidden, 2 * 2 * 5);  // each octagon cap: 6 triangles, 5 diagonals seen twice
}

TEST(ModelerTriangulate, SameBodySameOutputAndStripsOnRequest) {
    Body s = Body::sphere(Point3d(1, 2, 3), 4.0, 12);
    Collect a, b, strips;
    s.triangulate(&a);
    s.triangulate(&b);
    // Stops here on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(a.polygons.size(), b.polygons.size());
    for (size_t i = 0; i < a.polygons.size(); ++i) {
        // Compared by index, so the order of the polygons and the starting point of each must
        // repeat as well.
        EXPECT_EQ(a.polygons[i].points, b.polygons[i].points);
        EXPECT_EQ(a.polygons[i].flags, b.polygons[i].flags);
    }
    s.triangulate(&strips, kGenerateTriangleStrips);
    // Strips arrive through outputTriStrip, which only counts them, so the polygon list has to
    // stay empty.
    EXPECT_TRUE(strips.polygons.empty());
    EXPECT_GT(strips.strips, 0);
    // An empty body and a null callback give nothing.
    Collect none;
    Body().triangulate(&none);
    EXPECT_TRUE(none.polygons.empty());
    // Nothing is checked after this call; it passes by returning.
    s.triangulate(nullptr);
}

}  // namespace
