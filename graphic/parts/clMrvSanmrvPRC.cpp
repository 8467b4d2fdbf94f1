/*
 * Passes the part's own grip and profile points to the shared insert-point and sleeve builders;
 * both methods need the part open for write.
 */
#include "graphic/parts/clMrvSanmrvPRC.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvPRC, L"ZARNSANGWBPRC4");

int clMrvSanmrvPRC::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertPRC, m_gripPoints, m_profPoints);
}

int clMrvSanmrvPRC::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildSleeve(*this, false, m_gripPoints, m_profPoints);
}
