// AcGeCurve3d: the base of the 3D curves the host hands to the database
// (AcDbCurve::createFromAcGeCurve reads the kind and the curve's own data).
#pragma once
#include "ge/gemat3d.h"

class ARXHOST_API AcGeCurve3d {
public:
    enum Kind { kLineSegment = 0, kCircularArc = 1 };
    virtual ~AcGeCurve3d() = default;
    virtual Kind kind() const = 0;
    virtual AcGePoint3d startPoint() const = 0;
    virtual AcGePoint3d endPoint() const = 0;
    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const = 0;
};
