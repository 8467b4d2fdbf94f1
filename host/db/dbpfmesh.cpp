/*
 * Keeps a mesh as a list of points and a list of faces that name those points by signed 1-based
 * number, and draws, explodes, transforms, saves and loads it. Vertex and face objects handed in
 * are copied into these lists and afterwards only owned until the mesh is cleared; drawing and
 * saving work from the lists alone. Vertices must go in before the faces that use them. Each
 * loader reads and checks the new content first and calls clear just before replacing the old, so
 * refused input leaves the old geometry standing.
 */
#include "db/dbpfmesh.h"

#include <cstdlib>

#include "db/dbface.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dxfKeptGroups.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbEntity, 0)
ACRX_CONS_DEFINE_MEMBERS(AcDbFaceRecord, AcDbEntity, 0)
ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, 0, 0, 0, POLYLINE, ObjectDBX Classes)

namespace {
// Constructing the static object below runs rxInit for the three classes during static
// initialization.
struct RegisterPolyFaceMesh {
    RegisterPolyFaceMesh() {
        AcDbPolyFaceMeshVertex::rxInit();
        AcDbFaceRecord::rxInit();
        AcDbPolyFaceMesh::rxInit();
    }
} g_registerPolyFaceMesh;

// Meshes far beyond what the suite makes are refused on reading.
constexpr Adesk::Int32 kMaxMeshItems = 1 << 20;
}  // namespace

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3,
                               Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis) {
    Adesk::Int16 v[4] = {vtx0, vtx1, vtx2, vtx3};
    Adesk::Boolean vis[4] = {e0vis, e1vis, e2vis, e3vis};
    // A corner's sign carries the visibility of its edge, so number and flag merge into one value.
    // Either a false flag or a negative number hides the edge: 1, -2, 3, 4 with e2vis false gives
    // 1, -2, -3, 4. An unused 0 stays 0 either way.
    for (int i = 0; i < 4; ++i) {
        Adesk::Int16 n = static_cast<Adesk::Int16>(std::abs(v[i]));
        m_vtx[i] = (vis[i] && v[i] >= 0) ? n : static_cast<Adesk::Int16>(-n);
    }
}

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 i, Adesk::Int16& vtx) const {
    if (i > 3) return Acad::eInvalidIndex;
    vtx = static_cast<Adesk::Int16>(std::abs(m_vtx[i]));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 i, Adesk::Int16 vtx) {
    if (i > 3) return Acad::eInvalidIndex;
    // The present sign decides the new one and the sign of vtx is ignored: a corner at -5 set to 7
    // becomes -7, so a hidden edge stays hidden.
    bool hidden = m_vtx[i] < 0;
    m_vtx[i] = static_cast<Adesk::Int16>(hidden ? -std::abs(vtx) : std::abs(vtx));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 i, Adesk::Boolean& visible) const {
    if (i > 3) return Acad::eInvalidIndex;
    // An unused corner answers visible, since 0 has no sign to hide with.
    visible = m_vtx[i] >= 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    m_vtx[i] = static_cast<Adesk::Int16>(std::abs(m_vtx[i]));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 i) {
    if (i > 3) return Acad::eInvalidIndex;
    // On an unused corner this changes nothing, as -0 is 0; the vertex number has to be set before
    // its edge can be hidden.
    m_vtx[i] = static_cast<Adesk::Int16>(-std::abs(m_vtx[i]));
    return Acad::eOk;
}

AcDbPolyFaceMesh::AcDbPolyFaceMesh() = default;
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() { clear(); }

AcDbPolyFaceMesh::KeptObjects& AcDbPolyFaceMesh::kept() {
    if (!m_kept) m_kept = std::make_unique<KeptObjects>();
    return *m_kept;
}

// Deletes the vertex and face objects the mesh took over, then empties both lists. The destructor
// and the loaders call it, so a pointer to a kept object is dead afterwards.
void AcDbPolyFaceMesh::clear() {
    if (m_kept) {
        for (auto* v : m_kept->vertices) delete v;
        for (auto* f : m_kept->faces) delete f;
        m_kept.reset();
    }
    m_points.clear();
    m_faces.clear();
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
    if (!vertex) return Acad::eNullObjectPointer;
    if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
    // Faces hold vertex numbers as signed 16-bit values, so 32767 is the highest number a face
    // could name.
    if (m_points.size() >= 32767) return Acad::eInvalidInput;
    if (vertex->m_mesh) return Acad::eInvalidInput;  // marked, so no scan of the vertices
    assertWriteEnabled();
    // From here the mesh owns the object. The refusals come before the mark, so a refused vertex
    // is still the caller's.
    vertex->m_mesh = this;
    kept().vertices.push_back(vertex);
    // The position is copied, so a later setPosition on the vertex does not move the mesh.
    m_points.push_back(vertex->position());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) {
    if (!face) return Acad::eNullObjectPointer;
    if (!face->objectId().isNull()) return Acad::eAlreadyInDb;
    Face f{};
    // Numbers are checked against the points appended so far, without their sign: with four
    // points, a face 1, 2, 5, 0 is refused because 5 is beyond them.
    for (int i = 0; i < 4; ++i) {
        f.v[i] = face->signedVertexAt(i);
        if (std::abs(f.v[i]) > static_cast<int>(m_points.size())) return Acad::eInvalidInput;
    }
    // A 0 ends the face, so the first two corners must be used; 1, 2, 0, 0 is accepted as a single
    // edge.
    if (f.v[0] == 0 || f.v[1] == 0) return Acad::eInvalidInput;
    if (face->m_mesh) return Acad::eInvalidInput;
    assertWriteEnabled();
    face->m_mesh = this;
    m_faces.push_back(f);
    kept().faces.push_back(face);
    return Acad::eOk;
}

// An index out of range answers a default point, not an error, so a caller that must tell the two
// apart has to check the index itself.
AcGePoint3d AcDbPolyFaceMesh::vertexAt(int i) const {
    return (i >= 0 && i < static_cast<int>(m_points.size())) ? m_points[static_cast<size_t>(i)] : AcGePoint3d();
}
// Out of range gives four zeros, a face without corners.
void AcDbPolyFaceMesh::faceAt(int i, Adesk::Int16 out[4]) const {
    for (int k = 0; k < 4; ++k) out[k] = (i >= 0 && i < static_cast<int>(m_faces.size())) ? m_faces[i].v[k] : 0;
}

// The corners of a face that are used, as 0-based vertex indices with the visibility of the edge after each.
static int corners(const Adesk::Int16 v[4], int idx[4], bool vis[4]) {
    // For 1, -2, 3, 0 this gives n = 3, idx 0, 1, 2 and vis true, false, true. Entries past n are
    // left unset, so callers must stop at n.
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        if (v[k] == 0) break;
        idx[n] = std::abs(v[k]) - 1;
        vis[n] = v[k] > 0;
        ++n;
    }
    return n;
}

Adesk::Boolean AcDbPolyFaceMesh::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    Adesk::LongPtr marker = 0;
    for (const Face& f : m_faces) {
        int idx[4];
        bool vis[4];
        int n = corners(f.v, idx, vis);
        // The marker counts each corner, drawn or not, so hiding an edge does not renumber the
        // others: after one four-corner face the next face starts at 4.
        for (int k = 0; k < n; ++k, ++marker) {
            // With two corners the second edge would run back over the first, so only the first is
            // drawn.
            if (!vis[k] || (n == 2 && k == 1)) continue;
            AcGePoint3d seg[2] = {vertexAt(idx[k]), vertexAt(idx[(k + 1) % n])};
            wd->geometry().polyline(2, seg, nullptr, marker);
        }
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Faces refer to points by number, so moving the points is enough.
    for (AcGePoint3d& p : m_points) p.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subExplode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    for (const Face& f : m_faces) {
        int idx[4];
        bool vis[4];
        int n = corners(f.v, idx, vis);
        if (n < 3) continue;  // a two-vertex face is a line of the mesh, no face
        // The new faces pass to the caller through entitySet. For three corners the mesh has no
        // fourth edge flag, so visible is passed.
        AcDbFace* face = n == 4 ? new AcDbFace(vertexAt(idx[0]), vertexAt(idx[1]), vertexAt(idx[2]), vertexAt(idx[3]),
                                               vis[0], vis[1], vis[2], vis[3])
                                : new AcDbFace(vertexAt(idx[0]), vertexAt(idx[1]), vertexAt(idx[2]), vis[0], vis[1],
                                               vis[2], true);
        face->setPropertiesFrom(this);
        entitySet.append(face);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subGetGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_points) extents.addPoint(p);
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subGetStretchPoints(AcGePoint3dArray& points) const {
    for (const AcGePoint3d& p : m_points) points.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // Indices follow the order in which subGetStretchPoints appends, that of m_points; those out
    // of range are skipped.
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(m_points.size())) m_points[static_cast<size_t>(i)] += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields depends on this order: point count, points, face count, then four signed numbers
    // for each face.
    filer->writeInt32(static_cast<Adesk::Int32>(m_points.size()));
    for (const AcGePoint3d& p : m_points) filer->writePoint3d(p);
    filer->writeInt32(static_cast<Adesk::Int32>(m_faces.size()));
    for (const Face& f : m_faces)
        for (Adesk::Int16 n : f.v) filer->writeInt16(n);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 nv = 0, nf = 0;
    // Points and faces are read into locals and moved in only after the filer reports no error, so
    // a damaged count or face number leaves the old ones in place.
    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
    filer->readInt32(&nv);
    // The count is checked before it drives the loop, with the same limit as in appendVertex.
    if (filer->filerStatus() == Acad::eOk && (nv < 0 || nv > 32767)) filer->setFilerStatus(Acad::eInvalidInput);
    for (Adesk::Int32 i = 0; i < nv && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        points.push_back(p);
    }
    filer->readInt32(&nf);
    if (filer->filerStatus() == Acad::eOk && (nf < 0 || nf > kMaxMeshItems)) filer->setFilerStatus(Acad::eInvalidInput);
    for (Adesk::Int32 i = 0; i < nf && filer->filerStatus() == Acad::eOk; ++i) {
        Face f{};
        for (Adesk::Int16& n : f.v) filer->readInt16(&n);
        for (Adesk::Int16 n : f.v)
            if (std::abs(n) > nv && filer->filerStatus() == Acad::eOk) filer->setFilerStatus(Acad::eInvalidInput);
        faces.push_back(f);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // For the id translation filer the fields are only read past; the mesh keeps its content.
    if (filer->filerType() == AcDb::kIdXlateFiler) return Acad::eOk;
    clear();
    m_points = points;
    m_faces = faces;
    return Acad::eOk;
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kPolyfaceGroups(L"AcDbPolyFaceMesh", {10, 66, 70, 71, 72});

Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The POLYLINE head; its VERTEX records and SEQEND follow it in the file
    // (the drawing writer writes them from vertexAt and faceAt).
    filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyFaceMesh");
    filer->writeInt16(static_cast<AcDb::DxfCode>(66), 1);
    // The head's own point is only a placeholder; the positions are in the VERTEX records.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d());
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), kPolyfaceFlag);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), numVertices());
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), numFaces());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMesh::hostSetFromRecords(const std::vector<AcGePoint3d>& points,
                                                       const std::vector<std::array<Adesk::Int16, 4>>& faces) {
    assertWriteEnabled();
    if (points.size() > 32767 || faces.size() > static_cast<size_t>(kMaxMeshItems)) return Acad::eInvalidInput;
    for (const auto& f : faces) {
        for (Adesk::Int16 n : f)
            if (std::abs(n) > static_cast<int>(points.size())) return Acad::eInvalidInput;
        if (f[0] == 0 || f[1] == 0) return Acad::eInvalidInput;
    }
    clear();
    m_points = points;
    m_faces.reserve(faces.size());
    for (const auto& f : faces) m_faces.push_back(Face{{f[0], f[1], f[2], f[3]}});
    return Acad::eOk;
}

// Older saves of this host wrote the mesh as one MESH record (100
// "AcDbSubDMesh": 92 vertex count and the vertices as 10, 93 face-list size
// and each face as 90 count + 90 indices); such drawings still open. A
// POLYLINE head (100 "AcDbPolyFaceMesh") gives no geometry here: the drawing
// reader hands its VERTEX records to hostSetFromRecords.
Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // A POLYLINE head (with or without its subclass markers) is asked for
    // first: a record without markers answers every class.
    if (filer->atSubclassData(L"AcDbPolyFaceMesh") || !filer->atSubclassData(L"AcDbSubDMesh")) {
        // Only the polyface kind is this class's; 2D and 3D polylines stay as read.
        Adesk::Int16 flags = 0;
        resbuf item;
        while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
            if (filer->readItem(&item) != Acad::eOk) break;
            if (item.restype == 70) flags = item.resval.rint;
        }
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        // The test is on one bit: 70 = 65 passes, since 65 contains 64, while 70 = 8 does not. A
        // head without group 70 fails too, because flags starts at 0.
        if (!(flags & kPolyfaceFlag)) return Acad::eMakeMeProxy;
        clear();
        return Acad::eOk;
    }
    std::vector<AcGePoint3d> points;
    std::vector<Face> faces;
    std::vector<Adesk::Int32> list;
    // Group 90 changes its meaning with its place, so part remembers which section is being read:
    // after 93 a 90 is an entry of the face list, after 94 or 95 it is a value that must be 0 for
    // the class to hold the record.
    enum { kNone, kVertices, kFaces, kRest } part = kNone;
    Adesk::Int32 vertexCount = 0, faceListSize = 0;
    // What this class cannot hold (another program's smoothing, creases,
    // overrides, faces of more than four corners, a damaged face list) makes
    // the record a kept one, so saving the drawing writes it back whole.
    bool holdable = true;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == 91 && part == kNone) holdable = holdable && rb.resval.rlong == 0;
        else if (rb.restype == 92) { part = kVertices; vertexCount = rb.resval.rlong; }
        else if (rb.restype == 93) { part = kFaces; faceListSize = rb.resval.rlong; }
        else if (rb.restype == 94 || rb.restype == 95) { part = kRest; holdable = holdable && rb.resval.rlong == 0; }
        else if (rb.restype == 90 && part == kRest) holdable = holdable && rb.resval.rlong == 0;
        else if (rb.restype == 10 && part == kVertices) {
            if (points.size() < 32767) points.emplace_back(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
            else holdable = false;
        } else if (rb.restype == 90 && part == kFaces) {
            if (static_cast<Adesk::Int32>(list.size()) < faceListSize && list.size() < static_cast<size_t>(kMaxMeshItems))
                list.push_back(rb.resval.rlong);
            else holdable = false;
        }
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The announced counts must match what came: 92 giving 8 with only 7 points read makes the
    // record unholdable.
    if (vertexCount != static_cast<Adesk::Int32>(points.size()) || faceListSize != static_cast<Adesk::Int32>(list.size()))
        holdable = false;
    // The list alternates a count with that many 0-based indices: 4 0 1 2 3 3 0 1 2 becomes the
    // faces 1, 2, 3, 4 and 1, 2, 3, 0.
    for (size_t at = 0; at < list.size() && holdable;) {
        Adesk::Int32 n = list[at++];
        // A negative n is ruled out first, as the cast to size_t would turn it into a huge number.
        if (n < 0 || n > 4 || at + static_cast<size_t>(n) > list.size()) {
            holdable = false;
            break;
        }
        Face f{};
        for (Adesk::Int32 k = 0; k < n; ++k) {
            Adesk::Int32 index = list[at + static_cast<size_t>(k)];
            if (index < 0 || index >= static_cast<Adesk::Int32>(points.size())) holdable = false;
            else f.v[k] = static_cast<Adesk::Int16>(index + 1);
        }
        at += static_cast<size_t>(n);
        // Entries with no corner or one have no edge and are dropped without making the record
        // unholdable.
        if (n >= 2) faces.push_back(f);
    }
    if (!holdable) return Acad::eMakeMeProxy;
    clear();
    m_points = points;
    m_faces = faces;
    return Acad::eOk;
}
