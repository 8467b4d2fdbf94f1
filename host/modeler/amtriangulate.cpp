// Triangulation of a body's faces for drawing and exploding.
#include <array>

#include "modeler/ambody.h"

namespace AModeler {

namespace {

struct P2 {
    double x, y;
};

double cross2(const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(const P2& p, const P2& a, const P2& b, const P2& c) {
    return cross2(a, b, p) >= 0.0 && cross2(b, c, p) >= 0.0 && cross2(c, a, p) >= 0.0;
}

// The face projected on the plane of its two smallest normal components,
// turned so that the loop runs counterclockwise.
std::vector<P2> project(const Body& body, const Face& f) {
    const Vector3d& n = f.normal;
    double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    std::vector<P2> out;
    out.reserve(f.loop.size());
    for (int idx : f.loop) {
        const Point3d& p = body.vertices()[static_cast<size_t>(idx)];
        if (az >= ax && az >= ay) out.push_back(n.z >= 0 ? P2{p.x, p.y} : P2{p.y, p.x});
        else if (ax >= ay) out.push_back(n.x >= 0 ? P2{p.y, p.z} : P2{p.z, p.y});
        else out.push_back(n.y >= 0 ? P2{p.z, p.x} : P2{p.x, p.z});
    }
    return out;
}

// Ear clipping over loop positions; the ears come out in a fixed order
// (the first ear found from the lowest position on).
std::vector<std::array<size_t, 3>> earClip(const std::vector<P2>& pts) {
    std::vector<std::array<size_t, 3>> tris;
    std::vector<size_t> rest(pts.size());
    for (size_t i = 0; i < rest.size(); ++i) rest[i] = i;
    while (rest.size() > 3) {
        bool clipped = false;
        const size_t m = rest.size();
        for (size_t i = 0; i < m && !clipped; ++i) {
            size_t a = rest[(i + m - 1) % m], b = rest[i], c = rest[(i + 1) % m];
            if (cross2(pts[a], pts[b], pts[c]) <= 0.0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                size_t q = rest[j];
                if (q == a || q == b || q == c) continue;
                if (insideTriangle(pts[q], pts[a], pts[b], pts[c])) empty = false;
            }
            if (!empty) continue;
            tris.push_back({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) {
            // A self-touching or degenerate outline: finish with a fan.
            for (size_t i = 1; i + 1 < rest.size(); ++i) tris.push_back({rest[0], rest[i], rest[i + 1]});
            return tris;
        }
    }
    tris.push_back({rest[0], rest[1], rest[2]});
    return tris;
}

bool isConvexQuad(const Body& body, const Face& f) {
    if (f.loop.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const Point3d& a = body.vertices()[static_cast<size_t>(f.loop[i])];
        const Point3d& b = body.vertices()[static_cast<size_t>(f.loop[(i + 1) % 4])];
        const Point3d& c = body.vertices()[static_cast<size_t>(f.loop[(i + 2) % 4])];
        if (!((b - a).cross(c - b).dot(f.normal) > 0.0)) return false;
    }
    return true;
}

// Hands one polygon of loop positions to the callback as a closed loop of
// its own edges.
void emit(OutputTriangleCallback* cb, TriangulationType type, const Body& body, const Face& f,
          const size_t* pos, int count) {
    const size_t n = f.loop.size();
    if (type == kGenerateTriangleStrips) {
        Point3d pts[4];
        for (int i = 0; i < count; ++i) pts[i] = body.vertices()[static_cast<size_t>(f.loop[pos[i]])];
        cb->outputTriStrip(pts, count);
        return;
    }
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        size_t from = pos[i], to = pos[(i + 1) % count];
        // An edge on the outline keeps the outline's flags; an added one is hidden.
        unsigned flags = (from + 1) % n == to ? f.edgeFlags[from] : kInvisibleEdge;
        edges.emplace_back(body.vertices()[static_cast<size_t>(f.loop[from])], flags);
    }
    Edge* ptrs[4];
    for (int i = 0; i < count; ++i) {
        edges[static_cast<size_t>(i)].setNext(&edges[static_cast<size_t>((i + 1) % count)]);
        ptrs[i] = &edges[static_cast<size_t>(i)];
    }
    cb->outputTriangle(ptrs, count);
}

}  // namespace

void Body::triangulate(OutputTriangleCallback* cb, TriangulationType type, bool) const {
    if (cb == nullptr || !isValid(0)) return;
    for (const Face& f : m_faces) {
        const size_t n = f.loop.size();
        if (n == 3 || (n == 4 && type == kGenerateTrianglesAndQuads && isConvexQuad(*this, f))) {
            size_t pos[4] = {0, 1, 2, 3};
            emit(cb, type, *this, f, pos, static_cast<int>(n));
            continue;
        }
        for (const auto& t : earClip(project(*this, f))) emit(cb, type, *this, f, t.data(), 3);
    }
}

}  // namespace AModeler
