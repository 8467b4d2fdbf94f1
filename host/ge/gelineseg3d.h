// AcGeLineSeg3d: the segment between two points.
#pragma once
#include "ge/gelinent3d.h"

// Supplies the bounded form of AcGeLinearEnt3d by passing true as the bound flag, which holds
// parameters to 0 through 1.
class ARXHOST_API AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    AcGeLineSeg3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, true) {}
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(start, end - start, true) {}

    // Only the point and the difference are stored, so endPoint() is recomputed as their sum.
    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
        m_point = start;
        m_dir = end - start;
        return *this;
    }
    AcGePoint3d startPoint() const { return m_point; }
    AcGePoint3d endPoint() const { return m_point + m_dir; }
    AcGePoint3d midPoint() const { return m_point + m_dir * 0.5; }
    double length() const { return m_dir.length(); }
};
