/*
 * Builds the double outline with its flag false and shares the PRC insert-point kind, so a change
 * to that kind affects both parts.
 */
#include "graphic/parts/clMrvSanmrvPRY.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvPRY, L"clMrvSanmrvPRY");

int clMrvSanmrvPRY::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertPRC, m_gripPoints, m_profPoints);
}

int clMrvSanmrvPRY::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildDoubleOutline(*this, false, m_gripPoints, m_profPoints);
}
