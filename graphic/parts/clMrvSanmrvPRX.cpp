/*
 * Builds the double outline with its flag true, yet takes its insert points from the PRW kind, so
 * changes to that kind reach this part too.
 */
#include "graphic/parts/clMrvSanmrvPRX.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvPRX, L"clMrvSanmrvPRX");

int clMrvSanmrvPRX::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertPRW, m_gripPoints, m_profPoints);
}

int clMrvSanmrvPRX::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildDoubleOutline(*this, true, m_gripPoints, m_profPoints);
}
