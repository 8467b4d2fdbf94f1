// The vertices and faces of one part build, in world coordinates, and their
// PFACE argument list. Vertex numbers are 1-based in the order the vertices
// are added; a line between a and b is the face (a, b, b, a). The lists are
// reserved once per build from the builder's own count, so adding a vertex
// never allocates on its own.
#pragma once
#include <array>
#include <vector>

#include "ge/gepnt3d.h"
#include "graphic/core/ZarnPFace4.h"
#include "graphic/core/clCoordFrame.h"
#include "graphic/core/zarnPendingList.h"
#include "ut/resbuf.h"

class zarnPartMesh {
public:
    // The lists take the memory the last mesh gave back, when no other mesh
    // holds it: the builds of a drawing's parts follow one another.
    zarnPartMesh();
    ~zarnPartMesh();
    zarnPartMesh(const zarnPartMesh&) = delete;
    zarnPartMesh& operator=(const zarnPartMesh&) = delete;

    void reserve(int vertices, int faces);

    // The point of the frame in world coordinates, appended; its number.
    int add(const clCoordFrame& frame, double x, double y, double z) { return add(frame.worldPoint(x, y, z)); }
    int add(const AcGePoint3d& world) {
        m_vertices.push_back(world);
        return vertexCount();
    }
    void face(int a, int b, int c, int d) { m_faces.push_back({a, b, c, d}); }
    void quad(int a, int b, int c, int d) { face(a, b, c, d); }
    void line(int a, int b) { face(a, b, b, a); }

    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int faceCount() const { return static_cast<int>(m_faces.size()); }
    // By 1-based number.
    const AcGePoint3d& vertex(int number) const { return m_vertices[static_cast<size_t>(number - 1)]; }
    const std::array<int, 4>& faceAt(int i) const { return m_faces[static_cast<size_t>(i)]; }

    // "._PFACE", the vertices, "", per face four vertex numbers and "", and a
    // last "", packed; false when memory ran out. The caller checks
    // beforehand that the numbers fit a short.
    bool pfaceList(zarnPendingList& list) const;
    // The polyface's shell made from the same list, without packing it first.
    void createShell(ZarnPFace4& pface) const;

private:
    std::vector<AcGePoint3d> m_vertices;
    std::vector<std::array<int, 4>> m_faces;
};
