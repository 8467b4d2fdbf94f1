/*
 * Delegates insert points and recess geometry to shared builders, which receive the part with its
 * grip and profile points once write access is asserted.
 */
#include "graphic/parts/clMrvSanmrvXRC.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnRecessBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRC, L"ZARNSANGWBXRC4");

int clMrvSanmrvXRC::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRC, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRC::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildRecessXRC(*this, m_gripPoints, m_profPoints);
}
