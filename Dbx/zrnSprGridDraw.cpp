// zrnSprGrid: drawing with axis labels, listing, transforming, grips,
// snaps and intersections. Line i carries the selection marker 2 i + 1 and
// the grips 2 i (start) and 2 i + 1 (end).
#include <cmath>

#include "Dbx/sprDrawHelpers.h"
#include "Dbx/zrnSprGrid.h"
#include "common/Mathutil.h"
#include "common/clDrawingSetup.h"
#include "db/dbline.h"
#include "db/dbucs.h"
#include "ut/acutgeom.h"
#include "ut/acutprint.h"

namespace {

AcGePoint3d polar(const AcGePoint3d& from, double angle, double dist) {
    ads_point p = {from.x, from.y, from.z}, r;
    acutPolar(p, angle, dist, r);
    return asPnt3d(r);
}

int lineOfMarker(Adesk::GsMarker marker) { return marker > 0 ? static_cast<int>(marker / 2) : -1; }

AcGeTol pointsTheSameWay() {
    AcGeTol tol;
    tol.setEqualVector(kQuarterPi);
    return tol;
}

}  // namespace

Adesk::Boolean zrnSprGrid::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    AcGiSubEntityTraits& traits = wd->subEntityTraits();
    SprTraitsKeeper keep(traits);
    if (m_layerId.isValid() && !m_layerId.isNull()) traits.setLayer(m_layerId);
    traits.setSelectionMarker(0);
    for (int i = 0; i < m_lines.length(); ++i) {
        const AcGePoint3d seg[2] = {m_lines[i].m_start, m_lines[i].m_end};
        traits.setSelectionMarker(2 * i + 1);
        // A non-zero answer asks for the drawing to stop.
        if (wd->geometry().polyline(2, seg)) return Adesk::kTrue;
    }
    if (m_axisText[0] < 0 && m_axisText[1] < 0) return Adesk::kTrue;

    const double scale = clDrawingSetup().getDrawingScale();
    // The size is multiplied by the drawing scale: 2.5 at a scale of 100 gives texts 250 high.
    const AcGiTextStyle style = sprTextStyle(m_textStyleId, m_textSize * scale);
    const AcGeVector3d normal = AcGeVector3d::kZAxis;
    const double angle = getAngle(-1);
    const AcGeTol sameWay = pointsTheSameWay();
    // s0 is -1 when the set-0 lines follow each other along the direction, s1 likewise for set 1
    // across it. Each sign serves the other set's labels: in a grid from create, the set-1 lines
    // start on the side of the first set-0 line, so leaving the grid there means going against the
    // order of set 0.
    const double s0 = getDirection(0).isCodirectionalTo(m_direction, sameWay) ? -1.0 : 1.0;
    const double s1 = getDirection(1).isCodirectionalTo(m_direction.perpVector(), sameWay) ? -1.0 : 1.0;
    // Texts read from left to right and bottom to top, whatever way the grid turns.
    AcGeVector3d textDir(std::fabs(m_direction.x), std::fabs(m_direction.y), std::fabs(m_direction.z));
    if (textDir.isZeroLength()) textDir = AcGeVector3d::kXAxis;
    textDir.normalize();
    const AcGeVector3d textUp = normal.crossProduct(textDir).normal();
    // Each label under a marker of its own past the lines' markers, so a
    // picked label addresses no line.
    Adesk::GsMarker marker = 2 * static_cast<Adesk::GsMarker>(m_lines.length()) + 1;
    for (int set = 0; set < 2; ++set) {
        if (m_axisText[set] < 0) continue;
        t_RasterLineArray lines;
        // getLinesAt appends, so each set needs a fresh array for k to begin at the first label.
        getLinesAt(set, lines);
        for (int k = 0; k < lines.length(); ++k) {
            const CString label = axisLabel(m_axisText[set], k);
            // axisLabel answers an empty text for values other than 0 and 1.
            if (label.IsEmpty()) continue;
            const AcGePoint2d box = style.extents(label);
            const double w = box.x, h = box.y;
            AcGePoint3d at = lines[k].m_start;
            // Outside the grid beyond the line's start, centred on the line
            // along the direction the text is drawn in.
            if (set == 0) {
                // The text is placed by its lower left point. In an unturned grid with s1 = -1 and
                // h = 250 that point lies 375 below the line's start, so the text's top stays 125
                // clear of it; the next step back by half the width centres it.
                at = polar(at, angle + kHalfPi, 1.5 * h * s1);
                at = at - textDir * (w / 2.0);
            } else {
                // With s0 = -1 the text begins 1.5 widths before the line and ends half a width
                // short of it.
                at = polar(at, angle, 1.5 * w * s0);
                at = at - textUp * (h / 2.0);
            }
            traits.setSelectionMarker(marker);
            marker += 2;
            if (wd->geometry().text(at, normal, textDir, label, -1, false, style)) return Adesk::kTrue;
        }
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus zrnSprGrid::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

Acad::ErrorStatus zrnSprGrid::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        m_lines[i].m_start.transformBy(xform);
        m_lines[i].m_end.transformBy(xform);
    }
    // The direction has to turn with the lines, or a rotation by 90 degrees would swap the two
    // sets.
    m_direction.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus zrnSprGrid::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

void zrnSprGrid::subList() const {
    AcDbEntity::subList();
    Adesk::UInt32 version = 0;
    getFiledVersion(version);
    const AcGePoint3d lo = getMinPoint(), hi = getMaxPoint();
    acutPrintf(L"\n\t\t%15s = %-9s(%ld.00)", L"Class", kGridClassName, static_cast<long>(version));
    // The longest line, including the overhang create adds for labels.
    acutPrintf(L"\n\t\t%15s = %.0f", L"L\u00e4nge", getLength());
    acutPrintf(L"\n\t\t%15s = %.0f", L"H\u00f6he", getHeight());
    // Gaps between lines per set, not the number of complete cells.
    acutPrintf(L"\n\t\t%15s = %ld x %ld", L"Zellen", static_cast<long>(getCellCount(0)),
               static_cast<long>(getCellCount(1)));
    acutPrintf(L"\n\t\t%15s = (%.0f,%.0f,%.0f)", L"Richtung", m_direction.x, m_direction.y, m_direction.z);
    acutPrintf(L"\n\t\t%15s = (%.0f,%.0f,%.0f)", L"Minimum", lo.x, lo.y, lo.z);
    acutPrintf(L"\n\t\t%15s = (%.0f,%.0f,%.0f)", L"Maximum", hi.x, hi.y, hi.z);
}

Acad::ErrorStatus zrnSprGrid::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    if (m_lines.isEmpty()) return Acad::eInvalidExtents;
    // Extents come from the line ends alone; the labels are not counted in.
    for (int i = 0; i < m_lines.length(); ++i) {
        extents.addPoint(m_lines[i].m_start);
        extents.addPoint(m_lines[i].m_end);
    }
    return Acad::eOk;
}

Acad::ErrorStatus zrnSprGrid::crossOwnLines(Adesk::GsMarker marker, AcGePoint3dArray& points) const {
    const int picked = lineOfMarker(marker);
    // No picked line, or a label: eNotImplementedYet stands for no result here and in
    // subIntersectWith.
    if (picked < 0 || picked >= m_lines.length()) return Acad::eNotImplementedYet;
    const t_RasterLine& line = m_lines[picked];
    ads_point a1 = {line.m_start.x, line.m_start.y, line.m_start.z}, a2 = {line.m_end.x, line.m_end.y, line.m_end.z};
    bool found = false;
    for (int i = 0; i < m_lines.length(); ++i) {
        if (i == picked) continue;
        const t_RasterLine& other = m_lines[i];
        ads_point b1 = {other.m_start.x, other.m_start.y, other.m_start.z};
        ads_point b2 = {other.m_end.x, other.m_end.y, other.m_end.z};
        ads_point r;
        // Only crossings within both lines' length count; parallel lines give none.
        if (acdbInters(a1, a2, b1, b2, 1, r) != RTNORM) continue;
        points.append(asPnt3d(r));
        found = true;
    }
    return found ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus zrnSprGrid::subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const {
    assertReadEnabled();
    if (!ent) return Acad::eNullEntityPointer;
    if (ent == this) return crossOwnLines(thisGsMarker, points);
    // The other entity's own geometry against the picked line, or against
    // every line when no line is picked.
    const int picked = lineOfMarker(thisGsMarker);
    if (thisGsMarker > 0 && (picked < 0 || picked >= m_lines.length())) return Acad::eNotImplementedYet;
    const int first = thisGsMarker > 0 ? picked : 0;
    // An empty grid gives last = -1, so the loop does not run.
    const int last = thisGsMarker > 0 ? picked : m_lines.length() - 1;
    // The call below is made on the other entity, which swaps the roles: extending this grid means
    // extending the argument there.
    const AcDb::Intersect theirs = intType == AcDb::kExtendThis  ? AcDb::kExtendArg
                                   : intType == AcDb::kExtendArg ? AcDb::kExtendThis
                                                                 : intType;
    const int before = points.length();
    for (int i = first; i <= last; ++i) {
        AcDbLine line(m_lines[i].m_start, m_lines[i].m_end);
        // The line is a temporary outside any database; marker 0 stands for it as a whole.
        const Acad::ErrorStatus es = ent->intersectWith(&line, theirs, points, otherGsMarker, 0);
        // An entity the host has no geometry of: the picked line against the
        // grid's other lines, as the grid answers for itself.
        if (es == Acad::eNotApplicable) return crossOwnLines(thisGsMarker, points);
        if (es != Acad::eOk) return es;
    }
    // The array may hold the caller's earlier points, so only growth counts as a hit.
    return points.length() > before ? Acad::eOk : Acad::eNotImplementedYet;
}

Acad::ErrorStatus zrnSprGrid::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pick, const AcGePoint3d& last,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const {
    assertReadEnabled();
    const int i = lineOfMarker(marker);
    // eOk without a point: a label or an unmarked pick offers no snap.
    if (i < 0 || i >= m_lines.length()) return Acad::eOk;
    sprSegmentSnaps(mode, m_lines[i].m_start, m_lines[i].m_end, pick, last, viewXform, snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus zrnSprGrid::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    // Start before end, line by line: subMoveGripPointsAt derives line and end from the index.
    for (int i = 0; i < m_lines.length(); ++i) {
        gripPoints.append(m_lines[i].m_start);
        gripPoints.append(m_lines[i].m_end);
    }
    return Acad::eOk;
}

Acad::ErrorStatus zrnSprGrid::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    for (int k = 0; k < indices.length(); ++k) {
        const int g = indices[k];
        if (g < 0 || g / 2 >= m_lines.length()) continue;
        AcGePoint3d& p = g % 2 == 0 ? m_lines[g / 2].m_start : m_lines[g / 2].m_end;
        // Only this end moves and m_direction stays, so a line turned far enough changes its set
        // at the next query.
        p += offset;
    }
    return Acad::eOk;
}

Acad::ErrorStatus zrnSprGrid::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    // The grips serve as stretch points, so both kinds of index mean the same line ends.
    return getGripPoints(stretchPoints);
}

Acad::ErrorStatus zrnSprGrid::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return moveGripPointsAt(indices, offset);
}
