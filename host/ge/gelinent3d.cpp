/*
 * Answers distance, incidence and intersection questions for lines and segments alike. Most point
 * queries go through paramOf, then clampParam, then evalPoint, so the bound flag alone separates a
 * segment from a line. Directions are stored unnormalised, and a direction of zero length gets its
 * own answer where a division would fail.
 */
#include "ge/gelinent3d.h"

#include <algorithm>
#include <cmath>

#include "ge/geline3d.h"
#include "ge/geplane.h"

const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis);
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);

AcGeVector3d AcGeLinearEnt3d::direction() const {
    double len = m_dir.length();
    return len > 0.0 ? m_dir / len : AcGeVector3d::kIdentity;
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const { line.set(m_point, m_dir); }

// Dividing by the squared length gives a parameter in units of m_dir: from the origin along
// (4,0,0), the point (1,3,0) gives 4/16 = 0.25.
double AcGeLinearEnt3d::paramOf(const AcGePoint3d& p) const {
    double len2 = m_dir.lengthSqrd();
    if (!(len2 > 0.0)) return 0.0;
    return (p - m_point).dotProduct(m_dir) / len2;
}

double AcGeLinearEnt3d::clampParam(double t) const { return m_bounded ? std::clamp(t, 0.0, 1.0) : t; }

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& p, const AcGeTol&) const {
    return evalPoint(clampParam(paramOf(p)));
}

double AcGeLinearEnt3d::distanceTo(const AcGePoint3d& p, const AcGeTol& tol) const {
    return p.distanceTo(closestPointTo(p, tol));
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    double t;
    return isOn(p, t, tol);
}

// param is written only on success. For a segment it is the clamped value, so a point just past
// the end but within tolerance reports 1.
bool AcGeLinearEnt3d::isOn(const AcGePoint3d& p, double& param, const AcGeTol& tol) const {
    // A line of no direction is its point alone.
    if (!(m_dir.lengthSqrd() > 0.0)) {
        if (!p.isEqualTo(m_point, tol)) return false;
        param = 0.0;
        return true;
    }
    double t = clampParam(paramOf(p));
    if (!(p.distanceTo(evalPoint(t)) <= tol.equalPoint())) return false;
    param = t;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& p, const AcGeTol& tol) const {
    if (!(m_dir.lengthSqrd() > 0.0) || !(other.m_dir.lengthSqrd() > 0.0)) return false;
    if (isParallelTo(other, tol)) return false;
    // Closest points of the two carrier lines: solve for s, t with
    // (P + s d1 - Q - t d2) perpendicular to d1 and d2.
    AcGeVector3d d1 = m_dir, d2 = other.m_dir, w = m_point - other.m_point;
    double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
    double d = d1.dotProduct(w), e = d2.dotProduct(w);
    double den = a * c - b * b;
    // den is zero for parallel directions. This still guards the divisions when the tolerance test
    // above let a nearly parallel pair through.
    if (!(std::fabs(den) > 0.0)) return false;
    double s = (b * e - c * d) / den;
    double t = (a * e - b * d) / den;
    AcGePoint3d p1 = evalPoint(s), p2 = other.evalPoint(t);
    // Skew lines have closest points that stay apart, and they end here.
    if (!(p1.distanceTo(p2) <= tol.equalPoint())) return false;
    // Within the bounds, allowing the point tolerance at the ends.
    if (!isOn(p1, tol) || !other.isOn(p2, tol)) return false;
    p = p1;
    return true;
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    return m_dir.isParallelTo(other.m_dir, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    return m_dir.isPerpendicularTo(other.m_dir, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    // An unbounded carrier lets two separate segments on the same line count as colinear.
    AcGeLine3d carrier(m_point, m_dir);
    return carrier.isOn(other.m_point, tol);
}

bool AcGeLinearEnt3d::getPerpPlane(const AcGePoint3d& p, AcGePlane& plane) const {
    if (!(m_dir.lengthSqrd() > 0.0)) return false;
    plane.set(p, m_dir);
    return true;
}

AcGeLinearEnt3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& m) {
    // The far end must be mapped before m_point is overwritten. Taking the difference afterwards
    // cancels the translation, so m_dir only turns and scales.
    AcGePoint3d end = m * (m_point + m_dir);
    m_point = m * m_point;
    m_dir = end - m_point;
    return *this;
}
