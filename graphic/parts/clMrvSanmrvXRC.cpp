#include "graphic/parts/clMrvSanmrvXRC.h"

#include "graphic/parts/zarnInsertPoints.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRC, L"ZARNSANGWBXRC4");

int clMrvSanmrvXRC::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRC, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRC::buildGeometry() {
    assertWriteEnabled();
    return 0;
}
