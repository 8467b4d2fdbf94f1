// clSprPipeCut: drawing, listing, transforming, grips and snaps.
#include "Dbx/clSprPipeCut.h"
#include "Dbx/sprDrawHelpers.h"
#include "common/Mathutil.h"
#include "common/clDrawingSetup.h"
#include "ge/gelineseg3d.h"
#include "ge/geplane.h"
#include "ut/acutgeom.h"
#include "ut/acutprint.h"

namespace {

// The scale is applied before the conversion to drawing units, and is read anew on each call, so
// the text height follows a changed drawing scale.
double textHeight(double textSize) { return toDrawingLength(textSize * clDrawingSetup().getDrawingScale()); }
// Half the tick's length, because tickAt goes this far to either side of the point. A length of
// 2.5 at scale 50 spans 125 before conversion, 62.5 on each side.
double halfTick(double lineLength) { return toDrawingLength(lineLength) * clDrawingSetup().getDrawingScale() / 2.0; }

}  // namespace

// Builds the tick at right angles to the segment, centred on the given point. For a segment along
// X the angle is 0, so a lies half a tick above the point in Y and b half a tick below.
void clSprPipeCut::tickAt(const AcGePoint3d& at, AcGePoint3d& a, AcGePoint3d& b) const {
    ads_point s = {m_startPoint.x, m_startPoint.y, m_startPoint.z};
    ads_point e = {m_endPoint.x, m_endPoint.y, m_endPoint.z};
    const double angle = acutAngle(s, e);
    const double half = halfTick(m_lineLength);
    ads_point p = {at.x, at.y, at.z}, r1, r2;
    acutPolar(p, angle + kHalfPi, half, r1);
    acutPolar(p, angle - kHalfPi, half, r2);
    a = asPnt3d(r1);
    b = asPnt3d(r2);
}

// Markers are handed out to visible parts only, in steps of two, so the same number can mean
// different parts. With the default flags 14 the start tick is 1 and the end tick 3; with 15 the
// segment is 1 and the ticks are 3 and 5. A marker that belongs to no line answers false and
// leaves a and b untouched.
bool clSprPipeCut::segmentOfMarker(Adesk::GsMarker marker, AcGePoint3d& a, AcGePoint3d& b) const {
    Adesk::GsMarker next = 1;
    if (m_visibleFlag & kPipeCutSegment) {
        if (marker == next) {
            a = m_startPoint;
            b = m_endPoint;
            return true;
        }
        next += 2;
    }
    if (m_visibleFlag & kPipeCutStartTick) {
        if (marker == next) {
            tickAt(m_startPoint, a, b);
            return true;
        }
        next += 2;
    }
    if ((m_visibleFlag & kPipeCutEndTick) && marker == next) {
        tickAt(m_endPoint, a, b);
        return true;
    }
    return false;
}

Adesk::Boolean clSprPipeCut::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    AcGiSubEntityTraits& traits = wd->subEntityTraits();
    SprTraitsKeeper keep(traits);
    traits.setColor(1);
    if (m_layerId.isValid() && !m_layerId.isNull()) traits.setLayer(m_layerId);
    traits.setSelectionMarker(0);
    Adesk::GsMarker marker = 1;
    AcGePoint3d seg[2];
    // The visible lines fill the markers from 1 without gaps, so marker equals m whenever a line
    // is found. Drawing and snapping share segmentOfMarker, which keeps the picked number and the
    // snapped line in step. After the loop marker is the first free number: 5 for flags 14, which
    // segmentOfMarker does not know.
    for (Adesk::GsMarker m = 1; m <= 5; m += 2) {
        if (!segmentOfMarker(m, seg[0], seg[1])) continue;
        traits.setSelectionMarker(marker);
        wd->geometry().polyline(2, seg);
        marker += 2;
    }
    if (m_visibleFlag & kPipeCutText) {
        // The text under a marker of its own: picked, it must not snap to
        // the tick drawn just before it.
        traits.setSelectionMarker(marker);
        const AcGiTextStyle style = sprTextStyle(m_textStyleId, textHeight(m_textSize));
        // The length -1 means that the text runs to its terminator; false lets the host interpret
        // control codes in it instead of drawing them raw.
        wd->geometry().text(m_textPosition, getNormal(), getTextDirection(), getPosNr(), -1, false, style);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus clSprPipeCut::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

// Only the three points are transformed. Text size and tick length come from the stored sizes and
// the drawing scale, so scaling the marker by 2 doubles the segment but not its ticks or text.
Acad::ErrorStatus clSprPipeCut::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_textPosition.transformBy(xform);
    m_startPoint.transformBy(xform);
    m_endPoint.transformBy(xform);
    return Acad::eOk;
}

// The marker does not break up into simpler entities; the caller's array stays as it was.
Acad::ErrorStatus clSprPipeCut::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

void clSprPipeCut::subList() const {
    AcDbEntity::subList();
    Adesk::UInt32 version = 0;
    getFiledVersion(version);
    const AcGeVector3d d = getDirection();
    acutPrintf(L"\n\t\t%15s = %-9s(%ld.00)", L"Class", kPipeCutClassName, static_cast<long>(version));
    acutPrintf(L"\n\t\t%15s = %-9s", L"Position", getPosNr());
    // getLength answers millimetres, so 2500 is listed as 2.500 m.
    acutPrintf(L"\n\t\t%15s = %6.3f m", L"L\u00e4nge", getLength() / 1000.0);
    acutPrintf(L"\n\t\t%15s = (%.0f, %.0f, %.0f)", L"Startpunkt", m_startPoint.x, m_startPoint.y, m_startPoint.z);
    acutPrintf(L"\n\t\t%15s = (%.0f, %.0f, %.0f)", L"Endpunkt", m_endPoint.x, m_endPoint.y, m_endPoint.z);
    acutPrintf(L"\n\t\t%15s = (%.0f, %.0f, %.0f)", L"Richtung", d.x, d.y, d.z);
}

Acad::ErrorStatus clSprPipeCut::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    // All three points count, whatever m_visibleFlag hides.
    extents.addPoint(m_startPoint);
    extents.addPoint(m_endPoint);
    extents.addPoint(m_textPosition);
    return Acad::eOk;
}

Acad::ErrorStatus clSprPipeCut::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                  const AcGePoint3d& pick, const AcGePoint3d& last,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const {
    assertReadEnabled();
    AcGePoint3d a, b;
    // Marker 0 and the text's marker find no segment; the call then adds no snap point and still
    // answers eOk.
    if (segmentOfMarker(marker, a, b)) sprSegmentSnaps(mode, a, b, pick, last, viewXform, snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus clSprPipeCut::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    // The order is a contract with subMoveGripPointsAt, which receives positions in this list: 0
    // middle, 1 start, 2 end, 3 text.
    gripPoints.append(m_startPoint + (m_endPoint - m_startPoint) * 0.5);
    gripPoints.append(m_startPoint);
    gripPoints.append(m_endPoint);
    gripPoints.append(m_textPosition);
    return Acad::eOk;
}

Acad::ErrorStatus clSprPipeCut::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    AcGeVector3d move = offset;
    AcGePlane perp;
    // The plane is taken from the points before any of them moves, so every grip in the call gets
    // the same offset. A segment without length has no perpendicular plane, and the offset then
    // applies unchanged.
    if (!m_startPoint.isEqualTo(m_endPoint) && AcGeLineSeg3d(m_startPoint, m_endPoint).getPerpPlane(m_startPoint, perp)) {
        AcGePoint3d origin;
        AcGeVector3d u, v;
        perp.get(origin, u, v);
        // The part of the offset along the plane's second axis is dropped:
        // a marker in the XY plane stays in it.
        if (!v.isZeroLength()) {
            v.normalize();
            // With v at unit length this subtracts exactly the offset's share along v. For v = (0,
            // 0, 1) the offset (3, 4, 5) becomes (3, 4, 0).
            move -= v * move.dotProduct(v);
        }
    }
    for (int i = 0; i < indices.length(); ++i) {
        switch (indices[i]) {
        case 0:
            m_startPoint += move;
            m_endPoint += move;
            m_textPosition += move;
            // The middle grip carries the whole marker. Leaving at once keeps indices listed after
            // it, such as the 1 in {0, 1}, from moving a point a second time.
            return Acad::eOk;
        case 1: m_startPoint += move; break;
        case 2: m_endPoint += move; break;
        case 3: m_textPosition += move; break;
        default: break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus clSprPipeCut::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    // Stretch points are the grip points in the same order, so subMoveStretchPointsAt can pass its
    // indices straight on.
    return getGripPoints(stretchPoints);
}

Acad::ErrorStatus clSprPipeCut::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return moveGripPointsAt(indices, offset);
}
