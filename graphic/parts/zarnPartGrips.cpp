/*
 * Turns the drag of a single grip into one new dimension of the part, or passes a drag of several
 * grips on as a translation of the whole. zarnMoveGrips drives it: find the grip's row, check that
 * the part holds what the row needs, record the grip, compute the new value, and only for a
 * positive value write the parameters, shift the frame points and rebuild. The helpers measure in
 * frames made from the part's own end points.
 */
#include "graphic/parts/zarnPartGrips.h"

#include "graphic/core/clCoordFrame.h"
#include "graphic/core/clUnit.h"
#include "ut/acutprint.h"

namespace {

// "geo" holds the two end frames, three points each.
constexpr int kEndFramePoints = 6;

// The index first is where the end's three points begin in geo: 0 for the first end, 3 for the
// second.
clCoordFrame frameOf(const zarnPointList& geo, int first) {
    clCoordFrame f;
    f.setIdentity();
    f.setFromPointCopies(geo[first], geo[first + 1], geo[first + 2]);
    return f;
}

const zarnGripRow* rowOf(const zarnGripTable& table, int grip) {
    for (int i = 0; i < table.count; ++i)
        if (table.rows[i].grip == grip) return &table.rows[i];
    return nullptr;
}

// The part holds what the row reads and writes: the grip, both end frames
// and the dimension's parameter (and parameter 4 where it is written too).
bool partHolds(clZarnRootGraphic4& part, const zarnGripRow& row) {
    // The highest parameter index the move touches: 4 for a row that writes 3 and also 4, 5 for a
    // row that writes 5.
    const int lastParameter = row.alsoParameter4 && row.parameter < 4 ? 4 : row.parameter;
    return part.gripPointArray().length() > row.grip && part.customXformPoints().length() >= kEndFramePoints &&
           part.paramCount() > lastParameter;
}

void record(clZarnRootGraphic4& part, const zarnGripRow& row) {
    switch (row.lastGripSlot) {
    case 1: part.setLastGrip1(row.grip); break;
    case 2: part.setLastGrip2(row.grip); break;
    case 3: part.setLastGrip3(row.grip); break;
    default: break;
    }
    if (row.recordsPoint) part.lastGripPoint() = part.gripPointArray()[row.grip];
}

// Projects p onto the frame's x axis by dropping its local y and z.
AcGePoint3d onAxis(const clCoordFrame& frame, const AcGePoint3d& p) {
    AcGePoint3d local;
    frame.toLocal(p, local, 0);
    local.y = local.z = 0.0;
    AcGePoint3d world;
    frame.toWorld(local, world, 0);
    return world;
}

// The new length from the fixed far end to the dragged end, along the axis
// and signed: a drag past the far end comes out negative and is refused like
// a face pulled through its opposite face.
double endLength(clZarnRootGraphic4& part, int grip, const AcGeVector3d& offset) {
    const zarnPointList& geo = part.customXformPoints();
    const bool first = grip == 0;
    const AcGePoint3d before = first ? part.gripPointArray()[0] : geo[3];
    const AcGePoint3d farEnd = first ? geo[3] : geo[0];
    const clCoordFrame frame = frameOf(geo, first ? 0 : 3);
    const AcGePoint3d dragged = onAxis(frame, before + offset);
    const AcGeVector3d outward = onAxis(frame, before) - farEnd;
    double d = farEnd.distanceTo(dragged);
    // With the far end at 0 and the old end at 100, an offset of -130 along the axis puts the
    // dragged end at -30; that points against outward, so the distance 30 becomes -30. If the old
    // end lies on the far end there is no direction to compare and the distance stays positive.
    if (!outward.isZeroLength() && (dragged - farEnd).dotProduct(outward) < 0.0) d = -d;
    unit2mm(getUnitInstance(), 1, &d);
    return d;
}

// The move is measured in the second end's frame, converted to mm and multiplied by the row's
// factor: a dimension of 200 with factor 2 and a face moved outward by 5 gives 210.
double faceMove(clZarnRootGraphic4& part, const zarnGripRow& row, const AcGeVector3d& offset) {
    const clCoordFrame frame = frameOf(part.customXformPoints(), 3);
    const AcGePoint3d before = part.gripPointArray()[row.grip];
    AcGePoint3d oldLocal, newLocal;
    frame.toLocal(before, oldLocal, 0);
    frame.toLocal(before + offset, newLocal, 0);
    double delta = 0.0;
    switch (row.measure) {
    case zarnGripMeasure::kPlusY: delta = newLocal.y - oldLocal.y; break;
    case zarnGripMeasure::kMinusY: delta = oldLocal.y - newLocal.y; break;
    case zarnGripMeasure::kPlusZ: delta = newLocal.z - oldLocal.z; break;
    case zarnGripMeasure::kMinusZ: delta = oldLocal.z - newLocal.z; break;
    case zarnGripMeasure::kNone: break;
    }
    unit2mm(getUnitInstance(), 1, &delta);
    return part.getParam(row.parameter) + row.factor * delta;
}

// All three points take the same translation, so the frame keeps its directions. With kHalf a face
// dragged by 10 moves the origin by 5, which leaves the opposite face in place.
void shiftFrame(clZarnRootGraphic4& part, zarnGripShift shift, const AcGeVector3d& offset) {
    if (shift == zarnGripShift::kNone) return;
    const AcGeMatrix3d move =
        AcGeMatrix3d::translation(shift == zarnGripShift::kHalf ? offset * 0.5 : offset);
    part.origin().transformBy(move);
    part.xAxisPoint().transformBy(move);
    part.planePoint().transformBy(move);
}

}  // namespace

Acad::ErrorStatus zarnMoveGrips(clZarnRootGraphic4& part, const zarnGripTable& table,
                                const AcDbIntArray& indices, const AcGeVector3d& offset,
                                const std::function<Acad::ErrorStatus(const AcGeMatrix3d&)>& transformWhole) {
    part.assertWriteEnabled();
    // Cleared before the first return, so a rejected drag or a move of the whole part leaves no
    // grip number from an earlier drag.
    part.setLastGrip1(-1);
    part.setLastGrip2(-1);
    part.setLastGrip3(-1);
    if (offset.isZeroLength(AcGeContext::gTol)) return Acad::eInvalidOffset;
    if (table.roundRecess) part.storeReferencePoint();
    if (indices.length() >= 2) return transformWhole(AcGeMatrix3d::translation(offset));

    clCoordFrame check;
    check.setIdentity();
    if (!check.setFromPointCopies(part.origin(), part.xAxisPoint(), part.planePoint())) return Acad::eOk;
    if (indices.isEmpty()) return Acad::eOk;
    const int grip = indices[0];
    if (table.roundRecess) acutPrintf(L"\n SetLastGrip = %d ", grip);

    const zarnGripRow* row = rowOf(table, grip);
    // A part whose lists are shorter than the move reads stays as it is.
    if (row == nullptr || !partHolds(part, *row)) return Acad::eOk;
    // Recorded before the value is judged, so a refused drag still leaves its grip number behind.
    record(part, *row);
    const double value =
        row->kind == zarnGripKind::kEnd ? endLength(part, grip, offset) : faceMove(part, *row, offset);
    // Written as a negated test so that a NaN is refused too; no parameter has been changed yet.
    if (!(value > 0.0)) return Acad::eOk;
    part.setParam(row->parameter, &value);
    if (row->alsoParameter4) part.setParam(4, &value);
    shiftFrame(part, row->shift, offset);
    part.buildGeometry();
    return Acad::eOk;
}
