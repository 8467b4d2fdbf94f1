// AcDbPolyline: the lightweight polyline (LWPOLYLINE), plane vertices with
// bulges and widths at an elevation in the plane of its normal.
#pragma once
#include <memory>
#include <vector>

#include "db/dbentity.h"
#include "ge/gevec2d.h"

class ARXHOST_API AcDbPolyline : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);
    AcDbPolyline() = default;
    explicit AcDbPolyline(unsigned int numVerts) { m_data.reserve(2 * (numVerts < 4096 ? numVerts : 4096)); }

    // Inserts at index (0..numVerts; eInvalidIndex beyond).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    unsigned int numVerts() const { return static_cast<unsigned int>(m_data.size() / stride()); }
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    // The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { assertWriteEnabled(); m_closed = closed; }
    double elevation() const { return m_elevation; }
    void setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }
    AcGeVector3d normal() const { return m_normal ? *m_normal : AcGeVector3d(0, 0, 1); }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // The enclosed area of the closed outline, arcs of bulged segments
    // included (the outline counts as closed also when it is not marked so).
    Acad::ErrorStatus getArea(double& area) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbPolyline": 90 count, 70 closed bit, 38 elevation, then per
    // vertex 10 (x, y), 40/41 widths when set, 42 bulge when not 0; 210 normal.
    // Reading also takes 43 (one width) for the vertices that give none.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    struct Vertex {
        AcGePoint2d pt;
        double bulge = 0.0, startWidth = -1.0, endWidth = -1.0;  // a width below 0: not set
    };
    // The vertices lie one after the other in one block: x, y, then the bulge
    // when any vertex has one, then the start and end width when any vertex
    // has them. Most polylines have no widths and many no bulges, and a
    // drawing holds a great many vertices.
    enum Layout : Adesk::UInt8 { kBulges = 1, kWidths = 2 };
    size_t stride() const { return 2 + (m_layout & kBulges ? 1 : 0) + (m_layout & kWidths ? 2 : 0); }
    size_t count() const { return m_data.size() / stride(); }
    AcGePoint2d point(size_t i) const { return AcGePoint2d(m_data[i * stride()], m_data[i * stride() + 1]); }
    void setPoint(size_t i, const AcGePoint2d& pt) { m_data[i * stride()] = pt.x, m_data[i * stride() + 1] = pt.y; }
    Vertex vertex(size_t i) const;
    // Stores the vertex's values, first making room for a bulge or widths
    // that the other vertices lack.
    void setVertex(size_t i, const Vertex& v);
    // Adds room for the layouts' values to every vertex (0 and no widths),
    // keeping room for reserveVerts vertices.
    void widen(Adesk::UInt8 layout, size_t reserveVerts = 0);
    // Replaces the vertices by these, in as little room as they need.
    void assign(const std::vector<Vertex>& vertices);
    AcGePoint3d toWorld(const AcGePoint2d& p) const;
    void setUnitNormal(const AcGeVector3d& unitNormal);
    std::vector<double> m_data;
    Adesk::UInt8 m_layout = 0;
    bool m_closed = false;
    Adesk::Int16 m_otherFlags = 0;  // of group 70 besides closed (another program's linetype generation)
    double m_elevation = 0.0;
    std::unique_ptr<AcGeVector3d> m_normal;  // none for the drawing plane's (Z)
};
