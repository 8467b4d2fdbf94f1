/*
 * Keeps a coordinate system as a 4x4 matrix whose first three columns are the axes and whose
 * fourth is the origin, both in world coordinates. Some methods replace the matrix, while others
 * multiply onto it from the right and so read their input in the current system, not in the world.
 * ToWorld applies the matrix to a point or direction, and ToLocal applies its inverse.
 */
#include "common/CUcs.h"

#include <cmath>

#include "ed/sysvar.h"
#include "ut/acutprint.h"

int CUcs::IsIdentity() const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m_matrix.entry[r][c] != (r == c ? 1.0 : 0.0)) return 0;
    return 1;
}

int CUcs::SetIdentity() {
    m_matrix.setToIdentity();
    return 1;
}

int CUcs::SetFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& planePoint) {
    AcGeVector3d x = xPoint - origin;
    const AcGeVector3d q = planePoint - origin;
    AcGeVector3d z = x.crossProduct(q);
    // Unit vectors make the collinearity test depend on the angle, not on the distances. The
    // length checks come first because a zero vector has no direction to normalize.
    if (x.isZeroLength() || q.isZeroLength() || x.normal().crossProduct(q.normal()).isZeroLength()) return 0;
    // With origin (0,0,0), x point (2,0,0) and plane point (1,3,0), z is (0,0,6) and y is
    // (0,12,0), so the unit axes are X, Y and Z.
    AcGeVector3d y = z.crossProduct(x);
    x.normalize();
    y.normalize();
    z.normalize();
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, x, y, z);
    m_matrix.postMultBy(frame);
    return 1;
}

int CUcs::SetMatrix(const AcGeMatrix3d& matrix) {
    m_matrix = matrix;
    return 1;
}

int CUcs::GetMatrix(AcGeMatrix3d& matrix) const {
    matrix = m_matrix;
    return 1;
}

int CUcs::GetInverse(AcGeMatrix3d& inverse) const {
    // For a singular matrix the caller gets 0 and this uninverted copy.
    inverse = m_matrix;
    if (m_matrix.isSingular()) return 0;
    inverse.invert();
    return 1;
}

int CUcs::SetFromViewDir() {
    resbuf rb;
    if (acedGetVar(L"VIEWDIR", &rb) != RTNORM || (rb.restype != RT3DPOINT && rb.restype != RTPOINT)) return 0;
    return SetFromZAxis(AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]));
}

int CUcs::SetFromZAxis(const AcGeVector3d& direction) {
    AcGeVector3d z = direction;
    z.normalize();
    // A direction close to world Z takes Y as helper axis, since Z would give a cross product near
    // zero: (0,0,1) yields x (1,0,0), and so does (0,-1,0) through the other branch. The direction
    // must not be zero.
    AcGeVector3d x = (std::fabs(z.x) < 1.0 / 64.0 && std::fabs(z.y) < 1.0 / 64.0)
                         ? AcGeVector3d::kYAxis.crossProduct(z)
                         : AcGeVector3d::kZAxis.crossProduct(z);
    x.normalize();
    AcGeVector3d y = z.crossProduct(x);
    y.normalize();
    const AcGeVector3d axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        m_matrix.entry[0][c] = axes[c].x;
        m_matrix.entry[1][c] = axes[c].y;
        m_matrix.entry[2][c] = axes[c].z;
    }
    for (int r = 0; r < 3; ++r) m_matrix.entry[r][3] = 0.0;
    return 1;
}

int CUcs::MoveBy(const double offset[3]) {
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(offset[0], offset[1], offset[2]));
    // Multiplied from the right, the offset runs along the system's own axes: with x along world
    // Y, {5,0,0} moves the origin 5 along world Y.
    m_matrix.postMultBy(move);
    return 1;
}

int CUcs::RotateAbout(double angle, const AcGeVector3d& axis) {
    AcGePoint3d origin;
    GetOrigin(origin);
    m_matrix.setToRotation(angle, axis, origin);
    return 1;
}

int CUcs::RotateAboutZ(double angle) {
    AcGeVector3d z;
    GetZAxis(z);
    return RotateAbout(angle, z);
}

namespace {
AcGePoint3d apply(const AcGeMatrix3d& m, const AcGePoint3d& p, bool isVector) {
    // A w of 0 drops the origin for directions: with origin (10,0,0) and world axes, (1,2,3) gives
    // (11,2,3) as a point and stays (1,2,3) as a vector.
    const double w = isVector ? 0.0 : 1.0;
    return AcGePoint3d(m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z + m.entry[0][3] * w,
                       m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z + m.entry[1][3] * w,
                       m.entry[2][0] * p.x + m.entry[2][1] * p.y + m.entry[2][2] * p.z + m.entry[2][3] * w);
}
}  // namespace

int CUcs::ToWorld(const AcGePoint3d& input, AcGePoint3d& out, bool isVector) const {
    out = apply(m_matrix, input, isVector);
    return 1;
}

int CUcs::ToLocal(const AcGePoint3d& input, AcGePoint3d& out, bool isVector) const {
    AcGeMatrix3d inverse;
    if (!GetInverse(inverse)) return 0;
    out = apply(inverse, input, isVector);
    return 1;
}

int CUcs::SetScaleFactors(double, double, double) {
    acutPrintf(L"CUcs::SetScaleFactors ?!\n");
    return 0;
}

void CUcs::GetPlanOrigin(AcGePoint3d& out) const {
    out.set(m_matrix.entry[0][3], m_matrix.entry[1][3], m_matrix.entry[2][2]);
}

// The axes come as stored, so a scaled matrix given to SetMatrix yields axes that are not of unit
// length.
void CUcs::GetXAxis(AcGeVector3d& out) const { out.set(m_matrix.entry[0][0], m_matrix.entry[1][0], m_matrix.entry[2][0]); }
void CUcs::GetYAxis(AcGeVector3d& out) const { out.set(m_matrix.entry[0][1], m_matrix.entry[1][1], m_matrix.entry[2][1]); }
void CUcs::GetZAxis(AcGeVector3d& out) const { out.set(m_matrix.entry[0][2], m_matrix.entry[1][2], m_matrix.entry[2][2]); }
void CUcs::GetOrigin(AcGePoint3d& out) const { out.set(m_matrix.entry[0][3], m_matrix.entry[1][3], m_matrix.entry[2][3]); }
