#include "graphic/parts/zarnPartMesh.h"

#include <new>

#include "graphic/core/zarnPfaceWalk.h"

void zarnPartMesh::reserve(int vertices, int faces) {
    m_vertices.reserve(static_cast<size_t>(vertices > 0 ? vertices : 0));
    m_faces.reserve(static_cast<size_t>(faces > 0 ? faces : 0));
}

int zarnPartMesh::add(const clCoordFrame& frame, double x, double y, double z) {
    return add(frame.worldPoint(x, y, z));
}

int zarnPartMesh::add(const AcGePoint3d& world) {
    m_vertices.push_back(world);
    return vertexCount();
}

bool zarnPartMesh::pfaceList(zarnPendingList& list) const {
    list.clear();
    try {
        list.reserve(faceCount() + 3, vertexCount(), 4 * faceCount());
        const bool complete = zarnWalkPface(m_vertices, m_faces,
                                            [&list](short type, const ACHAR* text, const AcGePoint3d& p, Adesk::Int16 n) {
                                                if (type == RT3DPOINT) return list.addPoint(p);
                                                if (type == RTSHORT) list.addShort(n);
                                                else list.addText(text);
                                                return true;
                                            });
        if (!complete) {
            list.clear();
            return false;
        }
        list.finish();
    } catch (const std::bad_alloc&) {
        list.clear();
        return false;
    }
    return true;
}

void zarnPartMesh::createShell(ZarnPFace4& pface) const { pface.CreateShell(m_vertices, m_faces); }
