// clMrvSanmrvXRC: the part of type code XRC, the circular recess.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRC : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRC);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
