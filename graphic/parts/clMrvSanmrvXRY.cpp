/*
 * Ties the part to the shared box recess code through the selector kXRY and the row kInsertXRY,
 * whose ends lie at z = 0 and z = -L.
 */
#include "graphic/parts/clMrvSanmrvXRY.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnRecessBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRY, L"ZARNSANGWBXRY4");

int clMrvSanmrvXRY::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRY, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRY::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildRecessBox(*this, zarnRecessBox::kXRY, m_gripPoints, m_profPoints);
}
