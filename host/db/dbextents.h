// AcDbExtents: an axis-aligned box in world coordinates.
#pragma once
#include "ge/gepnt3d.h"

class ARXHOST_API AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    Acad::ErrorStatus set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
    void addPoint(const AcGePoint3d& pt);
    void addExt(const AcDbExtents& other);
    // No point added yet.
    bool isEmpty() const { return m_empty; }

private:
    // Meaningful only while m_empty is false; the first point added overwrites both, so their
    // starting values never enter the box.
    AcGePoint3d m_min, m_max;
    // Cleared by a successful set or the first addPoint; no method sets it again.
    bool m_empty = true;
};
