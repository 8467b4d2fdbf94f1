/*
 * Builds planes from a point and a normal, from two axes or from four coefficients, and answers
 * distance, projection and intersection queries on them. The two-axis form falls back on the
 * normal form when its axes span no plane, and the coefficient form ends in it. The distances rely
 * on the stored normal having unit length, which the setters keep. Intersection goes through
 * project, and transformBy rebuilds the plane from its mapped axes.
 */
#include "ge/geplane.h"

#include <cmath>

#include "ge/geline3d.h"

// The origin and axes are statics of other files, but their constexpr constructors make them
// constants, so they are ready before these planes are built.
const AcGePlane AcGePlane::kXYPlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);

AcGePlane::AcGePlane() = default;
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
}
AcGePlane::AcGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    m_origin = origin;
    // A zero normal keeps the Z axis, so the plane stays usable.
    m_normal = normal.length() > 0.0 ? normal / normal.length() : AcGeVector3d::kZAxis;
    m_u = m_normal.perpVector();
    m_v = m_normal.crossProduct(m_u);
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    AcGeVector3d n = uAxis.crossProduct(vAxis);
    // Parallel or zero axes have no cross product to normalise; the plane then takes the Z normal
    // and the given axes are dropped. The negated test sends a NaN length the same way.
    if (!(n.length() > 0.0)) return set(origin, AcGeVector3d::kZAxis);
    m_origin = origin;
    m_u = uAxis;
    m_v = vAxis;
    m_normal = n / n.length();
    return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d) {
    AcGeVector3d n(a, b, c);
    double len2 = n.lengthSqrd();
    if (!(len2 > 0.0)) return set(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    // The point of the plane nearest the world origin.
    AcGePoint3d o = AcGePoint3d::kOrigin + n * (-d / len2);
    return set(o, n);
}

void AcGePlane::get(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const {
    origin = m_origin;
    uAxis = m_u;
    vAxis = m_v;
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
    a = m_normal.x;
    b = m_normal.y;
    c = m_normal.z;
    d = -m_normal.dotProduct(m_origin.asVector());
}

AcGePoint3d AcGePlane::evalPoint(const AcGePoint2d& param) const { return m_origin + m_u * param.x + m_v * param.y; }

double AcGePlane::signedDistanceTo(const AcGePoint3d& p) const { return (p - m_origin).dotProduct(m_normal); }

double AcGePlane::distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& p) const { return p - m_normal * signedDistanceTo(p); }

bool AcGePlane::project(const AcGePoint3d& p, const AcGeVector3d& dir, AcGePoint3d& result,
                        const AcGeTol& tol) const {
    if (dir.isZeroLength(tol) || dir.isPerpendicularTo(m_normal, tol)) return false;
    // The test above keeps this divisor away from 0. t counts lengths of dir, so it is a distance
    // only for a unit dir.
    double t = -signedDistanceTo(p) / dir.dotProduct(m_normal);
    result = p + dir * t;
    return true;
}

bool AcGePlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

bool AcGePlane::isParallelTo(const AcGePlane& other, const AcGeTol& tol) const {
    return m_normal.isParallelTo(other.m_normal, tol);
}

// Opposite normals pass, since isParallelTo accepts antiparallel vectors.
bool AcGePlane::isCoplanarTo(const AcGePlane& other, const AcGeTol& tol) const {
    return isParallelTo(other, tol) && isOn(other.m_origin, tol);
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& p, const AcGeTol& tol) const {
    AcGePoint3d hit;
    AcGeVector3d dir = line.direction();
    if (!project(line.pointOnLine(), dir, hit, tol)) return false;
    // The hit lies on the endless carrier line, so the entity itself decides whether it is within
    // its extent; p is written only on success.
    if (!line.isOn(hit, tol)) return false;
    p = hit;
    return true;
}

// The normal is recomputed from the mapped axes, which keeps it perpendicular to them even under
// unequal scaling.
AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& m) {
    AcGePoint3d o = m * m_origin;
    AcGeVector3d u = m * m_u, v = m * m_v;
    return set(o, u, v);
}
