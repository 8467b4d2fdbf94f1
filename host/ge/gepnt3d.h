// AcGePoint3d: a position in drawing units. Points compare equal when their
// distance is at most tol.equalPoint() (tol defaults to AcGeContext::gTol).
#pragma once
#include "ge/gevec3d.h"

class AcGePlane;

class ARXHOST_API AcGePoint3d {
public:
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGePoint3d kOrigin;

    double distanceTo(const AcGePoint3d& p) const;
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint3d& transformBy(const AcGeMatrix3d& mat);
    // Orthogonal projection onto the plane.
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    AcGeVector3d asVector() const { return {x, y, z}; }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    // Equality under AcGeContext::gTol, as the arrays' find and contains use it.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0, y = 0.0, z = 0.0;
};

// The matrix acts on the point (rotation, scaling and translation); inline in
// ge/gemat3d.h, as every vertex of a drawing passes through it.
inline AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p);
ARXHOST_API AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& v);

// Views of the host's three-double point arrays (ads_point) as points.
inline AcGePoint3d asPnt3d(const double* p) { return {p[0], p[1], p[2]}; }
inline AcGeVector3d asVec3d(const double* p) { return {p[0], p[1], p[2]}; }
inline void asAdsPoint(const AcGePoint3d& p, double* out) { out[0] = p.x; out[1] = p.y; out[2] = p.z; }
// The point's coordinates as a writable three-double array.
inline double* asDblArray(AcGePoint3d& p) { return &p.x; }
inline const double* asDblArray(const AcGePoint3d& p) { return &p.x; }
inline double* asDblArray(AcGeVector3d& v) { return &v.x; }
inline const double* asDblArray(const AcGeVector3d& v) { return &v.x; }
