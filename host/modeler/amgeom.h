// The modeller's own small geometry types: points, vectors, lines, circles
// and transforms. Angles are radians; lengths are drawing units.
#pragma once
#include <cmath>

#include "ut/adesk.h"

class AcGeMatrix3d;

namespace AModeler {

constexpr double kPi = 3.14159265358979323846;

// Edge flag bits: FLAG(0) marks an edge between two facets of one curved
// surface (drawn as a silhouette), FLAG(1) an edge that is not drawn.
constexpr unsigned FLAG(int bit) { return 1u << bit; }
constexpr unsigned kSmoothEdge = FLAG(0);
constexpr unsigned kInvisibleEdge = FLAG(1);

class Vector2d {
public:
    constexpr Vector2d() = default;
    constexpr Vector2d(double xx, double yy) : x(xx), y(yy) {}
    double length() const { return std::hypot(x, y); }
    double x = 0.0, y = 0.0;
};

class Point2d {
public:
    constexpr Point2d() = default;
    constexpr Point2d(double xx, double yy) : x(xx), y(yy) {}
    double x = 0.0, y = 0.0;
};

class Vector3d {
public:
    constexpr Vector3d() = default;
    constexpr Vector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double dot(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3d cross(const Vector3d& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    // The unit vector; a zero vector stays zero.
    Vector3d normalized() const {
        double l = length();
        return l > 0.0 ? Vector3d(x / l, y / l, z / l) : Vector3d();
    }
    // Some unit vector perpendicular to this one (the drawing format's
    // arbitrary-axis rule); the X axis for a zero vector.
    Vector3d perpendicular() const;
    bool isZero() const { return !(length() > 0.0); }
    Vector3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    double x = 0.0, y = 0.0, z = 0.0;
};

class Point3d {
public:
    constexpr Point3d() = default;
    constexpr Point3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    Point3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Point3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator-(const Point3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    bool operator==(const Point3d& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const Point3d& p) const { return !(*this == p); }
    double distanceTo(const Point3d& p) const { return (*this - p).length(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    double x = 0.0, y = 0.0, z = 0.0;
};

// A line through a point along a direction (not normalised).
class Line3d {
public:
    Line3d() = default;
    Line3d(const Point3d& point, const Vector3d& direction) : point(point), direction(direction) {}
    Point3d point;
    Vector3d direction{0.0, 0.0, 1.0};
};

// A circle: centre at the axis point, in the plane perpendicular to the axis.
class Circle3d {
public:
    Circle3d() = default;
    Circle3d(const Line3d& axis, double radius) : axis(axis), radius(radius) {}
    Line3d axis;
    double radius = 0.0;
};

// An affine transform, p' = M p with the host's column convention.
class ARXHOST_API Transf3d {
public:
    Transf3d();  // identity
    explicit Transf3d(const double m[4][4]);
    explicit Transf3d(const AcGeMatrix3d& m);
    Point3d operator*(const Point3d& p) const;
    Vector3d operator*(const Vector3d& v) const;  // without translation
    double determinant() const;  // of the 3 x 3 part
    static Transf3d translation(const Vector3d& v);
    static Transf3d rotation(const Point3d& center, const Vector3d& axis, double angle);
    static Transf3d scaling(const Point3d& center, double scale);
    Transf3d operator*(const Transf3d& t) const;  // t first, then this
    double m[4][4];
};

}  // namespace AModeler
