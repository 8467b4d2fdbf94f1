/*
 * Builds, combines, inverts and tests 4 x 4 transformation matrices. The setters overwrite the
 * matrix they are called on and return it, so calls chain, and the static factories at the end run
 * the same setters on a fresh identity. Products go through setToProduct, while plane and
 * alignment matrices are laid out by setCoordSystem and, where the opposite direction is needed,
 * inverted. The inverse with an explicit tolerance does the elimination for all the other forms,
 * which differ in the tolerance they pass and in what they leave behind on failure.
 */
#include "ge/gemat3d.h"

#include <cmath>

#include "ge/geline3d.h"
#include "ge/geplane.h"

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// Writes all sixteen entries, so a setter that starts here does not depend on what the matrix held
// before.
AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
    setToIdentity();
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

// Rodrigues' formula for the unit axis k. A quarter turn about Z has c = 0, s = 1, t = 1, which
// gives entry[0][1] = -1 and entry[1][0] = 1, so X goes to Y. With the centre (1, 0, 0) the
// translation becomes (1, -1, 0), and the centre maps to itself.
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis,
                                          const AcGePoint3d& center) {
    setToIdentity();
    double len = axis.length();
    // Written as a negation so that a NaN length is caught along with zero; either way the matrix
    // stays the identity.
    if (!(len > 0.0)) return *this;
    AcGeVector3d k = axis / len;
    double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    entry[0][0] = t * k.x * k.x + c;
    entry[0][1] = t * k.x * k.y - s * k.z;
    entry[0][2] = t * k.x * k.z + s * k.y;
    entry[1][0] = t * k.x * k.y + s * k.z;
    entry[1][1] = t * k.y * k.y + c;
    entry[1][2] = t * k.y * k.z - s * k.x;
    entry[2][0] = t * k.x * k.z - s * k.y;
    entry[2][1] = t * k.y * k.z + s * k.x;
    entry[2][2] = t * k.z * k.z + c;
    // Keep the centre fixed: translation = c - R c.
    for (int r = 0; r < 3; ++r)
        entry[r][3] = center[r] - (entry[r][0] * center.x + entry[r][1] * center.y + entry[r][2] * center.z);
    return *this;
}

// The translation c (1 - s) holds the centre still: with s = 2 and a centre at x = 3 it is -3, and
// 2 * 3 - 3 = 3.
AcGeMatrix3d& AcGeMatrix3d::setToScaling(double s, const AcGePoint3d& center) {
    setToIdentity();
    for (int r = 0; r < 3; ++r) {
        entry[r][r] = s;
        entry[r][3] = center[r] * (1.0 - s);
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
    // p' = p - 2 ((p - o) . n) n
    AcGeVector3d n = plane.normal();
    AcGePoint3d o = plane.pointOnPlane();
    // For a unit n this is the signed distance of the plane from the origin. The plane z = 5 gives
    // d = 5, entry[2][2] = 1 - 2 = -1 and a translation of 10, so z = 7 maps to 3.
    double d = o.asVector().dotProduct(n);
    setToIdentity();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) entry[r][c] -= 2.0 * n[r] * n[c];
        entry[r][3] = 2.0 * d * n[r];
    }
    return *this;
}

// A factor of -1 turns the translation c (1 - s) into 2c, which gives p' = 2c - p.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) { return setToScaling(-1.0, point); }

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
    // p' = 2 f - p with f = o + ((p - o) . u) u: the half-turn about the line.
    AcGeVector3d u = line.direction();
    AcGePoint3d o = line.pointOnLine();
    setToIdentity();
    // Without a direction there is no axis to turn about, so the entity is treated as the point o.
    if (u.isZeroLength()) return setToMirroring(o);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) entry[r][c] = 2.0 * u[r] * u[c] - (r == c ? 1.0 : 0.0);
    // The terms reduce to o - R o, which keeps o in place. For a line along Z through (1, 0, 0), R
    // negates x, and the x translation is 2 + 1 - 1 = 2, so x = 1 stays 1.
    for (int r = 0; r < 3; ++r)
        entry[r][3] = 2.0 * o[r] - (entry[r][0] * o.x + entry[r][1] * o.y + entry[r][2] * o.z) - o[r];
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    AcGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    AcGeMatrix3d fromInv;
    // Zero tolerance lets very short axes through; the axes need not be unit or perpendicular,
    // only independent. If they are not, the result is the identity.
    if (!from.inverse(fromInv, 0.0)) return setToIdentity();
    return setToProduct(to, fromInv);
}

namespace {
// Fills m with the plane-to-world matrix. The order z x x for the Y axis makes the system
// right-handed; the reverse order would add a mirroring.
void planeSystem(const AcGeVector3d& normal, const AcGePoint3d& origin, AcGeMatrix3d& m) {
    AcGeVector3d z = normal.normal();
    AcGeVector3d x = z.perpVector();
    AcGeVector3d y = z.crossProduct(x);
    m.setCoordSystem(origin, x, y, z);
}
}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
    planeSystem(normal, AcGePoint3d::kOrigin, *this);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) {
    planeSystem(plane.normal(), plane.pointOnPlane(), *this);
    return *this;
}

// Builds the opposite mapping in this matrix first, then inverts it in place.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
    return setToPlaneToWorld(normal).invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) {
    return setToPlaneToWorld(plane).invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
    // The sums go to a separate matrix because a or b may be this one, and writing directly would
    // spoil entries still to be read.
    AcGeMatrix3d res;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a.entry[r][k] * b.entry[k][c];
            res.entry[r][c] = s;
        }
    *this = res;
    return *this;
}

// Sets every entry, so no reset is needed first. The axes are taken as given: their lengths and
// angles become the scale and skew of the matrix.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    for (int r = 0; r < 3; ++r) {
        entry[r][0] = xAxis[r];
        entry[r][1] = yAxis[r];
        entry[r][2] = zAxis[r];
        entry[r][3] = origin[r];
    }
    entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
    entry[3][3] = 1.0;
    return *this;
}

// The bottom row is not handed out, so a projective part is lost on the way through here.
void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
    for (int r = 0; r < 3; ++r) {
        xAxis[r] = entry[r][0];
        yAxis[r] = entry[r][1];
        zAxis[r] = entry[r][2];
        origin[r] = entry[r][3];
    }
}

AcGeVector3d AcGeMatrix3d::translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return setToProduct(AcGeMatrix3d(*this), right); }

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return setToProduct(left, AcGeMatrix3d(*this)); }

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
    AcGeMatrix3d res;
    return res.setToProduct(*this, m);
}

double AcGeMatrix3d::det() const {
    // Laplace expansion by 2 x 2 minors of the top and bottom row pairs.
    const double(*m)[4] = entry;
    // The s values are minors of rows 0 and 1, the c values those of rows 2 and 3 over the
    // complementary columns. With a bottom row of 0, 0, 0, 1, c0, c1 and c3 vanish and the sum is
    // the 3 x 3 determinant of the axes: a uniform scaling by 2 gives s0 * c5 = 4 * 2 = 8.
    double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
    double d = det();
    // The negated test counts a NaN determinant as singular. The determinant grows with the cube
    // of a uniform scale: a factor of 0.001 gives about 1e-9, which is singular under a tolerance
    // of 1e-8.
    return !(std::fabs(d) > tol.equalPoint());
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& out, double tol) const {
    double d = det();
    // The first test also stops NaN; infinity would pass it, hence the second.
    if (!(std::fabs(d) > tol) || !std::isfinite(d)) return false;
    // Gauss-Jordan with partial pivoting on [A | I].
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = entry[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    // Each pass turns one column of the left half into a unit column, and the same row operations
    // turn the right half into the inverse. The largest remaining entry is taken as pivot to limit
    // rounding errors.
    for (int col = 0; col < 4; ++col) {
        int piv = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
        // Rounding can leave a column of zeros even when the determinant passed, and the division
        // below needs a nonzero pivot.
        if (a[piv][col] == 0.0) return false;
        if (piv != col)
            for (int c = 0; c < 8; ++c) std::swap(a[piv][c], a[col][c]);
        // Copied because the loop overwrites a[col][col] with 1, after which the rest of the row
        // would be divided by 1.
        double p = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            // Copied for the same reason: the subtraction clears a[r][col] while the factor is
            // still needed.
            double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    // Written only after success and from the work array, so out keeps its value on failure and
    // may be this very matrix.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.entry[r][c] = a[r][c + 4];
    return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const { return inverse(AcGeContext::gTol); }

AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const {
    // Starting from a copy is what makes a failed inversion return the original entries; the
    // result flag is not passed on.
    AcGeMatrix3d out(*this);
    inverse(out, tol.equalPoint());
    return out;
}

AcGeMatrix3d& AcGeMatrix3d::invert() {
    AcGeMatrix3d out;
    // Uses zero tolerance, unlike inverse() without arguments, so a matrix with a tiny nonzero
    // determinant is still inverted. On failure this matrix stays as it was.
    if (inverse(out, 0.0)) *this = out;
    return *this;
}

// Swaps the full 4 x 4, so a translation moves into the bottom row. The transpose of a rotation
// equals its inverse only if there is no translation.
AcGeMatrix3d AcGeMatrix3d::transpose() const {
    AcGeMatrix3d t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.entry[r][c] = entry[c][r];
    return t;
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
    *this = transpose();
    return *this;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
    // The tolerance is absolute and the same for axes and translation. A NaN entry makes the
    // matrices unequal, even when a matrix is compared with itself.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(entry[r][c] - m.entry[r][c]) <= tol.equalPoint())) return false;
    return true;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    getCoordSystem(o, x, y, z);
    double lx = x.length();
    if (!(lx > tol.equalVector())) return false;
    // The limits follow the size of the matrix: lengths grow with lx and dot products with its
    // square, hence eps * lx for those. With lx = 10 and a tolerance of 1e-6 they are 1e-5 and
    // 1e-4. Handedness is not tested, so mirrorings pass too.
    double eps = tol.equalVector() * lx;
    return std::fabs(y.length() - lx) <= eps && std::fabs(z.length() - lx) <= eps &&
           std::fabs(x.dotProduct(y)) <= eps * lx && std::fabs(y.dotProduct(z)) <= eps * lx &&
           std::fabs(z.dotProduct(x)) <= eps * lx;
}

double AcGeMatrix3d::scale() const {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    getCoordSystem(o, x, y, z);
    // Built from lengths, so it carries no sign: a mirroring answers 1, and axes of lengths 1, 2
    // and 3 answer 3.
    return std::fmax(x.length(), std::fmax(y.length(), z.length()));
}

// The setter returns a reference to the temporary, which is copied into the result before the
// temporary ends; returning a reference from these factories would leave it dangling.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double s, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToScaling(s, center);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) { return AcGeMatrix3d().setToMirroring(plane); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) { return AcGeMatrix3d().setToMirroring(point); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) { return AcGeMatrix3d().setToMirroring(line); }
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis,
                                             toYAxis, toZAxis);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) { return AcGeMatrix3d().setToWorldToPlane(plane); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) { return AcGeMatrix3d().setToPlaneToWorld(plane); }

// Column 3 is left out because a vector has no position: a translation leaves it unchanged. A
// plane's normal sent through here may not stay perpendicular to the plane under unequal scaling.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
    return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
            m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
            m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}
