// AcGePlane: an origin, a unit normal and two in-plane axes.
// Built from an origin and a normal, the axes are u = normal.perpVector() and
// v = normal x u (so u, v, normal are right-handed and of unit length); built
// from an origin and two axes, the axes are kept as given and the normal is
// u x v normalised. get() answers the axes as stored.
#pragma once
#include "ge/gemat3d.h"
#include "ge/gevec2d.h"

class AcGeLinearEnt3d;

class ARXHOST_API AcGePlane {
public:
    AcGePlane();  // the XY plane
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
    // The plane a x + b y + c z + d = 0.
    AcGePlane(double a, double b, double c, double d);

    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
    AcGePlane& set(double a, double b, double c, double d);

    AcGeVector3d normal() const { return m_normal; }
    AcGePoint3d pointOnPlane() const { return m_origin; }
    void get(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const;
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
        get(origin, axis1, axis2);
    }
    // origin + u * p.x + v * p.y
    AcGePoint3d evalPoint(const AcGePoint2d& param) const;

    double signedDistanceTo(const AcGePoint3d& p) const;
    double distanceTo(const AcGePoint3d& p) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
    // The point moved along dir until it meets the plane; false when dir is
    // parallel to the plane.
    bool project(const AcGePoint3d& p, const AcGeVector3d& dir, AcGePoint3d& result,
                 const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCoplanarTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // Meeting point with a line or a segment (within the segment's ends).
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& p,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePlane& transformBy(const AcGeMatrix3d& m);

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_u = AcGeVector3d::kXAxis;
    AcGeVector3d m_v = AcGeVector3d::kYAxis;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
