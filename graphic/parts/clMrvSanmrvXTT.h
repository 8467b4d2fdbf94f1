// clMrvSanmrvXTT: the part of type code XTT, the tube of outer diameter A and a 2 mm wall.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvXTT : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvXTT);
};
