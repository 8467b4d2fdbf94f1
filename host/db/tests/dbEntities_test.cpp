// The host's own entities: faces, polyface meshes and the PFACE command.
#include <cmath>
#include <string>
#include <vector>

#include "db/dbface.h"
#include "ge/geplane.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbpfmesh.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "testing/dbFixture.h"

namespace {
// Some tests work on entities that belong to no drawing and live on the stack; others run commands
// and then fetch the result from the drawing through lastEntity.
class EntitiesTest : public DbFixture {
protected:
    // The id stays null when the drawing has no last entity or the call fails, so a test notices
    // when it opens the object.
    AcDbObjectId lastEntity() {
        ads_name name;
        AcDbObjectId id;
        if (acdbEntLast(name) == RTNORM) acdbGetObjectId(id, name);
        return id;
    }
};

// A unit square as two faces, the way the graphic module hands PFACE its list:
// the command, the vertices, "", each face's four numbers and "", and "" at the end.
resbuf* squareList(short hiddenDiagonal) {
    // Faces name these points by their place in the list, counted from 1. A negative number names
    // the same point and hides the edge starting there, so the caller chooses with 3 or -3 whether
    // the first triangle hides its third edge. The caller releases the list.
    double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {1, 1, 0}, p4[3] = {0, 1, 0};
    return acutBuildList(RTSTR, L"._PFACE", RT3DPOINT, p1, RT3DPOINT, p2, RT3DPOINT, p3, RT3DPOINT, p4, RTSTR, L"",
                         RTSHORT, 1, RTSHORT, 2, RTSHORT, static_cast<int>(hiddenDiagonal), RTSTR, L"",
                         RTSHORT, 1, RTSHORT, -3, RTSHORT, 4, RTSTR, L"", RTSTR, L"", 0);
}

TEST_F(EntitiesTest, PfaceCommandMakesAMeshThatBecomesTheLastEntity) {
    resbuf* list = squareList(-3);
    EXPECT_EQ(acedCmd(list), RTNORM);
    acutRelRb(list);
    AcDbObjectId id = lastEntity();
    AcDbObjectPointer<AcDbPolyFaceMesh> mesh(id, AcDb::kForRead);
    ASSERT_EQ(mesh.openStatus(), Acad::eOk);
    EXPECT_EQ(mesh->numVertices(), 4);
    ASSERT_EQ(mesh->numFaces(), 2);
    // Faces count from 0 but the vertex numbers inside them from 1. The minus sign is kept as
    // given, and the unused fourth place of a triangle is 0.
    Adesk::Int16 f[4];
    mesh->faceAt(1, f);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[1], -3);
    EXPECT_EQ(f[2], 4);
    EXPECT_EQ(f[3], 0);
    EXPECT_STREQ(mesh->layer(), L"0");
    // Exploding gives one face per record with the hidden diagonal kept hidden.
    AcDbVoidPtrArray parts;
    ASSERT_EQ(mesh->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2);
    // The pieces of an exploded mesh belong to the caller, who deletes them at the end of the
    // test.
    auto* second = static_cast<AcDbFace*>(parts[1]);
    Adesk::Boolean visible = true;
    second->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    AcGePoint3d corner;
    // Corner 2 of the second face is vertex 4, the point (0, 1, 0).
    second->getVertexAt(2, corner);
    EXPECT_DOUBLE_EQ(corner.y, 1.0);
    for (void* p : parts) delete static_cast<AcDbEntity*>(p);
}

// Three vertices are given and the face asks for number 9. The command reports it, drops that
// number and goes on, so the face is made from 1, 2 and 3 and the command still ends normally.
TEST_F(EntitiesTest, PfaceRefusesVertexNumbersOutOfRange) {
    double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {1, 1, 0};
    resbuf* list = acutBuildList(RTSTR, L"._PFACE", RT3DPOINT, p1, RT3DPOINT, p2, RT3DPOINT, p3, RTSTR, L"",
                                 RTSHORT, 1, RTSHORT, 9, RTSHORT, 2, RTSHORT, 3, RTSTR, L"", RTSTR, L"", 0);
    EXPECT_EQ(acedCmd(list), RTNORM);
    acutRelRb(list);
    EXPECT_NE(transcript().find(L"out of range"), std::wstring::npos);
    AcDbObjectPointer<AcDbPolyFaceMesh> mesh(lastEntity(), AcDb::kForRead);
    ASSERT_EQ(mesh.openStatus(), Acad::eOk);
    ASSERT_EQ(mesh->numFaces(), 1);
    Adesk::Int16 f[4];
    mesh->faceAt(0, f);
    // The 2 that followed the refused 9 has taken its place.
    EXPECT_EQ(f[1], 2);
}

TEST_F(EntitiesTest, MeshAndFaceSurviveCopyAndUndo) {
    resbuf* list = squareList(3);
    ASSERT_EQ(acedCmd(list), RTNORM);
    acutRelRb(list);
    AcDbObjectId id = lastEntity();
    // The group begins after the mesh was made, so undoing one step takes back the move and leaves
    // the mesh in the drawing.
    hostUndoBeginGroup();
    {
        AcDbObjectPointer<AcDbPolyFaceMesh> mesh(id, AcDb::kForWrite);
        mesh->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
        AcDbPolyFaceMesh* copy = AcDbPolyFaceMesh::cast(mesh->clone());
        ASSERT_NE(copy, nullptr);
        // vertexAt counts from 0: this is (1, 1, 0) after the move by 5. The clone was taken while
        // the move was in force and must hold the moved vertices.
        EXPECT_DOUBLE_EQ(copy->vertexAt(2).z, 5.0);
        EXPECT_EQ(copy->numFaces(), 2);
        delete copy;
    }
    hostUndoEndGroup();
    hostUndo(1);
    AcDbObjectPointer<AcDbPolyFaceMesh> mesh(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(mesh->vertexAt(2).z, 0.0);

    // Three corners make a triangle, and the second of the flags hides edge 1.
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), true, false, true);
    AcDbFace* faceCopy = AcDbFace::cast(face.clone());
    ASSERT_NE(faceCopy, nullptr);
    Adesk::Boolean visible = true;
    faceCopy->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(faceCopy->isTriangle());
    AcGePoint3d p;
    // Corners run from 0 to 3 even for a triangle, so 4 is the first index refused.
    EXPECT_EQ(faceCopy->getVertexAt(4, p), Acad::eInvalidIndex);
    delete faceCopy;
}

TEST_F(EntitiesTest, MeshRefusesFacesOfUnknownVertices) {
    AcDbPolyFaceMesh mesh;
    mesh.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0)));
    mesh.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(1, 0, 0)));
    // The mesh has two vertices and the record names a third. It can live on the stack because a
    // refused record stays with the caller; the accepted one below is made with new, as the mesh
    // takes it over.
    AcDbFaceRecord bad(1, 3, 0, 0);
    EXPECT_EQ(mesh.appendFaceRecord(&bad), Acad::eInvalidInput);
    // One vertex is too few for a face, while two are enough, as the next record shows.
    AcDbFaceRecord single(1, 0, 0, 0);
    EXPECT_EQ(mesh.appendFaceRecord(&single), Acad::eInvalidInput);
    auto* line = new AcDbFaceRecord(1, 2, 0, 0);
    EXPECT_EQ(mesh.appendFaceRecord(line), Acad::eOk);
    EXPECT_EQ(mesh.numFaces(), 1);
}
TEST_F(EntitiesTest, MeshKeepsEachVertexAndFaceOnce) {
    AcDbPolyFaceMesh mesh, other;
    auto* first = new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0));
    ASSERT_EQ(mesh.appendVertex(first), Acad::eOk);
    // The mesh already owns this vertex; taking it a second time would mean deleting it twice.
    EXPECT_EQ(mesh.appendVertex(first), Acad::eInvalidInput);
    EXPECT_EQ(other.appendVertex(first), Acad::eInvalidInput) << "both meshes would delete it";
    // Naming vertex 1 twice is allowed: a record needs two numbers that exist, not two different
    // ones.
    auto* face = new AcDbFaceRecord(1, 1, 0, 0);
    ASSERT_EQ(mesh.appendFaceRecord(face), Acad::eOk);
    EXPECT_EQ(mesh.appendFaceRecord(face), Acad::eInvalidInput);
    // The other mesh gets a vertex of its own first. Number 1 is then valid there too, so the face
    // can only be refused for belonging to the first mesh.
    ASSERT_EQ(other.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(1, 0, 0))), Acad::eOk);
    EXPECT_EQ(other.appendFaceRecord(face), Acad::eInvalidInput);
    EXPECT_EQ(mesh.numVertices(), 1);
    EXPECT_EQ(mesh.numFaces(), 1);
    EXPECT_EQ(other.numVertices(), 1);
    EXPECT_EQ(other.numFaces(), 0);
    // A mesh fills up to the largest vertex number a face can name.
    AcDbPolyFaceMesh full;
    // Face records keep vertex numbers as signed 16-bit values, with the sign used for hidden
    // edges, so 32767 is the last number a face could name.
    for (int i = 0; i < 32767; ++i)
        ASSERT_EQ(full.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(i, 0, 0))), Acad::eOk) << i;
    // On the stack again, since the full mesh refuses it and does not become its owner.
    AcDbPolyFaceMeshVertex extra;
    EXPECT_EQ(full.appendVertex(&extra), Acad::eInvalidInput);
    EXPECT_EQ(full.vertexAt(32766), AcGePoint3d(32766, 0, 0));
}

TEST_F(EntitiesTest, LineAndSolidMoveSnapAndCopy) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
    AcGePoint3dArray grips;
    line.getGripPoints(grips);
    // The grips are the start, the middle and the end, in this order.
    ASSERT_EQ(grips.length(), 3);
    EXPECT_DOUBLE_EQ(grips[1].x, 2.0);
    AcDbIntArray end;
    end.append(2);
    // Moving grip 2 stretches the line: the end goes to (4, 3) and the start stays, so the middle
    // found below lies at y = 1.5.
    line.moveGripPointsAt(end, AcGeVector3d(0, 3, 0));
    EXPECT_DOUBLE_EQ(line.endPoint().y, 3.0);
    EXPECT_DOUBLE_EQ(line.startPoint().y, 0.0);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    line.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_DOUBLE_EQ(snaps[0].y, 1.5);

    AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    AcDbEntity* moved = nullptr;
    // The copy is a new entity that the caller deletes; the solid itself is not moved.
    ASSERT_EQ(solid.getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2)), moved), Acad::eOk);
    AcGePoint3d corner;
    // A solid made from three points repeats the third as its fourth, so point 3 is (0, 1, 0),
    // raised to z = 2.
    AcDbSolid::cast(moved)->getPointAt(3, corner);
    EXPECT_DOUBLE_EQ(corner.y, 1.0);
    EXPECT_DOUBLE_EQ(corner.z, 2.0);
    EXPECT_EQ(AcDbSolid::cast(moved)->getPointAt(4, corner), Acad::eInvalidIndex);
    delete moved;
}
TEST_F(EntitiesTest, GripStretchMovesTheNamedGripsOfTheSelection) {
    AcDbObjectId id = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
    // The answers choose the last entity and its grip 2, the end point, and then give the move
    // from 0,0 to 1,2. The end goes from (4, 0) to (5, 2).
    for (const wchar_t* answer : {L"L", L"", L"2", L"-1", L"", L"0,0", L"1,2"}) hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"GRIP_STRETCH"), RTNORM);
    {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        EXPECT_DOUBLE_EQ(line->endPoint().x, 5.0);
        EXPECT_DOUBLE_EQ(line->endPoint().y, 2.0);
        EXPECT_DOUBLE_EQ(line->startPoint().x, 0.0);
    }
    // One undo takes back the whole command. The block above has closed the line by then, so it is
    // not held open while it is restored.
    EXPECT_EQ(hostRunCommand(L"U"), RTNORM);
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(line->endPoint().x, 4.0);
}
TEST_F(EntitiesTest, CirclesAndArcsFollowTheirTransformation) {
    const double pi = 3.14159265358979323846;
    AcDbArc arc(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 1.0, 0.0, pi / 2);
    EXPECT_TRUE(arc.startPoint().isEqualTo(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(AcGePoint3d(1, 1, 0)));
    AcGeMatrix3d turn = AcGeMatrix3d::rotation(pi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
    AcGeMatrix3d grow = AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin);
    // The matrix on the right acts first: the start point goes from (2, 0) to (0, 2) by the turn,
    // then to (0, 4) by the scaling; the end goes from (1, 1) over (-1, 1) to (-2, 2).
    arc.transformBy(grow * turn);
    EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(0, 2, 0)));
    EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
    EXPECT_TRUE(arc.startPoint().isEqualTo(AcGePoint3d(0, 4, 0)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(AcGePoint3d(-2, 2, 0)));
    // A mirror turns the plane over; the arc keeps its end points.
    AcDbArc mirrored(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0, 0.0, pi / 2);
    // The mirror plane is x = 0, so the start (1, 0) goes to (-1, 0) and the end (0, 1) stays.
    mirrored.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
    EXPECT_TRUE(mirrored.startPoint().isEqualTo(AcGePoint3d(-1, 0, 0)));
    EXPECT_TRUE(mirrored.endPoint().isEqualTo(AcGePoint3d(0, 1, 0)));
    AcGePoint3dArray arcGrips;
    mirrored.getGripPoints(arcGrips);
    ASSERT_EQ(arcGrips.length(), 4);
    // Half way between the mirrored ends lies 135 degrees, that is (-0.707, 0.707). An arc that
    // kept its ends but ran the long way round would have its middle on the opposite side.
    EXPECT_NEAR(arcGrips[1].x, -std::sqrt(0.5), 1e-12) << "the middle stays on the mirrored side";
    EXPECT_NEAR(arcGrips[1].y, std::sqrt(0.5), 1e-12);

    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    AcGePoint3dArray grips;
    circle.getGripPoints(grips);
    ASSERT_EQ(grips.length(), 5);
    AcDbIntArray rim;
    rim.append(1);
    // Grip 1 lies on the rim at (1, 0). Moved by 2 it is 3 away from the centre, and that distance
    // becomes the radius.
    circle.moveGripPointsAt(rim, AcGeVector3d(2, 0, 0));
    EXPECT_NEAR(circle.radius(), 3.0, 1e-12);
    EXPECT_EQ(circle.setRadius(0.0), Acad::eInvalidInput);
}
// A drawing holds hundreds of thousands of these: each stays one small block
// (what most leave at its default is held apart, made only where it is set).
TEST(EntitySizes, TheCommonEntitiesOfADrawingStaySmall) {
    // most is a ceiling and not the exact size: an entity may shrink, but a new member that takes
    // it over the limit fails here.
    const struct {
        const char* name;
        size_t bytes, most;
    } sizes[] = {
        {"AcDbText", sizeof(AcDbText), 136},           {"AcDbAttribute", sizeof(AcDbAttribute), 152},
        {"AcDbMText", sizeof(AcDbMText), 136},         {"AcDbBlockReference", sizeof(AcDbBlockReference), 152},
        {"AcDbCircle", sizeof(AcDbCircle), 112},       {"AcDbArc", sizeof(AcDbArc), 128},
        {"AcDbPolyline", sizeof(AcDbPolyline), 120}, {"AcDbFace", sizeof(AcDbFace), 168},
    };
    for (const auto& s : sizes) EXPECT_LE(s.bytes, s.most) << s.name;
}

TEST_F(EntitiesTest, PolylineAreaCountsItsArcsAndMirrorsKeepIt) {
    const double pi = 3.14159265358979323846;
    AcDbPolyline square;
    square.addVertexAt(0, AcGePoint2d(0, 0), 1.0);  // a half circle below the first side
    square.addVertexAt(1, AcGePoint2d(1, 0));
    square.addVertexAt(2, AcGePoint2d(1, 1));
    square.addVertexAt(3, AcGePoint2d(0, 1));
    square.setClosed(true);
    double area = 0;
    ASSERT_EQ(square.getArea(area), Acad::eOk);
    // A bulge of 1 is a half circle on the side of length 1: radius 0.5, area pi / 8, added to the
    // square's 1.
    EXPECT_NEAR(area, 1.0 + pi / 8, 1e-12);
    // With four vertices, index 4 would append; 9 leaves a gap and is refused.
    EXPECT_EQ(square.addVertexAt(9, AcGePoint2d(5, 5)), Acad::eInvalidIndex);
    square.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
    ASSERT_EQ(square.getArea(area), Acad::eOk);
    // Mirroring reverses the direction in which the vertices run. If the arc did not follow, it
    // would cut into the square and leave 1 - pi / 8, about 0.61.
    EXPECT_NEAR(area, 1.0 + pi / 8, 1e-12) << "the arc still bulges outward";
    AcGePoint3d corner;
    square.getPointAt(2, corner);
    EXPECT_NEAR(corner.x, -1.0, 1e-12);
    EXPECT_NEAR(corner.y, 1.0, 1e-12);
    AcDbPolyline empty;
    EXPECT_EQ(empty.getArea(area), Acad::eOk);
    // The variable still held about 1.39, so this shows that an empty polyline writes 0 as well as
    // returning eOk.
    EXPECT_EQ(area, 0.0);
}
TEST_F(EntitiesTest, GroupsHoldEntitiesOnceAndPutThemOnALayer) {
    addLayer(L"ZRN_GROUP", 4);
    AcDbObjectId a = appendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectId b = appendEntity(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(hostGetGroupDictionary(db(), groups, AcDb::kForWrite), Acad::eOk);
    auto* group = new AcDbGroup(L"Recess 1");
    AcDbObjectId groupId;
    // The dictionary takes the group over and leaves it open, so it can be filled after the
    // dictionary is closed.
    ASSERT_EQ(groups->setAt(L"ZRN_G1", group, groupId), Acad::eOk);
    groups->close();
    EXPECT_EQ(group->append(a), Acad::eOk);
    EXPECT_EQ(group->append(a), Acad::eDuplicateKey);
    EXPECT_EQ(group->append(b), Acad::eOk);
    // A layer record is a valid object but no entity, so it cannot be a member.
    EXPECT_EQ(group->append(db()->layerZero()), Acad::eIllegalEntityType);
    EXPECT_EQ(group->setLayer(L"ZRN_GROUP"), Acad::eOk);
    // The name is the key in the dictionary; the text given to the constructor is not returned
    // here.
    EXPECT_STREQ(group->name(), L"ZRN_G1");
    EXPECT_EQ(group->numEntities(), 2u);
    group->close();
    {
        AcDbObjectPointer<AcDbLine> line(b, AcDb::kForWrite);
        EXPECT_STREQ(line->layer(), L"ZRN_GROUP");
        line->erase();
    }
    AcDbObjectPointer<AcDbGroup> g(groupId, AcDb::kForRead);
    AcDbObjectIdArray members;
    // The erased line no longer counts among the members, although nobody took it out of the
    // group.
    EXPECT_EQ(g->allEntityIds(members), 1u);
    EXPECT_TRUE(g->has(a));
    g.close();
    // The group dictionary is found again, not made twice.
    ASSERT_EQ(hostGetGroupDictionary(db(), groups, AcDb::kForRead), Acad::eOk);
    // The key was stored in capitals: the lookup ignores case here too.
    EXPECT_TRUE(groups->has(L"zrn_g1"));
    groups->close();
}
TEST_F(EntitiesTest, DrawOrderMovesEntitiesToTopAndBottom) {
    AcDbObjectId a = appendEntity(new AcDbLine());
    AcDbObjectId b = appendEntity(new AcDbLine());
    AcDbObjectId c = appendEntity(new AcDbLine());
    AcDbSortentsTable order;
    ASSERT_EQ(order.setBlockId(db()->modelSpaceId()), Acad::eOk);
    AcDbObjectIdArray ids, drawn;
    ids.append(a);
    EXPECT_EQ(order.moveToTop(ids), Acad::eOk);
    order.getFullDrawOrder(drawn);
    ASSERT_EQ(drawn.length(), 3);
    // The order runs from the bottom to the top. Of a, b, c the first moves to the end, and the
    // other two keep their order.
    EXPECT_EQ(drawn[0], b);
    EXPECT_EQ(drawn[1], c);
    EXPECT_EQ(drawn[2], a);
    ids.removeAll();
    ids.append(c);
    EXPECT_EQ(order.moveToBottom(ids), Acad::eOk);
    order.getFullDrawOrder(drawn);
    // Still three and not six: the call fills the array anew and does not append to what it held.
    ASSERT_EQ(drawn.length(), 3);
    EXPECT_EQ(drawn[0], c);
    EXPECT_EQ(drawn[1], b);
    EXPECT_EQ(drawn[2], a);
    // Ids of no entity of the block move nothing.
    ids.append(db()->layerZero());
    // The list now holds c and a layer. One id that does not belong refuses the whole call, so c
    // is not moved either and a stays on top.
    EXPECT_EQ(order.moveToTop(ids), Acad::eInvalidInput);
    order.getFullDrawOrder(drawn);
    EXPECT_EQ(drawn[2], a);
    EXPECT_EQ(order.setBlockId(db()->layerZero()), Acad::eInvalidInput);
}
}  // namespace

namespace {
// Model space walked with acdbEntNext as callers do, the answer buffer also
// being the next question: every live entity once, in order, erased ones left out.
TEST_F(EntitiesTest, EntNextWalksModelSpaceWithOneBufferAndEntLastSkipsErased) {
    AcDbObjectId ids[5];
    for (int i = 0; i < 5; ++i)
        ids[i] = appendEntity(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    ads_name gone;
    // The name is taken while the line is alive and used again after its deletion, to ask what
    // follows it.
    acdbGetAdsName(gone, ids[2]);
    ASSERT_EQ(acdbEntDel(gone), RTNORM);

    std::vector<AcDbObjectId> walked;
    ads_name name;
    // A null name asks for the first entity. After that the same buffer is both question and
    // answer, so acdbEntNext must have read it before writing the next name.
    for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
        walked.push_back(id);
        // Stops a walk that goes round in a circle, which would otherwise keep the test running
        // forever.
        ASSERT_LE(walked.size(), 5u) << "the walk does not end";
    }
    EXPECT_EQ(walked, (std::vector<AcDbObjectId>{ids[0], ids[1], ids[3], ids[4]}));
    // The call that finds no further entity clears the buffer, so it does not go on naming the
    // last line.
    EXPECT_EQ(name[0], 0);

    // The successor of the erased entity is the next live one.
    ads_name next;
    ASSERT_EQ(acdbEntNext(gone, next), RTNORM);
    AcDbObjectId after;
    acdbGetObjectId(after, next);
    EXPECT_EQ(after, ids[3]);

    ads_name last;
    acdbGetAdsName(last, ids[4]);
    ASSERT_EQ(acdbEntDel(last), RTNORM);
    // With the fifth line erased the fourth becomes the last entity; the third was erased earlier
    // and plays no part.
    EXPECT_EQ(lastEntity(), ids[3]);
}
}  // namespace
