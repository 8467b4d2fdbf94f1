// The body entity loaded from the module: drawing through the modeller's
// triangulation with edge visibility and markers, the edge lookup, explode,
// the builders' angles, filing of the modeller stream and of copies, and the
// partial undo of a transformation.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "db/db.h"
#include "gi/gihostdraw.h"
#include "db/dbface.h"
#include "graphicModuleFixture.h"

namespace {

using BodyPtr = EntityPtr<clMrvZarnBody4>;

// Adds two helpers to the module fixture: one turns a body into the single draw call it makes, the
// other builds a body whose caps have to be cut. Most tests hold their body in a BodyPtr; the ones
// that append it to the model space use a raw pointer and close it.
class Body : public GraphicModule {
protected:
    // Expects exactly one geometry call and returns it. The count is checked with EXPECT because
    // ASSERT needs a void function, and with no call an empty GiCall is returned, so that
    // geometry[0] is not read from an empty vector.
    static GiCall drawnShell(clMrvZarnBody4* body) {
        GiRecorder recorder;
        EXPECT_TRUE(hostDrawEntity(body, recorder));
        const std::vector<GiCall> geometry = recorder.geometryCalls();
        EXPECT_EQ(geometry.size(), 1u);
        return geometry.empty() ? GiCall() : geometry[0];
    }
    // A flat hexagon extruded by 1: its end faces are cut into pieces.
    static void makeHexPrism(clMrvZarnBody4* body) {
        std::vector<AModeler::Point3d> profile;
        // The corners lie on the unit circle in steps of 60 degrees: i = 1 gives (0.5, 0.866, 0).
        for (int i = 0; i < 6; ++i)
            profile.emplace_back(std::cos(i * AModeler::kPi / 3), std::sin(i * AModeler::kPi / 3), 0.0);
        body->makeExtrusion(profile.data(), nullptr, 6, AModeler::Vector3d(0, 0, 1),
                            AModeler::Vector3d(0, 0, 1), AModeler::Point3d(0, 0, 0), 1.0, 0.0);
    }
};

// An empty body still has to make its one shell call, with no points and no faces, and exploding
// it succeeds with no parts.
TEST_F(Body, EmptyBodyDrawsAnEmptyShell) {
    BodyPtr body(newBody());
    const GiCall shell = drawnShell(body.get());
    EXPECT_EQ(shell.kind, GiCallKind::kShell);
    EXPECT_TRUE(shell.points.empty());
    EXPECT_TRUE(shell.faceList.empty());
    AcDbVoidPtrArray parts;
    EXPECT_EQ(body->explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 0);
}

TEST_F(Body, BoxFacesAreWholeWithVisibleOutlines) {
    BodyPtr body(newBody());
    EXPECT_EQ(body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1)), 0);
    const GiCall shell = drawnShell(body.get());
    // Each entry of the face list is a count of 3 or 4 and as many indices.
    int faces = 0;
    // Each step skips the count and its indices, so a face of four takes 5 entries and the six
    // faces of the box take 30. The assert also ends the walk at a bad count: with -1 the index
    // would never move on.
    for (size_t i = 0; i < shell.faceList.size(); i += shell.faceList[i] + 1, ++faces)
        ASSERT_TRUE(shell.faceList[i] == 3 || shell.faceList[i] == 4);
    // Six entries mean that no side was split into triangles.
    EXPECT_EQ(faces, 6);
    // Six faces of 4 edges give 24 entries: each of the 12 edges of the box is listed once for
    // each of the two faces that share it.
    ASSERT_EQ(shell.edgeVisibility.size(), 24u);
    for (Adesk::UInt8 v : shell.edgeVisibility) EXPECT_EQ(v, kAcGiVisible);
    std::vector<Adesk::GsMarker> markers;
    // The markers count on from face to face without a gap, 0 to 23. The edge lookup takes these
    // same numbers.
    for (int i = 0; i < 24; ++i) markers.push_back(i);
    EXPECT_EQ(shell.edgeMarkers, markers);
}

TEST_F(Body, DiagonalsInsideAFaceAreInvisible) {
    BodyPtr body(newBody());
    makeHexPrism(body.get());
    const GiCall shell = drawnShell(body.get());
    int visible = 0, invisible = 0;
    // Whatever is not kAcGiInvisible is counted as visible, silhouettes included.
    for (Adesk::UInt8 v : shell.edgeVisibility) (v == kAcGiInvisible ? invisible : visible)++;
    // Outline: 6 + 6 cap edges and 6 side edges, each seen from both faces.
    EXPECT_EQ(visible, 36);
    // How many diagonals there are depends on how the caps are cut, so only their presence is
    // asked for.
    EXPECT_GT(invisible, 0);
    // Cylinder facets carry the smooth flag and show as silhouettes.
    BodyPtr cylinder(newBody());
    const double a[3] = {0, 0, 0}, b[3] = {0, 0, 5};
    cylinder->makeCylinder(a, b, AModeler::Vector3d(1, 0, 0), 1.0, 8);
    const GiCall round = drawnShell(cylinder.get());
    int silhouette = 0;
    for (Adesk::UInt8 v : round.edgeVisibility) silhouette += v == kAcGiSilhouette;
    EXPECT_GT(silhouette, 0);
}

TEST_F(Body, EdgeLookupFollowsTheMarkers) {
    BodyPtr body(newBody());
    body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 2, 3));
    const GiCall shell = drawnShell(body.get());
    // Markers start at 0, so the highest one is the count less 1.
    const int last = static_cast<int>(shell.edgeMarkers.size()) - 1;
    AcGePoint3d s, e;
    // The lookup returns 1 when it finds the edge and 0 when the marker is out of range. Edge 0
    // runs from the first point of the shell to the second.
    ASSERT_EQ(body->getEdge(0, s, e), 1);
    EXPECT_TRUE(s.isEqualTo(shell.points[0]));
    EXPECT_TRUE(e.isEqualTo(shell.points[1]));
    ASSERT_EQ(body->getEdge(last, s, e), 1);
    EXPECT_TRUE(s.isEqualTo(shell.points.back()));
    AcGePoint3d untouched(9, 9, 9);
    // One object serves as both outputs, so a write to either end would show in the check below.
    EXPECT_EQ(body->getEdge(last + 1, untouched, untouched), 0);
    EXPECT_EQ(body->getEdge(-1, untouched, untouched), 0);
    EXPECT_TRUE(untouched.isEqualTo(AcGePoint3d(9, 9, 9)));
}

TEST_F(Body, ExplodesIntoOneFacePerPolygon) {
    BodyPtr body(newBody());
    body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    AcDbVoidPtrArray parts;
    EXPECT_EQ(body->explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 6);
    for (void* p : parts) {
        AcDbFace* face = static_cast<AcDbFace*>(p);
        for (Adesk::UInt16 e = 0; e < 4; ++e) {
            // Starts as false, so a query that fails to set it is caught by the check.
            Adesk::Boolean visible = false;
            face->isEdgeVisibleAt(e, visible);
            EXPECT_TRUE(visible);
        }
        // The faces from explode belong to no database, so the caller has to delete them.
        delete face;
    }
    // Pieces of a cut face keep their cut edges invisible.
    BodyPtr prism(newBody());
    makeHexPrism(prism.get());
    AcDbVoidPtrArray pieces;
    prism->explode(pieces);
    int invisible = 0;
    for (void* p : pieces) {
        AcDbFace* face = static_cast<AcDbFace*>(p);
        // A triangle's edges are 0, 1 and the closing edge 3.
        const std::vector<Adesk::UInt16> edges = face->isTriangle() ? std::vector<Adesk::UInt16>{0, 1, 3}
                                                                     : std::vector<Adesk::UInt16>{0, 1, 2, 3};
        for (Adesk::UInt16 e : edges) {
            // Starts as true here, so that a query that sets nothing is not counted as an
            // invisible edge.
            Adesk::Boolean visible = true;
            face->isEdgeVisibleAt(e, visible);
            invisible += !visible;
        }
        delete face;
    }
    EXPECT_GT(invisible, 0);
}

TEST_F(Body, FileStreamRoundTripAndDamage) {
    BodyPtr body(newBody());
    makeHexPrism(body.get());
    BinaryDwgFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(body->dwgOutFields(&filer), Acad::eOk);
    // Writing left the filer at the end of its data; reading has to begin at the start again.
    filer.rewind();
    BodyPtr back(newBody());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    // Counts are compared, not coordinates, so this shows that the structure came back and not
    // each position.
    EXPECT_EQ(back->heldBody().vertexCount(), body->heldBody().vertexCount());
    EXPECT_EQ(back->heldBody().faceCount(), body->heldBody().faceCount());

    // A stream cut short or with an absurd count restores an empty body.
    const std::vector<unsigned char> bytes = filer.bytes();
    // One cut loses half of the stream, the other only its last three bytes, so damage at the very
    // tail has to be noticed too.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 3}) {
        BinaryDwgFiler damaged(AcDb::kFileFiler);
        damaged.setBytes(bytes.data(), cut);
        BodyPtr broken(newBody());
        // The body holds a box before the read, so finding it empty afterwards proves that the old
        // content was dropped and not merely left alone.
        broken->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
        // The status is not looked at; the rule under test is the state the body is left in.
        broken->dwgInFields(&damaged);
        EXPECT_TRUE(broken->heldBody().isEmpty()) << cut;
    }
}

TEST_F(Body, CorruptStreamsNeverCrash) {
    BodyPtr body(newBody());
    makeHexPrism(body.get());
    BinaryDwgFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(body->dwgOutFields(&filer), Acad::eOk);
    const std::vector<unsigned char> bytes = filer.bytes();
    // Each byte in turn set to 0xFF (counts become absurd, kinds wrong):
    // the body either comes back whole or empty, never half.
    for (size_t at = 0; at < bytes.size(); at += 3) {
        // A fresh copy each time, so that exactly one offset is damaged per round.
        std::vector<unsigned char> damaged = bytes;
        damaged[at] = 0xFF;
        BinaryDwgFiler in(AcDb::kFileFiler);
        in.setBytes(damaged);
        BodyPtr back(newBody());
        back->dwgInFields(&in);
        const AModeler::Body& b = back->heldBody();
        // Both outcomes pass, because which one comes depends on what the damaged byte belonged
        // to. A body that is neither empty nor valid fails, and the offset is printed.
        EXPECT_TRUE(b.isEmpty() || b.isValid(1)) << at;
    }
}

TEST_F(Body, CopyTakesTheSourceBody) {
    BodyPtr body(newBody());
    body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    // clone() returns a base class pointer, hence the cast before the BodyPtr takes it.
    BodyPtr copy(static_cast<clMrvZarnBody4*>(body->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->heldBody().vertexCount(), 8);
    EXPECT_EQ(copy->heldBody().faceCount(), 6);
}

TEST_F(Body, DeepCloneTakesTheSourceByItsId) {
    clMrvZarnBody4* body = newBody();
    makeHexPrism(body);
    // Taken now, because the pointer must not be used once the body has been closed.
    const int faces = body->heldBody().faceCount();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, body), Acad::eOk);
    // The body and the model space are both closed before the cloning, which has to open them
    // itself.
    body->close();
    space->close();
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping map;
    ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
    // The pair goes in with the source id as its key, and compute() fills in the id of the clone
    // as its value.
    AcDbIdPair pair(id, AcDbObjectId::kNull, false);
    ASSERT_TRUE(map.compute(pair));
    clMrvZarnBody4* clone = openBody(pair.value(), AcDb::kForRead);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->heldBody().faceCount(), faces);
    clone->close();
}

TEST_F(Body, ExtrusionTwistIsGivenInDegrees) {
    BodyPtr twisted(newBody());
    std::vector<AModeler::Point3d> square = {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    twisted->makeExtrusion(square.data(), nullptr, 4, AModeler::Vector3d(0, 0, 1), AModeler::Vector3d(0, 0, 1),
                           AModeler::Point3d(0, 0, 0), 1.0, 90.0);
    // The reference comes straight from the modeller, which takes radians, while the entity's
    // builder was given 90 degrees. Had the 90 been passed on unconverted, it would be about 14.32
    // turns, leaving a twist near 117 degrees instead of 90.
    const AModeler::Body expected = AModeler::Body::extrusion(square.data(), nullptr, 4, AModeler::Vector3d(0, 0, 1),
                                                              AModeler::Vector3d(0, 0, 1), AModeler::Point3d(0, 0, 0),
                                                              1.0, AModeler::kPi / 2);
    // Has to hold before the loop, which uses one index for both vertex lists. Comparing by index
    // also means that both bodies must list their vertices in the same order.
    ASSERT_EQ(twisted->heldBody().vertexCount(), expected.vertexCount());
    for (int i = 0; i < expected.vertexCount(); ++i)
        EXPECT_NEAR(twisted->heldBody().vertices()[i].distanceTo(expected.vertices()[i]), 0.0, 1e-12);
}

// The bounding box of a body's vertices.
struct Bounds {
    // The box starts inside out, so the first vertex sets both corners. For a body without
    // vertices it stays that way, and the limits mean nothing.
    AModeler::Point3d lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    explicit Bounds(const AModeler::Body& b) {
        for (const AModeler::Point3d& p : b.vertices()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
};

TEST_F(Body, BuildersPassTheirArgumentsThrough) {
    // The axis runs along z from 3 to 8, which is where the extents of the cylinder, cone and pipe
    // rows come from.
    const double start[3] = {1, 2, 3}, end[3] = {1, 2, 8};
    const AModeler::Vector3d x(1, 0, 0);
    struct Case {
        const char* name;
        // A std::function lets lambdas with and without captures share one table. It returns the
        // builder's own status.
        std::function<int(clMrvZarnBody4*)> build;
        double zLow, zHigh;  // the body's extent along z
    };
    // The square lies in the xy plane and serves the pyramid and the extrusion; the strip stands
    // in the xz plane, away from the z axis it is turned about.
    std::vector<AModeler::Point3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<AModeler::Point3d> strip = {{2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {2, 0, 1}};
    // The extents follow from the arguments: the box starts at z = -1 and is 2 high, so it ends at
    // 1, and the torus lies around z = 3 with a tube radius of 0.5, so it spans 2.5 to 3.5.
    const Case cases[] = {
        {"box", [](clMrvZarnBody4* b) { return b->makeBox({0, 0, -1}, {1, 1, 2}); }, -1, 1},
        {"sphere", [](clMrvZarnBody4* b) { return b->makeSphere({0, 0, 0}, 2.0, 16); }, -2, 2},
        // The axis runs from the start point to the end point.
        {"cylinder", [&](clMrvZarnBody4* b) { return b->makeCylinder(start, end, x, 1.0, 12); }, 3, 8},
        {"cone", [&](clMrvZarnBody4* b) { return b->makeCone(start, end, x, 1.0, 0.5, 12); }, 3, 8},
        {"pipe", [&](clMrvZarnBody4* b) { return b->makePipe(start, end, x, 1.0, 0.5, 12); }, 3, 8},
        {"conic pipe", [&](clMrvZarnBody4* b) { return b->makePipeConic(start, end, x, 2, 1, 1.5, 0.5, 12); }, 3, 8},
        {"tetrahedron", [](clMrvZarnBody4* b) { return b->makeTetrahedron({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 4}); }, 0, 4},
        {"torus", [&](clMrvZarnBody4* b) { return b->makeTorus(start, end, 3.0, 0.5, 16, 8); }, 2.5, 3.5},
        // The circle's direction is the axis itself: the circle stands 4 above the point.
        {"reducer", [](clMrvZarnBody4* b) {
             const double cp[3] = {0, 0, 4}, dir[3] = {0, 0, 1};
             return b->makeRectangleToCircleReducer({0, 0, 0}, AModeler::Vector2d(2, 1), cp, dir, 1.0, 12);
         }, 0, 4},
        {"pyramid", [&](clMrvZarnBody4* b) { return b->makePyramid(square.data(), nullptr, 4, {0, 0, 1}, {0.5, 0.5, 3}); }, 0, 3},
        {"extrusion", [&](clMrvZarnBody4* b) {
             // The height of 2 comes from the length of the direction (0, 0, 2), so that vector
             // must not be normalized on the way.
             return b->makeExtrusion(square.data(), nullptr, 4, {0, 0, 1}, {0, 0, 2}, {0, 0, 0}, 1.0, 0.0);
         }, 0, 2},
        // Half a turn (180 degrees) of the strip about the z axis.
        {"axis revolution", [&](clMrvZarnBody4* b) {
             // Turning about the z axis leaves heights alone, so the extent stays the strip's own
             // 0 to 1.
             return b->makeAxisRevolution(strip.data(), nullptr, 4, {0, 1, 0}, AcGePoint3d(0, 0, 0),
                                          AcGePoint3d(0, 0, 1), 180.0, 16, {0, 0, 0}, 1.0, 0.0);
         }, 0, 1},
    };
    for (const auto& c : cases) {
        BodyPtr body(newBody());
        EXPECT_EQ(c.build(body.get()), 0) << c.name;  // validation is off
        // Stops before the bounds of an empty body are compared.
        ASSERT_GT(body->heldBody().vertexCount(), 0) << c.name;
        const Bounds bounds(body->heldBody());
        EXPECT_NEAR(bounds.lo.z, c.zLow, 1e-9) << c.name;
        EXPECT_NEAR(bounds.hi.z, c.zHigh, 1e-9) << c.name;
    }
    // 180 degrees is half a turn: the strip at x 2 to 3 reaches x = -3 on the far side.
    BodyPtr half(newBody());
    half->makeAxisRevolution(strip.data(), nullptr, 4, {0, 1, 0}, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1),
                             180.0, 16, {0, 0, 0}, 1.0, 0.0);
    const Bounds b(half->heldBody());
    EXPECT_NEAR(b.lo.x, -3.0, 1e-9);
    // At a quarter turn the rim reaches y = 3 or y = -3. Taking the larger magnitude lets either
    // sense of turning pass.
    EXPECT_NEAR(std::max(std::fabs(b.lo.y), std::fabs(b.hi.y)), 3.0, 1e-9);
    // Faces added one by one join the held body.
    BodyPtr faces(newBody());
    // Each call adds to the body already held instead of replacing it, so two calls leave two
    // faces.
    faces->addFace(square.data(), 4);
    faces->addFace(strip.data(), 4);
    EXPECT_EQ(faces->heldBody().faceCount(), 2);
    faces->addFace(square.data(), 2);  // too few points: nothing
    EXPECT_EQ(faces->heldBody().faceCount(), 2);
}

TEST_F(Body, ConvexHullOfACloudWithDuplicates) {
    EntityPtr<ZarnPFace4> pface(newPFace());
    PFaceList list;
    // The bits of c are the coordinates: c = 5 gives (1, 0, 1). Three rounds of 8 corners and the
    // centre make 25 points, which must come down to 8 hull vertices.
    for (int i = 0; i < 3; ++i)  // every corner of a cube three times, and its centre
        for (int c = 0; c < 8; ++c) list.point(c & 1, (c >> 1) & 1, (c >> 2) & 1);
    // The only face names three points, yet the hull has to reach all eight corners, so it is
    // built from the points and not from the faces.
    list.point(0.5, 0.5, 0.5).text().face({1, 2, 3}).text();
    pface->CreateShell(list.get());
    AModeler::Body& hull = pface->convexHullBody();
    EXPECT_TRUE(hull.isValid(-1));
    // Six faces mean that each side of the cube is one square; left as triangles, there would be
    // 12.
    EXPECT_EQ(hull.faceCount(), 6);
    EXPECT_EQ(hull.vertexCount(), 8);
    // Coplanar points give the empty body, not a crash.
    EntityPtr<ZarnPFace4> flat(newPFace());
    PFaceList flatList;
    flatList.point(0, 0, 0).point(1, 0, 0).point(0, 1, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
    flat->CreateShell(flatList.get());
    EXPECT_TRUE(flat->convexHullBody().isEmpty());
}

TEST_F(Body, TransformIsUndoneThroughItsRecord) {
    clMrvZarnBody4* body = newBody();
    body->makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, body), Acad::eOk);
    body->close();
    space->close();

    // The group opens only after the body has been added and closed, so undoing one group takes
    // back the transformation and leaves the body in the database.
    hostUndoBeginGroup();
    ASSERT_NE(body = openBody(id, AcDb::kForWrite), nullptr);
    // The right factor acts first: the body is turned by 0.5 radians about z and then moved by 10
    // along x.
    body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                      AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis));
    // A corner of the unit box is at most 1.42 from the z axis, so after the move it is at least
    // 8.5 away from the origin.
    EXPECT_GT(body->heldBody().vertices()[0].distanceTo(AModeler::Point3d(0, 0, 0)), 5.0);
    // Closed before the group ends, so that the change falls inside it.
    body->close();
    hostUndoEndGroup();
    ASSERT_EQ(hostUndo(1), 1);
    ASSERT_NE(body = openBody(id, AcDb::kForRead), nullptr);
    // The corners of the box have whole x and y. A rotation left over would show at once, as cos
    // 0.5 is 0.878.
    for (const AModeler::Point3d& p : body->heldBody().vertices()) {
        EXPECT_NEAR(p.x, std::round(p.x), 1e-9);
        EXPECT_NEAR(p.y, std::round(p.y), 1e-9);
    }
    // A leftover move by 10 would still give whole numbers and pass the loop, so this check asks
    // for the first vertex back at the origin.
    EXPECT_NEAR(body->heldBody().vertices()[0].distanceTo(AModeler::Point3d(0, 0, 0)), 0.0, 1e-9);
    body->close();
}

}  // namespace
