/*
 * Measures, compares, transforms and projects points; transforming is left to the matrix product
 * and projecting to the plane's closest point, so neither repeats that arithmetic here.
 */
#include "ge/gepnt3d.h"

#include <cmath>

#include "ge/gemat3d.h"
#include "ge/geplane.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
    *this = m * *this;
    return *this;
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const { return plane.closestPointTo(*this); }
