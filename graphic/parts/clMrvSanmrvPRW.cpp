/*
 * Fills insert points and box outline through shared builders working on the part's grip and
 * profile points, after asserting that it is open for write.
 */
#include "graphic/parts/clMrvSanmrvPRW.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvPRW, L"clMrvSanmrvPRW");

int clMrvSanmrvPRW::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertPRW, m_gripPoints, m_profPoints);
}

int clMrvSanmrvPRW::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildBoxOutline(*this, m_gripPoints, m_profPoints);
}
