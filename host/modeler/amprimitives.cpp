// Primitive solids as faceted lofts.
#include <cmath>

#include "modeler/ambuild.h"

namespace AModeler {

using build::EdgeRule;
using build::Ring;

namespace {

// Edge rules for loft, called with ring and step. No flag bits means an ordinary drawn edge.
const EdgeRule kVisible = [](size_t, size_t) { return 0u; };
const EdgeRule kSmooth = [](size_t, size_t) { return kSmoothEdge; };

// The direction's length matters, since several primitives take point + direction as the far end.
// Vector3d has no isFinite, hence the detour through Point3d.
bool usableAxis(const Line3d& axis) { return axis.point.isFinite() && Point3d(axis.direction.x, axis.direction.y, axis.direction.z).isFinite() && axis.direction.length() > 0.0; }

bool positive(double v) { return build::finite(v) && v > 0.0; }
bool nonNegative(double v) { return build::finite(v) && v >= 0.0; }

// A tube profile turned about the axis: the rectangle between the inner and
// outer radii at both ends. Flat end rings have invisible radial edges.
Body revolvedTube(const Line3d& axis, const Vector3d& startVector, double ro0, double ri0, double ro1, double ri1,
                  int approx) {
    Vector3d u, v;
    build::axisFrame(axis.direction, startVector, u, v);
    // The tube is as long as the direction vector, which is therefore not normalised here.
    const Point3d a = axis.point, b = axis.point + axis.direction;
    const int n = build::clampApprox(approx);
    Ring inner0 = build::circle(a, u, v, ri0, n), outer0 = build::circle(a, u, v, ro0, n);
    Ring outer1 = build::circle(b, u, v, ro1, n), inner1 = build::circle(b, u, v, ri1, n);
    // Rings around the axis at the four profile corners; ring i's step k to
    // ring i + 1 is a profile edge (radial at the ends, along the walls).
    std::vector<Ring> rings{inner0, outer0, outer1, inner1};
    // The loft's rings are the profile at each step around the axis: its
    // edge 0 and 2 are the flat end rings (radial edges hidden), 1 and 3 the
    // walls (smooth); the circles between the steps are visible.
    std::vector<Ring> profiles(static_cast<size_t>(n));
    // Swaps rows and columns: four rings of n points become n profiles of four points, each
    // ordered inner and outer at a, then outer and inner at b.
    for (size_t k = 0; k < static_cast<size_t>(n); ++k)
        for (const auto& r : rings) profiles[k].push_back(r[k]);
    EdgeRule profileEdge = [](size_t, size_t k) { return k == 0 || k == 2 ? kInvisibleEdge : kSmoothEdge; };
    // The profiles wrap round the axis and each is a closed rectangle, so the end rings arise from
    // edges 0 and 2 and no caps are needed.
    return build::loft(profiles, true, false, profileEdge, kVisible);
}

}  // namespace

// One corner is c and s holds signed sizes, so s = (2, 3, -1) extends downwards from c. Only a
// zero size is refused. A negative size may turn the faces inwards at first, and loft's final
// orientation step reverses them.
Body Body::box(const Point3d& c, const Vector3d& s) {
    if (!c.isFinite() || !build::finite(s.x) || !build::finite(s.y) || !build::finite(s.z) || s.x == 0.0 ||
        s.y == 0.0 || s.z == 0.0)
        return Body();
    Ring bottom{c, c + Vector3d(s.x, 0, 0), c + Vector3d(s.x, s.y, 0), c + Vector3d(0, s.y, 0)};
    Ring top;
    for (const auto& p : bottom) top.push_back(p + Vector3d(0, 0, s.z));
    return build::loft({bottom, top}, false, true, kVisible, kVisible);
}

// Stacks circles of latitude from pole to pole, always about the Z axis. With approx 32 there are
// 16 bands and so 17 rings, the first and last of which are single points.
Body Body::sphere(const Point3d& center, double radius, int approx) {
    if (!center.isFinite() || !positive(radius)) return Body();
    const int n = build::clampApprox(approx);
    // A single band would consist of the two poles alone. At least two bands guarantee a ring of
    // real size between them.
    const int bands = std::max(2, n / 2);
    std::vector<Ring> rings;
    for (int j = 0; j <= bands; ++j) {
        double phi = kPi * j / bands;  // from the south pole up
        double z = -radius * std::cos(phi), r = radius * std::sin(phi);
        // The sine of kPi is about 1.2e-16 rather than zero. At a radius of 1e8 that would leave a
        // ring wider than the merge tolerance, so the pole is set exactly.
        if (j == 0 || j == bands) r = 0.0;
        rings.push_back(build::circle(center + Vector3d(0, 0, z), {1, 0, 0}, {0, 1, 0}, r, n));
    }
    return build::loft(rings, false, true, kSmooth, kSmooth);
}

Body Body::cylinder(const Line3d& axis, const Vector3d& startVector, double radius, int approx) {
    return cone(axis, startVector, radius, radius, approx);
}

// Here r0 is the radius at the axis point and r1 the radius at point + direction. One of them may
// be zero, which makes that end an apex, but not both. The end circles are drawn and the lines
// between them are smooth. Cylinder comes through here with equal radii.
Body Body::cone(const Line3d& axis, const Vector3d& startVector, double r0, double r1, int approx) {
    if (!usableAxis(axis) || !nonNegative(r0) || !nonNegative(r1) || (r0 == 0.0 && r1 == 0.0)) return Body();
    Vector3d u, v;
    build::axisFrame(axis.direction, startVector, u, v);
    const int n = build::clampApprox(approx);
    return build::loft({build::circle(axis.point, u, v, r0, n), build::circle(axis.point + axis.direction, u, v, r1, n)},
                       false, true, kVisible, kSmooth);
}

Body Body::pipe(const Line3d& axis, const Vector3d& startVector, double outerRadius, double innerRadius, int approx) {
    return pipeConic(axis, startVector, outerRadius, innerRadius, outerRadius, innerRadius, approx);
}

// The bore must be open at both ends and smaller than the outside at each, so an inner radius of
// zero is refused. Pipe passes the same pair of radii for both ends.
Body Body::pipeConic(const Line3d& axis, const Vector3d& startVector, double ro0, double ri0, double ro1, double ri1,
                     int approx) {
    if (!usableAxis(axis) || !positive(ri0) || !positive(ri1) || !positive(ro0) || !positive(ro1) || ri0 >= ro0 ||
        ri1 >= ro1)
        return Body();
    return revolvedTube(axis, startVector, ro0, ri0, ro1, ri1, approx);
}

Body Body::tetrahedron(const Point3d& p1, const Point3d& p2, const Point3d& p3, const Point3d& p4) {
    if (!p1.isFinite() || !p2.isFinite() || !p3.isFinite() || !p4.isFinite()) return Body();
    // Six times the signed volume. Its sign does not matter, because loft turns the finished body
    // outwards whichever order the points come in.
    double vol = (p2 - p1).cross(p3 - p1).dot(p4 - p1);
    double scale = std::max({(p2 - p1).length(), (p3 - p1).length(), (p4 - p1).length()});
    // The limit grows with the cube of the longest edge from p1, so flatness is judged alike at
    // any size. Edges of 1000 give a limit of 0.001. Writing the test as a negation also refuses
    // four equal points, where both sides are zero.
    if (!(std::fabs(vol) > 1e-12 * scale * scale * scale)) return Body();
    // The base triangle, then the apex as a ring of one point.
    return build::loft({{p1, p2, p3}, {p4, p4, p4}}, false, true, kVisible, kVisible);
}

// Each ring is a cross-section of the tube, standing in the plane of its radial direction and the
// axis, and the last ring joins the first. The minor radius must stay below the major one, or the
// tube would reach the axis. Only the direction of the axis counts here, not its length.
Body Body::torus(const Line3d& axis, double majorRadius, double minorRadius, int majorApprox, int minorApprox) {
    if (!usableAxis(axis) || !positive(majorRadius) || !positive(minorRadius) || minorRadius >= majorRadius)
        return Body();
    Vector3d u, v;
    build::axisFrame(axis.direction, Vector3d(), u, v);
    const Vector3d d = axis.direction.normalized();
    const int nMajor = build::clampApprox(majorApprox), nMinor = build::clampApprox(minorApprox);
    std::vector<Ring> rings;
    for (int i = 0; i < nMajor; ++i) {
        double a = 2.0 * kPi * i / nMajor;
        Vector3d radial = u * std::cos(a) + v * std::sin(a);
        rings.push_back(build::circle(axis.point + radial * majorRadius, radial, d, minorRadius, nMinor));
    }
    return build::loft(rings, true, false, kSmooth, kSmooth);
}

// Sweeps a circle about the bend centre c, from a ring centred on start to one centred on end.
// Distance from c and tube radius both change evenly on the way. With arms of 10 and 20 and radii
// 2 and 1, the middle ring sits 15 from c with radius 1.5.
Body Body::reducingElbow(const Point3d& c, const Point3d& start, const Point3d& end, double r0, double r1, int approx,
                         int bendApprox) {
    if (!c.isFinite() || !start.isFinite() || !end.isFinite() || !positive(r0) || !positive(r1)) return Body();
    Vector3d a = start - c, b = end - c;
    double la = a.length(), lb = b.length();
    Vector3d nrm = a.cross(b);
    // Arms that are parallel or opposite define no bend plane, so nrm could not be normalised into
    // a usable rotation axis.
    if (!(la > 0.0) || !(lb > 0.0) || !(nrm.length() > 1e-12 * la * lb)) return Body();
    nrm = nrm.normalized();
    // The cross product is taken afresh because nrm now has unit length. The angle lies between 0
    // and half a turn, so the bend follows the shorter way round.
    double sweep = std::atan2(a.cross(b).length(), a.dot(b));
    const int n = build::clampApprox(approx);
    const int m = std::max(1, std::min(bendApprox, 512));
    std::vector<Ring> rings;
    for (int j = 0; j <= m; ++j) {
        double t = static_cast<double>(j) / m;
        // Rotates the first arm as a vector, which leaves out any translation, and keeps just its
        // direction.
        Vector3d radialDir = (Transf3d::rotation(Point3d(), nrm, sweep * t) * a).normalized();
        double dist = la + (lb - la) * t, r = r0 + (r1 - r0) * t;
        if (!(r < dist)) return Body();  // the tube would cross the bend centre
        rings.push_back(build::circle(c + radialDir * dist, radialDir, nrm, r, n));
    }
    // The two end circles are drawn, while the circles between them and the lines along the tube
    // are smooth.
    return build::loft(rings, false, true, [m](size_t i, size_t) { return i == 0 || i == static_cast<size_t>(m) ? 0u : kSmoothEdge; }, kSmooth);
}

// The rectangle is centred on rc and lies parallel to the circle's plane, with size.x along u and
// size.y along v. Both outlines get n points at the same angles, so point k of one faces point k
// of the other.
Body Body::rectangleToCircleReducer(const Point3d& rc, const Vector2d& size, const Circle3d& circle, int approx) {
    if (!rc.isFinite() || !positive(size.x) || !positive(size.y) || !usableAxis(circle.axis) ||
        !positive(circle.radius))
        return Body();
    Vector3d u, v;
    build::axisFrame(circle.axis.direction, Vector3d(), u, v);
    // Multiples of 4 with at least two points per quarter keep the corners apart.
    int n = std::max(8, build::clampApprox(approx));
    // Rounds up to a multiple of 4, so 10 becomes 12 while 8 stays 8.
    n = (n + 3) / 4 * 4;
    Ring round = build::circle(circle.axis.point, u, v, circle.radius, n);
    Ring rect;
    const double hx = size.x / 2, hy = size.y / 2;
    for (int k = 0; k < n; ++k) {
        double a = 2.0 * kPi * k / n, ca = std::cos(a), sa = std::sin(a);
        // The distance at which the ray at angle a meets the rectangle, set by whichever side it
        // reaches first. For half sizes 2 and 1 at 45 degrees s is about 1.414, which gives the
        // point (1, 1) on the upper side.
        double s = 1.0 / std::max(std::fabs(ca) / hx, std::fabs(sa) / hy);
        rect.push_back(rc + u * (s * ca) + v * (s * sa));
    }
    // The ray point nearest each corner's direction becomes the corner.
    std::vector<bool> corner(static_cast<size_t>(n), false);
    const double cx[4] = {hx, -hx, -hx, hx}, cy[4] = {hy, hy, -hy, -hy};
    for (int q = 0; q < 4; ++q) {
        double ca = std::atan2(cy[q], cx[q]);
        if (ca < 0) ca += 2.0 * kPi;
        int k = static_cast<int>(std::lround(ca / (2.0 * kPi) * n)) % n;
        rect[static_cast<size_t>(k)] = rc + u * cx[q] + v * cy[q];
        corner[static_cast<size_t>(k)] = true;
    }
    // The rule holds its own copy of corner. Lines running from a rectangle corner to the circle
    // are drawn, the others are smooth.
    return build::loft({rect, round}, false, true, kVisible,
                       [corner](size_t, size_t k) { return corner[k] ? 0u : kSmoothEdge; });
}

}  // namespace AModeler
