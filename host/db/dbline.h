// Simple host entities: AcDbLine (LINE) and AcDbSolid (SOLID, a filled
// three- or four-cornered plane area).
#pragma once
#include "db/dbentity.h"

// A straight line held as two end points in world coordinates, with no derived values to keep in
// step. The getters need the object open for read, the setters open for write.
class ARXHOST_API AcDbLine : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbLine);
    // Both ends start at the origin. Such a zero-length line is valid to hold, but intersectWith
    // finds no crossings with it.
    AcDbLine() = default;
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
    AcGePoint3d startPoint() const { assertReadEnabled(); return m_start; }
    AcGePoint3d endPoint() const { assertReadEnabled(); return m_end; }
    // assertWriteEnabled has to come before the assignment, because it checks the open mode and
    // lets the old state be recorded for undo.
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_start = p; return Acad::eOk; }
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_end = p; return Acad::eOk; }

    // Reads exactly what dwgOutFields writes, start before end; a change to one needs the same
    // change in the other.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbLine", 10 start, 11 end.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    // Indices refer to the order in which subGetGripPoints lists the grips.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                        const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                        AcDbIntArray& geomIds) const override;

private:
    AcGePoint3d m_start, m_end;
};

// Corners 0 and 1 form one edge, 2 and 3 the opposite one, both in the same direction, so
// neighbors in the array are not always neighbors on the outline.
class ARXHOST_API AcDbSolid : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbSolid);
    AcDbSolid() = default;
    // Corners in the host's order: the fourth given makes the quadrilateral
    // 0, 1, 3, 2 (as SOLID draws); a triangle repeats its third corner.
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
    AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
    // Indices run from 0 to 3; a higher one returns eInvalidIndex and changes nothing. The index
    // is that of the stored order.
    Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // 100 "AcDbTrace", corners 10-13.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;

private:
    // Always four entries, also for a triangle, whose last two are equal. Moving only one of those
    // two through setPointAt turns it into a quadrilateral.
    AcGePoint3d m_pts[4];
};
