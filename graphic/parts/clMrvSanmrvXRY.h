// clMrvSanmrvXRY: the part of type code XRY, a rectangular recess whose open form leaves its face z = 0 open.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRY : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRY);
};
