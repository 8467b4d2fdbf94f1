// clMrvSanmrvPRE: the part of type code PRE, the circular sleeve whose end fans sit on its first end.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvPRE : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvPRE);
};
