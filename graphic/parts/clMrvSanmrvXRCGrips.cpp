// clMrvSanmrvXRC under the user's grips.
// XRC: a round recess stretched along its length from either end, centred on its origin.
#include "graphic/parts/clMrvSanmrvXRC.h"

#include "graphic/parts/zarnPartGrips.h"

namespace {

// grip, kind, parameter, also parameter 4, measure, factor, frame shift, last grip, point
const zarnGripRow kRows[] = {
    {0, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kHalf, 3, true},
    {1, zarnGripKind::kEnd, 5, false, zarnGripMeasure::kNone, 1.0, zarnGripShift::kHalf, 3, true},
};

}  // namespace

ZARN_DEFINE_GRIP_MOVES(clMrvSanmrvXRC, kRows, false)
