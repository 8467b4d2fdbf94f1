/*
 * Converts points and vectors between the current UCS and world coordinates, and intersects two
 * lines in 3D. Both conversion directions share one routine, which fetches the UCS matrix on each
 * call and inverts it for world to UCS. The intersection uses its arguments alone: it finds the
 * nearest points of the two lines and accepts them when they practically coincide.
 */
#include "db/dbucs.h"

#include <cmath>

#include "db/dbdatabase.h"
#include "ed/acedTrans.h"

bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db) {
    // The host keeps one UCS for every drawing (see acedTrans.h).
    if (db == nullptr && acdbHostApplicationServices()->workingDatabase() == nullptr) return false;
    return acedGetCurrentUCS(mat) == Acad::eOk;
}

namespace {

bool convert(const ads_point p, ads_point q, bool vec, bool toWorld) {
    AcGeMatrix3d ucs;
    if (!acdbUcsMatrix(ucs)) return false;
    if (!toWorld) ucs = ucs.inverse();
    // p is read in full before q is written, which is what lets both be one array.
    AcGePoint3d in(p[X], p[Y], p[Z]);
    AcGePoint3d out;
    if (vec) {
        // A vector ignores the UCS origin: with an unrotated UCS at (10,0,0), the point (1,0,0)
        // becomes (11,0,0) but the vector stays (1,0,0).
        AcGeVector3d v = AcGeVector3d(p[X], p[Y], p[Z]).transformBy(ucs);
        out.set(v.x, v.y, v.z);
    } else {
        out = in.transformBy(ucs);
    }
    q[X] = out.x;
    q[Y] = out.y;
    q[Z] = out.z;
    return true;
}

}  // namespace

bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec) { return convert(p, q, vec, true); }
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec) { return convert(p, q, vec, false); }

int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2, int teston,
               ads_point result) {
    const AcGePoint3d a(from1[X], from1[Y], from1[Z]);
    const AcGePoint3d c(from2[X], from2[Y], from2[Z]);
    const AcGeVector3d u = AcGePoint3d(to1[X], to1[Y], to1[Z]) - a;
    const AcGeVector3d v = AcGePoint3d(to2[X], to2[Y], to2[Z]) - c;
    const double uu = u.dotProduct(u), vv = v.dotProduct(v);
    if (uu == 0.0 || vv == 0.0) return RTERROR;
    const AcGeVector3d w = a - c;
    const double uv = u.dotProduct(v);
    const double denom = uu * vv - uv * uv;
    // Parallel within the host's angle resolution: no single crossing.
    if (std::fabs(denom) <= 1e-12 * uu * vv) return RTNONE;
    // Parameters of the nearest points, 0 at the first end and 1 at the second. For
    // (0,0,0)-(2,0,0) and (1,-1,0)-(1,1,0), denom is 16 and s and t are both 0.5, giving (1,0,0).
    const double s = (uv * v.dotProduct(w) - vv * u.dotProduct(w)) / denom;
    const double t = (uu * v.dotProduct(w) - uv * u.dotProduct(w)) / denom;
    const AcGePoint3d p1 = a + u * s;
    const AcGePoint3d p2 = c + v * t;
    // The allowed gap grows with the coordinates, and never falls below 1e-10 for small ones.
    const double scale = std::sqrt(uu) + std::sqrt(vv) + AcGeVector3d(a.x, a.y, a.z).length();
    if (p1.distanceTo(p2) > 1e-10 * (scale > 1.0 ? scale : 1.0)) return RTNONE;
    if (teston) {
        // Ends count as on the segment, up to the rounding of the parameters.
        const double eps = 1e-12;
        if (s < -eps || s > 1.0 + eps || t < -eps || t > 1.0 + eps) return RTNONE;
    }
    result[X] = p1.x;
    result[Y] = p1.y;
    result[Z] = p1.z;
    return RTNORM;
}
