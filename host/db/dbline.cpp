/*
 * Implements two simple entities, a line held as two end points and a solid held as four corners.
 * Drawing, extents, grips and transforms work straight on those stored points. Filing runs the
 * base class first and then the points, and each reader has to match the order or group codes of
 * its writer. Both DXF readers share one helper that maps group codes to array places.
 */
#include "db/dbline.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbEntity, 0, 0, 0, LINE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, 0, 0, 0, SOLID, ObjectDBX Classes)

namespace {
// The constructor of the static object below runs during static initialization, which sets up both
// class descriptors without an explicit call.
struct RegisterSimpleEntities {
    RegisterSimpleEntities() {
        AcDbLine::rxInit();
        AcDbSolid::rxInit();
    }
} g_registerSimpleEntities;

// Reads the groups after a subclass marker into the corner points 10..(10 + n - 1).
Acad::ErrorStatus readCorners(AcDbDxfFiler* filer, const ACHAR* subclass, AcGePoint3d* pts, int n) {
    // When the marker is not there, no group is consumed here and the caller's points stay as they
    // were passed in.
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        // With n = 2, group 10 goes to pts[0] and 11 to pts[1]; a code such as 12 or 39 is read
        // past without effect.
        if (rb.restype >= 10 && rb.restype < 10 + n)
            pts[rb.restype - 10] = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    }
    return filer->filerStatus();
}
}  // namespace

// ---- line ----

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    AcGePoint3d pts[2] = {m_start, m_end};
    wd->geometry().polyline(2, pts);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(m_start);
    // From (0,0,0) to (10,4,0) this gives (5,2,0). The order start, middle, end fixes the indices
    // 0, 1, 2 that subMoveGripPointsAt takes.
    gripPoints.append(m_start + (m_end - m_start) * 0.5);
    gripPoints.append(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    for (int i : indices) {
        if (i == 0) m_start += offset;
        else if (i == 2) m_end += offset;
        else if (i == 1) {
            // The middle grip shifts both ends by the same offset, so the line keeps its length
            // and direction. Indices outside 0 to 2 are ignored.
            m_start += offset;
            m_end += offset;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                              const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& points,
                                              AcDbIntArray&) const {
    // Modes other than end and middle add no points and still return eOk.
    if (mode == AcDb::kOsModeEnd) {
        points.append(m_start);
        points.append(m_end);
    } else if (mode == AcDb::kOsModeMid) {
        points.append(m_start + (m_end - m_start) * 0.5);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
    // The base fields come first in the stream, as dwgOutFields wrote them; reading the points
    // earlier would take the wrong data.
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Reading into locals keeps the line's ends unchanged when the filer fails partway.
    AcGePoint3d a, b;
    filer->readPoint3d(&a);
    filer->readPoint3d(&b);
    if (filer->filerStatus() == Acad::eOk) {
        m_start = a;
        m_end = b;
    }
    return filer->filerStatus();
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kLineGroups(L"AcDbLine", {10, 11});

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbLine");
    filer->writePoint3d(AcDb::kDxfXCoord, m_start);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Starting from the present ends means an end whose group is absent from the data keeps its
    // value.
    AcGePoint3d pts[2] = {m_start, m_end};
    es = readCorners(filer, L"AcDbLine", pts, 2);
    m_start = pts[0];
    m_end = pts[1];
    return es;
}

// ---- solid ----

AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : m_pts{pt0, pt1, pt2, pt3} {}
// Three points make a triangle by storing the third corner twice, the form subWorldDraw tests for.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : m_pts{pt0, pt1, pt2, pt2} {}

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
    // The index is unsigned, so the upper bound alone is enough. The check comes before the
    // open-state assertion, so a bad index returns without reaching it.
    if (index > 3) return Acad::eInvalidIndex;
    assertReadEnabled();
    point = m_pts[index];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_pts[index] = point;
    return Acad::eOk;
}

Adesk::Boolean AcDbSolid::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    // The corners go round as 0, 1, 3, 2.
    AcGePoint3d outline[4] = {m_pts[0], m_pts[1], m_pts[3], m_pts[2]};
    // Corners (0,0), (1,0), (0,1), (1,1) are outlined as (0,0), (1,0), (1,1), (0,1); in stored
    // order the edges would cross. For a triangle the first three outline points are corners 0, 1
    // and 3, and 3 equals 2, so dropping the last loses nothing. The comparison is exact, without
    // a tolerance.
    bool triangle = m_pts[2].x == m_pts[3].x && m_pts[2].y == m_pts[3].y && m_pts[2].z == m_pts[3].z;
    wd->geometry().polygon(triangle ? 3 : 4, outline);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (AcGePoint3d& p : m_pts) p.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_pts) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    // Grips follow the stored corner order, so a triangle gets two at the same place, for corners
    // 2 and 3.
    for (const AcGePoint3d& p : m_pts) gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    for (const AcGePoint3d& p : m_pts) filer->writePoint3d(p);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSolid::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint3d pts[4];
    for (AcGePoint3d& p : pts) filer->readPoint3d(&p);
    // The corners are replaced together or not at all, so a failed read cannot mix old and new
    // ones.
    if (filer->filerStatus() == Acad::eOk)
        for (int i = 0; i < 4; ++i) m_pts[i] = pts[i];
    return filer->filerStatus();
}

// The marker is AcDbTrace, not the class name; this table, dxfOutFields and dxfInFields have to
// agree on it and on codes 10 to 13.
static const DxfSubclassGroups kSolidGroups(L"AcDbTrace", {10, 11, 12, 13});

Acad::ErrorStatus AcDbSolid::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbTrace");
    // Corner i gets code 10 + i, so corner 2 is written as group 12, the mapping readCorners
    // reverses.
    for (int i = 0; i < 4; ++i) filer->writePoint3d(static_cast<AcDb::DxfCode>(10 + i), m_pts[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSolid::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    return readCorners(filer, L"AcDbTrace", m_pts, 4);
}
