// AcDb2dPolyline and AcDb3dPolyline: polylines of vertex points with a
// type (straight segments, a fit curve or a quadratic or cubic B-spline
// through the vertices as its frame) and a closed flag. The 2D polyline's
// vertices lie in the plane of its normal at its elevation; the 3D
// polyline's anywhere. Both file in DXF as a POLYLINE head (70: 1 closed,
// 2 curve fit, 4 spline fit, 8 for 3D; 75: 5 quadratic, 6 cubic) that the
// drawing writer follows with a VERTEX record per vertex (70: 16 for a
// spline frame point, 32 for a 3D point; a 2D vertex in the plane's own
// coordinates) and a SEQEND. No fit points are written: the curve is made
// from the frame when drawn. A POLYLINE these cannot hold (widths, bulges,
// fit points, meshes) is kept as read.
#pragma once
#include <vector>

#include "db/dbentity.h"
#include "ge/gearrays.h"
#include "ge/gemat3d.h"

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

// What both polylines keep and do with their points (the 3D polyline's in
// world coordinates, the 2D polyline's in its plane's, which toWorld maps).
struct ARXHOST_API HostVertexChain {
    std::vector<AcGePoint3d> points;
    bool closed = false;
    int splineDegree = 0;  // 0 straight segments, 2 or 3 a B-spline frame

    // The drawn outline: the points, or the B-spline they frame.
    std::vector<AcGePoint3d> outline() const;
    void draw(AcGiWorldDraw* wd, const AcGeMatrix3d& toWorld) const;
    Acad::ErrorStatus extents(AcDbExtents& extents, const AcGeMatrix3d& toWorld) const;
    void list(const AcGeMatrix3d& toWorld) const;
    void dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
};

// What both polylines share: the chain, closed or opened, drawn, measured
// and listed through the map from the chain's coordinates to the world's.
class ARXHOST_API HostVertexPolyline : public AcDbEntity {
public:
    bool isClosed() const { return m_chain.closed; }
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    int numVerts() const { return static_cast<int>(m_chain.points.size()); }

protected:
    // kind names the polyline in LIST ("2D polyline").
    explicit HostVertexPolyline(const ACHAR* kind) : m_kind(kind) {}
    virtual AcGeMatrix3d chainToWorld() const = 0;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    void subList() const override;

    // The entity's fields and the POLYLINE head of the subclass: the flags
    // given, with the chain's closed and spline bits, at the elevation.
    Acad::ErrorStatus dxfOutHead(AcDbDxfFiler* filer, const ACHAR* subclass, Adesk::Int16 flags,
                                 double elevation) const;
    // The entity's fields and the head's groups; eMakeMeProxy for a head
    // these classes cannot hold. The chain starts afresh after the head.
    Acad::ErrorStatus dxfInHead(AcDbDxfFiler* filer, const ACHAR* subclass, Adesk::Int16& flags,
                                Adesk::Int16& curve, AcGePoint3d& at, AcGeVector3d& normal);
    // An empty chain, closed by the head's flags, of the spline degree.
    void startChain(Adesk::Int16 flags, int splineDegree);

    HostVertexChain m_chain;

private:
    const ACHAR* m_kind;
};

class ARXHOST_API AcDb2dPolyline : public HostVertexPolyline {
public:
    ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
    AcDb2dPolyline() : HostVertexPolyline(L"2D polyline") {}
    // The vertices' x and y in the plane (its normal the Z axis), at the elevation.
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                   bool closed = false);

    AcDb::Poly2dType polyType() const { return m_type; }
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    double elevation() const { return m_elevation; }
    AcGeVector3d normal() const { return m_normal; }
    // The vertex in world coordinates, and in the plane's own (z the elevation).
    AcGePoint3d vertexAt(int i) const;
    AcGePoint3d vertexInPlane(int i) const;
    // The plane's coordinate system in world coordinates.
    AcGeMatrix3d planeToWorld() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // The POLYLINE head: 100 "AcDb2dPolyline", 66 1, 10 (0, 0, elevation),
    // 70 flags, 75 curve type when a spline, 210 normal.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    // The vertices of the VERTEX records after the head (the drawing
    // reader), in the plane's own coordinates.
    Acad::ErrorStatus hostSetFromRecords(const std::vector<AcGePoint3d>& inPlane);

protected:
    AcGeMatrix3d chainToWorld() const override { return planeToWorld(); }
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
    AcGeVector3d m_normal = AcGeVector3d(0, 0, 1);
    double m_elevation = 0.0;
};

class ARXHOST_API AcDb3dPolyline : public HostVertexPolyline {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
    AcDb3dPolyline() : HostVertexPolyline(L"3D polyline") {}
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed = false);

    AcDb::Poly3dType polyType() const { return m_type; }
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    AcGePoint3d vertexAt(int i) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // The POLYLINE head: 100 "AcDb3dPolyline", 66 1, 10 (0, 0, 0), 70 flags
    // (8 always), 75 curve type when a spline.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus hostSetFromRecords(const std::vector<AcGePoint3d>& points);

protected:
    AcGeMatrix3d chainToWorld() const override { return AcGeMatrix3d::kIdentity; }
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
};

// POLYLINE and VERTEX flag bits.
namespace hostpoly {
constexpr Adesk::Int16 kClosed = 1, kCurveFit = 2, kSplineFit = 4, k3d = 8, kMesh = 16, kPolyface = 64;
constexpr Adesk::Int16 kVertexFitPoint = 8, kVertexFrame = 16, kVertex3d = 32;
}  // namespace hostpoly
