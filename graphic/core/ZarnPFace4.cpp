// ZarnPFace4: construction, the shell built from a PFACE list, vertex and
// edge lookup and the convex hull.
#include "graphic/core/ZarnPFace4.h"

#include <algorithm>
#include <cstdlib>

#include "ed/alerts.h"
#include "graphic/core/clMrvZarnBody4.h"
#include "graphic/core/zarnClassRegistration.h"
#include "graphic/core/zarnFaceList.h"
#include "graphic/core/zarnPfaceWalk.h"
#include "ut/acutprint.h"

namespace {

// More elements than this after the command are cut off.
constexpr int kMaxShellElements = 100000;

// What vertexRef hands out for an index past the end: a point of nobody's shell.
AcGePoint3d g_scratchVertex;

constexpr const ACHAR* kPFaceClassName = L"ZarnPFace4";

AcRxObject* makePFace() { return new ZarnPFace4(); }

// A face entry from its vertex number: 1-based to 0-based with the sign
// kept, as the sign marks an invisible edge.
Adesk::Int32 zeroBased(Adesk::Int16 v) { return static_cast<Adesk::Int16>(v >= 0 ? v - 1 : v + 1); }

}  // namespace

AcRxClass* ZarnPFace4::gpDesc = nullptr;

AcRxClass* ZarnPFace4::desc() {
    if (gpDesc) return gpDesc;
    return gpDesc = acrxFindClass(kPFaceClassName);
}

AcRxClass* ZarnPFace4::isA() const { return ZarnPFace4::desc(); }

void ZarnPFace4::rxInit() {
    zarnRegisterClass(gpDesc, kPFaceClassName, L"AcDbEntity", kZarnPartProxyFlags, &makePFace,
                      kPFaceClassName);
}

void ZarnPFace4::rxUninit() {
    if (gpDesc != nullptr) deleteAcRxClass(gpDesc);
    gpDesc = nullptr;
}

ZarnPFace4::ZarnPFace4() = default;

ZarnPFace4::~ZarnPFace4() = default;

void ZarnPFace4::setPointBuffer(zarnShellBuffer* buffer) {
    settleOwnerBuffer();
    m_ownerBuffer = buffer;
}

void ZarnPFace4::CreateShell(const resbuf* list) {
    assertWriteEnabled();
    buildShell([list](auto&& visit) {
        for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
            const bool isPoint = rb->restype == RT3DPOINT, isShort = rb->restype == RTSHORT;
            if (!visit(rb->restype, isPoint ? asPnt3d(rb->resval.rpoint) : AcGePoint3d(),
                       isShort ? rb->resval.rint : Adesk::Int16(0)))
                return;
        }
    });
}

void ZarnPFace4::CreateShell(const zarnPendingList& list) {
    assertWriteEnabled();
    buildShell([&list](auto&& visit) { list.forEach(visit); });
}

void ZarnPFace4::CreateShell(const std::vector<AcGePoint3d>& vertices, const std::vector<std::array<int, 4>>& faces) {
    assertWriteEnabled();
    // The elements after the command: the vertices, "", five per face, "".
    if (vertices.size() + 5 * faces.size() + 2 > static_cast<size_t>(kMaxShellElements)) {
        // Cut off where the list would be.
        buildShell([&](auto&& visit) {
            zarnWalkPface(vertices, faces, [&visit](short type, const ACHAR*, const AcGePoint3d& p, Adesk::Int16 n) {
                return visit(type, p, n);
            });
        });
        return;
    }
    // What the walk of that list gives, at once: the vertices, and per face
    // its count and its four numbers made 0-based (the sign kept).
    m_vertices = AcGePoint3dArray(static_cast<int>(vertices.size()));
    m_vertices.setLogicalLength(static_cast<int>(vertices.size()));
    std::copy(vertices.begin(), vertices.end(), m_vertices.asArrayPtr());
    m_faces = AcArray<Adesk::Int32>(static_cast<int>(5 * faces.size()));
    m_faces.setLogicalLength(static_cast<int>(5 * faces.size()));
    Adesk::Int32* entry = m_faces.asArrayPtr();
    for (const std::array<int, 4>& f : faces) {
        *entry++ = 4;
        for (const int n : f) *entry++ = zeroBased(static_cast<Adesk::Int16>(n));
    }
    ownerBufferDue();
}

template <class Walk>
void ZarnPFace4::buildShell(Walk walk) {
    // The first element (the command) is skipped; a list without another
    // leaves the shell as it is.
    // Sized from the list itself: the arrays hold this shell and no more,
    // and no vertex or face entry allocates on its own.
    int points = 0, entries = 0, walked = -1;
    walk([&](short type, const AcGePoint3d&, Adesk::Int16) {
        if (walked++ < 0) return true;
        if (type == RT3DPOINT) ++points;
        else if (type == RTSTR || type == RTSHORT) ++entries;
        return walked < kMaxShellElements;
    });
    if (walked < 1) return;
    m_vertices = AcGePoint3dArray(points);
    m_faces = AcArray<Adesk::Int32>(entries);

    int openFace = -1;   // index of the open face's count slot
    int openCount = 0;   // entries of the open face so far
    walked = -1;
    walk([&](short type, const AcGePoint3d& point, Adesk::Int16 v) {
        if (walked++ < 0) return true;
        switch (type) {
        case RT3DPOINT:
            m_vertices.append(point);
            break;
        case RTSTR:
            if (openFace >= 0 && openCount > 0) m_faces[openFace] = openCount;
            openFace = m_faces.append(0);
            openCount = 0;
            break;
        case RTSHORT: {
            if (openFace < 0) {
                // A vertex number before the first face has no face to go to.
                acedAlert(L"CreateShell: wrong argument");
                break;
            }
            m_faces.append(zeroBased(v));
            ++openCount;
            break;
        }
        default:
            acedAlert(L"CreateShell: wrong argument");
            break;
        }
        return walked < kMaxShellElements;
    });

    ownerBufferDue();

    // The two final empty texts opened two empty count slots.
    m_faces.removeLast();
    m_faces.removeLast();
}

void ZarnPFace4::ownerBufferDue() {
    if (m_ownerBuffer == nullptr) return;
    m_ownerBuffer->assign(m_vertices.asArrayPtr(), 0);
    m_ownerBufferDue = true;
}

void ZarnPFace4::settleOwnerBuffer() const {
    if (!m_ownerBufferDue) return;
    m_ownerBufferDue = false;
    if (m_ownerBuffer != nullptr)
        m_ownerBuffer->assign(m_vertices.asArrayPtr(), std::min(m_vertices.length(), zarnShellBuffer::kCapacity));
}

AcGePoint3d& ZarnPFace4::vertexRef(unsigned int i) {
    assertWriteEnabled();
    settleOwnerBuffer();
    if (i >= static_cast<unsigned int>(m_vertices.length())) {
        acutPrintf(L"clLuft3DFormEckig::GetVertex( %d ) <= vtx.len = %d\n", static_cast<int>(i),
                   m_vertices.length());
        g_scratchVertex.set(0.0, 0.0, 0.0);
        return g_scratchVertex;
    }
    return m_vertices[static_cast<int>(i)];
}

AcGePoint3d ZarnPFace4::GetVertex(unsigned int i) const {
    if (i >= static_cast<unsigned int>(m_vertices.length())) {
        acutPrintf(L"clLuft3DFormEckig::GetVertex( %d ) <= vtx.len = %d\n", static_cast<int>(i),
                   m_vertices.length());
        return AcGePoint3d(0.0, 0.0, 0.0);
    }
    return m_vertices[static_cast<int>(i)];
}

int ZarnPFace4::vertexCount() const { return m_vertices.length(); }

int ZarnPFace4::GetMarkedEdgeVertices(int marker, AcGePoint3d& from, AcGePoint3d& to) const {
    assertReadEnabled();
    if (marker >= m_faces.length()) {
        acutPrintf(L"clLuft3DFormEckig::GetMarkedEdgeVertices: gs = %d >= face.len = %d ???\n",
                   marker, m_faces.length());
        return 0;
    }
    int fromIndex = -1, toIndex = -1;
    if (!zarnFaceListEdge(m_faces, marker, fromIndex, toIndex)) return 0;
    if (fromIndex >= m_vertices.length() || toIndex >= m_vertices.length()) {
        acutPrintf(L"clLuft3DFormEckig::GetMarkedEdgeVertices: from = %d, to = %d, vtx.len = %d ???\n",
                   fromIndex, toIndex, m_vertices.length());
        return 0;
    }
    from = m_vertices[fromIndex];
    to = m_vertices[toIndex];
    return 1;
}

AModeler::Body& ZarnPFace4::convexHullBody() const {
    // One hull entity for the module; each call overwrites its body.
    static clMrvZarnBody4 hull;
    AcGePoint3dArray points = m_vertices;
    hull.makeConvexHull(points.asArrayPtr(), points.length());
    return hull.body();
}
