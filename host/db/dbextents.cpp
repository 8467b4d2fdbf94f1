/*
 * Grows an axis-aligned box from points or other boxes. The first addPoint fills both corners, and
 * later ones widen them per axis.
 */
#include "db/dbextents.h"

#include <algorithm>

AcDbExtents::AcDbExtents() = default;
AcDbExtents::AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) { set(minPoint, maxPoint); }

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
    // A box inverted on one axis is refused with the old state kept, so the two-point constructor
    // then leaves an empty box.
    if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z) return Acad::eInvalidExtents;
    m_min = minPoint;
    m_max = maxPoint;
    m_empty = false;
    return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& pt) {
    if (m_empty) {
        m_min = m_max = pt;
        m_empty = false;
        return;
    }
    m_min.set(std::min(m_min.x, pt.x), std::min(m_min.y, pt.y), std::min(m_min.z, pt.z));
    m_max.set(std::max(m_max.x, pt.x), std::max(m_max.y, pt.y), std::max(m_max.z, pt.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    if (other.m_empty) return;
    addPoint(other.m_min);
    addPoint(other.m_max);
}
