// CUcs: a matrix that maps a local coordinate system to world coordinates
// (columns 0-2 the local axes, column 3 the origin), with conversions of
// points and vectors between the two. Integer results: 1 success, 0 failure.
#pragma once
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class CUcs {
public:
    CUcs() = default;
    int IsIdentity() const;  // exactly 1.0 on the diagonal, 0.0 elsewhere
    int SetIdentity();
    // O, a point on the X axis and a point in the XY plane; 0 (unchanged)
    // when Q lies on the line O-P. The frame is applied onto the current matrix.
    int SetFromThreePoints(const AcGePoint3d& origin, const AcGePoint3d& xPoint, const AcGePoint3d& planePoint);
    int SetMatrix(const AcGeMatrix3d& matrix);
    int GetMatrix(AcGeMatrix3d& matrix) const;
    int GetInverse(AcGeMatrix3d& inverse) const;  // 0 when singular (out = the matrix)
    int SetFromViewDir();                         // from "VIEWDIR"
    // Axes by the drawing format's arbitrary-axis rule; origin 0, bottom row untouched.
    int SetFromZAxis(const AcGeVector3d& direction);
    int MoveBy(const double offset[3]);
    int RotateAbout(double angle, const AcGeVector3d& axis);
    int RotateAboutZ(double angle);
    int ToWorld(const AcGePoint3d& input, AcGePoint3d& out, bool isVector) const;
    int ToLocal(const AcGePoint3d& input, AcGePoint3d& out, bool isVector) const;
    // Not supported: prints a note and changes nothing.
    int SetScaleFactors(double sx, double sy, double sz);
    // x and y of the origin with the z component of the Z axis.
    void GetPlanOrigin(AcGePoint3d& out) const;
    void GetXAxis(AcGeVector3d& out) const;
    void GetYAxis(AcGeVector3d& out) const;
    void GetZAxis(AcGeVector3d& out) const;
    void GetOrigin(AcGePoint3d& out) const;

private:
    AcGeMatrix3d m_matrix;
};
