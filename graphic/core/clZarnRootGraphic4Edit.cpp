// clZarnRootGraphic4 in the drawing: 3D drawing of the representation,
// erase, transformation, explode, list, extents, object snaps, grips and
// stretch, frame selection and the marked-edge lookup for the snaps.
#include <cwchar>

#include "ge/gelineseg3d.h"
#include "graphic/recess/recessUpdate.h"

#include "gi/gidraw.h"
#include "graphic/core/clZarnRootGraphic4.h"

namespace {

bool isRecessType(const std::wstring& t) {
    return t == L"XRC" || t == L"XRY" || t == L"XRX" || t == L"XRE" || t == L"XRW";
}

// Walks the complete "geo" triples (origin, x-axis point, plane point) and
// answers the index of the first point of the one whose origin is nearest
// to the pick point; ties keep the earlier triple.
int nearestTriple(const zarnPointList& geo, const AcGePoint3d& pick) {
    int best = 0;
    double bestDistance = geo[0].distanceTo(pick);
    for (int i = 3; i + 2 < geo.length(); i += 3) {
        const double d = geo[i].distanceTo(pick);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The point of segment [a, b] nearest to the sight line through the pick
// point along the view direction: the pick point projected onto the edge as
// the viewer sees it. An edge seen end-on answers its start.
AcGePoint3d projectOntoSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& pick,
                               const AcGeVector3d& viewDir) {
    AcGeVector3d d = b - a;
    AcGeVector3d w = a - pick;
    if (!viewDir.isZeroLength()) {
        const AcGeVector3d v = viewDir.normal();
        d -= v * d.dotProduct(v);
        w -= v * w.dotProduct(v);
    }
    const double dd = d.dotProduct(d);
    if (dd <= AcGeContext::gTol.equalPoint() * AcGeContext::gTol.equalPoint()) return a;
    double t = -w.dotProduct(d) / dd;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    return a + (b - a) * t;
}

}  // namespace

Adesk::Boolean clZarnRootGraphic4::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    m_segmentCache.removeAll();
    m_markerCount = 0;
    if (wd == nullptr || wd->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = wd->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy) return Adesk::kFalse;
    wd->subEntityTraits().setSelectionMarker(0);
    wd->subEntityTraits().setColor(colorIndex());
    // Recess parts show only their view-dependent symbols.
    if (!isRecessType(m_data.typeCode)) {
        if (m_BodyFlag > 0) m_body.worldDraw(wd);
        else if (m_BodyFlag < 0) m_pface.worldDraw(wd);
    }
    return Adesk::kFalse;
}

Acad::ErrorStatus clZarnRootGraphic4::subErase(Adesk::Boolean erasing) {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk) return es;
    recordGraphicsModified(Adesk::kFalse);
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subTransformBy(const AcGeMatrix3d& xform) {
    // Write access first: the undo record then holds the part as it was.
    assertWriteEnabled();
    m_referencePoint = m_origin;
    if (m_BodyFlag > 0) m_body.transformBy(xform);
    else if (m_BodyFlag < 0) m_pface.transformBy(xform);
    if (m_attached != nullptr) m_attached->transformBy(xform);
    for (zarnPointList* list : m_data.pointLists())
        for (int i = 0; i < list->length(); ++i) {
            AcGePoint3d& p = (*list)[i];
            if (list == &m_data.prof && i == 0) {
                // The first "prof" entry is the part's axis: a direction, which
                // turns with the part but does not move with it.
                p = AcGePoint3d::kOrigin + p.asVector().transformBy(xform);
            } else {
                p.transformBy(xform);
            }
        }
    AcGePoint3d* frame[6] = {&m_origin, &m_xAxisPoint, &m_planePoint,
                             &m_secondOrigin, &m_secondXAxisPoint, &m_secondPlanePoint};
    for (AcGePoint3d* p : frame) p->transformBy(xform);
    if (m_updateFlag != 0) updateAnnotations(this, kRecessUpdateTransform);
    // A mirror (any transformation that turns the frame's handedness, also
    // with a scale) turns the part inside out: rebuild it from the moved frame.
    if (xform.det() < 0.0) buildGeometry();
    unhighlight();
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subExplode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    if (m_BodyFlag > 0) return m_body.explode(entitySet);
    if (m_BodyFlag < 0) return m_pface.explode(entitySet);
    return Acad::eOk;
}

void clZarnRootGraphic4::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
    if (m_BodyFlag > 0) m_body.list();
    else if (m_BodyFlag < 0) m_pface.list();
}

Acad::ErrorStatus clZarnRootGraphic4::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    if (m_BodyFlag > 0) {
        AcGePoint3dArray vertices;
        m_body.vertexList(vertices);
        for (const AcGePoint3d& p : vertices) extents.addPoint(p);
    } else if (m_BodyFlag < 0) {
        for (int i = 0; i < m_pface.numVertices(); ++i) extents.addPoint(m_pface.getVertexAt(i));
    }
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subGetGripPoints(AcGePoint3dArray& gripPoints,
                                                       AcDbIntArray& /*osnapModes*/,
                                                       AcDbIntArray& /*geomIds*/) const {
    assertReadEnabled();
    gripPoints.append(m_data.grip);
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subGetOsnapPoints(
    AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
    const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
    AcDbIntArray& /*geomIds*/) const {
    assertReadEnabled();
    switch (osnapMode) {
    case AcDb::kOsModeEnd: case AcDb::kOsModeMid: case AcDb::kOsModeCen:
    case AcDb::kOsModePerp: case AcDb::kOsModeNear:
        break;
    default:
        return Acad::eOk;
    }
    AcGePoint3d start(0, 0, 0), end(0, 0, 0);
    // The lookups are the part's own slots; they change nothing but the out points.
    auto* self = const_cast<clZarnRootGraphic4*>(this);
    // A marker that names no edge snaps to nothing (rather than to the origin).
    if (!self->findMarkedEdge(static_cast<int>(gsSelectionMark), start, end)) return Acad::eOk;
    const AcGeVector3d viewDir(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2));
    switch (osnapMode) {
    case AcDb::kOsModeEnd:
        snapPoints.append(start);
        snapPoints.append(end);
        break;
    case AcDb::kOsModeMid:
        snapPoints.append(start + (end - start) * 0.5);
        break;
    case AcDb::kOsModeCen:
        snapPoints.append(self->CenterSnap(projectOntoSegment(start, end, pickPoint, viewDir)));
        break;
    case AcDb::kOsModePerp: {
        const AcGeVector3d dir = end - start;
        if (dir.isZeroLength()) snapPoints.append(start);
        else {
            const AcGeVector3d u = dir.normal();
            snapPoints.append(start + u * (lastPoint - start).dotProduct(u));
        }
        break;
    }
    case AcDb::kOsModeNear:
        snapPoints.append(projectOntoSegment(start, end, pickPoint, viewDir));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subMoveGripPointsAt(const AcDbIntArray& /*indices*/,
                                                          const AcGeVector3d& /*offset*/) {
    // The pipe parts do not follow their grips; the recess parts and XTT
    // override this with their own grip moves.
    assertWriteEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    assertReadEnabled();
    stretchPoints.append(m_data.grip);
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subMoveStretchPointsAt(const AcDbIntArray& /*indices*/,
                                                             const AcGeVector3d& offset) {
    // Any stretch point moves the whole part.
    assertWriteEnabled();
    return transformBy(AcGeMatrix3d::translation(offset));
}

int clZarnRootGraphic4::select(AcGePoint3d& origin, AcGePoint3d& xAxisPoint,
                               AcGePoint3d& planePoint, void* /*unused*/, const AcGePoint3d& pick) {
    if (m_data.geo.length() < 6) return 0;
    const int i = nearestTriple(m_data.geo, pick);
    origin = m_data.geo[i];
    xAxisPoint = m_data.geo[i + 1];
    planePoint = m_data.geo[i + 2];
    return RTNORM;
}

int clZarnRootGraphic4::select(ads_point origin, ads_point xAxisPoint, ads_point planePoint,
                               void* unused, const ads_point pick) {
    if (!origin || !xAxisPoint || !planePoint || !pick) return 0;
    AcGePoint3d o = asPnt3d(origin), x = asPnt3d(xAxisPoint), p = asPnt3d(planePoint);
    const int result = select(o, x, p, unused, asPnt3d(pick));
    asAdsPoint(o, origin);
    asAdsPoint(x, xAxisPoint);
    asAdsPoint(p, planePoint);
    return result;
}

AcGePoint3d clZarnRootGraphic4::CenterSnap(const AcGePoint3d& pick) {
    if (m_data.geo.length() < 2) return AcGePoint3d(0, 0, 0);
    if (m_data.geo.length() < 6) return m_data.geo[0];
    return m_data.geo[nearestTriple(m_data.geo, pick)];
}

bool clZarnRootGraphic4::findMarkedEdge(int marker, AcGePoint3d& from, AcGePoint3d& to) {
    if (m_BodyFlag > 0) return m_body.getEdge(marker, from, to) != 0;
    if (m_BodyFlag == 0) return false;
    if (m_segmentCache.isEmpty()) return m_pface.GetMarkedEdgeVertices(marker, from, to) != 0;
    if (marker < 0 || marker > m_segmentCache.length() / 2 - 1) return false;
    from = m_segmentCache[2 * marker];
    to = m_segmentCache[2 * marker + 1];
    return true;
}

int clZarnRootGraphic4::GetMarkedEdgeVertices(int marker, AcGePoint3d& from, AcGePoint3d& to) {
    findMarkedEdge(marker, from, to);
    return 1;
}

int clZarnRootGraphic4::updateGeometry() {
    assertWriteEnabled();
    buildGeometry();
    emitPolyFaceMesh();
    return 0;
}
