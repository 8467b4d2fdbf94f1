/*
 * Ties the part to the shared box recess code: the row kInsertXRW places the ends, the selector
 * kXRW picks the variant, and both steps need write access.
 */
#include "graphic/parts/clMrvSanmrvXRW.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnRecessBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRW, L"ZARNSANGWBXRW4");

int clMrvSanmrvXRW::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRW, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRW::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildRecessBox(*this, zarnRecessBox::kXRW, m_gripPoints, m_profPoints);
}
