// intersectWith of the host's curves: lines, lightweight polylines (their
// bulged segments as arcs), arcs and circles. Each curve is taken apart into
// segments and circular arcs in world coordinates; every pair of pieces is
// crossed. Arcs cross lines and arcs that lie in their plane (a line through
// the plane crosses it once); pieces in skew planes have no crossing.
#include <cmath>
#include <vector>

#include "db/dbcurves.h"
#include "db/dbentity.h"
#include "db/dbline.h"
#include "db/dbpline.h"

namespace {

// The arc flag decides which members count: a segment uses a and b, an arc the remaining ones. A
// full circle is an arc whose sweep is a whole turn.
struct Piece {
    bool arc = false;
    AcGePoint3d a, b;            // segment ends
    AcGePoint3d center;          // arc
    AcGeVector3d normal, start;  // arc: unit normal, unit vector to its start
    double radius = 0.0, sweep = 0.0;  // counterclockwise about normal from start
};

Piece segment(const AcGePoint3d& a, const AcGePoint3d& b) {
    Piece p;
    p.a = a;
    p.b = b;
    return p;
}

// Normal and start direction are brought to unit length here, as the plane distances and angles
// computed later rely on it. startPoint must differ from the center, or there is no start
// direction.
Piece arcPiece(const AcGePoint3d& center, AcGeVector3d normal, double radius, const AcGePoint3d& startPoint,
               double sweep) {
    Piece p;
    p.arc = true;
    p.center = center;
    p.normal = normal.normalize();
    p.radius = radius;
    p.start = (startPoint - center).normalize();
    p.sweep = sweep;
    return p;
}

double twoPi() { return 8.0 * std::atan(1.0); }

// False means the entity is of a kind not handled here, and pieces is left as it was. True can
// still come with no pieces, as for a polyline of fewer than two vertices.
bool piecesOf(const AcDbEntity* ent, std::vector<Piece>& pieces) {
    if (const AcDbLine* line = AcDbLine::cast(ent)) {
        pieces.push_back(segment(line->startPoint(), line->endPoint()));
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        // The loops bring the sweep into the range above zero up to a full turn: from 350 to 10
        // degrees gives -340, then 20. Equal angles give a full circle.
        double sweep = arc->endAngle() - arc->startAngle();
        while (sweep <= 0.0) sweep += twoPi();
        while (sweep > twoPi()) sweep -= twoPi();
        pieces.push_back(arcPiece(arc->center(), arc->normal(), arc->radius(), arc->startPoint(), sweep));
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(ent)) {
        // Where a circle starts does not matter, since withinSweep accepts a full turn before it
        // looks at the start; any vector perpendicular to the normal will do.
        const AcGeVector3d n = circle->normal().normal();
        pieces.push_back(arcPiece(circle->center(), n, circle->radius(),
                                  circle->center() + n.perpVector() * circle->radius(), twoPi()));
        return true;
    }
    if (const AcDbPolyline* pline = AcDbPolyline::cast(ent)) {
        const unsigned n = pline->numVerts();
        // A closed polyline has one more segment, from the last vertex back to the first, which
        // the modulo below reaches. The n > 1 test in the loop keeps a single closed vertex from
        // pairing with itself.
        const unsigned segments = pline->isClosed() ? n : (n == 0 ? 0 : n - 1);
        const AcGeVector3d normal = pline->normal().normal();
        for (unsigned i = 0; i < segments && n > 1; ++i) {
            AcGePoint3d p0, p1;
            double bulge = 0.0;
            pline->getPointAt(i, p0);
            pline->getPointAt((i + 1) % n, p1);
            pline->getBulgeAt(i, bulge);
            const double chord = p0.distanceTo(p1);
            // Straight and zero-length segments leave here, because the arc formulas divide by the
            // chord and by the tangent and sine of half the angle. Coincident vertices yield no
            // piece.
            if (bulge == 0.0 || chord == 0.0) {
                if (chord > 0.0) pieces.push_back(segment(p0, p1));
                continue;
            }
            // The bulge is the tangent of a quarter of the included angle. Bulge 0.4142 gives 90
            // degrees; with chord 2 the center lies 1 / tan(45) = 1 to the left of the chord and
            // the radius is 2 / (2 * 0.7071) = 1.414. A negative bulge, or an arc beyond a half
            // turn, changes the sign of the tangent and so moves the center to the other side.
            const double theta = 4.0 * std::atan(bulge);
            const AcGeVector3d dir = (p1 - p0) / chord;
            const AcGePoint3d mid = p0 + (p1 - p0) * 0.5;
            const AcGePoint3d center = mid + normal.crossProduct(dir) * ((chord / 2.0) / std::tan(theta / 2.0));
            const double radius = std::fabs(chord / (2.0 * std::sin(theta / 2.0)));
            // Sweeps are stored as positive, so a clockwise segment gets the reversed normal
            // instead of a negative angle.
            pieces.push_back(arcPiece(center, theta > 0 ? normal : -normal, radius, p0, std::fabs(theta)));
        }
        return true;
    }
    return false;
}

// The tolerance grows with the coordinates, as rounding does: size 5000 allows 5e-6, and sizes up
// to 1 allow 1e-9.
double tolFor(double size) { return 1e-9 * (size > 1.0 ? size : 1.0); }

// Whether q (on the arc's circle) lies within the arc's sweep.
bool withinSweep(const Piece& arc, const AcGePoint3d& q, bool extend) {
    // An extended arc counts as its whole circle.
    if (extend || arc.sweep >= twoPi()) return true;
    const AcGeVector3d v = q - arc.center;
    double angle = arc.start.angleTo(v, arc.normal);
    // The length tolerance is turned into an angle, so a small radius gets a wider one: 1e-9 at
    // radius 0.01 is 1e-7 radians.
    const double slack = tolFor(arc.radius) / (arc.radius > 0 ? arc.radius : 1.0);
    // A point a hair before the start measures almost a full turn; it is taken as the start
    // itself, or rounding would lose crossings at the arc's start.
    if (angle > twoPi() - slack) angle = 0.0;
    return angle <= arc.sweep + slack;
}

// t runs from 0 at a to 1 at b; an extended segment is an endless line in both directions.
bool withinSegment(const Piece& s, double t, bool extend) {
    const double slack = 1e-12;
    return extend || (t >= -slack && t <= 1.0 + slack);
}

// Of points that nearly coincide, the first one found is kept.
void addUnique(AcGePoint3dArray& points, const AcGePoint3d& p) {
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(p) <= tolFor(p.asVector().length())) return;
    points.append(p);
}

// Finds the nearest points of the two endless lines, then tests the parameters against the
// segments. For (0,0)-(4,0) and (1,-1)-(1,3), denom is 256 and both parameters are 64 / 256 =
// 0.25, which is the point (1,0).
void segmentSegment(const Piece& s, bool extS, const Piece& t, bool extT, AcGePoint3dArray& out) {
    const AcGeVector3d u = s.b - s.a, v = t.b - t.a, w = s.a - t.a;
    const double uu = u.dotProduct(u), vv = v.dotProduct(v), uv = u.dotProduct(v);
    const double denom = uu * vv - uv * uv;
    // denom is uu * vv times the squared sine of the angle between the lines. Parallel lines,
    // including overlapping ones, and zero-length segments give no point.
    if (uu == 0.0 || vv == 0.0 || std::fabs(denom) <= 1e-12 * uu * vv) return;
    const double ps = (uv * v.dotProduct(w) - vv * u.dotProduct(w)) / denom;
    const double pt = (uu * v.dotProduct(w) - uv * u.dotProduct(w)) / denom;
    const AcGePoint3d p1 = s.a + u * ps, p2 = t.a + v * pt;
    // In space two lines can pass each other; they cross only if their nearest points coincide.
    if (p1.distanceTo(p2) > tolFor(std::sqrt(uu) + std::sqrt(vv) + s.a.asVector().length())) return;
    if (withinSegment(s, ps, extS) && withinSegment(t, pt, extT)) addUnique(out, p1);
}

void segmentArc(const Piece& s, bool extS, const Piece& arc, bool extArc, AcGePoint3dArray& out) {
    const AcGeVector3d d = s.b - s.a;
    const double len = d.length();
    if (len == 0.0) return;
    const double tol = tolFor(arc.radius + len + arc.center.asVector().length());
    // Signed heights of both ends above the arc's plane; the normal has unit length.
    const double da = (s.a - arc.center).dotProduct(arc.normal);
    const double db = (s.b - arc.center).dotProduct(arc.normal);
    std::vector<double> params;
    if (std::fabs(da) <= tol && std::fabs(db) <= tol) {
        // In the arc's plane: |a + t d - c| = r.
        const AcGeVector3d f = s.a - arc.center;
        // Example: (-2,0)-(2,0) and a unit circle at the origin give A = 16, B = -16, C = 3 and a
        // root of 8, so t = 0.25 and 0.75, the points (-1,0) and (1,0).
        const double A = d.dotProduct(d), B = 2.0 * f.dotProduct(d), C = f.dotProduct(f) - arc.radius * arc.radius;
        double disc = B * B - 4.0 * A * C;
        // disc equals 4A times (radius squared minus the line's distance squared), so this bound
        // stands for a line that misses the circle by about tol. Such a line counts as tangent and
        // gives one point.
        if (disc < 0.0 && disc > -4.0 * A * tol * arc.radius * 2.0) disc = 0.0;
        if (disc < 0.0) return;
        const double root = std::sqrt(disc);
        params.push_back((-B - root) / (2.0 * A));
        if (root > 0.0) params.push_back((-B + root) / (2.0 * A));
    } else if (da != db) {
        // The heights change linearly along the line: da = 3 and db = -1 meet the plane at t =
        // 0.75. Equal heights mean a line parallel to the plane, which never reaches it.
        const double t = da / (da - db);
        const AcGePoint3d q = s.a + d * t;
        if (std::fabs(q.distanceTo(arc.center) - arc.radius) <= tol) params.push_back(t);
    }
    for (double t : params) {
        const AcGePoint3d q = s.a + d * t;
        if (withinSegment(s, t, extS) && withinSweep(arc, q, extArc)) addUnique(out, q);
    }
}

void arcArc(const Piece& p, bool extP, const Piece& q, bool extQ, AcGePoint3dArray& out) {
    const double tol = tolFor(p.radius + q.radius + p.center.asVector().length());
    // Normals may also point in opposite directions, as they do for clockwise polyline arcs in the
    // same plane.
    if (!p.normal.isParallelTo(q.normal) || std::fabs((q.center - p.center).dotProduct(p.normal)) > tol) return;
    const AcGeVector3d between = q.center - p.center;
    const double d = between.length();
    // Gives up on shared centers, equal circles included, on circles too far apart, and on one
    // lying inside the other.
    if (d <= tol || d > p.radius + q.radius + tol || d < std::fabs(p.radius - q.radius) - tol) return;
    // a is the distance from p's center to the line through both crossings, h the half distance
    // between them. Radii 5 and 4 with centers 3 apart give a = (25 - 16 + 9) / 6 = 3 and h = 4.
    const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
    double h2 = p.radius * p.radius - a * a;
    // Touching circles can come out slightly negative through rounding; h is then 0 and the loop
    // stops after one point.
    if (h2 < 0.0) h2 = 0.0;
    const AcGeVector3d ex = between / d;
    const AcGeVector3d ey = p.normal.crossProduct(ex);
    const AcGePoint3d base = p.center + ex * a;
    const double h = std::sqrt(h2);
    for (double sign : {1.0, -1.0}) {
        const AcGePoint3d x = base + ey * (h * sign);
        if (withinSweep(p, x, extP) && withinSweep(q, x, extQ)) addUnique(out, x);
        if (h == 0.0) break;
    }
}

// segmentArc expects the segment first, so for an arc and a segment the pieces change places
// together with their extend flags.
void cross(const Piece& p, bool extP, const Piece& q, bool extQ, AcGePoint3dArray& out) {
    if (!p.arc && !q.arc) segmentSegment(p, extP, q, extQ, out);
    else if (!p.arc) segmentArc(p, extP, q, extQ, out);
    else if (!q.arc) segmentArc(q, extQ, p, extP, out);
    else arcArc(p, extP, q, extQ, out);
}

// Only the one-sided types change when the entities trade places; the others treat both sides
// alike.
AcDb::Intersect swapped(AcDb::Intersect type) {
    if (type == AcDb::kExtendThis) return AcDb::kExtendArg;
    if (type == AcDb::kExtendArg) return AcDb::kExtendThis;
    return type;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const {
    assertReadEnabled();
    return subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

// The default for entities without an override. Crossings are appended to what points already
// holds.
Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const {
    if (!ent) return Acad::eNullEntityPointer;
    std::vector<Piece> mine, theirs;
    if (!piecesOf(this, mine)) return Acad::eNotApplicable;
    // This cannot go back and forth: if the other entity has no override either, its call lands
    // here, piecesOf fails for it as the first operand, and eNotApplicable comes back.
    if (!piecesOf(ent, theirs)) {
        // The other entity knows its own geometry: ask it the other way round.
        return ent->intersectWith(this, swapped(intType), points, otherGsMarker, thisGsMarker);
    }
    const bool extThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extArg = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // Crossings are gathered apart, so repeated ones (at a shared vertex) are
    // dropped without searching what the caller collected before.
    AcGePoint3dArray found;
    for (const Piece& p : mine)
        for (const Piece& q : theirs) cross(p, extThis, q, extArg, found);
    for (int i = 0; i < found.length(); ++i) points.append(found[i]);
    return Acad::eOk;
}
