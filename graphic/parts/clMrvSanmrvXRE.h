// clMrvSanmrvXRE: the part of type code XRE, the circular recess of diameter D (parameter 3).
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRE : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRE);

protected:
    // Dragging one grip stretches the part; two or more move it whole.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                          const AcGeVector3d& offset) override;
};
