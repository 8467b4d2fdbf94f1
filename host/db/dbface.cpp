#include "db/dbface.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "ut/acutprint.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbFace, AcDbEntity, 0, 0, 0, 3DFACE, ObjectDBX Classes)

namespace {
struct RegisterFace {
    RegisterFace() { AcDbFace::rxInit(); }
} g_registerFace;
}  // namespace

AcDbFace::AcDbFace() = default;

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : m_pts{pt0, pt1, pt2, pt3} {
    invisibleEdges() = (e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) | (e3vis ? 0 : 8);
}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, Adesk::Boolean e0vis,
                   Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis) {}

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
    assertReadEnabled();
    if (index > 3) return Acad::eInvalidIndex;
    point = m_pts[index];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_pts[index] = point;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const {
    assertReadEnabled();
    if (index > 3) return Acad::eInvalidIndex;
    visible = (invisibleEdges() & (1u << index)) == 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index) {
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    invisibleEdges() &= static_cast<Adesk::UInt8>(~(1u << index));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index) {
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    invisibleEdges() |= static_cast<Adesk::UInt8>(1u << index);
    return Acad::eOk;
}
bool AcDbFace::isTriangle() const { return m_pts[2].x == m_pts[3].x && m_pts[2].y == m_pts[3].y && m_pts[2].z == m_pts[3].z; }

Adesk::Boolean AcDbFace::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    int edges = isTriangle() ? 3 : 4;
    for (int i = 0; i < edges; ++i) {
        if (invisibleEdges() & (1u << i)) continue;
        AcGePoint3d seg[2] = {m_pts[i], m_pts[(i + 1) % edges]};
        wd->geometry().polyline(2, seg, nullptr, i);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbFace::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (AcGePoint3d& p : m_pts) p.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    // Starts from an empty box, so whatever the caller passed in does not widen the result.
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_pts) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    int n = isTriangle() ? 3 : 4;
    // Grip i is corner i, the numbering subMoveGripPointsAt relies on.
    for (int i = 0; i < n; ++i) gripPoints.append(m_pts[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // Taken before the loop, because moving corner 2 alone would already make isTriangle answer
    // false.
    bool triangle = isTriangle();
    for (int i : indices) {
        if (i < 0 || i > 3) continue;
        m_pts[i] += offset;
        // Carries the hidden fourth corner along, so a triangle stays a triangle.
        if (triangle && i == 2) m_pts[3] = m_pts[2];
    }
    return Acad::eOk;
}

void AcDbFace::subList() const {
    AcDbEntity::subList();
    for (int i = 0; i < 4; ++i)
        acutPrintf(L"                 point %d   X=%10.4f  Y=%10.4f  Z=%10.4f\n", i, m_pts[i].x, m_pts[i].y, m_pts[i].z);
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    for (const AcGePoint3d& p : m_pts) filer->writePoint3d(p);
    filer->writeUInt8(invisibleEdges());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint3d pts[4];
    Adesk::UInt8 flags = 0;
    for (AcGePoint3d& p : pts) filer->readPoint3d(&p);
    filer->readUInt8(&flags);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    for (int i = 0; i < 4; ++i) m_pts[i] = pts[i];
    invisibleEdges() = flags & 0xF;
    return Acad::eOk;
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kFaceGroups(L"AcDbFace", {10, 11, 12, 13, 70});

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbFace");
    for (int i = 0; i < 4; ++i) filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + i), m_pts[i]);
    if (invisibleEdges()) filer->writeInt16(AcDb::kDxfInt16, invisibleEdges());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbFace")) return filer->filerStatus();
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype >= 10 && rb.restype <= 13)
            m_pts[rb.restype - 10] = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        else if (rb.restype == 70)
            invisibleEdges() = static_cast<Adesk::UInt8>(rb.resval.rint & 0xF);
    }
    return filer->filerStatus();
}
