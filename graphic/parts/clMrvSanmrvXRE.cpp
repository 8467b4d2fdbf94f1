#include "graphic/parts/clMrvSanmrvXRE.h"

#include "graphic/parts/zarnInsertPoints.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRE, L"ZARNSANGWBXRE4");

int clMrvSanmrvXRE::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRE, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRE::buildGeometry() {
    assertWriteEnabled();
    return 0;
}
