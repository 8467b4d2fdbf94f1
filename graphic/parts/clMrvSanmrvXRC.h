// clMrvSanmrvXRC: the part of type code XRC, the circular recess.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXRC : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXRC);
};
