// Points, circles and arcs. Circles and arcs lie in the plane of their
// normal; arc angles are measured in that plane from its x axis as DXF's
// arbitrary-axis rule gives it (world X for the normal (0, 0, 1)).
#pragma once
#include <memory>

#include "db/dbentity.h"

class ARXHOST_API AcDbPoint : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbPoint);
    AcDbPoint() = default;
    explicit AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
    AcGePoint3d position() const { assertReadEnabled(); return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;   // 100 "AcDbPoint", 10
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // A box of the one point.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d m_position;
};

class ARXHOST_API AcDbCircle : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCircle);
    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGePoint3d center() const { return m_center; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& c);
    double radius() const { return m_radius; }
    Acad::ErrorStatus setRadius(double r);  // must be positive
    AcGeVector3d normal() const { return m_plane ? m_plane->normal : AcGeVector3d(0, 0, 1); }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbCircle": 10 centre (in the plane's coordinates), 40 radius, 210 normal.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    AcGePoint3d m_center;
    double m_radius = 1.0;

private:
    // What a circle in the drawing plane lacks, held apart for one that has
    // it: a plane of another normal than Z, and the centre in the plane's
    // coordinates as a drawing file gave it. That is written back while it
    // still leads to the centre, since the conversion of a tilted plane does
    // not always lead back to the same digits; it is kept only where the
    // conversion would not give those digits.
    struct Plane {
        AcGeVector3d normal = AcGeVector3d(0, 0, 1);
        bool fileCenterKept = false;
        AcGePoint3d fileCenter;
    };
    void setUnitNormal(const AcGeVector3d& unitNormal);  // keeps the file's centre
    void setFileCenter(const AcGePoint3d* fileCenter);    // null: none kept
    void trimPlane();                                     // none held where it is all the drawing plane's
    std::unique_ptr<Plane> m_plane;
};

class ARXHOST_API AcDbArc : public AcDbCircle {
public:
    ACRX_DECLARE_MEMBERS(AcDbArc);
    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);
    double startAngle() const { return m_start; }
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const { return m_end; }
    Acad::ErrorStatus setEndAngle(double angle);
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // The circle's groups, then 100 "AcDbArc": 50 start and 51 end angle in degrees.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;

private:
    double m_start = 0.0, m_end = 0.0;
};

// The x axis of the plane with this normal by DXF's arbitrary-axis rule.
ARXHOST_API AcGeVector3d hostArbitraryXAxis(const AcGeVector3d& normal);
// A plane's normal of unit length: a vector too long or too short to measure
// keeps its direction, one without a direction (zero, not finite) is Z.
ARXHOST_API AcGeVector3d hostUnitNormal(const AcGeVector3d& normal);
// Whether a normal is Z to the bit (a -0 given is kept as given): the
// planar entities hold no normal of their own for the drawing plane.
ARXHOST_API bool hostIsDrawingPlaneNormal(const AcGeVector3d& normal);
// The own axes of the plane with this normal, as the planar entities (circle,
// arc, light and 2D polyline) file their points: x by the arbitrary-axis
// rule, y = z x x, z the unit normal.
struct ARXHOST_API HostPlaneAxes {
    explicit HostPlaneAxes(const AcGeVector3d& normal);
    AcGePoint3d toWorld(const AcGePoint3d& inPlane) const { return AcGePoint3d::kOrigin + x * inPlane.x + y * inPlane.y + z * inPlane.z; }
    AcGePoint3d toPlane(const AcGePoint3d& world) const {
        const AcGeVector3d v = world.asVector();
        return AcGePoint3d(v.dotProduct(x), v.dotProduct(y), v.dotProduct(z));
    }
    AcGeVector3d x, y, z;
};
