/*
 * Computes lengths, angles, rotation and tolerant comparisons in the plane. Vectors are measured
 * against equalVector and points against equalPoint.
 */
#include "ge/gevec2d.h"

#include <cmath>

#include "ge/gegbl.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

double AcGeVector2d::length() const { return std::hypot(x, y); }

double AcGeVector2d::angle() const {
    double a = std::atan2(y, x);
    return a < 0.0 ? a + 2.0 * AcGe::kPi : a;
}

// Cross and dot are the sine and cosine times both lengths, so neither vector needs normalising.
// From (0, 1) to (1, 0) they are -1 and 0, atan2 gives -pi/2 and the result is 3 pi/2.
double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
    double a = std::atan2(crossProduct(v), dotProduct(v));
    return a < 0.0 ? a + 2.0 * AcGe::kPi : a;
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
    AcGeVector2d v(*this);
    return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
    double len = length();
    if (len > tol.equalVector()) {
        x /= len;
        y /= len;
    }
    return *this;
}

AcGeVector2d& AcGeVector2d::rotateBy(double a) {
    double c = std::cos(a), s = std::sin(a);
    // The new x waits in nx because the next line still needs the old one.
    double nx = c * x - s * y;
    y = s * x + c * y;
    x = nx;
    return *this;
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}
