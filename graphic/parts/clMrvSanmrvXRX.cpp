/*
 * Ties the part to the shared box recess code through the selector kXRX and the row kInsertXRX,
 * which has the dimensions tested after unit conversion.
 */
#include "graphic/parts/clMrvSanmrvXRX.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnRecessBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRX, L"ZARNSANGWBXRX4");

int clMrvSanmrvXRX::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRX, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRX::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildRecessBox(*this, zarnRecessBox::kXRX, m_gripPoints, m_profPoints);
}
