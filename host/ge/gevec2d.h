// AcGeVector2d and AcGePoint2d: plane coordinates (symbol outlines, screen
// positions).
#pragma once
#include "ge/getol.h"

// A displacement in the plane with plain component arithmetic. The comparison operators go through
// isEqualTo and so depend on the global tolerance.
class ARXHOST_API AcGeVector2d {
public:
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity;  // (0, 0)
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    double length() const;
    // Saves the square root, so a limit compared with it must be squared too.
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3D cross product.
    double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
    // Angle from the X axis, counterclockwise, in [0, 2 pi).
    double angle() const;
    // Counterclockwise angle from this vector to v, in [0, 2 pi).
    double angleTo(const AcGeVector2d& v) const;
    // Normalises a copy; a vector no longer than tol.equalVector() comes back as it is, not with
    // unit length.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    // In place, in radians, counterclockwise for a positive angle: (1, 0) turned by pi/2 becomes
    // (0, 1) up to rounding.
    AcGeVector2d& rotateBy(double angle);
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    // Divides without a check for 0, unlike normalize, which tests the length first.
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    // Being tolerant, this is not transitive: a may equal b and b equal c while a and c differ.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    double x = 0.0, y = 0.0;
};
inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

// A position, kept apart from the displacement type: the difference of two points is a vector, a
// point moved by a vector is a point, and two points cannot be added.
class ARXHOST_API AcGePoint2d {
public:
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGePoint2d kOrigin;

    double distanceTo(const AcGePoint2d& p) const;
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    // The displacement from the world origin to this point.
    AcGeVector2d asVector() const { return {x, y}; }

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    // Uses equalPoint where the vector operator uses equalVector, so once the two tolerances
    // differ the same coordinates may be equal as points and unequal as vectors.
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
    double operator[](int i) const { return i == 0 ? x : y; }
    // Index 0 is x and any other value is y, with no range check; the reference writes straight
    // into the point.
    double& operator[](int i) { return i == 0 ? x : y; }

    double x = 0.0, y = 0.0;
};
