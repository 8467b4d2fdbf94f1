/*
 * Builds entities for the working drawing. The creators make an entity in memory with new and pass
 * it to finish, which moves it from UCS to world coordinates where asked, sets its properties and
 * appends it. After that call the pointer must not be used, because finish has either closed the
 * entity into the drawing or deleted it. The text functions share currentTextStyle to reach the
 * style named by TEXTSTYLE.
 */
#include "common/dbEntityCreators.h"

#include <cmath>
#include <cwchar>

#include "common/dbSpaceHelpers.h"
#include "common/dbTableHelpers.h"
#include "db/db.h"
#include "db/dbucs.h"
#include "ed/aced.h"
#include "ge/gearc3d.h"
#include "ut/acutgeom.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// With a record pointer given, the style record stays open for read and the caller must close it.
// The id can be valid while the record is null, when the lookup worked but the open failed, so
// callers that need the record test the record.
AcDbObjectId currentTextStyle(AcDbTextStyleTableRecord** record = nullptr)
{
    AcDbObjectId id;
    AcDbTextStyleTable* table = nullptr;
    CString name = getTextVariable(L"TEXTSTYLE");
    if (!workingDb() || name.IsEmpty() || workingDb()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    if (record && !id.isNull() && acdbOpenObject(*record, id, AcDb::kForRead) != Acad::eOk)
        *record = nullptr;
    return id;
}

// The common end of every creator: UCS (unless told not to), layer, space.
// A linetype the drawing has and a colour index other than -1 are set too.
bool finish(AcDbEntity* entity, const ACHAR* layer, bool modelSpace, bool inUcs, AcDbObjectId* idOut = nullptr,
            const ACHAR* linetype = nullptr, int colour = -1)
{
    AcDbDatabase* db = workingDb();
    if (!db) {
        delete entity;
        return false;
    }
    // The entity still holds the caller's UCS numbers here; the transform turns them into the
    // world coordinates the database stores.
    if (inUcs) {
        AcGeMatrix3d ucs;
        if (acdbUcsMatrix(ucs, db))
            entity->transformBy(ucs);
    }
    // The defaults overwrite layer, linetype and colour with the drawing's current ones, so they
    // must come before the explicit settings below.
    entity->setDatabaseDefaults(db);
    if (layer && *layer)
        entity->setLayer(layer);
    AcDbObjectId linetypeId;
    if (linetype && getLinetypeId(linetype, linetypeId))
        entity->setLinetype(linetypeId);
    if (colour != -1)
        entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    // The last argument closes the entity on success. On failure it never joined the database, so
    // a plain delete is the right way to release it.
    if (appendToSpace(db, id, entity, modelSpace, true) != Acad::eOk) {
        delete entity;
        return false;
    }
    if (idOut)
        *idOut = id;
    return true;
}

// Only x and y of the points go into the vertices; the one elevation stands for every z.
AcDbPolyline* polylineThrough(const AcGePoint3d* points, int count, bool closed, double elevation)
{
    auto* pline = new AcDbPolyline(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i)
        pline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    pline->setClosed(closed);
    pline->setElevation(elevation);
    return pline;
}

// The arbitrary-axis x of a plane normal, as the arcs measure their angles.
AcGeVector3d planeXAxis(const AcGeVector3d& normal)
{
    // A normal within 1/64 of the Z axis in both x and y is crossed with Y, any other with Z,
    // which avoids a cross product of nearly parallel vectors. Normal (0,0,1) gives x axis
    // (1,0,0); normal (1,0,0) gives (0,1,0).
    AcGeVector3d n = normal.normal();
    const double limit = 1.0 / 64.0;
    AcGeVector3d x = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? AcGeVector3d::kYAxis.crossProduct(n)
                                                                          : AcGeVector3d::kZAxis.crossProduct(n);
    return x.normal();
}

}  // namespace

bool getTextHeight(double& height)
{
    AcDbTextStyleTableRecord* style = nullptr;
    currentTextStyle(&style);
    if (!style)
        return false;
    height = style->textSize();
    style->close();
    // A style height of 0 means the style fixes none, so the drawing's current text size is used
    // instead.
    if (height <= 0.0) {
        resbuf rb;
        if (acedGetVar(L"TEXTSIZE", &rb) == RTNORM && rb.restype == RTREAL)
            height = rb.resval.rreal;
    }
    return true;
}

double getTextWidthFactor()
{
    AcDbTextStyleTableRecord* style = nullptr;
    currentTextStyle(&style);
    if (!style)
        return 1.0;
    double factor = style->xScale();
    style->close();
    return factor;
}

CString getCurrentTextStyleName()
{
    return getTextVariable(L"TEXTSTYLE");
}

bool textStyleExists(const ACHAR* name)
{
    AcDbTextStyleTable* table = nullptr;
    if (!name || !workingDb() || workingDb()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    bool found = table->has(name);
    table->close();
    return found;
}

bool createText(const AcGePoint3d& position, const ACHAR* text, double rotation, double height, const ACHAR* layer,
                int horizontalMode, int verticalMode, bool invisible, bool modelSpace, AcDbObjectId& id)
{
    auto* entity = new AcDbText();
    AcDbObjectId style = currentTextStyle();
    if (!style.isNull())
        entity->setTextStyle(style);
    entity->setWidthFactor(getTextWidthFactor());
    entity->setTextString(text ? text : L"");
    if (height > 0.0)
        entity->setHeight(height);
    entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontalMode));
    entity->setVerticalMode(static_cast<AcDb::TextVertMode>(verticalMode));
    entity->setRotation(rotation);
    // Left text on the base line (0, 0) is placed by its position; any other justification, such
    // as centred (1, 0), is placed by its alignment point. The modes are therefore set before the
    // point.
    if (horizontalMode != 0 || verticalMode != 0)
        entity->setAlignmentPoint(position);
    else
        entity->setPosition(position);
    if (invisible)
        entity->setVisibility(AcDb::kInvisible);
    return finish(entity, layer, modelSpace, true, &id);
}

bool moveTextTo(AcDbObjectId textId, const AcGePoint3d& point)
{
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, textId, AcDb::kForWrite) != Acad::eOk)
        return false;
    int horz = text->horizontalMode();
    // Left text on its base line moves by its position, but left text with a top vertical mode
    // moves by its alignment point.
    bool aligned = horz == AcDb::kTextLeft || horz == AcDb::kTextAlign || horz == AcDb::kTextFit;
    if (text->verticalMode() != AcDb::kTextBase || !aligned)
        text->setAlignmentPoint(point);
    else
        text->setPosition(point);
    text->close();
    return true;
}

bool moveTextTo(const ads_name text, const AcGePoint3d& point)
{
    AcDbObjectId id;
    return getIdFromName(text, id) && moveTextTo(id, point);
}

bool createPoint(const AcGePoint3d& point, const ACHAR* layer, bool modelSpace)
{
    return finish(new AcDbPoint(point), layer, modelSpace, true);
}

bool createLine(const AcGePoint3d& start, const AcGePoint3d& end, const ACHAR* layer, bool modelSpace)
{
    return finish(new AcDbLine(start, end), layer, modelSpace, true);
}

bool createLwPolyline(const AcGePoint3dArray& points, bool closed, const ACHAR* layer, bool modelSpace)
{
    if (points.length() < 2)
        return false;
    std::vector<AcGePoint3d> list(points.begin(), points.end());
    return finish(polylineThrough(list.data(), points.length(), closed, 0.0), layer, modelSpace, true);
}

bool createRectangle(const AcGePoint3d& centre, double width, double height, double angle, const ACHAR* layer,
                     bool modelSpace)
{
    if (width == 0.0 || height == 0.0)
        return false;
    ads_point p0, p1, p2, p3;
    ads_point c = {centre.x, centre.y, centre.z};
    // A negative distance runs against the angle. For centre (0,0), width 4, height 2 and angle 0,
    // p0 is (-2,0), the middle of the left side; start is (-2,-1), then p1 (2,-1), p2 (2,1) and p3
    // (-2,1).
    acutPolar(c, angle, -width / 2, p0);
    ads_point start;
    acutPolar(p0, angle + M_PI / 2, -height / 2, start);
    acutPolar(start, angle, width, p1);
    acutPolar(p1, angle + M_PI / 2, height, p2);
    acutPolar(p2, angle, -width, p3);
    AcGePoint3dArray corners;
    for (const double* p : {static_cast<const double*>(start), static_cast<const double*>(p1),
                            static_cast<const double*>(p2), static_cast<const double*>(p3)})
        corners.append(AcGePoint3d(p[0], p[1], p[2]));
    return createLwPolyline(corners, true, layer, modelSpace);
}

bool createSplinePolyline(const AcGePoint3dArray& points, double elevation, const ACHAR* layer, bool modelSpace)
{
    if (points.length() < 2)
        return false;
    return finish(new AcDb2dPolyline(AcDb::k2dCubicSplinePoly, points, elevation, false), layer, modelSpace, true);
}

bool createCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, const ACHAR* layer,
                  bool modelSpace)
{
    return finish(new AcDbCircle(centre, normal, radius), layer, modelSpace, true);
}

bool createArc(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, double startAngle,
               double endAngle, const ACHAR* layer, bool modelSpace)
{
    return finish(new AcDbArc(centre, normal, radius, startAngle, endAngle), layer, modelSpace, true);
}

bool createArcThrough(const AcGePoint3dArray& points, const ACHAR* layer, bool modelSpace)
{
    int n = points.length();
    if (n < 3)
        return false;
    // The limit in the test below grows with the lengths of the two vectors, so it works for small
    // and large coordinates alike; the added 1.0 keeps it above zero when points coincide.
    const AcGePoint3d& a = points[0];
    const AcGePoint3d& m = points[n / 2];
    const AcGePoint3d& b = points[n - 1];
    // Three points on a line make no arc.
    if ((m - a).crossProduct(b - a).length() <= 1e-12 * (1.0 + (m - a).length() * (b - a).length()))
        return false;
    AcGeCircArc3d arc(a, m, b);
    AcGeVector3d normal = arc.normal();
    AcGeVector3d x = planeXAxis(normal);
    AcGeVector3d y = normal.normal().crossProduct(x);
    // Gives a point's angle about the centre from the x axis that AcDbArc derives from the normal.
    // For (0,0), (1,1), (2,0) the centre is (1,0) and the normal (0,0,-1), so x is (-1,0,0) and y
    // is (0,1,0); the first point gets angle 0 and the last pi, and the arc passes through (1,1).
    auto angleOf = [&](const AcGePoint3d& p) {
        AcGeVector3d v = p - arc.center();
        return std::atan2(v.dotProduct(y), v.dotProduct(x));
    };
    return finish(new AcDbArc(arc.center(), normal, arc.radius(), angleOf(a), angleOf(b)), layer, modelSpace, true);
}

bool createArrowSymbol(const AcGePoint3d& base, double length, const ACHAR* layer, bool modelSpace)
{
    double l = std::fabs(length);
    double s = length < 0.0 ? -1.0 : 1.0;  // mirrored in the horizontal line through the base
    // The stem goes up to l, then the line runs round the head and back to the stem's end. With
    // length -100, l is 100 and s is -1, so the stem ends 100 below the base and the tip lies 175
    // below it.
    const double offsets[6][2] = {{0, 0}, {0, l}, {75, l}, {0, l + 75}, {-75, l}, {0, l}};
    AcGePoint3d points[6];
    for (int i = 0; i < 6; ++i)
        points[i] = AcGePoint3d(base.x + offsets[i][0], base.y + s * offsets[i][1], base.z);
    return finish(polylineThrough(points, 6, false, base.z), layer, modelSpace, false);
}

bool createValveSymbol(const AcGePoint3d& centre, double size, const ACHAR* layer, bool modelSpace)
{
    // For size 8 the corners are (0,0), (4,-2), (4,2), (-4,-2), (-4,2). The edge from (4,2) to
    // (-4,-2) crosses the centre, so one closed polyline draws both triangles.
    const double offsets[5][2] = {{0, 0}, {size / 2, -size / 4}, {size / 2, size / 4}, {-size / 2, -size / 4},
                                  {-size / 2, size / 4}};
    AcGePoint3d points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = AcGePoint3d(centre.x + offsets[i][0], centre.y + offsets[i][1], centre.z);
    return finish(polylineThrough(points, 5, true, centre.z), layer, modelSpace, false);
}

bool create3dPolyline(const AcGePoint3dArray& points, const ACHAR* layer, const ACHAR* linetype, int colour)
{
    if (points.length() < 2)
        return false;
    return finish(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true), layer, true, true, nullptr, linetype, colour);
}
