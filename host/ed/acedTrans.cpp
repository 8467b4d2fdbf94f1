/*
 * Converts points and vectors between coordinate systems by way of the world: both codes become
 * to-world matrices, and the inverse of the target's is applied after the source's. The current
 * UCS is a single static state shared by these functions, held as an origin and two perpendicular
 * unit axes, with Z computed when needed. Axes from a caller reach that state through
 * hostSetCurrentUcs, which checks and squares them first.
 */
#include "ed/acedTrans.h"

#include <cmath>

#include "db/dbxdata.h"
#include "gi/giviewports.h"

namespace {

struct UcsState {
    AcGePoint3d origin;
    AcGeVector3d xDir = AcGeVector3d::kXAxis;
    AcGeVector3d yDir = AcGeVector3d::kYAxis;
};

UcsState& ucs() {
    static UcsState s;
    return s;
}

AcGeMatrix3d ucsToWorld() {
    const UcsState& s = ucs();
    AcGeMatrix3d m;
    return m.setCoordSystem(s.origin, s.xDir, s.yDir, s.xDir.crossProduct(s.yDir));
}

}  // namespace

void hostGetCurrentUcs(AcGePoint3d& origin, AcGeVector3d& xDir, AcGeVector3d& yDir) {
    origin = ucs().origin;
    xDir = ucs().xDir;
    yDir = ucs().yDir;
}

bool hostSetCurrentUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir) {
    AcGeTol exact;
    exact.setEqualVector(1e-12);
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    if (xDir.isZeroLength(exact) || yDir.isZeroLength(exact) || xDir.isParallelTo(yDir, exact)) return false;
    AcGeVector3d x = xDir.normal();
    // Takes the part along x out of yDir, then scales the rest to unit length. With X (2,0,0) and
    // Y (1,1,0), x is (1,0,0), the dot product is 1, and y becomes (0,1,0).
    AcGeVector3d y = (yDir - x * yDir.dotProduct(x)).normal();
    // Normalising huge axes can still overflow. One NaN or infinity spoils the whole sum, so a
    // single test covers six numbers. The state is written only after this, which keeps the old
    // UCS whole on a refusal.
    if (!std::isfinite(x.x + x.y + x.z + y.x + y.y + y.z)) return false;
    ucs().origin = origin;
    ucs().xDir = x;
    ucs().yDir = y;
    return true;
}

void hostResetUcs() { ucs() = UcsState(); }

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat) {
    mat = ucsToWorld();
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat) {
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    mat.getCoordSystem(o, x, y, z);
    // The matrix's own Z is dropped, so a mirrored matrix is accepted and gives a right-handed
    // UCS.
    return hostSetCurrentUcs(o, x, y) ? Acad::eOk : Acad::eInvalidInput;
}

bool hostCoordSystemToWorld(const resbuf* code, AcGeMatrix3d& toWorld) {
    if (code == nullptr) return false;
    switch (code->restype) {
    case RTSHORT:
        switch (code->resval.rint) {
        case 0: toWorld.setToIdentity(); return true;
        case 1: toWorld = ucsToWorld(); return true;
        case 2:
        case 3: toWorld = hostCurrentViewport().eyeToWorld(); return true;
        default: return false;
        }
    case RT3DPOINT: {
        AcGeVector3d n = asVec3d(code->resval.rpoint);
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) || !(n.length() > 0.0)) return false;
        toWorld = AcGeMatrix3d::planeToWorld(n);
        return true;
    }
    case RTENAME: {
        AcDbObjectId id;
        if (acdbGetObjectId(id, code->resval.rlname) != Acad::eOk || id.isNull()) return false;
        toWorld.setToIdentity();
        return true;
    }
    default:
        return false;
    }
}

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
    if (pt == nullptr || result == nullptr || from == nullptr || to == nullptr) return RTERROR;
    // Code 3 to 2 or 3 to 3 passes; 3 to 0 and 1 to 3 are refused, although a matrix exists for
    // each of them.
    auto isCode = [](const resbuf* rb, short c) { return rb->restype == RTSHORT && rb->resval.rint == c; };
    // Paper-space display pairs only with the display system.
    if ((isCode(from, 3) && !isCode(to, 2) && !isCode(to, 3)) || (isCode(to, 3) && !isCode(from, 2) && !isCode(from, 3)))
        return RTERROR;
    AcGeMatrix3d fromToWorld, toToWorld;
    if (!hostCoordSystemToWorld(from, fromToWorld) || !hostCoordSystemToWorld(to, toToWorld)) return RTERROR;
    AcGeMatrix3d worldToTarget;
    if (!toToWorld.inverse(worldToTarget, 0.0)) return RTERROR;
    AcGeMatrix3d m = worldToTarget * fromToWorld;
    double out[3];
    // With a UCS at origin (10,0,0) and world axes, (1,0,0) from code 1 to code 0 stays (1,0,0) as
    // a vector and becomes (11,0,0) as a point.
    if (disp != 0) {
        AcGeVector3d v = m * asVec3d(pt);
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    } else {
        AcGePoint3d p = m * asPnt3d(pt);
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
    }
    result[0] = out[0];
    result[1] = out[1];
    result[2] = out[2];
    return RTNORM;
}
