// clMrvSanmrvXRW: the part of type code XRW, a rectangular recess whose closed form shuts its faces x = 0 and x = A.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRW : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRW);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
