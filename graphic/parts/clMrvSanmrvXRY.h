// clMrvSanmrvXRY: the part of type code XRY, a rectangular recess whose open form leaves its face z = 0 open.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRY : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRY);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
