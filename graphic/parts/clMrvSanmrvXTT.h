// clMrvSanmrvXTT: the part of type code XTT, the tube of outer diameter A and a 2 mm wall.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXTT : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXTT);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
