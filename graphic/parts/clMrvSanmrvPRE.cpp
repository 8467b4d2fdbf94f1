/*
 * Uses the same sleeve builder as PRC but passes true for its flag, with an insert-point kind of
 * its own; both methods require write access.
 */
#include "graphic/parts/clMrvSanmrvPRE.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvPRE, L"ZARNSANGWBPRE4");

int clMrvSanmrvPRE::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertPRE, m_gripPoints, m_profPoints);
}

int clMrvSanmrvPRE::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildSleeve(*this, true, m_gripPoints, m_profPoints);
}
