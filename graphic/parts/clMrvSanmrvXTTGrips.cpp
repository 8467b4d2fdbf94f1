// clMrvSanmrvXTT under the user's grips.
// XTT: the ends change the length about the middle; the quadrant points of
// the middle section change the diameter A (parameters 3 and 4) by twice
// the move; the section grows about the axis, so the opposite side moves out
// as far as the dragged one.
#include "graphic/parts/clMrvSanmrvXTT.h"

#include "graphic/parts/zarnPartGrips.h"

namespace {

// grip, kind, parameter, also parameter 4, measure, factor, frame shift, last grip, point
const zarnGripRow kRows[] = {
    {0, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kHalf, 3, true},
    {1, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kHalf, 3, true},
    {2, zarnGripKind::kFace, 3, true, zarnGripMeasure::kPlusZ, 2.0, zarnGripShift::kNone, 1, true},
    {3, zarnGripKind::kFace, 3, true, zarnGripMeasure::kMinusZ, 2.0, zarnGripShift::kNone, 2, true},
    {4, zarnGripKind::kFace, 3, true, zarnGripMeasure::kPlusY, 2.0, zarnGripShift::kNone, 0, false},
    {5, zarnGripKind::kFace, 3, true, zarnGripMeasure::kMinusY, 2.0, zarnGripShift::kNone, 0, false},
};

}  // namespace

ZARN_DEFINE_GRIP_MOVES(clMrvSanmrvXTT, kRows, false)
