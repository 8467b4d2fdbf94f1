// clMrvSanmrvXRX: the part of type code XRX, a rectangular recess built as XRW with its grip and profile points in another order.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRX : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRX);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
