/*
 * Joins a stack of equally sized point rings into one faceted body, and supplies the steps around
 * that job. Callers get a frame from axisFrame and rings from circle, or expand an outline with
 * expandProfile, then hand the rings to loft. Loft sends every ring point through one VertexIndex,
 * so points that coincide become one body vertex and neighbouring faces share it. It then adds the
 * side faces, the optional caps, and last calls orientOutward, which relies on all those faces
 * already turning the same way round.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "modeler/ambuild.h"

namespace AModeler {
namespace build {

namespace {

// Serves as both the merge distance and the cell size. A tolerance larger than a cell would let
// add miss matches lying two cells away.
const double kMergeTol = 1e-9;

// Finds vertices within kMergeTol through a grid of cells of that size.
class VertexIndex {
public:
    explicit VertexIndex(Body& body) : m_body(body) {}
    // Returns the index of a vertex already within tolerance, else adds the point. Two points that
    // close differ by at most one cell on each axis, so the 27 cells around the point are enough.
    // The first match found wins, which need not be the nearest.
    int add(const Point3d& p) {
        Key k = key(p);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    auto it = m_cells.find(Key{std::get<0>(k) + dx, std::get<1>(k) + dy, std::get<2>(k) + dz});
                    if (it == m_cells.end()) continue;
                    for (int idx : it->second)
                        if (m_body.vertices()[static_cast<size_t>(idx)].distanceTo(p) <= kMergeTol) return idx;
                }
        int idx = m_body.addVertex(p, false);
        m_cells[k].push_back(idx);
        return idx;
    }

private:
    typedef std::tuple<long long, long long, long long> Key;
    // Far coordinates share the outermost cells rather than overflow the key.
    static long long cell(double v) {
        // Kept well under the largest long long, about 9.2e18, so that add can still step one cell
        // beyond it. Coordinates past 4e9 units end up in the outermost cells, where the distance
        // test still tells them apart.
        const double limit = 4.0e18;
        return static_cast<long long>(std::clamp(std::floor(v / kMergeTol), -limit, limit));
    }
    static Key key(const Point3d& p) { return Key{cell(p.x), cell(p.y), cell(p.z)}; }
    Body& m_body;
    std::map<Key, std::vector<int>> m_cells;
};

}  // namespace

int clampApprox(int approx) { return std::clamp(approx, 3, 512); }

bool finite(double v) { return std::isfinite(v); }

// Removes from startVector its part along the axis and uses the rest as u, so u, v and the axis
// form a right-handed frame. Axis (0,0,5) with start (1,0,3) gives u = (1,0,0) and v = (0,1,0). A
// start that is zero or parallel to the axis leaves nothing usable, and perpendicular() chooses u
// instead. The axis must not be zero.
void axisFrame(const Vector3d& axis, const Vector3d& startVector, Vector3d& u, Vector3d& v) {
    Vector3d d = axis.normalized();
    Vector3d s = startVector - d * startVector.dot(d);
    u = s.length() > 1e-12 * (1.0 + startVector.length()) ? s.normalized() : d.perpendicular();
    v = d.cross(u).normalized();
}

// Point 0 lies along u and the first point is not repeated at the end. A zero radius gives n
// copies of the centre, which loft merges into one vertex.
Ring circle(const Point3d& center, const Vector3d& u, const Vector3d& v, double radius, int n) {
    Ring r;
    for (int k = 0; k < n; ++k) {
        double a = 2.0 * kPi * k / n;
        r.push_back(center + u * (radius * std::cos(a)) + v * (radius * std::sin(a)));
    }
    return r;
}

void orientOutward(Body& body) {
    // Six times the volume, taken about the first vertex so that far
    // coordinates keep their precision.
    double volume = 0.0;
    const auto& v = body.vertices();
    if (v.empty()) return;
    const Point3d base = v[0];
    for (const auto& f : body.faces()) {
        Vector3d p0 = v[static_cast<size_t>(f.loop[0])] - base;
        for (size_t i = 1; i + 1 < f.loop.size(); ++i) {
            Vector3d a = v[static_cast<size_t>(f.loop[i])] - base;
            Vector3d b = v[static_cast<size_t>(f.loop[i + 1])] - base;
            volume += p0.dot(a.cross(b));
        }
    }
    // A zero or NaN volume leaves the body as it is.
    if (!(volume < 0.0)) return;
    Body reversed;
    // Vertices are copied in their old order, so the indices in the loops still fit.
    for (const auto& p : v) reversed.addVertex(p, false);
    for (Face f : body.faces()) {
        f.reverse();
        reversed.addFaceByIndex(f.loop, f.edgeFlags);
    }
    body = std::move(reversed);
}

// Point k of each ring is joined to point k of the next. The rule along(i, k) flags the edge from
// k to k + 1 on ring i, and across(i, k) the edge from ring i to the next at k. Unequal rings,
// fewer than two rings or a non-finite point give an empty body.
Body loft(const std::vector<Ring>& rings, bool wrap, bool caps, const EdgeRule& along, const EdgeRule& across) {
    Body body;
    if (rings.size() < 2) return body;
    const size_t n = rings[0].size();
    if (n < 3 || n * rings.size() > kMaxLoftVertices) return body;
    for (const auto& r : rings) {
        if (r.size() != n) return Body();
        for (const auto& p : r)
            if (!p.isFinite()) return Body();
    }
    VertexIndex index(body);
    std::vector<std::vector<int>> ids(rings.size(), std::vector<int>(n));
    for (size_t i = 0; i < rings.size(); ++i)
        for (size_t k = 0; k < n; ++k) ids[i][k] = index.add(rings[i][k]);

    const size_t bands = wrap ? rings.size() : rings.size() - 1;
    for (size_t i = 0; i < bands; ++i) {
        size_t j = (i + 1) % rings.size();
        for (size_t k = 0; k < n; ++k) {
            // With two rings of 4 and vertices 0 to 7, the last step k = 3 has k1 = 0 and gives
            // the loop 3, 0, 4, 7.
            size_t k1 = (k + 1) % n;
            // a -> b along ring i, b -> c across, c -> d back along ring j, d -> a across.
            body.addFaceByIndex({ids[i][k], ids[i][k1], ids[j][k1], ids[j][k]},
                                {along(i, k), across(i, k1), along(j, k), across(i, k)});
        }
    }
    if (caps && !wrap) {
        std::vector<int> first, last;
        std::vector<unsigned> firstFlags, lastFlags;
        const size_t m = rings.size() - 1;
        for (size_t k = 0; k < n; ++k) {
            // The first cap runs backwards so that it crosses each shared edge against the side
            // face, as the last cap does running forwards.
            first.push_back(ids[0][n - 1 - k]);
            firstFlags.push_back(0u);
            last.push_back(ids[m][k]);
            lastFlags.push_back(0u);
        }
        body.addFaceByIndex(first, firstFlags);
        body.addFaceByIndex(last, lastFlags);
    }
    orientOutward(body);
    return body;
}

bool expandProfile(const Point3d* profile, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                   Ring& points, std::vector<bool>& corner) {
    points.clear();
    corner.clear();
    if (profile == nullptr || count < 2 || count > 100000) return false;
    Vector3d nrm = normal.normalized();
    for (int i = 0; i < count; ++i) {
        if (!profile[i].isFinite()) return false;
        points.push_back(profile[i]);
        corner.push_back(true);
        const PolygonVertexData* vd = vertexData != nullptr ? vertexData[i] : nullptr;
        if (vd == nullptr || vd->type != PolygonVertexData::kArc || nrm.isZero() || !vd->center.isFinite()) continue;
        const Point3d& a = profile[i];
        const Point3d& b = profile[(i + 1) % count];
        Vector3d ra = a - vd->center, rb = b - vd->center;
        double r0 = ra.length(), r1 = rb.length();
        if (!(r0 > 0.0) || !(r1 > 0.0)) continue;
        Vector3d u = ra / r0, v = nrm.cross(u);
        double sweep = std::atan2(rb.dot(v), rb.dot(u));
        // Arcs run counterclockwise about the normal, so -90 degrees becomes 270, and equal start
        // and end directions become a whole turn.
        if (sweep <= 0.0) sweep += 2.0 * kPi;
        int pieces = std::clamp(vd->approximation, 1, 512);
        for (int s = 1; s < pieces; ++s) {
            double t = static_cast<double>(s) / pieces;
            // The radius moves evenly from r0 to r1, so the arc meets both end points even when
            // they are not equally far from the centre.
            double ang = sweep * t, r = r0 + (r1 - r0) * t;
            points.push_back(vd->center + u * (r * std::cos(ang)) + v * (r * std::sin(ang)));
            corner.push_back(false);
        }
    }
    if (points.size() < 3) return false;
    // A profile on one line encloses nothing.
    Vector3d n;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point3d& a = points[i];
        const Point3d& b = points[(i + 1) % points.size()];
        n = n + Vector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n.length() > 0.0;
}

}  // namespace build
}  // namespace AModeler
