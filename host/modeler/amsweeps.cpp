// Bodies swept from profiles: faces, pyramids, extrusions, revolutions,
// skins and extrusions along a path.
#include <algorithm>
#include <cmath>

#include "modeler/ambuild.h"

namespace AModeler {

using build::EdgeRule;
using build::Ring;

namespace {

const EdgeRule kVisible = [](size_t, size_t) { return 0u; };

// Across edges at profile corners are visible, inside arcs smooth.
EdgeRule cornerRule(const std::vector<bool>& corner) {
    // The flags are copied into the rule, so it does not depend on the caller's vector. Steps
    // beyond its end count as corners.
    return [corner](size_t, size_t k) { return k < corner.size() && !corner[k] ? kSmoothEdge : 0u; };
}

bool finiteVec(const Vector3d& v) { return Point3d(v.x, v.y, v.z).isFinite(); }

// Rings of a revolution: the profile turned about the axis in equal steps.
Body revolve(const Ring& profile, const std::vector<bool>& corner, const Point3d& axisStart, const Vector3d& axisDir,
             double angle, int approx) {
    if (!axisStart.isFinite() || !finiteVec(axisDir) || axisDir.isZero() || !std::isfinite(angle) || angle == 0.0)
        return Body();
    // Anything from a whole turn upwards becomes exactly one turn, with its direction kept.
    const bool full = std::fabs(angle) >= 2.0 * kPi - 1e-12;
    if (full) angle = angle < 0 ? -2.0 * kPi : 2.0 * kPi;
    const int perTurn = build::clampApprox(approx);
    // A part turn gets its share of the steps, so 32 per turn over 90 degrees gives 8. Taking off
    // 1e-9 stops a rounding error just above 8 from producing a ninth step.
    const int steps = std::max(1, static_cast<int>(std::ceil(perTurn * std::fabs(angle) / (2.0 * kPi) - 1e-9)));
    std::vector<Ring> rings;
    // A part turn needs one ring more than it has steps, 9 rings for 8 steps. A full turn leaves
    // out the last ring, which would repeat the first, and loft wraps round instead.
    for (int j = 0; j < (full ? steps : steps + 1); ++j) {
        Transf3d t = Transf3d::rotation(axisStart, axisDir, angle * j / steps);
        Ring r;
        for (const auto& p : profile) r.push_back(t * p);
        rings.push_back(r);
    }
    // Along a ring is a profile edge: visible at the end faces of a partial
    // turn, else smooth, hidden where the edge is a flat ring about the axis.
    const Vector3d d = axisDir.normalized();
    const size_t last = rings.size() - 1;
    // Refers to profile and d in this call, which is enough because loft runs before revolve
    // returns.
    EdgeRule along = [&, full, last](size_t i, size_t k) -> unsigned {
        if (!full && (i == 0 || i == last)) return 0u;
        Vector3d e = profile[(k + 1) % profile.size()] - profile[k];
        // An edge at right angles to the axis has a dot product near zero and sweeps out a flat
        // ring. Other edges sweep a curved or sloping wall and are marked smooth.
        return std::fabs(e.normalized().dot(d)) < 1e-9 ? kInvisibleEdge : kSmoothEdge;
    };
    return build::loft(rings, full, !full, along, cornerRule(corner));
}

// The first face of a body as a ring of points.
bool firstFaceRing(const Body& body, Ring& ring) {
    // Takes the points in loop order. A body without faces returns false and leaves the ring
    // empty.
    ring.clear();
    if (body.faces().empty()) return false;
    for (int idx : body.faces().front().loop) ring.push_back(body.vertices()[static_cast<size_t>(idx)]);
    return ring.size() >= 3;
}

}  // namespace

// Expands arcs into points, adds the face through the overload taking plain points, then reverses
// it if it faces away from the given normal. A zero normal leaves the direction as it came out.
bool Body::addFace(const Point3d* points, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                   unsigned faceFlags, bool mergeVertices) {
    Ring pts;
    std::vector<bool> corner;
    if (!build::expandProfile(points, vertexData, count, normal, pts, corner)) return false;
    std::vector<unsigned> flags(pts.size(), 0u);
    // The count before adding is the index of the new face.
    const int before = faceCount();
    if (!addFace(pts.data(), static_cast<int>(pts.size()), faceFlags, mergeVertices, flags.data())) return false;
    // Turn the new face to the given normal.
    Face& f = m_faces[static_cast<size_t>(before)];
    if (!normal.isZero() && f.normal.dot(normal) < 0.0) {
        const size_t n = f.loop.size();
        std::vector<int> loop(n);
        std::vector<unsigned> fl(n);
        for (size_t k = 0; k < n; ++k) {
            loop[k] = f.loop[n - 1 - k];
            // Flag k belongs to the edge from corner k to k + 1, so the flags do not simply
            // reverse with the corners. For n = 4 the new flags are the old 2, 1, 0, 3, since the
            // last edge still joins the same two corners.
            fl[k] = f.edgeFlags[(2 * n - 2 - k) % n];
        }
        f.loop = loop;
        f.edgeFlags = fl;
        f.normal = -f.normal;
    }
    return true;
}

Body Body::pyramid(const Point3d* profile, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                   const Point3d& apex) {
    Ring base;
    std::vector<bool> corner;
    if (!apex.isFinite() || !build::expandProfile(profile, vertexData, count, normal, base, corner)) return Body();
    // One copy of the apex for each base point gives loft its equal rings. The copies merge into a
    // single vertex.
    Ring top(base.size(), apex);
    Body b = build::loft({base, top}, false, true, kVisible, cornerRule(corner));
    // A closed solid has at least four faces, so anything less is returned as an empty body.
    return b.faceCount() >= 4 ? b : Body();
}

// Lofts from the profile to a moved copy of it. The copy is scaled and twisted about fixedPoint +
// extrusion, so the fixed point travels straight along the extrusion.
Body Body::extrusion(const Point3d* profile, PolygonVertexData* const* vertexData, int count, const Vector3d& normal,
                     const Vector3d& extrusion, const Point3d& fixedPoint, double scale, double twist) {
    Ring base;
    std::vector<bool> corner;
    if (!finiteVec(extrusion) || extrusion.isZero() || !fixedPoint.isFinite() || !std::isfinite(scale) ||
        !(scale > 0.0) || !std::isfinite(twist) || !build::expandProfile(profile, vertexData, count, normal, base, corner))
        return Body();
    const Point3d farFixed = fixedPoint + extrusion;
    // Applied from right to left: move, scale, twist. With the fixed point at the origin,
    // extrusion (0,0,10), scale 0.5 and no twist, (4,0,0) goes to (4,0,10) and then to (2,0,10).
    Transf3d t = Transf3d::rotation(farFixed, extrusion, twist) * Transf3d::scaling(farFixed, scale) *
                 Transf3d::translation(extrusion);
    Ring top;
    for (const auto& p : base) top.push_back(t * p);
    return build::loft({base, top}, false, true, kVisible, cornerRule(corner));
}

Body Body::axisRevolution(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                          const Vector3d& normal, const Point3d& axisStart, const Point3d& axisEnd, double angle,
                          int approx, const Point3d&, double, double) {
    Ring pts;
    std::vector<bool> corner;
    if (!build::expandProfile(profile, vertexData, count, normal, pts, corner)) return Body();
    return revolve(pts, corner, axisStart, axisEnd - axisStart, angle, approx);
}

Body Body::endpointRevolution(const Point3d* profile, PolygonVertexData* const* vertexData, int count,
                              const Vector3d& normal, double angle, int approx) {
    Ring pts;
    std::vector<bool> corner;
    if (!build::expandProfile(profile, vertexData, count, normal, pts, corner)) return Body();
    // The axis runs from the first given point to the last. expandProfile has already refused a
    // null profile, so the indexing is sound here. If the two points coincide the axis is zero and
    // revolve returns an empty body.
    return revolve(pts, corner, profile[0], profile[count - 1] - profile[0], angle, approx);
}

// Uses the first face of each body as a ring and lofts through them in order. A null entry, a body
// without faces or a different number of corners gives an empty body.
Body Body::skin(const Body* const* profiles, int count, bool closed, bool checkValidity,
                MorphingMap* const* morphingMaps, bool smooth, bool caps) {
    if (profiles == nullptr || count < 2 || count > 100000) return Body();
    std::vector<Ring> rings;
    for (int i = 0; i < count; ++i) {
        Ring r;
        if (profiles[i] == nullptr || !firstFaceRing(*profiles[i], r)) return Body();
        if (!rings.empty() && r.size() != rings.front().size()) return Body();
        // A full one-to-one map of this step reorders the next profile.
        const MorphingMap* map = i > 0 && morphingMaps != nullptr ? morphingMaps[i - 1] : nullptr;
        // A map with another number of pairs is ignored and the profile keeps its own order.
        if (map != nullptr && map->pairs().size() == r.size()) {
            Ring mapped(r.size());
            std::vector<bool> used(r.size(), false);
            bool ok = true;
            for (const auto& pr : map->pairs()) {
                if (pr.first < 0 || pr.second < 0 || static_cast<size_t>(pr.first) >= r.size() ||
                    static_cast<size_t>(pr.second) >= r.size() || used[static_cast<size_t>(pr.first)]) {
                    ok = false;
                    break;
                }
                used[static_cast<size_t>(pr.first)] = true;
                // Puts point second where loft will join it to point first of the preceding ring.
                // Pairs (0,1), (1,2), (2,0) give the order r[1], r[2], r[0]. An index out of range
                // or a repeated first drops the whole map.
                mapped[static_cast<size_t>(pr.first)] = r[static_cast<size_t>(pr.second)];
            }
            if (ok) r = mapped;
        }
        rings.push_back(r);
    }
    EdgeRule across = [smooth](size_t, size_t) { return smooth ? kSmoothEdge : 0u; };
    // A closed skin joins its last ring to the first and so gets no caps.
    Body b = build::loft(rings, closed, caps && !closed, kVisible, across);
    if (checkValidity && !b.isValid(-1)) return Body();
    return b;
}

// Places one copy of the start section at each path point, turned to follow the path, and lofts
// through the copies. Scale, twist and the blend towards the end section grow with the distance
// travelled, not with the point number.
Body Body::extrusionAlongPath(const Body& startProfile, const Body& endProfile, const Point3d* path,
                              PolygonVertexData* const*, int count, bool closedPath, bool,
                              const Point3d&, double scale, double twist, const MorphingMap&) {
    Ring section, endSection;
    if (!firstFaceRing(startProfile, section) || path == nullptr || count < 2 || count > 100000 ||
        !std::isfinite(scale) || !(scale > 0.0) || !std::isfinite(twist))
        return Body();
    std::vector<Point3d> pts;
    for (int i = 0; i < count; ++i) {
        if (!path[i].isFinite()) return Body();
        // Drops points that repeat the one before, since a segment without length has no
        // direction.
        if (pts.empty() || pts.back().distanceTo(path[i]) > 1e-9) pts.push_back(path[i]);
    }
    if (pts.size() < 2) return Body();
    const size_t m = pts.size();
    // Tangent at each path point: the mean of the neighbouring segments
    // (corners turn the section by half the bend).
    std::vector<Vector3d> tangents(m);
    for (size_t j = 0; j < m; ++j) {
        Vector3d in = j > 0 ? (pts[j] - pts[j - 1]).normalized() : Vector3d();
        Vector3d out = j + 1 < m ? (pts[j + 1] - pts[j]).normalized() : Vector3d();
        if (closedPath) {
            // On a closed path the closing segment from the last point to the first supplies the
            // tangents missing at both ends.
            if (j == 0) in = (pts[0] - pts[m - 1]).normalized();
            if (j + 1 == m) out = (pts[0] - pts[m - 1]).normalized();
        }
        Vector3d t = (in + out).normalized();
        // Where the path doubles back, the two directions cancel out and the outgoing one is used.
        tangents[j] = t.isZero() ? (out.isZero() ? in : out) : t;
    }
    // Lengths along the path for the morph, scale and twist.
    std::vector<double> along(m, 0.0);
    for (size_t j = 1; j < m; ++j) along[j] = along[j - 1] + pts[j].distanceTo(pts[j - 1]);
    const double total = along[m - 1] > 0.0 ? along[m - 1] : 1.0;

    // Frames carried from point to point by the rotation between tangents.
    std::vector<Transf3d> frames(m);
    for (size_t j = 1; j < m; ++j) {
        Vector3d a = tangents[j - 1], b = tangents[j];
        Vector3d axis = a.cross(b);
        double ang = std::atan2(axis.length(), a.dot(b));
        Transf3d turn = axis.length() > 1e-12 ? Transf3d::rotation(Point3d(), axis, ang) : Transf3d();
        // Each frame adds one turn to the previous one, starting from the identity, so the section
        // does not spin about the path by itself.
        frames[j] = turn * frames[j - 1];
    }
    // An end profile with no face or a different number of corners is left out, and the start
    // section is used all along.
    const bool morph = firstFaceRing(endProfile, endSection) && endSection.size() == section.size();
    std::vector<Ring> rings;
    for (size_t j = 0; j < m; ++j) {
        double s = along[j] / total;
        // Read from right to left: bring the start point to the origin, turn along the path,
        // scale, twist about the tangent, move to the path point. With scale 3, the factor halfway
        // along is 2. At the first point everything cancels, so the first ring is the section
        // itself.
        Transf3d place = Transf3d::translation(pts[j] - Point3d()) *
                         Transf3d::rotation(Point3d(), tangents[j], twist * s) *
                         Transf3d::scaling(Point3d(), 1.0 + (scale - 1.0) * s) * frames[j] *
                         Transf3d::translation(Point3d() - pts[0]);
        Ring r;
        for (size_t k = 0; k < section.size(); ++k) {
            Point3d p = section[k];
            if (morph) {
                // The end section as the start frame sees it.
                Vector3d e = endSection[k] - pts[m - 1];
                Transf3d back = frames[m - 1];
                // Rotation only: its inverse is its transpose.
                Vector3d local(back.m[0][0] * e.x + back.m[1][0] * e.y + back.m[2][0] * e.z,
                               back.m[0][1] * e.x + back.m[1][1] * e.y + back.m[2][1] * e.z,
                               back.m[0][2] * e.x + back.m[1][2] * e.y + back.m[2][2] * e.z);
                Point3d endAtStart = pts[0] + local;
                // The blend happens in the start position, because place then carries the result
                // along the path. At s = 1 the point has become the end section's, seen from the
                // start.
                p = p + (endAtStart - p) * s;
            }
            r.push_back(place * p);
        }
        rings.push_back(r);
    }
    return build::loft(rings, closedPath, !closedPath, kVisible, kVisible);
}

}  // namespace AModeler
