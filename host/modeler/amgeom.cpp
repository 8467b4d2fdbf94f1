/*
 * Supplies the direction and 4x4 transform arithmetic behind the modeller. Matrices act on column
 * vectors, with the translation in the fourth column: points receive it, vectors do not. The
 * factories start from the identity and fill in only the entries they need, and products chain
 * them into one transform.
 */
#include "modeler/amgeom.h"

#include "ge/gemat3d.h"
#include "modeler/amcallbacks.h"

namespace AModeler {

const MorphingMap MorphingMap::kNull;

// Crosses with Z, or with Y when the direction is within 1/64 of the Z axis, where a cross with Z
// would nearly vanish. (0,0,1) gives (1,0,0) and (1,0,0) gives (0,1,0); a zero vector answers X.
Vector3d Vector3d::perpendicular() const {
    Vector3d n = normalized();
    if (n.isZero()) return {1.0, 0.0, 0.0};
    const double limit = 1.0 / 64.0;
    Vector3d p = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? Vector3d(0, 1, 0).cross(n)
                                                                      : Vector3d(0, 0, 1).cross(n);
    return p.normalized();
}

Transf3d::Transf3d() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

Transf3d::Transf3d(const double in[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = in[r][c];
}

Transf3d::Transf3d(const AcGeMatrix3d& in) : Transf3d(in.entry) {}

// The fourth row is not read and nothing is divided by w, so only affine maps come out right.
Point3d Transf3d::operator*(const Point3d& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3d Transf3d::operator*(const Vector3d& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Upper 3x3 part only; a negative value marks a mirroring, on which Body::transform reverses its
// loops.
double Transf3d::determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Transf3d Transf3d::translation(const Vector3d& v) {
    Transf3d t;
    t.m[0][3] = v.x;
    t.m[1][3] = v.y;
    t.m[2][3] = v.z;
    return t;
}

// Rodrigues' formula, right-handed: 90 degrees about Z takes X to Y. The axis may have any length;
// a zero one gives the identity.
Transf3d Transf3d::rotation(const Point3d& center, const Vector3d& axis, double angle) {
    Transf3d t;
    Vector3d k = axis.normalized();
    if (k.isZero()) return t;
    double c = std::cos(angle), s = std::sin(angle), v = 1.0 - c;
    t.m[0][0] = v * k.x * k.x + c;
    t.m[0][1] = v * k.x * k.y - s * k.z;
    t.m[0][2] = v * k.x * k.z + s * k.y;
    t.m[1][0] = v * k.x * k.y + s * k.z;
    t.m[1][1] = v * k.y * k.y + c;
    t.m[1][2] = v * k.y * k.z - s * k.x;
    t.m[2][0] = v * k.x * k.z - s * k.y;
    t.m[2][1] = v * k.y * k.z + s * k.x;
    t.m[2][2] = v * k.z * k.z + c;
    const double cc[3] = {center.x, center.y, center.z};
    // Offset c - R*c keeps the centre fixed: a half turn about Z through (1,0,0) has x offset 1 -
    // (-1) = 2.
    for (int r = 0; r < 3; ++r) t.m[r][3] = cc[r] - (t.m[r][0] * cc[0] + t.m[r][1] * cc[1] + t.m[r][2] * cc[2]);
    return t;
}

Transf3d Transf3d::scaling(const Point3d& center, double scale) {
    Transf3d t;
    const double cc[3] = {center.x, center.y, center.z};
    for (int r = 0; r < 3; ++r) {
        t.m[r][r] = scale;
        // Keeps the centre in place: at 2 with scale 3 the offset is -4, and 3 * 2 - 4 = 2.
        t.m[r][3] = cc[r] * (1.0 - scale);
    }
    return t;
}

// The right operand acts first: (a * b) * p equals a * (b * p) for affine matrices.
Transf3d Transf3d::operator*(const Transf3d& t) const {
    Transf3d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += m[r][k] * t.m[k][c];
            out.m[r][c] = s;
        }
    return out;
}

}  // namespace AModeler
