// clMrvSanmrvXRE under the user's grips.
// XRE: the four quadrant points of the middle section widen the diameter
// (parameters 3 and 4); nothing is recorded for the recess update.
#include "graphic/parts/clMrvSanmrvXRE.h"

#include "graphic/parts/zarnPartGrips.h"

namespace {

// grip, kind, parameter, also parameter 4, measure, factor, frame shift, last grip, point
const zarnGripRow kRows[] = {
    {0, zarnGripKind::kFace, 3, true, zarnGripMeasure::kPlusZ, 1.0, zarnGripShift::kNone, 0, false},
    {1, zarnGripKind::kFace, 3, true, zarnGripMeasure::kMinusZ, 1.0, zarnGripShift::kNone, 0, false},
    {2, zarnGripKind::kFace, 3, true, zarnGripMeasure::kMinusY, 1.0, zarnGripShift::kNone, 0, false},
    {3, zarnGripKind::kFace, 3, true, zarnGripMeasure::kPlusY, 1.0, zarnGripShift::kNone, 0, false},
};

}  // namespace

ZARN_DEFINE_GRIP_MOVES(clMrvSanmrvXRE, kRows, true)
