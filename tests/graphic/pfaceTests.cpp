// The polyface entity loaded from the module: shells from PFACE lists, the
// drawing with edge visibility and markers, marked edges, explode, stretch,
// transform and its in-memory record.
#include <array>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

#include "db/binaryDwgFiler.h"
#include "gi/gihostdraw.h"
#include "graphicModuleFixture.h"

namespace {

// Feeds lists of points and one-based corner numbers to CreateShell and compares the stored face
// list, a count followed by zero-based corners for each face, with values worked out by hand.
// Later tests take such a shell through drawing, marker lookup, explode, stretch and the filers.
// The fixture owns one polyface, which a test replaces when it wants a fresh one; packed lists and
// parts are local to their tests. Where two ways of building a shell exist, both are run on the
// same input and the results compared.
class PFace : public GraphicModule {
protected:
    // The polyface goes before the base tear-down, so that the fixture no longer holds an entity
    // when that runs.
    void TearDown() override {
        pface.reset();
        GraphicModule::TearDown();
    }
    EntityPtr<ZarnPFace4> pface;

    // Makes a new polyface each time, dropping the one held before. A failed ASSERT leaves only
    // this helper, not the test that called it. The first text() closes the points, the second the
    // faces.
    void makeSquare(bool twoFaces = false) {
        pface.reset(newPFace());
        ASSERT_TRUE(pface);
        PFaceList list;
        list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).point(0, 1, 0).text();
        // The two triangles share the diagonal from corner 1 to corner 3 and are stored as 3, 0,
        // 1, 2, 3, 0, 2, 3.
        if (twoFaces) list.face({1, 2, 3}).face({1, 3, 4}).text();
        else list.face({1, 2, 3, 4}).text();
        pface->CreateShell(list.get());
    }
    // Copies the entries into a vector, so that they can be compared with a literal list and
    // printed when they differ.
    std::vector<int> faces() const {
        std::vector<int> f;
        for (Adesk::Int32 e : pface->faceList()) f.push_back(e);
        return f;
    }
};

TEST_F(PFace, ShellFromPFaceLists) {
    makeSquare();
    EXPECT_EQ(pface->numVertices(), 4);
    EXPECT_EQ(faces(), (std::vector<int>{4, 0, 1, 2, 3}));
    makeSquare(true);
    EXPECT_EQ(faces(), (std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3}));
}

TEST_F(PFace, SignedEntries) {
    pface.reset(newPFace());
    PFaceList list;
    // The absolute value is lowered by one and the sign put back: -3 gives -(3 - 1) = -2. For -1
    // that is -0, so the sign is lost, while 0 ends up as -1 and reads like a signed vertex 1.
    list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, -1, -3, 0}).text();
    pface->CreateShell(list.get());
    // -3 is kept as -2 (vertex 2), 1 and -1 both as 0, 0 as -1 (vertex 1).
    EXPECT_EQ(faces(), (std::vector<int>{4, 0, 0, -2, -1}));
    AcGePoint3d from, to;
    // Marker 2 is the third edge, from the third entry to the fourth. These are -2 and -1, so the
    // ends must be vertices 2 and 1, looked up without their signs.
    ASSERT_EQ(pface->GetMarkedEdgeVertices(2, from, to), 1);
    EXPECT_TRUE(from.isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(to.isEqualTo(AcGePoint3d(1, 0, 0)));
}

TEST_F(PFace, WrongElementsAlertAndAreSkipped) {
    pface.reset(newPFace());
    PFaceList list;
    // The real stands between two points, so it also shows that the points after it are still
    // taken. Corner numbers count the points taken, which is why corner 3 is the third point and
    // not the third element.
    list.point(0, 0, 0).real(2.5).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
    pface->CreateShell(list.get());
    EXPECT_EQ(countInTranscript(L"CreateShell: wrong argument"), 1);
    EXPECT_EQ(pface->numVertices(), 3);
    EXPECT_EQ(faces(), (std::vector<int>{3, 0, 1, 2}));
    // A null list and a list of the command alone change nothing.
    pface->CreateShell(nullptr);
    PFaceList commandOnly;
    pface->CreateShell(commandOnly.get());
    EXPECT_EQ(pface->numVertices(), 3);
}

// Equal chains: the same types and, by kind, the same values (points to
// the bit, so that -0 is not 0).
bool sameChain(const resbuf* a, const resbuf* b) {
    // Both chains are walked in step and the loop stops at the end of the shorter one; the return
    // after it tells a shorter chain from an equal one.
    for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext) {
        if (a->restype != b->restype) return false;
        switch (acutRbKind(a->restype)) {
        case RbKind::Point:
            // Comparing bytes also lets a NaN equal itself, which == would refuse; the mesh test
            // has points with one.
            if (std::memcmp(a->resval.rpoint, b->resval.rpoint, 3 * sizeof(double)) != 0) return false;
            break;
        case RbKind::Short: if (a->resval.rint != b->resval.rint) return false; break;
        case RbKind::Real: if (a->resval.rreal != b->resval.rreal) return false; break;
        case RbKind::Text:
            // One null and one real text differ, and two nulls are equal. This has to come first,
            // because wcscmp must not be given a null.
            if ((a->resval.rstring == nullptr) != (b->resval.rstring == nullptr)) return false;
            if (a->resval.rstring && std::wcscmp(a->resval.rstring, b->resval.rstring) != 0) return false;
            break;
        // Elements of other kinds are compared by their type alone.
        default: break;
        }
    }
    return a == nullptr && b == nullptr;
}

// A list kept packed gives back a chain equal to the one it took, points
// that come again included, and the shell built from it is the shell built
// from that chain; a list with an element of another kind is kept as it came.
TEST_F(PFace, PackedListsGiveBackTheirChainAndTheSameShell) {
    PFaceList pface4, withReal, commandOnly;
    // The fifth point repeats the second, and 1e-300 would turn into 0 if coordinates were
    // narrowed to single precision.
    pface4.point(0, 0, 0).point(1.5, 0, -2).point(1, 1e-300, 0).point(0, 1, 7).point(1.5, 0, -2);
    // This point and the next differ from the first only by the sign of a zero or not at all, so a
    // packing that merges repeats by value would lose the -0.
    pface4.point(-0.0, 0, 0).point(0, 0, 0).text();
    // The face 5, 6, 7, 2 refers to the repeated points, so their numbers must survive packing. A
    // text with content after the faces has to come back too.
    pface4.face({1, 2, 3, 4}).face({1, -3, 4}).face({5, 6, 7, 2}).text(L"x").text();
    withReal.point(0, 0, 0).real(2.5).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
    const struct {
        const char* name;
        const PFaceList& list;
    } cases[] = {{"a PFACE list", pface4}, {"with a real", withReal}, {"the command alone", commandOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zarnPendingList packed;
        // take() gets a duplicate, which is not released here; the list of the case stays whole
        // for the comparisons below.
        packed.take(acutDupRbChain(c.list.get()));
        resbuf* back = packed.chain();
        EXPECT_TRUE(sameChain(back, c.list.get()));
        // The chain that chain() returns belongs to the caller, so each one is released.
        acutRelRb(back);

        EntityPtr<ZarnPFace4> fromChain(newPFace()), fromPacked(newPFace());
        ASSERT_TRUE(fromChain && fromPacked);
        fromChain->CreateShell(c.list.get());
        fromPacked->CreateShell(packed);
        // The counts must agree before the loop, since it reads both shells by the same index.
        ASSERT_EQ(fromPacked->numVertices(), fromChain->numVertices());
        for (int i = 0; i < fromChain->numVertices(); ++i) {
            const AcGePoint3d a = fromPacked->getVertexAt(i), b = fromChain->getVertexAt(i);
            // Coordinates are compared by value here, so -0 and 0 count as equal, unlike in
            // sameChain.
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "vertex " << i;
        }
        EXPECT_EQ(fromPacked->faceList().length(), fromChain->faceList().length());
        for (int i = 0; i < fromChain->faceList().length(); ++i)
            EXPECT_EQ(fromPacked->faceList()[i], fromChain->faceList()[i]);
    }
    // What a part keeps is what it was given.
    clZarnRootGraphic4* part = newPart();
    ASSERT_TRUE(part);
    // The part is handed a duplicate. What pendingList() returns is not released here, unlike a
    // chain from a packed list, and setting null leaves the part with no list.
    part->setPendingList(acutDupRbChain(pface4.get()));
    EXPECT_TRUE(sameChain(part->pendingList(), pface4.get()));
    part->setPendingList(nullptr);
    EXPECT_EQ(part->pendingList(), nullptr);
    // The part was never added to a drawing, so the test has to delete it.
    delete part;
}

// The list of a mesh taken at once gives the chain the walk of the mesh
// gives, element by element (points that come again, -0 against 0, a NaN,
// numbers cast to shorts), and the shell made straight from the mesh is the
// shell made from that chain, also where a long list is cut off.
TEST_F(PFace, MeshListsAndShellsAreTheWalksOfTheirMesh) {
    const double nan = std::nan("");
    // The NaN point comes twice in a row: since NaN is not equal to itself, a search for repeats
    // by value would not recognise the second one.
    const std::vector<AcGePoint3d> square = {{0, 0, 0}, {1.5, 0, -2}, {-0.0, 0, 0}, {1.5, 0, -2}, {nan, 1, 0},
                                             {nan, 1, 0}, {0, 0, 0}};
    // With four corners each, these faces bring 80004 corner numbers, enough to reach the cut-off.
    std::vector<std::array<int, 4>> manyFaces(20001, std::array<int, 4>{1, 2, 2, 1});
    // 40000 does not fit a signed 16-bit number and wraps to 40000 - 65536 = -25536, so both ways
    // have to cast alike. The face also holds a negative corner and a zero.
    manyFaces[7] = {3, -4, 40000, 0};
    const struct {
        const char* name;
        std::vector<AcGePoint3d> vertices;
        std::vector<std::array<int, 4>> faces;
    } cases[] = {{"a mesh", square, {{1, 2, 3, 4}, {5, 6, 6, 5}, {-1, 7, 2, -3}}},
                 {"no faces", square, {}},
                 {"nothing", {}, {}},
                 {"past the elements a shell takes", square, manyFaces}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The walk written out by hand: all points, a closing text, all faces, a closing text.
        // With no vertices and no faces only the two texts follow the command.
        PFaceList walked;
        for (const AcGePoint3d& p : c.vertices) walked.point(p.x, p.y, p.z);
        walked.text();
        for (const auto& f : c.faces) walked.face({f[0], f[1], f[2], f[3]});
        walked.text();

        zarnPendingList packed;
        ASSERT_TRUE(packed.takeMesh(c.vertices, c.faces));
        resbuf* back = packed.chain();
        EXPECT_TRUE(sameChain(back, walked.get()));
        acutRelRb(back);

        // Parts are used rather than bare polyfaces, because the shell buffer compared below
        // belongs to the part.
        clZarnRootGraphic4* fromChain = newPart();
        clZarnRootGraphic4* fromMesh = newPart();
        ASSERT_TRUE(fromChain && fromMesh);
        fromChain->pfaceMember().CreateShell(walked.get());
        fromMesh->pfaceMember().CreateShell(c.vertices, c.faces);
        const ZarnPFace4& a = fromMesh->pfaceMember();
        const ZarnPFace4& b = fromChain->pfaceMember();
        ASSERT_EQ(a.numVertices(), b.numVertices());
        for (int i = 0; i < a.numVertices(); ++i) {
            const AcGePoint3d p = a.getVertexAt(i), q = b.getVertexAt(i);
            // A comparison by bytes, as the NaN vertices would never be equal by value.
            EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0) << "vertex " << i;
        }
        EXPECT_TRUE(a.faceList() == b.faceList());
        // The buffer has a count of its own, which can be smaller than the number of vertices.
        ASSERT_EQ(fromMesh->shellBuffer().count, fromChain->shellBuffer().count);
        for (int i = 0; i < fromMesh->shellBuffer().count; ++i)
            EXPECT_EQ(std::memcmp(&fromMesh->shellBuffer().points[i], &fromChain->shellBuffer().points[i],
                                  sizeof(zarnShellPoint)),
                      0);
        // Neither part is in a drawing, so both are deleted here.
        delete fromChain;
        delete fromMesh;
    }
}

TEST_F(PFace, ShellBufferHoldsAtMostItsCapacity) {
    clZarnRootGraphic4* part = newPart();
    ASSERT_TRUE(part);
    PFaceList list;
    // Each x is the point's own index, which shows later which points the buffer kept.
    for (int i = 0; i < zarnShellBuffer::kCapacity + 5; ++i) list.point(i, 0, 0);
    list.text().face({1, 2, 3}).text();
    part->pfaceMember().CreateShell(list.get());
    // Only the buffer is limited; the polyface itself keeps the five points beyond the capacity.
    EXPECT_EQ(part->pfaceMember().numVertices(), zarnShellBuffer::kCapacity + 5);
    EXPECT_EQ(part->shellBuffer().count, zarnShellBuffer::kCapacity);
    // The last place holds the point with index kCapacity - 1, so the first points are kept and
    // the surplus at the end is left out.
    EXPECT_DOUBLE_EQ(part->shellBuffer().points[zarnShellBuffer::kCapacity - 1].x,
                     zarnShellBuffer::kCapacity - 1);
    // A small shell after a large one: the buffer holds what the part has now.
    PFaceList small;
    small.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, 2, 3}).text();
    part->pfaceMember().CreateShell(small.get());
    EXPECT_EQ(part->shellBuffer().count, 3);
    EXPECT_DOUBLE_EQ(part->shellBuffer().points[2].y, 1.0);
    // The storage must shrink as well: a lower count alone would leave the part holding the memory
    // of the large shell.
    EXPECT_LT(part->shellBuffer().points.capacity(), 100u);
    // The buffer holds the shell as it was made: a move of the polyface
    // after it, or a stretch, leaves the buffer where the shell was made.
    part->pfaceMember().CreateShell(small.get());
    part->pfaceMember().transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
    EXPECT_DOUBLE_EQ(part->pfaceMember().getVertexAt(2).z, 5.0);
    EXPECT_DOUBLE_EQ(part->shellBuffer().points[2].z, 0.0);
    // Making the shell again undoes the translation, so the stretch starts from the original
    // points.
    part->pfaceMember().CreateShell(small.get());
    AcDbIntArray all;
    // All three indices are given, since a stretch of only some points moves nothing.
    for (int i = 0; i < 3; ++i) all.append(i);
    part->pfaceMember().moveStretchPointsAt(all, AcGeVector3d(0, 7, 0));
    EXPECT_DOUBLE_EQ(part->pfaceMember().getVertexAt(2).y, 8.0);
    EXPECT_DOUBLE_EQ(part->shellBuffer().points[2].y, 1.0);
    delete part;
}

TEST_F(PFace, DrawsOneShellWithMarkersAndVisibility) {
    struct Case {
        int mode;
        Adesk::UInt8 visibility;
    };
    // The edge flags mode changes only the visibility of the edges: 1 gives silhouette and 0
    // visible, while the faces stay silhouette in both.
    for (const Case c : {Case{1, kAcGiSilhouette}, Case{0, kAcGiVisible}}) {
        makeSquare(true);
        pface->setEdgeFlagsMode(c.mode);
        GiRecorder recorder;
        EXPECT_TRUE(hostDrawEntity(pface.get(), recorder));
        const std::vector<GiCall> geometry = recorder.geometryCalls();
        // Stops the test if there is not exactly one call, as the first one is read next.
        ASSERT_EQ(geometry.size(), 1u);
        const GiCall& shell = geometry[0];
        EXPECT_EQ(shell.kind, GiCallKind::kShell);
        EXPECT_EQ(shell.points.size(), 4u);
        EXPECT_EQ(shell.faceList, (std::vector<Adesk::Int32>{3, 0, 1, 2, 3, 0, 2, 3}));
        // Markers run on from face to face: the first triangle has 0 to 2, the second 3 to 5, so
        // the shared diagonal carries two markers.
        EXPECT_EQ(shell.edgeMarkers, (std::vector<Adesk::GsMarker>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(shell.edgeVisibility, std::vector<Adesk::UInt8>(6, c.visibility));
        EXPECT_EQ(shell.faceVisibility, std::vector<Adesk::UInt8>(2, kAcGiSilhouette));
    }
    // Negative entries are drawn by their absolute value.
    pface.reset(newPFace());
    PFaceList list;
    // Stored as 3, 0, -1, -2; the signs must not reach the drawn face list.
    list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, -2, -3}).text();
    pface->CreateShell(list.get());
    GiRecorder recorder;
    hostDrawEntity(pface.get(), recorder);
    ASSERT_EQ(recorder.geometryCalls().size(), 1u);
    EXPECT_EQ(recorder.geometryCalls()[0].faceList, (std::vector<Adesk::Int32>{3, 0, 1, 2}));
}

TEST_F(PFace, DrawsNothingOutsideTheRegenTypes) {
    makeSquare();
    GiRecorder recorder;
    // With this type the draw is expected to make no geometry call, although the shell has a face.
    recorder.setRegenType(eAcGiRegenTypeInvalid);
    hostDrawEntity(pface.get(), recorder);
    EXPECT_TRUE(recorder.geometryCalls().empty());
}

// One marker and its expected answer. The two points count only where the answer is 1.
struct EdgeCase {
    int marker;
    int answer;
    AcGePoint3d from, to;
    const wchar_t* message;  // printed, or null
};

TEST_F(PFace, MarkedEdgeTable) {
    // The face list is 4, 0, 1, 2, 3, so its length is 5 but only markers 0 to 3 name an edge.
    // Marker 3 runs from the last corner back to the first.
    makeSquare();
    const EdgeCase cases[] = {
        {0, 1, {0, 0, 0}, {1, 0, 0}, nullptr},
        {3, 1, {0, 1, 0}, {0, 0, 0}, nullptr},  // the closing edge
        {4, 0, {}, {}, nullptr},                // below the list length, no face holds it
        {5, 0, {}, {}, L"gs = 5 >= face.len = 5 ???"},
        {-1, 0, {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        clearTranscript();
        // The start value is no corner of the square, so an answer of 1 that leaves the points
        // unset is noticed.
        AcGePoint3d from(9, 9, 9), to(9, 9, 9);
        EXPECT_EQ(pface->GetMarkedEdgeVertices(c.marker, from, to), c.answer) << c.marker;
        if (c.answer) {
            EXPECT_TRUE(from.isEqualTo(c.from)) << c.marker;
            EXPECT_TRUE(to.isEqualTo(c.to)) << c.marker;
        }
        // A row without a message does not check that nothing was printed.
        if (c.message) {
            EXPECT_NE(transcript().find(c.message), std::wstring::npos) << c.marker;
        }
    }
}

TEST_F(PFace, VertexAccessOutOfRange) {
    makeSquare();
    EXPECT_TRUE(pface->GetVertex(2).isEqualTo(AcGePoint3d(1, 1, 0)));
    clearTranscript();
    EXPECT_TRUE(pface->GetVertex(4).isEqualTo(AcGePoint3d(0, 0, 0)));
    // As an unsigned number -1 is the largest index there is, so it must be caught by the upper
    // limit.
    EXPECT_TRUE(pface->GetVertex(static_cast<unsigned>(-1)).isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_EQ(countInTranscript(L"clLuft3DFormEckig::GetVertex("), 2);
    // Index 7 is past the four vertices, so the reference is to a spare point. The next call must
    // give it back as zero, not with the 5, 5, 5 written here.
    AcGePoint3d& scratch = pface->vertexRef(7);
    scratch.set(5, 5, 5);  // writing the scratch point leaves the shell alone
    EXPECT_EQ(pface->numVertices(), 4);
    EXPECT_TRUE(pface->vertexRef(7).isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(PFace, ExplodeIntoFaces) {
    pface.reset(newPFace());
    PFaceList list;
    list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).point(0, 1, 0).point(0.5, 2, 0).text();
    // The faces have four, three and five corners. The first two each give an entity; the third is
    // reported and left out, so two parts come back.
    list.face({1, 2, 3, 4}).face({1, 2, 3}).face({1, 2, 3, 4, 5}).text();
    pface->CreateShell(list.get());
    AcDbVoidPtrArray parts;
    EXPECT_EQ(pface->explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 2);
    EXPECT_NE(transcript().find(L"explode: nVtx = 5"), std::wstring::npos);
    // The caller owns the entities of an explode. They arrive as void pointers and need the cast,
    // so that their destructors run.
    for (void* p : parts) delete static_cast<AcDbEntity*>(p);
}

TEST_F(PFace, StretchMovesOnlyAWholeShell) {
    makeSquare();
    AcGePoint3dArray points;
    pface->getStretchPoints(points);
    EXPECT_EQ(points.length(), 4);
    AcDbIntArray some;
    // One index out of four is not the whole shell, so vertex 0 must stay where it is.
    some.append(0);
    pface->moveStretchPointsAt(some, AcGeVector3d(0, 0, 5));
    EXPECT_TRUE(pface->getVertexAt(0).isEqualTo(AcGePoint3d(0, 0, 0)));
    AcDbIntArray all;
    for (int i = 0; i < 4; ++i) all.append(i);
    pface->moveStretchPointsAt(all, AcGeVector3d(0, 0, 5));
    // The corner (1, 1, 0) moved by 5 in z; the transform below then adds 1 in x without needing a
    // list of indices.
    EXPECT_TRUE(pface->getVertexAt(2).isEqualTo(AcGePoint3d(1, 1, 5)));
    pface->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
    EXPECT_TRUE(pface->getVertexAt(2).isEqualTo(AcGePoint3d(2, 1, 5)));
}

TEST_F(PFace, RecordTravelsOnlyWithCopies) {
    pface.reset(newPFace());
    PFaceList list;
    // The negative corner is stored as -1, so the comparison of face lists also shows that signs
    // survive the record.
    list.point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).text().face({1, -2, 3}).text();
    pface->CreateShell(list.get());
    for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kPageFiler,
                                 AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler}) {
        BinaryDwgFiler filer(type);
        ASSERT_EQ(pface->dwgOutFields(&filer), Acad::eOk);
        // Reading has to start at the beginning of what was just written.
        filer.rewind();
        EntityPtr<ZarnPFace4> copy(newPFace());
        ASSERT_EQ(copy->dwgInFields(&filer), Acad::eOk) << type;
        EXPECT_EQ(copy->numVertices(), 3) << type;
        EXPECT_EQ(copy->faceList(), pface->faceList()) << type;
    }
    // For a file filer nothing at all is written, not even a count, so the shell itself does not
    // go into a saved file.
    BinaryDwgFiler file(AcDb::kFileFiler);
    pface->dwgOutFields(&file);
    EXPECT_TRUE(file.bytes().empty());
}

TEST_F(PFace, DamagedRecordsStopAtTheFirstError) {
    // A vertex count far beyond what follows, then a record cut short.
    BinaryDwgFiler filer(AcDb::kCopyFiler);
    // Promises 4294967295 vertices with a single point behind it. Reading must end with an error
    // at the missing second point and must not reserve room for the count.
    filer.writeUInt32(0xFFFFFFFFu);
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    filer.rewind();
    pface.reset(newPFace());
    EXPECT_NE(pface->dwgInFields(&filer), Acad::eOk);
    // The point read before the error stays.
    EXPECT_EQ(pface->numVertices(), 1);

    BinaryDwgFiler wrongKind(AcDb::kCopyFiler);
    wrongKind.writeString(L"not a count");
    wrongKind.rewind();
    EXPECT_NE(pface->dwgInFields(&wrongKind), Acad::eOk);
    // The vertex left by the read before is gone, so the old shell is emptied even when the count
    // itself cannot be read.
    EXPECT_EQ(pface->numVertices(), 0);
}

}  // namespace
