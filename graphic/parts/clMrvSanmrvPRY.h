// clMrvSanmrvPRY: the part of type code PRY, the rectangular part of an inner and an outer outline.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvPRY : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvPRY);
};
