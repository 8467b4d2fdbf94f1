/*
 * Computes object snap points on a single segment and prepares text styles for drawing.
 * Unsupported snap modes add no points, and an unusable style falls back step by step.
 */
#include "Dbx/sprDrawHelpers.h"

#include <cmath>

#include "db/dbdatabase.h"

void sprSegmentSnaps(int mode, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& pick,
                     const AcGePoint3d& last, const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints) {
    const AcGeVector3d d = b - a;
    const double dd = d.dotProduct(d);
    switch (mode) {
    case AcDb::kOsModeEnd:
        snapPoints.append(a);
        snapPoints.append(b);
        break;
    case AcDb::kOsModeMid:
        snapPoints.append(a + d * 0.5);
        break;
    case AcDb::kOsModePerp:
        // The foot of the perpendicular from last is not limited to the segment: from (0,0,0) to
        // (10,0,0) with last (12,5,0) it is (12,0,0).
        if (dd > 0.0) snapPoints.append(a + d * ((last - a).dotProduct(d) / dd));
        break;
    case AcDb::kOsModeNear: {
        if (dd == 0.0) {
            snapPoints.append(a);
            break;
        }
        AcGeVector3d view(viewXform.entry[2][0], viewXform.entry[2][1], viewXform.entry[2][2]);
        if (view.isZeroLength()) view = AcGeVector3d::kZAxis;
        view.normalize();
        // The segment's point nearest the line through the pick point along the view.
        const AcGeVector3d w = a - pick;
        const double uv = d.dotProduct(view);
        const double denom = dd - uv * uv;
        // Seen end-on, denom approaches zero and the pick point is projected onto the segment
        // instead. Example: the segment (0,0,0) to (10,0,0), viewed along Z and picked at (3,4,9),
        // gives 30 / 100 = 0.3, hence (3,0,0).
        double t = denom > 1e-12 * dd ? (uv * view.dotProduct(w) - d.dotProduct(w)) / denom
                                      : (pick - a).dotProduct(d) / dd;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        snapPoints.append(a + d * t);
        break;
    }
    default:
        break;
    }
}

AcGiTextStyle sprTextStyle(AcDbObjectId styleId, double size) {
    AcGiTextStyle style;
    if (styleId.isNull() || fromAcDbTextStyle(style, styleId) != Acad::eOk) {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        // The drawing's current text style comes next, then the name "Standard".
        if (!db || fromAcDbTextStyle(style, db->textstyle()) != Acad::eOk) style.setStyleName(L"Standard");
    }
    style.setTextSize(size);
    return style;
}
