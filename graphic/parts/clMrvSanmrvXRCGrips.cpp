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

Acad::ErrorStatus clMrvSanmrvXRC::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    const zarnGripTable table = {kRows, static_cast<int>(sizeof(kRows) / sizeof(kRows[0])), false};
    return zarnMoveGrips(*this, table, indices, offset,
                         [this](const AcGeMatrix3d& move) { return subTransformBy(move); });
}
