#include "graphic/parts/zarnPartMesh.h"

#include <new>

void zarnPartMesh::reserve(int vertices, int faces) {
    m_vertices.reserve(static_cast<size_t>(vertices > 0 ? vertices : 0));
    m_faces.reserve(static_cast<size_t>(faces > 0 ? faces : 0));
}

int zarnPartMesh::add(const clCoordFrame& frame, double x, double y, double z) {
    AcGePoint3d p(x, y, z);
    frame.toWorld(p, p, 0);
    return add(p);
}

int zarnPartMesh::add(const AcGePoint3d& world) {
    m_vertices.push_back(world);
    return vertexCount();
}

bool zarnPartMesh::pfaceList(zarnPendingList& list) const {
    list.clear();
    try {
        list.reserve(faceCount() + 3, vertexCount(), 4 * faceCount());
        list.addText(L"._PFACE");
        for (const AcGePoint3d& p : m_vertices)
            if (!list.addPoint(p)) {
                list.clear();
                return false;
            }
        list.addText(L"");
        for (const std::array<int, 4>& f : m_faces) {
            for (int n : f) list.addShort(static_cast<Adesk::Int16>(n));
            list.addText(L"");
        }
        list.addText(L"");
        list.finish();
    } catch (const std::bad_alloc&) {
        list.clear();
        return false;
    }
    return true;
}
