// clZarnRootGraphic4 in the drawing: 3D drawing of the representation,
// transformation, explode, extents, grips and stretch, frame selection and
// the marked-edge lookup for the snaps.
#include <cwchar>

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

Acad::ErrorStatus clZarnRootGraphic4::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_referencePoint = m_origin;
    if (m_BodyFlag > 0) m_body.transformBy(xform);
    else if (m_BodyFlag < 0) m_pface.transformBy(xform);
    if (m_attached != nullptr) m_attached->transformBy(xform);
    zarnPointList* lists[] = {&m_data.geo, &m_data.grip, &m_data.prof, &m_data.myPoints,
                              &m_data.beschP, &m_data.insertPoints};
    for (zarnPointList* list : lists)
        for (AcGePoint3d& p : *list) p.transformBy(xform);
    AcGePoint3d* frame[6] = {&m_origin, &m_xAxisPoint, &m_planePoint,
                             &m_secondOrigin, &m_secondXAxisPoint, &m_secondPlanePoint};
    for (AcGePoint3d* p : frame) p->transformBy(xform);
    // A mirror turns the part inside out: rebuild it from the moved frame.
    if (xform.det() == -1.0) buildGeometry();
    unhighlight();
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subExplode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    if (m_BodyFlag > 0) return m_body.explode(entitySet);
    if (m_BodyFlag < 0) return m_pface.explode(entitySet);
    return Acad::eOk;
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

Acad::ErrorStatus clZarnRootGraphic4::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    assertReadEnabled();
    stretchPoints.append(m_data.grip);
    return Acad::eOk;
}

Acad::ErrorStatus clZarnRootGraphic4::subMoveStretchPointsAt(const AcDbIntArray& /*indices*/,
                                                             const AcGeVector3d& offset) {
    // Any stretch point moves the whole part.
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

int clZarnRootGraphic4::GetMarkedEdgeVertices(int marker, AcGePoint3d& from, AcGePoint3d& to) {
    if (m_BodyFlag > 0) {
        m_body.getEdge(marker, from, to);
    } else if (m_BodyFlag < 0) {
        if (!m_segmentCache.isEmpty()) {
            if (marker >= 0 && marker <= m_segmentCache.length() / 2 - 1) {
                from = m_segmentCache[2 * marker];
                to = m_segmentCache[2 * marker + 1];
            }
        } else {
            m_pface.GetMarkedEdgeVertices(marker, from, to);
        }
    }
    return 1;
}

int clZarnRootGraphic4::updateGeometry() {
    assertWriteEnabled();
    buildGeometry();
    return 0;
}
