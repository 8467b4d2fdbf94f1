/*
 * Registers the part with the host and forwards both of its steps, which need the object open for
 * write, to shared functions with its own point lists.
 */
#include "graphic/parts/clMrvSanmrvXRE.h"

#include "graphic/parts/zarnInsertPoints.h"
#include "graphic/parts/zarnRecessBuilders.h"

ZARN_DEFINE_PART_MEMBERS(clMrvSanmrvXRE, L"ZARNSANGWBXRE4");

int clMrvSanmrvXRE::computeInsertPoints() {
    assertWriteEnabled();
    return zarnComputeInsertPoints(*this, kInsertXRE, m_gripPoints, m_profPoints);
}

int clMrvSanmrvXRE::buildGeometry() {
    assertWriteEnabled();
    return zarnBuildRecessXRE(*this, m_gripPoints, m_profPoints);
}
