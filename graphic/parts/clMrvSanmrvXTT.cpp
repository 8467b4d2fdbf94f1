/*
 * Ties the part to the shared tube builder; the row kInsertXTT puts the ends at y = -L/2 and +L/2,
 * and both steps need write access.
 */
#include "graphic/parts/clMrvSanmrvXTT.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnPipeBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXTT, L"ZARNSANGWBXTT4");

int clMrvSanmrvXTT::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXTT, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXTT::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildTube(*this, m_gripPoints, m_profPoints);
}
