/*
 * Builds circular arcs from a centre and axes or from three points, and evaluates points on them.
 * Both routes end in the same form: a unit normal, a unit refVec perpendicular to it, a radius and
 * two angles, which pointAt turns into positions.
 */
#include "ge/gearc3d.h"

#include <cmath>

#include "ge/gegbl.h"

AcGeCircArc3d::AcGeCircArc3d() = default;

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : AcGeCircArc3d(center, normal, normal.perpVector(), radius, 0.0, 2.0 * AcGe::kPi) {}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_start(startAngle), m_end(endAngle) {
    m_normal = normal.length() > 0.0 ? normal.normal() : AcGeVector3d::kZAxis;
    // Removes the part of refVec along the normal, so the two stay perpendicular as pointAt needs.
    // A refVec parallel to the normal leaves nothing, and a perpendicular is chosen instead.
    AcGeVector3d r = refVec - m_normal * refVec.dotProduct(m_normal);
    m_refVec = r.length() > 0.0 ? r.normal() : m_normal.perpVector();
    m_valid = std::isfinite(radius) && radius > 0.0 && std::isfinite(startAngle) && std::isfinite(endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end) {
    // The member default is true, and set() returns early on collinear or coinciding points, so
    // the flag must be cleared first.
    m_valid = false;
    set(start, point, end);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end) {
    // Circumcentre: c = end + ((|a|^2 b - |b|^2 a) x (a x b)) / (2 |a x b|^2)
    AcGeVector3d a = start - end, b = point - end;
    AcGeVector3d axb = a.crossProduct(b);
    double d = 2.0 * axb.lengthSqrd();
    if (!(d > 0.0) || !std::isfinite(d)) return *this;
    AcGePoint3d c = end + (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / d;
    // The turn start -> point -> end fixes the normal, so the arc runs
    // counterclockwise about it through the middle point.
    AcGeVector3d n = (point - start).crossProduct(end - point).normal();
    AcGeVector3d u = (start - c).normal(), v = n.crossProduct(u);
    AcGeVector3d e = end - c;
    double sweep = std::atan2(e.dotProduct(v), e.dotProduct(u));
    // atan2 gives a half turn at most either way. With start (1,0,0), middle (-1,0,0) and end
    // (0,-1,0) it gives -pi/2, which becomes a sweep of 3 pi/2.
    if (sweep <= 0.0) sweep += 2.0 * AcGe::kPi;
    m_center = c;
    m_normal = n;
    m_refVec = u;
    m_radius = start.distanceTo(c);
    m_start = 0.0;
    m_end = sweep;
    m_valid = true;
    return *this;
}

AcGePoint3d AcGeCircArc3d::pointAt(double angle) const {
    AcGeVector3d v = m_normal.crossProduct(m_refVec);
    return m_center + m_refVec * (m_radius * std::cos(angle)) + v * (m_radius * std::sin(angle));
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const { return startPoint().isEqualTo(endPoint(), tol); }
