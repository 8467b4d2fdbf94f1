// Parts in the drawing, driven through the host's commands as a user drives
// them: 3D drawing into an SVG view, MOVE, ROTATE, STRETCH and MIRROR with
// UNDO restoring the part, object snaps, grips, LIST and EXPLODE; and how a
// built part reaches the drawing (itself, or a PFACE mesh with its data).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "db/dbpfmesh.h"
#include "db/dbxdata.h"
#include "db/dxfDrawingCommands.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "graphic/core/zarnGraphicGlobals.h"
#include "ge/geplane.h"
#include "graphic/core/zarnModelSpace.h"
#include "graphicModuleFixture.h"
#include "testing/paramName.h"

namespace {

// Drives parts through the host's commands and checks what they leave in the drawing. PartEdit
// appends a small hand-made part and reads it back by id; the transform, snap, grip, list and
// explode tests start from it, and BuiltPart uses a part whose class builds the shell. PartEmit
// covers the way into the drawing: either the part itself is appended, or its pending face list
// becomes a mesh that carries the part's extended data. Ownership follows from that: an appended
// part belongs to the drawing, while one that stayed outside is deleted by the test.
const ACHAR* const kApp = L"QBX_TMP";

// Every coordinate of the part's frame and point lists, exactly. (The undo
// rebuilds the representation from these through the class's builder.)
std::vector<double> stateOf(clZarnRootGraphic4* part) {
    // The tests compare these numbers with ==, so values that were turned back by an inverse
    // matrix could fail through rounding. The part from addPart gives nine points, three of the
    // frame, three of "geo", two grips and one axis, so 27 numbers.
    std::vector<double> s;
    auto add = [&s](const AcGePoint3d& p) { s.insert(s.end(), {p.x, p.y, p.z}); };
    add(part->origin());
    add(part->xAxisPoint());
    add(part->planePoint());
    for (const AcGePoint3d& p : part->keyedData().geo) add(p);
    for (const AcGePoint3d& p : part->keyedData().grip) add(p);
    for (const AcGePoint3d& p : part->keyedData().prof) add(p);
    return s;
}

// Adds the sample part and reads it back by id. The readers copy what they need and close the part
// before they return, because a part left open for read would keep the next command from opening
// it for write.
class PartEdit : public GraphicModule {
protected:
    // A PRC part shown by its polyface, a 10 x 10 square face, with its frame
    // at (2,0,0), two grip points and its axis (1,0,0) in "prof".
    AcDbObjectId addPart(Adesk::Int16 flag = clZarnRootGraphic4::kPFaceRepresentation) {
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(L"PRC");
        const AcGePoint3d o(2, 0, 0), x(3, 0, 0), p(2, 1, 0);
        part->setFramePoints(o, x, p);
        // &q.x is passed as an array of three doubles, which relies on x, y and z lying next to
        // each other in the point.
        for (const AcGePoint3d& q : {o, x, p}) part->insertDataItem(kApp, L"geo", 0, 1011, &q.x, 0, nullptr);
        const AcGePoint3d grips[] = {{0, 0, 0}, {10, 10, 0}};
        for (const AcGePoint3d& q : grips) part->insertDataItem(kApp, L"grip", 0, 1011, &q.x, 0, nullptr);
        const AcGePoint3d axis(1, 0, 0);
        part->insertDataItem(kApp, L"prof", 0, 1011, &axis.x, 0, nullptr);
        PFaceList list;
        list.point(0, 0, 0).point(10, 0, 0).point(10, 10, 0).point(0, 10, 0).text().face({1, 2, 3, 4}).text();
        // The chain still belongs to the local list, whose destructor frees it when this function
        // returns.
        part->pfaceMember().CreateShell(list.get());
        // The body gets a box besides the polyface, so the part has geometry to show whichever of
        // the two representations is chosen below. bodyMember gives a const reference, hence the
        // cast.
        const_cast<clMrvZarnBody4&>(part->bodyMember()).makeBox(AModeler::Point3d(0, 0, 0), AModeler::Vector3d(1, 1, 1));
        if (flag == clZarnRootGraphic4::kBodyRepresentation) part->useBodyRepresentation();
        else if (flag == clZarnRootGraphic4::kNoRepresentation) part->clearRepresentation();
        else part->usePFaceRepresentation();
        AcDbObjectId id;
        // From here on the drawing owns the part, and the tests reach it by its id.
        appendToModelSpace(part, id);
        EXPECT_FALSE(id.isNull());
        return id;
    }
    // A part that cannot be opened gives an empty list.
    std::vector<double> state(AcDbObjectId id) {
        clZarnRootGraphic4* part = openPart(id, AcDb::kForRead);
        if (!part) return {};
        std::vector<double> s = stateOf(part);
        part->close();
        return s;
    }
    // "prof" reads the axis list and other keys read "geo", except that "origin" puts the frame
    // origin in place of the list's value, whatever the index. The point (-99,-99,-99) stands for
    // a part that did not open or an index past the end; no test expects it as a real position.
    AcGePoint3d pointOf(AcDbObjectId id, const ACHAR* key, int i) {
        clZarnRootGraphic4* part = openPart(id, AcDb::kForRead);
        if (!part) return AcGePoint3d(-99, -99, -99);
        const zarnKeyedData& d = part->keyedData();
        const zarnPointList& list = std::wstring(key) == L"prof" ? d.prof : d.geo;
        AcGePoint3d p = i < list.length() ? list[i] : AcGePoint3d(-99, -99, -99);
        if (std::wstring(key) == L"origin") p = part->origin();
        part->close();
        return p;
    }
};

// One command and where it should leave the part, whose frame origin starts at (2,0,0) and whose
// axis starts at (1,0,0). The command list holds the name and then the answers that follow the
// selection.
struct TransformCase {
    const char* name;
    std::vector<std::wstring> command;  // the handle follows the command name
    AcGePoint3d origin;                 // the frame origin afterwards
    AcGePoint3d axis;                   // the "prof" axis afterwards
};

class PartTransform : public PartEdit, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(PartTransform, CommandMovesThePartAndUndoRestoresIt) {
    const TransformCase& c = GetParam();
    const AcDbObjectId id = addPart();
    const std::vector<double> before = state(id);
    // The handle selects the part and the empty answer ends the selection, then come the case's
    // own answers. MOVE is thus given the handle, "", "0,0,0" and "5,2,0".
    std::vector<std::wstring> answers = {handleOf(id), L""};
    answers.insert(answers.end(), c.command.begin() + 1, c.command.end());
    ASSERT_EQ(runCommand(c.command[0], answers), RTNORM) << hostNarrow(transcript());

    // MIRROR with "Yes" leaves the mirrored copy last and erases the source.
    AcDbObjectId moved = id;
    if (c.command[0] == L"MIRROR") {
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        acdbGetObjectId(moved, last);
        EXPECT_NE(moved, id);
        EXPECT_TRUE(id.isErased());
    }
    EXPECT_TRUE(pointOf(moved, L"origin", 0).isEqualTo(c.origin)) << c.name;
    // The axis is a direction: it turns with the part but does not move.
    EXPECT_TRUE(pointOf(moved, L"prof", 0).isEqualTo(c.axis)) << c.name;

    // One step back must undo the whole command. For MIRROR that includes bringing back the erased
    // source, so the state is read from the first id and not from the copy.
    ASSERT_EQ(runCommand(L"UNDO", {L"1"}), RTNORM);
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(state(id), before) << c.name;
}

// From (2,0,0) the move adds (5,2,0) and ends at (7,2,0). The quarter turn about the origin gives
// (0,2,0) and swings the axis to (0,1,0). STRETCH shifts the whole part by (3,4,0) to (5,4,0). The
// mirror line y = 5 takes y from 0 to 10 and leaves an axis along x as it was.
INSTANTIATE_TEST_SUITE_P(
    Commands, PartTransform,
    ::testing::Values(TransformCase{"move", {L"MOVE", L"0,0,0", L"5,2,0"}, {7, 2, 0}, {1, 0, 0}},
                      TransformCase{"rotate", {L"ROTATE", L"0,0,0", L"90"}, {0, 2, 0}, {0, 1, 0}},
                      TransformCase{"stretch", {L"STRETCH", L"0,0,0", L"3,4,0"}, {5, 4, 0}, {1, 0, 0}},
                      TransformCase{"mirror", {L"MIRROR", L"0,5,0", L"1,5,0", L"Y"}, {2, 10, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// One snap request. The marker is the number of a polyface edge, counted from 0, so edge 1 runs
// from (10,0,0) to (10,10,0). The points are those the call should add, and an empty list means
// that it finds nothing.
struct SnapCase {
    const char* name;
    AcDb::OsnapMode mode;
    int marker;
    AcGePoint3d pick, last;
    std::vector<AcGePoint3d> points;
};

class PartSnap : public PartEdit, public ::testing::WithParamInterface<SnapCase> {};

// Edge 0 of the polyface runs from (0,0,0) to (10,0,0); the view looks down Z.
TEST_P(PartSnap, SnapsToTheMarkedEdge) {
    const SnapCase& c = GetParam();
    const AcDbObjectId id = addPart();
    clZarnRootGraphic4* part = openPart(id, AcDb::kForRead);
    ASSERT_NE(part, nullptr);
    AcGePoint3dArray points;
    const AcGePoint3d earlier(-1, -1, -1);
    points.append(earlier);  // what the host had gathered before stays as it was
    AcDbIntArray geomIds;
    // eOk is expected for the cases without a result too: finding no snap point is not an error.
    EXPECT_EQ(part->getOsnapPoints(c.mode, c.marker, c.pick, c.last, AcGeMatrix3d(), points, geomIds), Acad::eOk);
    part->close();
    // One more than the case lists, for the point put in beforehand. This is an ASSERT because the
    // loop below indexes by the expected count.
    ASSERT_EQ(points.length(), static_cast<int>(c.points.size()) + 1) << c.name;
    EXPECT_TRUE(points[0].isEqualTo(earlier));
    for (size_t i = 0; i < c.points.size(); ++i)
        EXPECT_TRUE(points[static_cast<int>(i) + 1].isEqualTo(c.points[i]))
            << c.name << " " << points[static_cast<int>(i) + 1].x << "," << points[static_cast<int>(i) + 1].y;
}

// Nearest drops the pick onto the edge: (3,5,7) lands at (3,0,0), while x = 14 lies past the end
// and is held at (10,0,0). Perpendicular works from the last point and on the endless line, so
// there x = 14 is kept. The centre is the frame origin (2,0,0), not the middle of the face.
INSTANTIATE_TEST_SUITE_P(
    Modes, PartSnap,
    ::testing::Values(
        SnapCase{"end", AcDb::kOsModeEnd, 0, {}, {}, {{0, 0, 0}, {10, 0, 0}}},
        SnapCase{"mid", AcDb::kOsModeMid, 1, {}, {}, {{10, 5, 0}}},
        SnapCase{"nearest_along_the_view", AcDb::kOsModeNear, 0, {3, 5, 7}, {}, {{3, 0, 0}}},
        SnapCase{"nearest_clamped_to_the_edge", AcDb::kOsModeNear, 0, {14, 5, 0}, {}, {{10, 0, 0}}},
        SnapCase{"perpendicular_to_the_line", AcDb::kOsModePerp, 0, {}, {14, -6, 2}, {{14, 0, 0}}},
        SnapCase{"centre_of_the_nearest_frame", AcDb::kOsModeCen, 0, {3, 5, 0}, {}, {{2, 0, 0}}},
        SnapCase{"insertion_gives_nothing", AcDb::kOsModeIns, 0, {}, {}, {}},
        SnapCase{"marker_of_no_edge_gives_nothing", AcDb::kOsModeEnd, 99, {}, {}, {}},
        SnapCase{"negative_marker_gives_nothing", AcDb::kOsModeMid, -1, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartEdit, SnapQueryFromTheHost) {
    const AcDbObjectId id = addPart();
    // Asks for end points at marker 1, the second edge of the square, so the answer is (10,0,0)
    // and (10,10,0).
    ASSERT_EQ(runCommand(L"OSNAPQUERY", {handleOf(id), L"", L"END", L"1", L"0,0,0", L"0,0,0"}), RTNORM);
    EXPECT_NE(transcript().find(L"Snap points: 2\n  10,0,0\n  10,10,0"), std::wstring::npos) << hostNarrow(transcript());
}

TEST_F(PartEdit, GripsAreTheGripListAndDoNotMoveAPipePart) {
    const AcDbObjectId id = addPart();
    clZarnRootGraphic4* part = openPart(id, AcDb::kForRead);
    ASSERT_NE(part, nullptr);
    AcGePoint3dArray grips, stretch;
    part->getGripPoints(grips);
    part->getStretchPoints(stretch);
    part->close();
    ASSERT_EQ(grips.length(), 2);
    EXPECT_TRUE(grips[1].isEqualTo(AcGePoint3d(10, 10, 0)));
    // The stretch points have the same count as the grip list, not that of the four polyface
    // corners.
    EXPECT_EQ(stretch.length(), 2);
    const std::vector<double> before = state(id);
    // Grip 0 is dragged by (5,5,0). The command still answers RTNORM, so the unchanged state is
    // what shows that the drag had no effect on the part.
    ASSERT_EQ(runCommand(L"GRIP_STRETCH", {handleOf(id), L"", L"0", L"", L"0,0,0", L"5,5,0"}), RTNORM);
    EXPECT_EQ(state(id), before);
}

TEST_F(PartEdit, ListShowsThePartThenItsRepresentation) {
    const AcDbObjectId id = addPart();
    ASSERT_EQ(runCommand(L"LIST", {handleOf(id), L""}), RTNORM);
    const std::wstring t = transcript();
    const size_t part = t.find(L"ZARNSANGRAPHIC2");
    ASSERT_NE(part, std::wstring::npos) << hostNarrow(t);
    // The search starts at the part's own entry, so a polyface name printed before it would not
    // count. That is what checks the order of the two.
    EXPECT_NE(t.find(L"ZarnPFace4", part), std::wstring::npos);
}

TEST_F(PartEdit, ExplodeReplacesThePartByItsFaces) {
    struct Case {
        Adesk::Int16 flag;
        bool exploded;
    };
    for (const Case& c : {Case{clZarnRootGraphic4::kPFaceRepresentation, true},
                          Case{clZarnRootGraphic4::kBodyRepresentation, true},
                          Case{clZarnRootGraphic4::kNoRepresentation, false}}) {
        const AcDbObjectId id = addPart(c.flag);
        // Without this a message from an earlier round could answer for the present one.
        clearTranscript();
        ASSERT_EQ(runCommand(L"EXPLODE", {handleOf(id), L""}), RTNORM);
        EXPECT_EQ(id.isErased(), c.exploded) << c.flag;
        ads_name last;
        ASSERT_EQ(acdbEntLast(last), RTNORM);
        AcDbObjectId lastId;
        acdbGetObjectId(lastId, last);
        // After a successful explode the last entity is one of the new faces. When it is refused,
        // the part itself, appended in this round, is still last, and its class is not AcDbFace.
        EXPECT_EQ(lastId.objectClass() == AcDbFace::desc(), c.exploded) << c.flag;
        EXPECT_EQ(transcript().find(L"could not be exploded") != std::wstring::npos, !c.exploded);
    }
}

TEST_F(PartEdit, DrawsIn3DIntoAnObliqueView) {
    addPart();
    const std::string file = scratchDir() + "/part.svg";
    ASSERT_EQ(runCommand(L"SVGOUT", {L"Direction", L"1,-1,1", hostWiden(file)}), RTNORM) << hostNarrow(transcript());
    std::ifstream in(file);
    std::stringstream svg;
    svg << in.rdbuf();
    // Any polygon will do; its coordinates are not checked. On failure the whole drawing text is
    // printed.
    EXPECT_NE(svg.str().find("<polygon"), std::string::npos) << svg.str();
}

// A built XTT (its shell rebuilt from frame and dimensions by its class).
class BuiltPart : public PartEdit {
protected:
    // Builds a part that the caller owns until it is put into a drawing. buildGeometry comes last
    // because it makes the shell from the parameters and frame points set before it. Both frames
    // get the same three points.
    static clZarnRootGraphic4* newXtt(const AcGePoint3d& o, const AcGePoint3d& x, const AcGePoint3d& p) {
        auto* part = make<clZarnRootGraphic4>(L"clMrvSanmrvXTT");
        if (!part) return nullptr;
        for (double v : {0.0, 0.0, 0.0, 100.0, 50.0, 296.0}) part->addParam(v);
        part->setFramePoints(o, x, p);
        part->setSecondFramePoints(o, x, p);
        part->useBodyRepresentation();
        EXPECT_EQ(part->buildGeometry(), 1);
        return part;
    }
    // Copies the vertices of the polyface member. newXtt selects the body representation, yet
    // buildGeometry fills this member too, so it serves as the record of the built shape.
    static std::vector<AcGePoint3d> shellOf(clZarnRootGraphic4* part) {
        std::vector<AcGePoint3d> v;
        for (int i = 0; i < part->pfaceMember().numVertices(); ++i) v.push_back(part->pfaceMember().getVertexAt(i));
        return v;
    }
};

TEST_F(BuiltPart, UndoAfterMoveRestoresTheShellExactly) {
    clZarnRootGraphic4* part = newXtt(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    ASSERT_NE(part, nullptr);
    const std::vector<AcGePoint3d> before = shellOf(part);
    // An empty shell would let the comparison below pass without comparing a single vertex.
    ASSERT_FALSE(before.empty());
    AcDbObjectId id;
    appendToModelSpace(part, id);
    // The second round starts from the part that the first UNDO restored, so both are measured
    // against the same original shell.
    for (const std::vector<std::wstring>& command :
         {std::vector<std::wstring>{L"MOVE", handleOf(id), L"", L"0,0,0", L"12.5,-3,7"},
          std::vector<std::wstring>{L"ROTATE", handleOf(id), L"", L"5,5,0", L"33"}}) {
        ASSERT_EQ(runCommand(command[0], {command.begin() + 1, command.end()}), RTNORM);
        ASSERT_EQ(runCommand(L"UNDO", {L"1"}), RTNORM);
        AcDbObject* obj = nullptr;
        // The part is opened as a plain object and cast, because its class is clMrvSanmrvXTT and
        // openPart accepts nothing but clZarnRootGraphic4 itself.
        ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
        auto* back = static_cast<clZarnRootGraphic4*>(obj);
        const std::vector<AcGePoint3d> after = shellOf(back);
        back->close();
        ASSERT_EQ(after.size(), before.size()) << hostNarrow(command[0]);
        // The coordinates are compared without a tolerance. Turning by 33 degrees and back again
        // would leave rounding errors, so the shell has to come from the restored frame.
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_TRUE(after[i].x == before[i].x && after[i].y == before[i].y && after[i].z == before[i].z)
                << hostNarrow(command[0]) << " vertex " << i;
    }
}

TEST_F(BuiltPart, AnyTurningTransformationRebuildsFromTheMovedFrame) {
    // A mirror with a scale (determinant -8): the shell is built again from the
    // mirrored frame at the part's own dimensions, not scaled with it.
    const AcGeMatrix3d m = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(50, 0, 0), AcGeVector3d::kXAxis)) *
                           AcGeMatrix3d::scaling(2.0, AcGePoint3d(0, 0, 0));
    // Guards the setup: the sign shows that the matrix mirrors and the size that it scales.
    // Without both, the test would not cover what it is meant to.
    ASSERT_LT(m.det(), -1.5);
    clZarnRootGraphic4* part = newXtt(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->transformBy(m), Acad::eOk);
    AcGePoint3d o(0, 0, 0), x(1, 0, 0), p(0, 1, 0);
    // The right-hand factor acts first, so points are scaled and then mirrored at x = 50: (0,0,0)
    // goes to (100,0,0), (1,0,0) to (98,0,0) and (0,1,0) to (100,2,0). A part built anew on these
    // points is the measure for the transformed one.
    clZarnRootGraphic4* fresh = newXtt(o.transformBy(m), x.transformBy(m), p.transformBy(m));
    ASSERT_NE(fresh, nullptr);
    const std::vector<AcGePoint3d> moved = shellOf(part), built = shellOf(fresh);
    ASSERT_EQ(moved.size(), built.size());
    for (size_t i = 0; i < moved.size(); ++i) EXPECT_TRUE(moved[i].isEqualTo(built[i])) << i;
    // Neither part was put into a drawing, so the test deletes both.
    delete part;
    delete fresh;
}

// ---- Bringing a built part into the drawing ----

class PartEmit : public GraphicModule {
protected:
    // A PFACE list of one triangle and one quad over five vertices.
    static resbuf* meshList() {
        PFaceList list;
        list.point(0, 0, 0).point(4, 0, 0).point(4, 3, 0).point(0, 3, 0).point(2, 5, 0).text();
        // Faces name the points by number, counted from 1. The minus sign on 5 hides an edge; the
        // vertex is still the fifth point.
        list.face({1, 2, 3, 4}).face({4, 3, -5});
        list.text();
        // The part takes the list: hand it a copy of its own.
        return acutDupRbChain(list.get());
    }
    // Makes a part that is ready to be emitted: type code "PRE", one parameter, a pending face
    // list and the representation named by the flag. A flag that is not handled here leaves the
    // new part's own setting. The caller owns the part.
    static clZarnRootGraphic4* pendingPart(Adesk::Int16 flag) {
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(L"PRE");
        part->addParam(110.0);
        if (flag == clZarnRootGraphic4::kDeferredPFace) part->useDeferredPFace();
        else if (flag == clZarnRootGraphic4::kNoRepresentation) part->clearRepresentation();
        else if (flag == clZarnRootGraphic4::kPFaceRepresentation) part->usePFaceRepresentation();
        part->setPendingList(meshList());
        return part;
    }
    // The type code the entity's extended data gives under "mrv", or "".
    static std::wstring xdataTypeCode(AcDbObjectId id) {
        ads_name name;
        acdbGetAdsName(name, id);
        resbuf* apps = acutBuildList(RTSTR, kApp, 0);
        resbuf* data = acdbEntGetX(name, apps);
        acutRelRb(apps);
        std::wstring code;
        // Finds the key "mrv" and takes the text right behind it, the type code. The loop ends
        // before the last entry because it looks one ahead.
        for (resbuf* rb = data; rb && rb->rbnext; rb = rb->rbnext)
            if (rb->restype == 1000 && std::wstring(rb->resval.rstring) == L"mrv" && rb->rbnext->restype == 1000) {
                // Copied here because the text goes away with the chain released below.
                code = rb->rbnext->resval.rstring;
                break;
            }
        acutRelRb(data);
        return code;
    }
};

TEST_F(PartEmit, BodyOrPolyfacePartGoesIntoModelSpaceItself) {
    for (Adesk::Int16 flag : {clZarnRootGraphic4::kBodyRepresentation, clZarnRootGraphic4::kPFaceRepresentation}) {
        clZarnRootGraphic4* part = newPart();
        part->setTypeCode(L"XTT");
        // For the body case the new part is left as it comes, without a call to choose a
        // representation.
        if (flag == clZarnRootGraphic4::kPFaceRepresentation) part->usePFaceRepresentation();
        EXPECT_EQ(part->emitPolyFaceMesh(), 0);
        // The append gives the part its id, so an id that is not null shows that the part itself
        // went in. The drawing owns it from then on, which is why this loop has no delete.
        const AcDbObjectId id = part->objectId();
        ASSERT_FALSE(id.isNull()) << flag;
        EXPECT_EQ(lastEntity(), id);
        // No reader and no writer is left, so emitPolyFaceMesh has closed the part itself. The
        // pointer can still be asked because the drawing keeps the object alive.
        EXPECT_EQ(part->numReaders() + (part->isWriteEnabled() ? 1 : 0), 0) << "the part is closed";
    }
}

TEST_F(PartEmit, PendingListBecomesAMeshCarryingThePartsData) {
    struct Case {
        const char* name;
        Adesk::Int16 flag;
        bool viaRebuild;  // the emit flag set by rebuildAndEmit
    };
    for (const Case& c : {Case{"deferred", clZarnRootGraphic4::kDeferredPFace, false},
                          Case{"none", clZarnRootGraphic4::kNoRepresentation, false},
                          Case{"emit_flag_over_polyface", clZarnRootGraphic4::kPFaceRepresentation, true}}) {
        clZarnRootGraphic4* part = pendingPart(c.flag);
        // With the polyface representation emitPolyFaceMesh alone would append the part itself.
        // The emit flag that rebuildAndEmit sets makes the pending list go out as a mesh instead.
        if (c.viaRebuild) part->rebuildAndEmit();
        else part->emitPolyFaceMesh();
        EXPECT_EQ(part->pendingList(), nullptr) << c.name;
        // Only the mesh entered the drawing. The part has no id and stays with the test, which
        // deletes it at the end of the round.
        EXPECT_TRUE(part->objectId().isNull()) << c.name;
        const AcDbObjectId mesh = lastEntity();
        ASSERT_EQ(mesh.objectClass(), AcDbPolyFaceMesh::desc()) << c.name;
        EXPECT_EQ(xdataTypeCode(mesh), L"PRE") << c.name;
        AcDbPolyFaceMesh* pf = nullptr;
        ASSERT_EQ(acdbOpenObject(pf, mesh, AcDb::kForRead), Acad::eOk);
        // The five points and two faces of meshList must arrive unchanged in number; the hidden
        // edge adds neither a vertex nor a face.
        EXPECT_EQ(pf->numVertices(), 5);
        EXPECT_EQ(pf->numFaces(), 2);
        pf->close();
        delete part;
    }
}

TEST_F(PartEmit, MeshNotMadeKeepsTheListAndLabelsNothingElse) {
    // What was last before stays without the part's data.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId lineId;
    // The line gives lastEntity something to find. Code that labelled the last entity without
    // checking that a mesh was made would put the part's data on this line.
    appendToModelSpace(line, lineId);
    struct Case {
        const char* name;
        bool noCommands;
        bool emptyList;
    };
    for (const Case& c : {Case{"pface_refused_by_its_answers", false, true},
                          Case{"no_command_may_run", true, false}}) {
        clZarnRootGraphic4* part = pendingPart(clZarnRootGraphic4::kDeferredPFace);
        // The command name and an empty answer, without a single point: PFACE has nothing to build
        // a mesh from.
        if (c.emptyList) part->setPendingList(acutBuildList(RTSTR, L"._PFACE", RTSTR, L"", 0));
        clearTranscript();
        {
            // Commands are barred as long as the scope object lives. The pointer makes it optional
            // for each case, and the inner block ends it before the checks run.
            std::unique_ptr<HostNoCommandScope> scope(c.noCommands ? new HostNoCommandScope(L"a test") : nullptr);
            part->emitPolyFaceMesh();
        }
        // The list is let go when a mesh was made and kept when it was not, so a failed attempt
        // does not lose the faces.
        EXPECT_NE(part->pendingList(), nullptr) << c.name;
        EXPECT_EQ(lastEntity(), lineId) << c.name;
        EXPECT_EQ(xdataTypeCode(lineId), L"") << c.name;
        EXPECT_NE(transcript().find(L"the part keeps its face list"), std::wstring::npos) << c.name;
        delete part;
    }
}

TEST_F(PartEmit, DirectModeFillsTheMeshWithoutACommand) {
    // The mode outlives this part and has to be switched off again below. No ASSERT stands between
    // the two calls, because leaving early would keep the mode on for later tests.
    setDirectMode(true);
    clZarnRootGraphic4* part = pendingPart(clZarnRootGraphic4::kDeferredPFace);
    // A face of five vertices has no face record: it is reported and skipped.
    PFaceList five;
    five.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).point(0, 1, 0).point(0, 2, 0).text();
    // Faces of three, five and four vertices. The middle one is left out, so two of the three
    // reach the mesh, while all five points do.
    five.face({1, 2, 3}).face({1, 2, 3, 4, 5}).face({-1, 3, 4, 5});
    five.text();
    AcDbPolyFaceMesh direct;
    // Filling a mesh from a list passed in leaves the part's own pending list alone; that one is
    // emitted further down.
    part->fillPolyFaceMesh(five.get(), &direct);
    EXPECT_EQ(direct.numVertices(), 5);
    EXPECT_EQ(direct.numFaces(), 2);
    EXPECT_NE(transcript().find(L"GetFace Error: nVtx = 5"), std::wstring::npos);

    // Counts the commands that start while it is registered. It is a local object that the editor
    // knows by address, so it must be removed before the test ends.
    struct CommandCount : AcEditorReactor {
        int started = 0;
        void commandWillStart(const ACHAR*) override { ++started; }
    } commands;
    acedEditor->addReactor(&commands);
    part->emitPolyFaceMesh();
    acedEditor->removeReactor(&commands);
    setDirectMode(false);
    EXPECT_EQ(commands.started, 0) << "direct mode runs no command";
    EXPECT_EQ(part->pendingList(), nullptr);
    const AcDbObjectId mesh = lastEntity();
    ASSERT_EQ(mesh.objectClass(), AcDbPolyFaceMesh::desc());
    // The mesh made without a command still has to carry the part's data, just as one made by
    // PFACE does.
    EXPECT_EQ(xdataTypeCode(mesh), L"PRE");
    delete part;
}

}  // namespace
