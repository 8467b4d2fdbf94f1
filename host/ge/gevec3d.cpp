/*
 * Implements lengths, angles, normalising, rotation and direction tests for 3D vectors. The
 * parallel, codirectional and perpendicular tests bring both operands to unit length through one
 * helper, then compare a sine, a difference or a cosine with equalVector. The copying forms,
 * normal and rotatedBy, run the in-place forms on a copy.
 */
#include "ge/gevec3d.h"

#include <cmath>

#include "ge/gegbl.h"
#include "ge/gemat3d.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
    // atan2 of |cross| and dot stays accurate near 0 and pi, where acos does not.
    double c = crossProduct(v).length();
    double d = dotProduct(v);
    if (c == 0.0 && d == 0.0) return 0.0;
    return std::atan2(c, d);
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const {
    double a = angleTo(v);
    // From X to -Y about Z the cross product is -Z, so pi/2 becomes 3 pi/2. Opposite vectors have
    // a zero cross product and keep pi.
    if (crossProduct(v).dotProduct(refVec) < 0.0) a = 2.0 * AcGe::kPi - a;
    // Rounding can lift 2 pi minus a tiny angle to 2 pi itself, which lies outside the half-open
    // range.
    if (a >= 2.0 * AcGe::kPi) a = 0.0;
    return a;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
    AcGeVector3d v(*this);
    return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
    bool isZero = false;
    return normalize(tol, isZero);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, bool& isZero) {
    double len = length();
    // Written as a negation so that a NaN length counts as zero and nothing is divided.
    isZero = !(len > tol.equalVector());
    if (!isZero) {
        x /= len;
        y /= len;
        z /= len;
    }
    return *this;
}

AcGeVector3d AcGeVector3d::perpVector() const {
    double len = length();
    if (!(len > 0.0)) return kXAxis;
    AcGeVector3d n = *this / len;
    const double limit = 1.0 / 64.0;
    // Close to the Z axis, Z x n would be nearly zero and its direction unsteady, so Y takes over:
    // n = (0, 0, 1) gives X, while n = (1, 0, 0) uses Z and gives Y.
    AcGeVector3d p = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis.crossProduct(n)
                                                                          : kZAxis.crossProduct(n);
    double plen = p.length();
    return plen > 0.0 ? p / plen : kXAxis;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
    double len = axis.length();
    if (!(len > 0.0)) return *this;
    // Rodrigues: v cos a + (k x v) sin a + k (k . v)(1 - cos a)
    AcGeVector3d k = axis / len;
    // Turning X by pi/2 about Z, k x v is Y and k . v is 0, so only the sine term remains and the
    // result is Y up to rounding.
    double c = std::cos(angle), s = std::sin(angle);
    *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
    return *this;
}

AcGeVector3d AcGeVector3d::rotatedBy(double angle, const AcGeVector3d& axis) const {
    AcGeVector3d v(*this);
    return v.rotateBy(angle, axis);
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
    *this = m * *this;
    return *this;
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

namespace {
// Both unit vectors, or false when either vector has no direction.
bool unitPair(const AcGeVector3d& a, const AcGeVector3d& b, AcGeVector3d& ua, AcGeVector3d& ub) {
    double la = a.length(), lb = b.length();
    // Tests against exactly 0 and not a tolerance, so short vectors keep their direction; a NaN
    // length fails as well.
    if (!(la > 0.0) || !(lb > 0.0)) return false;
    ua = a / la;
    ub = b / lb;
    return true;
}
}  // namespace

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    AcGeVector3d a, b;
    if (!unitPair(*this, v, a, b)) return false;
    return a.crossProduct(b).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    AcGeVector3d a, b;
    if (!unitPair(*this, v, a, b)) return false;
    // Opposite unit vectors differ by a length of 2, so unlike the parallel test this one rejects
    // them at ordinary tolerances.
    return (a - b).length() <= tol.equalVector();
}

// A zero vector is perpendicular to nothing here, so a caller that must exclude it needs its own
// test, as AcGePlane::project has.
bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    AcGeVector3d a, b;
    if (!unitPair(*this, v, a, b)) return false;
    return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}
