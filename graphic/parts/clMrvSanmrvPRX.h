// clMrvSanmrvPRX: the part of type code PRX, the rectangular part of two coincident box outlines.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvPRX : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvPRX);
};
