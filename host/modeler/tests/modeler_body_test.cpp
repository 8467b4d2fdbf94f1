// Primitives, convex hulls, transforms and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ge/geplane.h"
#include "modeler_testutil.h"

using namespace AModeler;

namespace {

// Closed, consistently ordered, faces facing outward.
void expectGoodSolid(const Body& b, const char* name) {
    EXPECT_FALSE(b.isEmpty()) << name;
    EXPECT_TRUE(b.isValid(-1)) << name;
    // The comparison is strict, so a body measured at zero, below zero or at NaN fails here even
    // if isValid accepted it.
    EXPECT_GT(amtest::volume(b), 0.0) << name;
}

// Table-driven: each case holds a function instead of a finished body, so a primitive is built in
// the loop below and a failure carries the name of its case. Every case must pass the solid
// checks, and the volume is compared on top of that where one is given.
TEST(ModelerBody, PrimitivesAreClosedSolidsOfTheExpectedSize) {
    constexpr double pi = kPi;
    // Side 2, so area 4. The pyramid of height 3 then holds 4 * 3 / 3 = 4, and the extrusion by 5
    // holds 4 * 5 = 20.
    const Point3d square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // It spans radius 1 to 2 and height 3. Turned fully in 4 steps, each radius r sweeps an
    // inscribed square of area 2 * r * r, so the ring has area 8 - 2 = 6 and the solid a volume of
    // 18.
    const Point3d rect[4] = {{1, 0, 0}, {2, 0, 0}, {2, 0, 3}, {1, 0, 3}};  // in the XZ plane, off the Z axis
    struct Case {
        const char* name;
        std::function<Body()> make;
        // A regular n-gon of radius 1 has area n / 2 * sin(2 * pi / n), hence 32 * sin(2 * pi /
        // 64) times the length 10 for the cylinder. With 4 sides that area is 2, so the cone of
        // height 3 gives 2 * 3 / 3 = 2.
        double volume;  // of the faceted solid, or < 0 to skip
        // Absolute, not relative. The sphere and the torus are compared with the formulas of the
        // smooth shapes, so they need room for the facets. The far box needs room for rounding:
        // near 1e12 neighbouring doubles are about 0.0001 apart.
        double tol;
    };
    // Some of the functions capture the profile arrays by reference, so the table must not outlive
    // this test body.
    const Case cases[] = {
        {"box", [] { return Body::box(Point3d(1, 1, 1), Vector3d(2, 3, 4)); }, 24.0, 1e-9},
        {"box with a negative size", [] { return Body::box(Point3d(0, 0, 0), Vector3d(-2, 3, 4)); }, 24.0, 1e-9},
        // Far coordinates must not overflow the vertex merge.
        {"box far away", [] { return Body::box(Point3d(1e12, -1e12, 0), Vector3d(-2, 3, 4)); }, 24.0, 1e-3},
        {"cylinder", [] { return Body::cylinder(Line3d({0, 0, 0}, {0, 0, 10}), Vector3d(1, 0, 0), 1.0, 64); },
         10 * 32 * std::sin(2 * pi / 64), 1e-9},
        {"cone to an apex", [] { return Body::cone(Line3d({0, 0, 0}, {0, 0, 3}), Vector3d(), 1.0, 0.0, 4); }, 2.0, 1e-9},
        {"pipe", [] { return Body::pipe(Line3d({0, 0, 0}, {5, 0, 0}), Vector3d(0, 1, 0), 2.0, 1.0, 4); },
         5 * (8.0 - 2.0), 1e-9},
        {"conic pipe", [] { return Body::pipeConic(Line3d({0, 0, 0}, {0, 0, 2}), Vector3d(), 3.0, 2.0, 2.0, 1.0, 32); }, -1, 0},
        {"sphere", [] { return Body::sphere(Point3d(0, 0, 0), 1.0, 64); }, 4.0 / 3.0 * pi, 0.03},
        {"torus", [] { return Body::torus(Line3d({0, 0, 0}, {0, 0, 1}), 5.0, 1.0, 64, 32); }, 2 * pi * pi * 5, 1.0},
        {"tetrahedron", [] { return Body::tetrahedron({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }, 1.0 / 6.0, 1e-12},
        {"reducing elbow", [] { return Body::reducingElbow({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 2.0, 1.0, 16, 8); }, -1, 0},
        {"rectangle to circle", [] {
             return Body::rectangleToCircleReducer({0, 0, 0}, Vector2d(4, 2), Circle3d(Line3d({0, 0, 5}, {0, 0, 1}), 1.0), 16);
         }, -1, 0},
        {"pyramid", [&square] { return Body::pyramid(square, nullptr, 4, Vector3d(0, 0, 1), {1, 1, 3}); }, 4.0, 1e-9},
        {"extrusion", [&square] {
             return Body::extrusion(square, nullptr, 4, Vector3d(0, 0, 1), Vector3d(0, 0, 5), Point3d(), 1.0, 0.0);
         }, 20.0, 1e-9},
        {"twisted extrusion", [&square] {
             // Differs from the plain extrusion in the point, here the centre of the square, and
             // in the last argument. No volume is given, so just the solid checks apply.
             return Body::extrusion(square, nullptr, 4, Vector3d(0, 0, 1), Vector3d(0, 0, 5), Point3d(1, 1, 0), 1.0, pi / 8);
         }, -1, 0},
        {"full revolution", [&rect] {
             return Body::axisRevolution(rect, nullptr, 4, Vector3d(0, 1, 0), {0, 0, 0}, {0, 0, 1}, 2 * pi, 4,
                                         Point3d(), 1.0, 0.0);
         }, 3 * 2 * (4.0 - 1.0), 1e-9},
        {"quarter revolution", [&rect] {
             // Unlike a full turn, a quarter turn leaves two open ends, so the result can be
             // closed only if both ends are capped.
             return Body::axisRevolution(rect, nullptr, 4, Vector3d(0, 1, 0), {0, 0, 0}, {0, 0, 1}, pi / 2, 32,
                                         Point3d(), 1.0, 0.0);
         }, -1, 0},
        {"revolution about the end points", [] {
             // The first and last points lie on the Z axis and the middle one stands 1 away from
             // it, so a full turn gives two cones joined at z = 1. The points on the axis must not
             // leave a hole or a collapsed face there.
             const Point3d half[3] = {{0, 0, 0}, {1, 0, 1}, {0, 0, 2}};
             return Body::endpointRevolution(half, nullptr, 3, Vector3d(0, 1, 0), 2 * pi, 16);
         }, -1, 0},
    };
    for (const auto& c : cases) {
        Body b = c.make();
        expectGoodSolid(b, c.name);
        if (c.volume >= 0) {
            EXPECT_NEAR(amtest::volume(b), c.volume, c.tol) << c.name;
        }
    }
}

// Bad arguments are reported through the result: the call must return normally with a body for
// which isEmpty holds. Callers can therefore test the returned body in place of catching an error.
TEST(ModelerBody, UnusableArgumentsGiveTheEmptyBody) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three points on one line enclose no area, so they are no profile even though their number
    // would do. The two-point case below reuses the array with a smaller count.
    const Point3d line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    struct Case {
        const char* name;
        std::function<Body()> make;
    };
    const Case cases[] = {
        {"flat box", [] { return Body::box(Point3d(), Vector3d(1, 0, 1)); }},
        {"box at NaN", [nan] { return Body::box(Point3d(nan, 0, 0), Vector3d(1, 1, 1)); }},
        {"sphere of radius 0", [] { return Body::sphere(Point3d(), 0.0, 16); }},
        {"cylinder without an axis", [] { return Body::cylinder(Line3d({0, 0, 0}, {0, 0, 0}), Vector3d(), 1, 8); }},
        {"cylinder of negative radius", [] { return Body::cylinder(Line3d({0, 0, 0}, {0, 0, 1}), Vector3d(), -1, 8); }},
        {"pipe inside out", [] { return Body::pipe(Line3d({0, 0, 0}, {0, 0, 1}), Vector3d(), 1.0, 2.0, 8); }},
        {"torus crossing its axis", [] { return Body::torus(Line3d({0, 0, 0}, {0, 0, 1}), 1.0, 2.0, 8, 8); }},
        {"flat tetrahedron", [] { return Body::tetrahedron({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}); }},
        {"elbow through its centre", [] { return Body::reducingElbow({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0, 2.0, 8, 4); }},
        {"elbow straight", [] { return Body::reducingElbow({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.1, 0.1, 8, 4); }},
        {"extrusion of a line", [&line] {
             return Body::extrusion(line, nullptr, 3, Vector3d(0, 0, 1), Vector3d(0, 0, 1), Point3d(), 1.0, 0.0);
         }},
        {"extrusion of two points", [&line] {
             return Body::extrusion(line, nullptr, 2, Vector3d(0, 0, 1), Vector3d(0, 0, 1), Point3d(), 1.0, 0.0);
         }},
        {"extrusion without profile", [] {
             // The count still says 4, so the pointer itself has to be checked before any point is
             // read.
             return Body::extrusion(nullptr, nullptr, 4, Vector3d(0, 0, 1), Vector3d(0, 0, 1), Point3d(), 1.0, 0.0);
         }},
        {"skin of one", [] {
             // A skin runs from one section to the next, so a single body gives it nothing to
             // span. The box stays alive until the call returns, as the list holds just its
             // address.
             Body b = Body::box(Point3d(), Vector3d(1, 1, 1));
             const Body* list[] = {&b};
             return Body::skin(list, 1, false, true, nullptr, false, true);
         }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.make().isEmpty()) << c.name;
}

// The input has 28 points: 8 corners, the same 8 again and 12 extras, one of them with a NaN
// coordinate. Just the 8 corners may survive, and the NaN point has to be dropped without spoiling
// the rest.
TEST(ModelerBody, HullOfACubeWithDuplicateAndCoplanarPoints) {
    std::vector<Point3d> pts;
    // The three low bits of i choose x, y and z. For example i = 5 is binary 101 and gives (2, 0,
    // 2).
    for (int i = 0; i < 8; ++i) pts.emplace_back(i & 1 ? 2 : 0, i & 2 ? 2 : 0, i & 4 ? 2 : 0);
    // The bound is the fixed 8, not the size of the vector, which grows with each pass.
    for (int i = 0; i < 8; ++i) pts.push_back(pts[static_cast<size_t>(i)]);  // every corner twice
    // Face centres, edge midpoints and points inside.
    const Point3d extra[] = {{1, 1, 0}, {1, 1, 2}, {0, 1, 1}, {2, 1, 1}, {1, 0, 1}, {1, 2, 1},
                             {1, 0, 0}, {0, 1, 2}, {2, 2, 1}, {1, 1, 1}, {0.5, 0.5, 0.5},
                             {std::numeric_limits<double>::quiet_NaN(), 0, 0}};
    for (const auto& p : extra) pts.push_back(p);
    Body hull = Body::convexHull(pts.data(), static_cast<int>(pts.size()));
    expectGoodSolid(hull, "cube hull");
    // Duplicates must be merged, and points in the middle of a face or an edge must not become
    // vertices.
    EXPECT_EQ(hull.vertexCount(), 8);
    // Six faces, not twelve triangles: coplanar parts of a side have to be joined into one loop.
    EXPECT_EQ(hull.faceCount(), 6);
    for (const auto& f : hull.faces()) {
        EXPECT_EQ(f.loop.size(), 4u);
        // Outward: the normal points away from the centre.
        const Point3d& p = hull.vertices()[static_cast<size_t>(f.loop[0])];
        // On the side x = 2 with normal (1, 0, 0), a corner such as (2, 0, 0) gives (1, -1, -1)
        // dot (1, 0, 0) = 1. A normal turned inward would give -1.
        EXPECT_GT((p - Point3d(1, 1, 1)).dot(f.normal), 0.0);
    }
    EXPECT_NEAR(amtest::volume(hull), 8.0, 1e-12);
}

TEST(ModelerBody, HullOfACloudHoldsEveryPoint) {
    // A fixed pseudo-random cloud with repeated points.
    std::vector<Point3d> pts;
    // The constant start value makes the sequence repeat on each run, so a failure can be
    // reproduced.
    unsigned seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps on overflow by definition, which this generator relies on.
        seed = seed * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat quickly in a generator of this kind. The
        // remainder is 0 to 20000, so the result runs from -10 to 10 in steps of 0.001.
        return static_cast<double>((seed >> 8) % 20001) / 1000.0 - 10.0;
    };
    for (int i = 0; i < 300; ++i) pts.emplace_back(next(), next(), next() * 0.3);
    // Copies points 0, 3, 6 and so on up to 147, well inside the 300 made above.
    for (int i = 0; i < 50; ++i) pts.push_back(pts[static_cast<size_t>(i * 3)]);
    Body hull = Body::convexHull(pts.data(), static_cast<int>(pts.size()));
    expectGoodSolid(hull, "cloud hull");
    for (const auto& f : hull.faces()) {
        const Point3d& on = hull.vertices()[static_cast<size_t>(f.loop[0])];
        // The hull is convex and holds the cloud exactly when no point lies in front of a face
        // plane. The small tolerance allows for rounding in the plane and the dot product.
        for (const auto& p : pts) EXPECT_LE((p - on).dot(f.normal), 1e-9);
        // Every vertex of a face lies in its plane.
        for (int idx : f.loop) EXPECT_NEAR((hull.vertices()[static_cast<size_t>(idx)] - on).dot(f.normal), 0.0, 1e-9);
    }
    // Its triangulation gives closed loops.
    amtest::Collect out;
    // With this type, faces of more than three corners go through ear clipping, convex quads
    // included. The linked edges live in a local vector of emit, so the collector has to examine
    // them during the callback.
    hull.triangulate(&out, kGenerateTriangles);
    for (const auto& poly : out.polygons) EXPECT_TRUE(poly.closedLoop);
}

// A solid needs at least four points that are not all in one plane. The cases miss this by number,
// by position, or because a single finite point remains.
TEST(ModelerBody, DegenerateHullInputGivesTheEmptyBody) {
    struct Case {
        const char* name;
        std::vector<Point3d> pts;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"none", {}},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"all the same", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {-1, -1, -1}, {1, 1, 1}}},
        {"coplanar", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5, 0.5, 0}, {3, 2, 0}}},
        {"not a number", {{nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {nan, nan, nan}, {0, 0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Body::convexHull(c.pts.data(), static_cast<int>(c.pts.size())).isEmpty()) << c.name;
    // A null pointer must win over a positive count.
    EXPECT_TRUE(Body::convexHull(nullptr, 10).isEmpty());
}

TEST(ModelerBody, TransformMovesVerticesAndMirrorsStayOutward) {
    Body box = Body::box(Point3d(0, 0, 0), Vector3d(1, 2, 3));
    Body moved = box;  // a copy is independent
    moved.transform(Transf3d::translation(Vector3d(10, 0, 0)));
    EXPECT_EQ(box.vertices()[0], Point3d(0, 0, 0));
    EXPECT_EQ(moved.vertices()[0], Point3d(10, 0, 0));

    // Reflection through a point negates all three axes, so it reverses orientation. Unless the
    // loops are reversed too, the faces would end up pointing inward.
    AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePoint3d(0, 0, 0));
    Body mirrored = box;
    mirrored.transform(Transf3d(mirror));
    expectGoodSolid(mirrored, "mirrored box");
    EXPECT_NEAR(amtest::volume(mirrored), 6.0, 1e-12);
    // Flags travel with their edges through the reversal.
    Body pipe = Body::pipe(Line3d({0, 0, 0}, {0, 0, 4}), Vector3d(1, 0, 0), 2.0, 1.0, 8);
    Body pipeMirrored = pipe;
    pipeMirrored.transform(Transf3d(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane)));
    amtest::Collect a, b;
    pipe.triangulate(&a, kGenerateTriangles);
    pipeMirrored.triangulate(&b, kGenerateTriangles);
    auto countFlags = [](const amtest::Collect& c) {
        int counts[3] = {0, 0, 0};
        for (const auto& p : c.polygons)
            for (unsigned f : p.flags) ++counts[f == 0u ? 0 : (f == kSmoothEdge ? 1 : 2)];
        return std::vector<int>(counts, counts + 3);
    };
    // Totals are compared, not positions, since reversed loops may be cut along other diagonals.
    // The totals still agree: a quad always gives two triangles with 4 outline edges and 2 added
    // ones.
    EXPECT_EQ(countFlags(a), countFlags(b));
}

TEST(ModelerBody, FacesSkinsAndMergedCoplanarEdges) {
    // Two squares skinned into a box.
    const Point3d sq[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Both squares run the same way round, so one of them has to be turned for the closed box to
    // face outward at both ends.
    const Point3d sqTop[4] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
    Body bottom, top;
    ASSERT_TRUE(bottom.addFace(sq, 4));
    ASSERT_TRUE(top.addFace(sqTop, 4));
    const Body* list[] = {&bottom, &top};
    Body skin = Body::skin(list, 2, false, true, nullptr, false, true);
    expectGoodSolid(skin, "skin");
    EXPECT_NEAR(amtest::volume(skin), 2.0, 1e-12);

    // An arc edge in a profile face: a half disc, on the side the normal turns to.
    PolygonVertexData arc(PolygonVertexData::kArc, Point3d(0, 0, 0), 8);
    // Entries run parallel to the points and describe the edge that starts there: the arc leads
    // from (1, 0, 0) to (-1, 0, 0), and null makes the way back straight.
    PolygonVertexData* data[2] = {&arc, nullptr};
    const Point3d half[2] = {{1, 0, 0}, {-1, 0, 0}};
    for (double nz : {1.0, -1.0}) {
        Body disc;
        ASSERT_TRUE(disc.addFace(half, data, 2, Vector3d(0, 0, nz)));
        // Eight segments put 7 new points between the two ends.
        EXPECT_EQ(disc.vertexCount(), 2 + 7);
        EXPECT_EQ(disc.faces()[0].normal.z, nz);
        // Each segment spans 180 / 8 = 22.5 degrees, so point 4 is at 90 degrees. It lies at y = 1
        // for the upward normal and y = -1 for the downward one.
        EXPECT_NEAR(disc.vertices()[4].y, nz, 1e-12);  // the middle of the arc
    }
    Body none;
    EXPECT_FALSE(none.addFace(half, nullptr, 2, Vector3d(0, 0, 1)));  // two points, no arc

    // Two coplanar triangles of one square: the shared edge goes invisible.
    Body split;
    // The diagonal from (0, 0, 0) to (1, 1, 0) is the closing edge of this triangle and the first
    // edge of the next, run in opposite directions.
    const Point3d t1[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const Point3d t2[3] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    split.addFace(t1, 3);
    split.addFace(t2, 3);
    split.mergeCoplanarEntities(true, true);
    int hidden = 0;
    for (const auto& f : split.faces())
        for (unsigned fl : f.edgeFlags) hidden += fl == kInvisibleEdge;
    // Each face keeps its own flag for the shared diagonal, so one hidden edge counts twice. The
    // four outer edges must stay visible.
    EXPECT_EQ(hidden, 2);
}

}  // namespace
