/*
 * Turns the polygons the modeller hands out, one call each, into a drawn shell, into separate face
 * entities or into the end points of one numbered edge, and passes the modeller's bytes to a DWG
 * filer. Drawing goes through one shared set of buffers: they are reset, filled polygon by polygon
 * and then drawn as a whole. Polygons with other than three or four edges are skipped throughout,
 * which keeps edge numbers alike in drawing and lookup.
 */
#include "graphic/core/zarnBodyCallbacks.h"

#include <vector>

#include "db/dbfiler.h"
#include "ed/alerts.h"
#include "gi/gidraw.h"
#include "db/dbface.h"

namespace {

// Shared by every body and every drawing; meaningful during one drawing only.
struct BodyDrawBuffers {
    std::vector<AcGePoint3d> vertices;
    std::vector<Adesk::Int32> faces;
    std::vector<int> visibility;
    std::vector<int> markers;
    // Index the next polygon's first vertex will get; vertices are not shared between polygons.
    int vertexCount = 0;
    int faceListLength = 0;
    int markerBase = 0;
};

// The buffers are built on first use and live until the module ends, so leftovers of one drawing
// stay until the next reset.
BodyDrawBuffers& buffers() {
    static BodyDrawBuffers b;
    return b;
}

AcGePoint3d toGe(const AModeler::Point3d& p) { return AcGePoint3d(p.x, p.y, p.z); }

// Whether edge i runs along its polygon: its loop successor is the polygon's
// next edge. Edges the triangulation adds inside a face do not.
bool followsLoop(AModeler::Edge* edges[], int i, int n) { return edges[i]->next() == edges[(i + 1) % n]; }

}  // namespace

void zarnTriangleCallbackBase::outputTriStrip(const AModeler::Point3d* /*points*/, int /*numPoints*/) {
    acedAlert(L"This should never get called!");
}

// Appends one polygon in the shell's face format, a corner count followed by vertex indices. A
// quad and then a triangle give 4 0 1 2 3 3 4 5 6, with vertexCount at 7 and faceListLength at 9.
void ZarnBodyAModelerCallBack::outputTriangle(AModeler::Edge* edges[], int numEdges) {
    if (m_wd == nullptr || edges == nullptr || numEdges < 3 || numEdges > 4) return;
    BodyDrawBuffers& b = buffers();
    b.faces.push_back(numEdges);
    for (int i = 0; i < numEdges; ++i) b.faces.push_back(b.vertexCount + i);
    for (int i = 0; i < numEdges; ++i) {
        b.vertices.push_back(toGe(edges[i]->point()));
        int visibility = kAcGiInvisible;
        if (followsLoop(edges, i, numEdges)) {
            // FLAG(1) is tested first, so an edge carrying both flags is hidden and not drawn as a
            // silhouette.
            if (edges[i]->isFlagOn(AModeler::FLAG(1))) visibility = kAcGiInvisible;
            else if (edges[i]->isFlagOn(AModeler::FLAG(0))) visibility = kAcGiSilhouette;
            else visibility = kAcGiVisible;
        }
        b.visibility.push_back(visibility);
        b.markers.push_back(b.markerBase + i);
    }
    // The totals rise only after the loops, since both loops number from the values before this
    // polygon.
    b.markerBase += numEdges;
    b.vertexCount += numEdges;
    b.faceListLength += numEdges + 1;
}

void zarnBodyBuffersReset() {
    BodyDrawBuffers& b = buffers();
    b.vertices.clear();
    b.faces.clear();
    b.visibility.clear();
    b.markers.clear();
    b.vertexCount = b.faceListLength = b.markerBase = 0;
}

void zarnBodyBuffersDraw(AcGiWorldDraw* wd) {
    BodyDrawBuffers& b = buffers();
    // The host wants visibility as bytes and markers as its marker type.
    std::vector<Adesk::UInt8> visibility(b.visibility.begin(), b.visibility.end());
    // These copies must outlive the shell call, because the edge data keeps only pointers to them.
    std::vector<Adesk::GsMarker> markers(b.markers.begin(), b.markers.end());
    AcGiEdgeData edges;
    edges.setVisibility(visibility.data());
    edges.setSelectionMarkers(markers.data());
    wd->geometry().shell(static_cast<Adesk::UInt32>(b.vertices.size()), b.vertices.data(),
                         static_cast<Adesk::UInt32>(b.faces.size()), b.faces.data(), &edges,
                         nullptr, nullptr, nullptr, true);
}

// Edge i runs from corner i to the next one, so visible[i] belongs to the face edge starting at
// that corner. The new face goes into the result array as a bare pointer, which the array does not
// free.
void ZarnBodyExplodeCallBack::outputTriangle(AModeler::Edge* edges[], int numEdges) {
    if (m_result == nullptr || edges == nullptr || numEdges < 3 || numEdges > 4) return;
    bool visible[4] = {false, false, false, false};
    for (int i = 0; i < numEdges; ++i)
        visible[i] = followsLoop(edges, i, numEdges) && !edges[i]->isFlagOn(AModeler::FLAG(1));
    const AcGePoint3d p0 = toGe(edges[0]->point()), p1 = toGe(edges[1]->point()),
                      p2 = toGe(edges[2]->point());
    AcDbFace* face = numEdges == 4
        ? new AcDbFace(p0, p1, p2, toGe(edges[3]->point()), visible[0], visible[1], visible[2], visible[3])
        // A triangle's closing edge runs from the repeated third point back to
        // the first: it takes the third edge's visibility, so a cut stays hidden.
        : new AcDbFace(p0, p1, p2, visible[0], visible[1], visible[2], visible[2]);
    m_result->append(face);
}

// Counts edges from 0 across calls, as the drawing numbers its markers. For edge 5 after a quad,
// the counter enters the next polygon at 4 and matches at position 1. Later polygons are then
// ignored, so the points stay as found.
void ZarnBodyGetEdgeCallBack::outputTriangle(AModeler::Edge* edges[], int numEdges) {
    if (edges == nullptr || numEdges < 3 || numEdges > 4) return;
    if (m_position != -1 || m_wanted < 0) return;
    for (int i = 0; i < numEdges; ++i) {
        if (m_counter == m_wanted) m_position = i;
        ++m_counter;
    }
    if (m_position >= 0) {
        m_start = toGe(edges[m_position]->point());
        // The modulo lets the last edge end at the polygon's first corner.
        m_end = toGe(edges[(m_position + 1) % numEdges]->point());
    }
}

bool DwgFilerCallBack::restoreBytes(void* buffer, int numBytes) {
    // A negative count must stop here, since the cast below would turn it into a huge unsigned
    // length.
    if (m_filer == nullptr || numBytes < 0) return false;
    return m_filer->readBytes(buffer, static_cast<Adesk::ULongPtr>(numBytes)) == Acad::eOk;
}

bool DwgFilerCallBack::saveBytes(const void* buffer, int numBytes) {
    if (m_filer == nullptr || numBytes < 0) return false;
    return m_filer->writeBytes(buffer, static_cast<Adesk::ULongPtr>(numBytes)) == Acad::eOk;
}
