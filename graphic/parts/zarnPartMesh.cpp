/*
 * Collects the vertices and faces of one build and turns them into a result buffer list; faces
 * refer to vertices by the number add returns, so the order of adding is part of the data.
 */
#include "graphic/parts/zarnPartMesh.h"

#include <cstdlib>

#include "graphic/core/zarnResbufChain.h"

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

// For V vertices and F faces the list has V + 5F + 3 entries: 4 vertices and 1 face give 12.
resbuf* zarnPartMesh::pfaceList() const {
    zarnResbufChain chain;
    if (!chain.addText(RTSTR, L"._PFACE")) return nullptr;
    for (const AcGePoint3d& p : m_vertices)
        if (!chain.addPoint(RT3DPOINT, p)) return nullptr;
    if (!chain.addText(RTSTR, L"")) return nullptr;
    for (const std::array<int, 4>& f : m_faces) {
        for (int n : f)
            if (!chain.addShort(RTSHORT, n)) return nullptr;
        if (!chain.addText(RTSTR, L"")) return nullptr;
    }
    if (!chain.addText(RTSTR, L"")) return nullptr;
    return chain.release();
}
