// AcGeCircArc3d: a circular arc about a centre in the plane of its normal,
// from refVec (turned by startAngle) counterclockwise about the normal to
// endAngle. Angles are radians; endAngle - startAngle is the sweep
// (2 pi for a full circle).
#pragma once
#include "ge/gecurv3d.h"

class ARXHOST_API AcGeCircArc3d : public AcGeCurve3d {
public:
    AcGeCircArc3d();  // unit circle in the XY plane
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec, double radius,
                  double startAngle, double endAngle);
    // The arc from start through point to end. Three points on one line
    // give an arc that isValid() calls invalid (set() leaves the arc as it
    // was then).
    AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end);
    AcGeCircArc3d& set(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end);

    Kind kind() const override { return kCircularArc; }
    bool isValid() const { return m_valid; }
    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    AcGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    // The point at an angle from refVec about the normal.
    AcGePoint3d pointAt(double angle) const;
    AcGePoint3d startPoint() const override { return pointAt(m_start); }
    AcGePoint3d endPoint() const override { return pointAt(m_end); }
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_refVec = AcGeVector3d::kXAxis;
    double m_radius = 1.0;
    double m_start = 0.0, m_end = 6.283185307179586476925;
    bool m_valid = true;
};
