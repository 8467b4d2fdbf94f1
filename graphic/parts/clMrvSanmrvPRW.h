// clMrvSanmrvPRW: the part of type code PRW, the rectangular box outline with six line groups.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvPRW : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvPRW);
};
