// AcGeVector3d: a direction or displacement in drawing units.
//
// Tolerance rules (tol defaults to AcGeContext::gTol):
// - isZeroLength: length() <= tol.equalVector().
// - isEqualTo: (this - v).length() <= tol.equalVector().
// - isParallelTo: false when either vector has length exactly 0 (or is not
//   finite); otherwise both are normalised and the test is
//   |u1 x u2| <= tol.equalVector(), the sine of the angle between them, so
//   antiparallel vectors are parallel too. The test does not depend on the
//   lengths: a short vector keeps its direction whatever the tolerance. With
//   equalVector 1e-4 vectors up to about 0.0057 degrees apart are parallel.
// - isCodirectionalTo: as above with |u1 - u2| <= tol.equalVector().
// - isPerpendicularTo: as above with |u1 . u2| <= tol.equalVector().
// - normalize: a vector no longer than tol.equalVector() is left unchanged
//   (so nothing is divided by a length of 0).
#pragma once
#include "ge/getol.h"

class AcGeMatrix3d;

class ARXHOST_API AcGeVector3d {
public:
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGeVector3d kIdentity;  // (0, 0, 0)
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Unsigned angle between the two vectors, in [0, pi]; 0 when either is zero.
    double angleTo(const AcGeVector3d& v) const;
    // Angle from this vector to v turning counterclockwise about refVec, in
    // [0, 2 pi): the unsigned angle when (this x v) points along refVec, else
    // 2 pi minus it.
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const;
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector3d& normalize(const AcGeTol& tol, bool& isZero);
    // A unit vector perpendicular to this one, by the arbitrary-axis rule of
    // the drawing format: with n the unit vector, Y x n when |n.x| < 1/64 and
    // |n.y| < 1/64, else Z x n, normalised. A zero vector answers kXAxis.
    AcGeVector3d perpVector() const;
    // Rotation by angle (radians, right hand) about axis; a zero axis does nothing.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    AcGeVector3d rotatedBy(double angle, const AcGeVector3d& axis) const;
    // Linear part of the matrix only; translation does not move a vector.
    AcGeVector3d& transformBy(const AcGeMatrix3d& mat);
    AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
    AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
    // Equality under AcGeContext::gTol, as the arrays' find and contains use it.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0, y = 0.0, z = 0.0;
};
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
