// ZarnPFace4 drawing and editing: one shell with per-edge selection markers,
// 3D faces on explode, stretch and transform of the vertices.
#include "graphic/core/ZarnPFace4.h"

#include <vector>

#include "db/dbface.h"
#include "gi/gidraw.h"
#include "graphic/core/zarnFaceList.h"
#include "ut/acutprint.h"

namespace {

// This is a range test, so it relies on the order of the host's enumerators; a type outside the
// two ends draws nothing.
bool drawsFor(AcGiRegenType type) { return type >= kAcGiStandardDisplay && type <= kAcGiSaveWorldDrawForProxy; }

// The shell as the host gets it: entries by absolute value, faces whose
// entries name no vertex left out (a damaged list draws what is sound).
struct ShellArrays {
    // Each face is its entry count followed by that many vertex indices, so one quad takes five
    // elements.
    std::vector<Adesk::Int32> faces;
    // This and edgeMarkers hold one element per edge of the kept faces, in face order;
    // faceVisibility holds one per kept face. The host matches them by position, so all must grow
    // together.
    std::vector<Adesk::UInt8> edgeVisibility;
    std::vector<Adesk::GsMarker> edgeMarkers;
    std::vector<Adesk::UInt8> faceVisibility;
};

ShellArrays shellArrays(const zarnFaceArray& list, int vertexCount, int edgeFlagsMode) {
    ShellArrays s;
    const Adesk::UInt8 visibility = edgeFlagsMode != 0 ? kAcGiSilhouette : kAcGiVisible;
    // Counts the entries of left-out faces too, so an edge's marker depends only on its place in
    // the list. With faces of 4, 4 (unsound) and 3 entries the markers are 0 to 3, none, then 8 to
    // 10.
    int marker = 0;
    zarnForEachFace(list, [&](int at, int n) {
        bool sound = true;
        for (int k = 0; k < n; ++k)
            if (zarnFaceEntry(list, at + k) >= vertexCount) sound = false;
        if (sound) {
            s.faces.push_back(n);
            for (int k = 0; k < n; ++k) {
                s.faces.push_back(zarnFaceEntry(list, at + k));
                s.edgeVisibility.push_back(visibility);
                s.edgeMarkers.push_back(marker + k);
            }
            s.faceVisibility.push_back(kAcGiSilhouette);
        }
        marker += n;
    });
    return s;
}

void drawShellInto(AcGiGeometry& geometry, const AcGePoint3dArray& vertices,
                   const zarnFaceArray& list, int edgeFlagsMode) {
    // The edge and face data below keep only pointers into these vectors, so s must live until
    // shell() has returned.
    const ShellArrays s = shellArrays(list, vertices.length(), edgeFlagsMode);
    AcGiEdgeData edges;
    edges.setVisibility(s.edgeVisibility.data());
    edges.setSelectionMarkers(s.edgeMarkers.data());
    AcGiFaceData faces;
    faces.setVisibility(s.faceVisibility.data());
    // The face list's length is passed in elements, counts included, not as a number of faces.
    geometry.shell(static_cast<Adesk::UInt32>(vertices.length()), vertices.asArrayPtr(),
                   static_cast<Adesk::UInt32>(s.faces.size()), s.faces.data(), &edges, &faces,
                   nullptr, nullptr, true);
}

}  // namespace

Adesk::Boolean ZarnPFace4::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (wd == nullptr || wd->regenAbort()) return Adesk::kTrue;
    if (!drawsFor(wd->regenType())) return Adesk::kTrue;
    wd->subEntityTraits().setSelectionMarker(0);
    drawShellInto(wd->geometry(), m_vertices, m_faces, m_edgeFlagsMode);
    // kTrue tells the host that no per-viewport drawing is needed, which is why subViewportDraw
    // can be empty.
    return Adesk::kTrue;
}

void ZarnPFace4::subViewportDraw(AcGiViewportDraw* /*vd*/) {}

// Unlike subWorldDraw this tests neither the regen type nor an abort, and the result is kFalse
// whether or not something was drawn.
Adesk::Boolean ZarnPFace4::drawShell(AcGiViewportDraw* vd) {
    if (vd == nullptr) return Adesk::kFalse;
    vd->subEntityTraits().setSelectionMarker(0);
    drawShellInto(vd->geometry(), m_vertices, m_faces, m_edgeFlagsMode);
    return Adesk::kFalse;
}

Acad::ErrorStatus ZarnPFace4::subExplode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    const int vertexCount = m_vertices.length();
    zarnForEachFace(m_faces, [&](int at, int n) {
        // The return leaves only this face; the walk goes on with the next, and the explode still
        // ends in eOk.
        if (n != 3 && n != 4) {
            acutPrintf(L"explode: nVtx = %d\n", n);
            return;
        }
        for (int k = 0; k < n; ++k)
            if (zarnFaceEntry(m_faces, at + k) >= vertexCount) return;  // names no vertex
        const AcGePoint3d& p0 = m_vertices[zarnFaceEntry(m_faces, at)];
        const AcGePoint3d& p1 = m_vertices[zarnFaceEntry(m_faces, at + 1)];
        const AcGePoint3d& p2 = m_vertices[zarnFaceEntry(m_faces, at + 2)];
        // All edges are made visible, whatever sign their entries carry in the face list.
        AcDbFace* face = n == 4
                             ? new AcDbFace(p0, p1, p2, m_vertices[zarnFaceEntry(m_faces, at + 3)],
                                            true, true, true, true)
                             : new AcDbFace(p0, p1, p2, true, true, true, true);
        entitySet.append(face);
    });
    return Acad::eOk;
}

Acad::ErrorStatus ZarnPFace4::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    assertReadEnabled();
    stretchPoints.append(m_vertices);
    return Acad::eOk;
}

// Only the number of indices is compared, not their values: with 8 vertices, 8 indices move
// everything and 7 move nothing.
Acad::ErrorStatus ZarnPFace4::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                     const AcGeVector3d& offset) {
    assertWriteEnabled();
    settleOwnerBuffer();
    // Only a stretch of the whole polyface moves it; a part of it stays put.
    if (indices.length() != 0 && indices.length() == m_vertices.length())
        for (AcGePoint3d& p : m_vertices) p += offset;
    return Acad::eOk;
}

Acad::ErrorStatus ZarnPFace4::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Must come before the loop: a buffer still due would otherwise receive the transformed points
    // instead of those the shell was created with. The face list needs no change, as it refers to
    // vertices by index.
    settleOwnerBuffer();
    for (AcGePoint3d& p : m_vertices) p.transformBy(xform);
    return Acad::eOk;
}
