#include "graphic/parts/zarnPartMesh.h"

#include <new>


namespace {

// The lists of the last mesh, empty but with their memory, while no mesh
// holds them. Lists of a mesh far larger than a part's are not kept.
struct SpareLists {
    std::vector<AcGePoint3d> vertices;
    std::vector<std::array<int, 4>> faces;
};
SpareLists g_spare;
constexpr size_t kMaxSpareVertices = 4096;

}  // namespace

zarnPartMesh::zarnPartMesh() {
    m_vertices.swap(g_spare.vertices);
    m_faces.swap(g_spare.faces);
}

zarnPartMesh::~zarnPartMesh() {
    if (m_vertices.capacity() > kMaxSpareVertices || m_vertices.capacity() <= g_spare.vertices.capacity()) return;
    m_vertices.clear();
    m_faces.clear();
    m_vertices.swap(g_spare.vertices);
    m_faces.swap(g_spare.faces);
}

void zarnPartMesh::reserve(int vertices, int faces) {
    m_vertices.reserve(static_cast<size_t>(vertices > 0 ? vertices : 0));
    m_faces.reserve(static_cast<size_t>(faces > 0 ? faces : 0));
}

bool zarnPartMesh::pfaceList(zarnPendingList& list) const {
    try {
        if (list.takeMesh(m_vertices, m_faces)) return true;
    } catch (const std::bad_alloc&) {
    }
    list.clear();
    return false;
}

void zarnPartMesh::createShell(ZarnPFace4& pface) const { pface.CreateShell(m_vertices, m_faces); }
