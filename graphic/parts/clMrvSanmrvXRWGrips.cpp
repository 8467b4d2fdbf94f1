// clMrvSanmrvXRW under the user's grips.
// XRW: the ends change A (the end through the origin carries the frame
// along), the side faces B about the middle, the faces z = 0 and z = -L the
// length. Like the other recesses it records the dragged grip's place for
// the recess update.
#include "graphic/parts/clMrvSanmrvXRW.h"

#include "graphic/parts/zarnPartGrips.h"

namespace {

// grip, kind, parameter, also parameter 4, measure, factor, frame shift, last grip, point
const zarnGripRow kRows[] = {
    {0, zarnGripKind::kEnd, 3, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kFull, 3, true},
    {1, zarnGripKind::kEnd, 3, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kNone, 3, true},
    {2, zarnGripKind::kFace, 4, false, zarnGripMeasure::kPlusY, 1.0, zarnGripShift::kHalf, 3, true},
    {3, zarnGripKind::kFace, 4, false, zarnGripMeasure::kMinusY, 1.0, zarnGripShift::kHalf, 3, true},
    {4, zarnGripKind::kFace, 5, false, zarnGripMeasure::kPlusZ, 1.0, zarnGripShift::kFull, 0, false},
    {5, zarnGripKind::kFace, 5, false, zarnGripMeasure::kMinusZ, 1.0, zarnGripShift::kNone, 0, false},
};

}  // namespace

ZARN_DEFINE_GRIP_MOVES(clMrvSanmrvXRW, kRows, false)
