// clMrvSanmrvPRC: the part of type code PRC, the circular sleeve with two end bands.
#pragma once
#include "graphic/parts/zarnPartClass.h"

class clMrvSanmrvPRC : public clZarnRootGraphic4 {
public:
    ZARN_DECLARE_PART_MEMBERS(clMrvSanmrvPRC);
};
