// Grip moves of the recess parts and XTT: dragging one grip stretches the
// part (the dragged end or face follows, the opposite one stays), writes the
// new dimension in millimetres, shifts the part's frame points where the
// stretched side carries or centres the part and rebuilds it; dragging two or
// more grips moves the whole part. Each class describes its grips in a table
// of rows; one move routine serves them all.
#pragma once
#include <functional>

#include "graphic/core/clZarnRootGraphic4.h"

enum class zarnGripKind {
    kEnd,   // on an end point: the new length runs from the far end along the axis
    kFace,  // on a face or the circumference: the dimension grows by the move
};

// The coordinate of the move, in the frame of the second end, that changes
// the dimension; the sign makes a move away from the middle positive.
enum class zarnGripMeasure { kNone, kPlusY, kMinusY, kPlusZ, kMinusZ };

// How the part's frame points follow a taken move.
enum class zarnGripShift {
    kNone,  // the stretched side is opposite the origin
    kFull,  // the stretched side passes through the origin
    kHalf,  // the dimension is centred on the origin
};

struct zarnGripRow {
    int grip;
    zarnGripKind kind;
    int parameter;           // the dimension written (3, 4 or 5)
    bool alsoParameter4;     // the value goes to parameter 4 as well
    zarnGripMeasure measure; // face grips
    double factor;           // the face move counts this many times
    zarnGripShift shift;
    int lastGripSlot;        // 1, 2 or 3 receives the grip number; 0 none
    bool recordsPoint;       // lastGripPoint := the grip before the move
};

struct zarnGripTable {
    const zarnGripRow* rows;
    int count;
    // XRE: stores the part origin as its reference point and says which
    // grip it moves.
    bool roundRecess;
};

// The status of the move: eInvalidOffset for an offset of zero length, the
// transformation's status when two or more grips move the whole part
// (transformWhole does it), otherwise eOk, also when the grip has no row or
// the new dimension is refused.
Acad::ErrorStatus zarnMoveGrips(clZarnRootGraphic4& part, const zarnGripTable& table,
                                const AcDbIntArray& indices, const AcGeVector3d& offset,
                                const std::function<Acad::ErrorStatus(const AcGeMatrix3d&)>& transformWhole);

// In a class's grip source, after its table of rows: the class's override.
#define ZARN_DEFINE_GRIP_MOVES(CLASS_NAME, ROWS, ROUND_RECESS)                                  \
    Acad::ErrorStatus CLASS_NAME::subMoveGripPointsAt(const AcDbIntArray& indices,              \
                                                      const AcGeVector3d& offset) {             \
        const zarnGripTable table = {ROWS, static_cast<int>(sizeof(ROWS) / sizeof(ROWS[0])),    \
                                     ROUND_RECESS};                                             \
        return zarnMoveGrips(*this, table, indices, offset,                                     \
                             [this](const AcGeMatrix3d& move) { return subTransformBy(move); }); \
    }
