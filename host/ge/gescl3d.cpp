/*
 * Compares scale factors one by one within the point tolerance.
 */
#include "ge/gescl3d.h"

#include <cmath>

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const {
    const double e = tol.equalPoint();
    return std::fabs(sx - s.sx) <= e && std::fabs(sy - s.sy) <= e && std::fabs(sz - s.sz) <= e;
}

// Signs count: under the default tolerance 1, 1, -1 is not proportional.
bool AcGeScale3d::isProportional(const AcGeTol& tol) const {
    const double e = tol.equalPoint();
    return std::fabs(sx - sy) <= e && std::fabs(sy - sz) <= e;
}
