// AcGeLine3d: the unbounded line through a point along a direction.
#pragma once
#include "ge/gelinent3d.h"

// Supplies the unbounded form of AcGeLinearEnt3d by passing false as the bound flag, so that
// parameters are never clamped.
class ARXHOST_API AcGeLine3d : public AcGeLinearEnt3d {
public:
    AcGeLine3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, false) {}
    AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& dir) : AcGeLinearEnt3d(point, dir, false) {}
    // The direction keeps its length: p1 lies at parameter 0 and p2 at parameter 1.
    AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(p1, p2 - p1, false) {}

    static const AcGeLine3d kXAxis;
    static const AcGeLine3d kYAxis;
    static const AcGeLine3d kZAxis;

    AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& dir) {
        m_point = point;
        m_dir = dir;
        return *this;
    }
    AcGeLine3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }
};
