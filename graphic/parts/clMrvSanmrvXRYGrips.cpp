// clMrvSanmrvXRY under the user's grips.
// XRY: the ends change the depth L (the end through the origin carries the
// frame along), the side faces B about the middle, the faces of A the width.
#include "graphic/parts/clMrvSanmrvXRY.h"

#include "graphic/parts/zarnPartGrips.h"

namespace {

// grip, kind, parameter, also parameter 4, measure, factor, frame shift, last grip, point
const zarnGripRow kRows[] = {
    {0, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kFull, 3, true},
    {1, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kNone, 3, true},
    {2, zarnGripKind::kFace, 4, false, zarnGripMeasure::kPlusY, 1.0, zarnGripShift::kHalf, 3, true},
    {3, zarnGripKind::kFace, 4, false, zarnGripMeasure::kMinusY, 1.0, zarnGripShift::kHalf, 3, true},
    {4, zarnGripKind::kFace, 3, false, zarnGripMeasure::kMinusZ, 1.0, zarnGripShift::kFull, 1, true},
    {5, zarnGripKind::kFace, 3, false, zarnGripMeasure::kPlusZ, 1.0, zarnGripShift::kNone, 2, true},
};

}  // namespace

ZARN_DEFINE_GRIP_MOVES(clMrvSanmrvXRY, kRows, false)
