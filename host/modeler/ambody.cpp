/*
 * Builds and maintains a body's indexed faces. Points become vertex indices first, then a cleaned
 * loop with one flag per edge and a normal computed from the loop itself. Faces refer to vertices
 * by position in m_vertices, so that list is only appended to or moved in place here. Neighbouring
 * faces are not stored: the closure check and the coplanar marking find them by looking up an edge
 * in its opposite direction, which works only while faces share indices and are consistently
 * oriented.
 */
#include "modeler/ambody.h"

#include <map>
#include <utility>

namespace AModeler {

namespace {
// Points closer than this are one vertex.
const double kMergeTol = 1e-9;

// Newell's sum over all edges, so concave loops and collinear corners need no special case. The
// unit square (0,0), (1,0), (1,1), (0,1) sums to z = 2 and normalizes to +z, so counterclockwise
// faces the viewer. A loop without area gives the zero vector.
Vector3d newellNormal(const std::vector<Point3d>& v, const std::vector<int>& loop) {
    Vector3d n;
    const size_t k = loop.size();
    for (size_t i = 0; i < k; ++i) {
        const Point3d& a = v[static_cast<size_t>(loop[i])];
        const Point3d& b = v[static_cast<size_t>(loop[(i + 1) % k])];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n.normalized();
}
}  // namespace

int Body::addVertex(const Point3d& p, bool merge) {
    if (merge)
        for (size_t i = 0; i < m_vertices.size(); ++i)
            if (m_vertices[i].distanceTo(p) <= kMergeTol) return static_cast<int>(i);
    m_vertices.push_back(p);
    return static_cast<int>(m_vertices.size()) - 1;
}

void Face::reverse() {
    // Reversed loop r_k = v_(n-1-k); its edge k is the old edge n-2-k.
    const size_t n = loop.size();
    std::vector<int> reversedLoop(n);
    std::vector<unsigned> reversedFlags(n);
    for (size_t k = 0; k < n; ++k) {
        reversedLoop[k] = loop[n - 1 - k];
        // Adding 2n keeps the unsigned index from wrapping below zero. With n = 4, k = 0 takes old
        // edge 2 and k = 3 takes old edge 3, the closing edge.
        reversedFlags[k] = edgeFlags[(2 * n - 2 - k) % n];
    }
    loop = std::move(reversedLoop);
    edgeFlags = std::move(reversedFlags);
}

bool Body::addFaceByIndex(const std::vector<int>& loopIn, const std::vector<unsigned>& flagsIn) {
    // Drop repeated consecutive vertices (the edge that leaves a dropped
    // vertex goes with it).
    std::vector<int> loop;
    std::vector<unsigned> flags;
    for (size_t i = 0; i < loopIn.size(); ++i) {
        int idx = loopIn[i];
        if (idx < 0 || idx >= vertexCount()) return false;
        unsigned f = i < flagsIn.size() ? flagsIn[i] : 0u;
        if (!loop.empty() && loop.back() == idx) {
            // The surviving vertex takes the later flag: loop 5, 5, 7 with flags 1, 2, 3 becomes
            // 5, 7 with flags 2, 3.
            flags.back() = f;
            continue;
        }
        loop.push_back(idx);
        flags.push_back(f);
    }
    // A loop that repeats its first vertex at the end is closed implicitly; only the zero-length
    // closing edge loses its flag.
    while (loop.size() > 1 && loop.front() == loop.back()) {
        loop.pop_back();
        flags.pop_back();
    }
    if (loop.size() < 3) return false;
    Vector3d n = newellNormal(m_vertices, loop);
    if (n.isZero()) return false;
    m_faces.push_back(Face{std::move(loop), std::move(flags), n});
    return true;
}

bool Body::addFace(const Point3d* points, int count, unsigned /*faceFlags*/, bool mergeVertices,
                   const unsigned* edgeFlags) {
    if (points == nullptr || count < 3) return false;
    std::vector<int> loop;
    std::vector<unsigned> flags;
    for (int i = 0; i < count; ++i) {
        if (!points[i].isFinite()) return false;
        // Merging gives coincident points one index, which is how addFaceByIndex recognizes
        // repeats; unmerged points stay distinct.
        loop.push_back(addVertex(points[i], mergeVertices));
        flags.push_back(edgeFlags != nullptr ? edgeFlags[i] : 0u);
    }
    return addFaceByIndex(loop, flags);
}

bool Body::isValid(int level) const {
    for (const auto& p : m_vertices)
        if (!p.isFinite()) return false;
    for (const auto& f : m_faces) {
        if (f.loop.size() < 3 || f.edgeFlags.size() != f.loop.size()) return false;
        for (int idx : f.loop)
            if (idx < 0 || idx >= vertexCount()) return false;
    }
    if (level != -1 && level < 2) return true;
    // Closure: each directed edge once, and its reverse once.
    std::map<std::pair<int, int>, int> directed;
    for (const auto& f : m_faces)
        for (size_t i = 0; i < f.loop.size(); ++i) {
            auto key = std::make_pair(f.loop[i], f.loop[(i + 1) % f.loop.size()]);
            // A second use of the same direction means two faces disagree in orientation or too
            // many meet at the edge.
            if (++directed[key] > 1) return false;
        }
    for (const auto& e : directed)
        if (directed.find(std::make_pair(e.first.second, e.first.first)) == directed.end()) return false;
    return true;
}

Body& Body::transform(const Transf3d& t) {
    for (auto& p : m_vertices) p = t * p;
    const bool mirror = t.determinant() < 0.0;
    for (auto& f : m_faces) {
        if (mirror) f.reverse();
        // Recomputed after any reversal, because the loop order sets the sign; mapping the old
        // normal would tilt it under uneven scaling.
        f.normal = newellNormal(m_vertices, f.loop);
    }
    return *this;
}

void Body::mergeCoplanarEntities(bool mergeFaces, bool mergeEdges, void*) {
    if (!mergeFaces && !mergeEdges) return;
    // Which face holds each directed edge.
    std::map<std::pair<int, int>, size_t> owner;
    for (size_t fi = 0; fi < m_faces.size(); ++fi) {
        const auto& loop = m_faces[fi].loop;
        for (size_t i = 0; i < loop.size(); ++i) owner[{loop[i], loop[(i + 1) % loop.size()]}] = fi;
    }
    for (size_t fi = 0; fi < m_faces.size(); ++fi) {
        Face& f = m_faces[fi];
        for (size_t i = 0; i < f.loop.size(); ++i) {
            // A consistently oriented neighbour runs the shared edge backwards, so the reversed
            // pair finds it.
            auto it = owner.find({f.loop[(i + 1) % f.loop.size()], f.loop[i]});
            if (it == owner.end() || it->second == fi) continue;
            const Face& g = m_faces[it->second];
            const Point3d& p = m_vertices[static_cast<size_t>(g.loop[0])];
            double dist = std::fabs((p - m_vertices[static_cast<size_t>(f.loop[0])]).dot(f.normal));
            // Parallel normals alone would also match offset planes, hence the distance test. The
            // cosine limit allows about 1.4e-6 radians. The assignment replaces the edge's other
            // flags, and the neighbour's copy is marked when the outer loop reaches that face.
            if (f.normal.dot(g.normal) > 1.0 - 1e-12 && dist <= 1e-9) f.edgeFlags[i] = kInvisibleEdge;
        }
    }
}

}  // namespace AModeler
