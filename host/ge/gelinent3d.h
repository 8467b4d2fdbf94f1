// AcGeLinearEnt3d: the common part of unbounded lines and segments, a point
// and a direction. Points along it are point + t * dir; a segment keeps its
// parameters to [0, 1] (dir = end - start), a line takes every t.
//
// Tolerances: isOn and intersectWith compare distances with
// tol.equalPoint(); the parallel test is AcGeVector3d::isParallelTo.
#pragma once
#include "ge/gepnt3d.h"

class AcGePlane;
class AcGeLine3d;

class ARXHOST_API AcGeLinearEnt3d {
public:
    virtual ~AcGeLinearEnt3d() = default;

    bool isBounded() const { return m_bounded; }
    AcGePoint3d pointOnLine() const { return m_point; }
    // Unit direction (the zero vector for a segment of length 0).
    AcGeVector3d direction() const;
    // The unbounded line through this entity.
    void getLine(AcGeLine3d& line) const;

    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& p, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    // One meeting point of two linear entities, within the bounds of both.
    // Parallel entities (also overlapping ones) answer false.
    bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& p,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // The plane through p with this entity's direction as its normal.
    bool getPerpPlane(const AcGePoint3d& p, AcGePlane& plane) const;
    // Parameter of the foot of the perpendicular from p (not clamped).
    double paramOf(const AcGePoint3d& p) const;
    AcGePoint3d evalPoint(double param) const { return m_point + m_dir * param; }
    AcGeLinearEnt3d& transformBy(const AcGeMatrix3d& m);

protected:
    AcGeLinearEnt3d(const AcGePoint3d& p, const AcGeVector3d& dir, bool bounded)
        : m_point(p), m_dir(dir), m_bounded(bounded) {}
    // Parameter clamped to the bounds (segments only).
    double clampParam(double t) const;

    AcGePoint3d m_point;
    AcGeVector3d m_dir;
    bool m_bounded;
};
