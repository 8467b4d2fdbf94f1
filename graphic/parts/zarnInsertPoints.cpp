#include "graphic/parts/zarnInsertPoints.h"

#include <cmath>

#include "ed/commands.h"
#include "graphic/core/clCoordFrame.h"
#include "graphic/core/clUnit.h"
#include "ut/acutprint.h"

//                                  layout                           message                            Insert UCS    reversed converted
const zarnInsertSpec kInsertPRC = {zarnEndLayout::kAlongY,          zarnDimensionMessage::kFirst,  true,  true,  false, false};
const zarnInsertSpec kInsertPRW = {zarnEndLayout::kAlongY,          zarnDimensionMessage::kFirst,  true,  true,  false, false};
// The one row that does not write the three frame points back to the part.
const zarnInsertSpec kInsertPRE = {zarnEndLayout::kAlongZ,          zarnDimensionMessage::kFirst,  false, false, false, false};
const zarnInsertSpec kInsertXRC = {zarnEndLayout::kAlongY,          zarnDimensionMessage::kSecond, true,  false, false, false};
// The reversed flag makes the axis vector run from end 2 to end 1, so in the part frame it is (0,
// -L, 0) instead of (0, L, 0).
const zarnInsertSpec kInsertXRE = {zarnEndLayout::kAlongYOpposite,  zarnDimensionMessage::kNone,   true,  false, true,  false};
const zarnInsertSpec kInsertXRW = {zarnEndLayout::kAlongZSameSide,  zarnDimensionMessage::kNone,   true,  false, false, false};
const zarnInsertSpec kInsertXRX = {zarnEndLayout::kAlongZ,          zarnDimensionMessage::kThird,  true,  false, false, true};
const zarnInsertSpec kInsertXRY = {zarnEndLayout::kDepth,           zarnDimensionMessage::kNone,   true,  false, false, false};
const zarnInsertSpec kInsertXTT = {zarnEndLayout::kAlongY,          zarnDimensionMessage::kNone,   true,  false, false, false};

namespace {

void sayDimensionsWrong(zarnDimensionMessage message) {
    switch (message) {
    case zarnDimensionMessage::kFirst: acutPrintf(L"(A <= 0. || B <= 0. || L <= 0.)\n"); break;
    case zarnDimensionMessage::kSecond: acutPrintf(L"( A <= 0. || B <= 0. || L <= 0. )\n"); break;
    case zarnDimensionMessage::kThird: acutPrintf(L"\n Falsche Parms, clMrvSanmrvXRX"); break;
    // Rows with kNone fail silently: the caller learns of the bad dimension from the return value
    // 0 alone.
    case zarnDimensionMessage::kNone: break;
    }
}

// A dimension that is not a number counts as not above zero: the test is
// written so that NaN fails it.
bool allAboveZero(double a, double b, double l) { return a > 0.0 && b > 0.0 && l > 0.0; }

// The key's points replaced, as deleteKey and an insertDataItem per point
// would: straight into the key's list.
void writePoints(clZarnRootGraphic4& part, const ACHAR* key, const AcGePoint3d* points, int n) {
    if (part.deleteKey(kZarnKeyedApp, key) != RTNORM) return;
    zarnPointList* stored = part.keyedData().pointList(key);
    if (stored == nullptr) return;
    for (int i = 0; i < n; ++i) stored->append(points[i]);
}

}  // namespace

// In each layout f[1] equals f[3] and f[4] equals f[0]: the x axis of either end frame points at
// the other end. With A = 40 and L = 100, kAlongY gives end 1 at (0, -50, 0) with plane point
// (-20, -50, 0).
void zarnEndFrames(zarnEndLayout layout, double a, double b, double l, AcGePoint3d f[6]) {
    switch (layout) {
    case zarnEndLayout::kAlongY:
    case zarnEndLayout::kAlongYOpposite:
        f[0].set(0, -l / 2, 0);
        f[1].set(0, l / 2, 0);
        f[2].set(-a / 2, -l / 2, 0);
        f[3].set(0, l / 2, 0);
        f[4].set(0, -l / 2, 0);
        f[5].set(layout == zarnEndLayout::kAlongY ? -a / 2 : a / 2, l / 2, 0);
        // Moving the second plane point across the y axis turns the normal of end 2 over. In
        // kAlongY the two normals oppose each other; in kAlongYOpposite they agree.
        break;
    case zarnEndLayout::kAlongZ:
    case zarnEndLayout::kAlongZSameSide:
        f[0].set(0, 0, -l / 2);
        f[1].set(a, 0, -l / 2);
        f[2].set(0, b / 2, -l / 2);
        f[3].set(a, 0, -l / 2);
        f[4].set(0, 0, -l / 2);
        // Both choices lie on the same side of the x axis, so the frame of end 2 is the same and
        // just the stored point differs.
        f[5].set(layout == zarnEndLayout::kAlongZ ? 0 : a, -b / 2, -l / 2);
        break;
    case zarnEndLayout::kDepth:
        f[0].set(a / 2, 0, 0);
        f[1].set(a / 2, 0, -l);
        f[2].set(a / 2, b / 2, 0);
        f[3].set(a / 2, 0, -l);
        f[4].set(a / 2, 0, 0);
        f[5].set(a / 2, -b / 2, -l);
        break;
    }
}

int zarnComputeInsertPoints(clZarnRootGraphic4& part, const zarnInsertSpec& spec,
                            zarnPointList& gripPoints, zarnPointList& profPoints) {
    if (part.paramCount() < 3) {
        if (spec.checksAfterConversion) acutPrintf(L"\n clMrvSanmrvXRX::Anzahl Parms < 3 ");
        return 0;
    }
    (void)part.getParam(2);
    double a = part.getParam(3), b = part.getParam(4), l = part.getParam(5);
    // Exactly one of the two conversion lines runs, so the values are converted once; the flag
    // decides whether the test sees them before or after.
    if (spec.checksAfterConversion) mm2unit(getUnitInstance(), 3, &a, &b, &l);
    if (!allAboveZero(a, b, l)) {
        sayDimensionsWrong(spec.message);
        return 0;
    }
    if (!spec.checksAfterConversion) mm2unit(getUnitInstance(), 3, &a, &b, &l);

    const AcGePoint3d triple[3] = {part.origin(), part.xAxisPoint(), part.planePoint()};
    if (spec.writesInsertPoints) writePoints(part, zarnKeys::kInsertPoints, triple, 3);
    // The UCS stays at the world afterwards.
    if (spec.setsWorldUcs) acedCommand(RTSTR, L"._UCS", RTSTR, L"_World", RTNONE);

    clCoordFrame frame;
    // By now the frame points may have been written and the UCS changed. A collinear triple keeps
    // those effects but leaves the end points and both lists alone.
    if (!frame.rebuildFromThreePoints(triple[0], triple[1], triple[2])) {
        acutPrintf(L"Punkte sind kolinear.");
        return 0;
    }
    AcGePoint3d ends[6];
    zarnEndFrames(spec.layout, a, b, l, ends);
    for (AcGePoint3d& p : ends) frame.toWorld(p, p, 0);
    writePoints(part, zarnKeys::kGeo, ends, 6);

    gripPoints.append(ends[0]);
    gripPoints.append(ends[3]);
    // The vector is not normalised: its length is the distance between the ends, which is L along
    // y or in depth and A for the two kAlongZ layouts. It is stored as a point because the list
    // holds points.
    const AcGeVector3d axis = spec.vectorFromEnd2 ? ends[0] - ends[3] : ends[3] - ends[0];
    profPoints.append(AcGePoint3d(axis.x, axis.y, axis.z));
    return 1;
}
