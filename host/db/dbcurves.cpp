/*
 * Gives points, circles and arcs their drawing, transforming, grips and filing through DWG and DXF
 * filers. A circle keeps its centre in world coordinates, while angles are measured in plane axes
 * that HostPlaneAxes derives from the normal alone, so the same normal must give the same axes on
 * every load. Normals are brought to unit length before they are stored, and arc angles pass
 * through arcAngle. An arc lets the circle file, read or transform its part first and then handles
 * its two angles. Much of the numeric care serves one aim: values read from a drawing and saved
 * again should not drift.
 */
#include "db/dbcurves.h"
#include "db/dxfFiler.h"
#include "db/dxfTag.h"
#include "ut/acutprint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, 0, 0, 0, POINT, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbEntity, 0, 0, 0, CIRCLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCircle, 0, 0, 0, ARC, ObjectDBX Classes)

namespace {
// The static object below runs this while the program loads. AcDbCircle is registered before
// AcDbArc, which names it as its parent class.
struct RegisterCurves {
    RegisterCurves() {
        AcDbPoint::rxInit();
        AcDbCircle::rxInit();
        AcDbArc::rxInit();
    }
} g_registerCurves;

constexpr double kPi = 3.14159265358979323846;

AcGeVector3d unit(const AcGeVector3d& v) { return hostUnitNormal(v); }

// World point of the plane point (x, y) around the centre.
AcGePoint3d inPlane(const AcGePoint3d& c, const AcGeVector3d& n, double x, double y) {
    // The axes are worked out anew on each call from the normal, so callers that change the normal
    // must take their points before the change.
    const HostPlaneAxes axes(n);
    return c + axes.x * x + axes.y * y;
}

// The angle of a world point around the centre in the plane's coordinates.
double angleOf(const AcGePoint3d& c, const AcGeVector3d& n, const AcGePoint3d& p) {
    const HostPlaneAxes axes(n);
    AcGeVector3d d = p - c;
    // Only the parts along the two plane axes count, so a point off the plane is measured by its
    // projection. atan2 gives -pi/2 for a point straight down the y axis, which becomes 3pi/2.
    double a = std::atan2(d.dotProduct(axes.y), d.dotProduct(axes.x));
    return a < 0.0 ? a + 2 * kPi : a;
}

// The plane coordinates of a world point (DXF writes circle centres so).
AcGePoint3d toPlane(const AcGePoint3d& p, const AcGeVector3d& n) { return HostPlaneAxes(n).toPlane(p); }
AcGePoint3d fromPlane(const AcGePoint3d& p, const AcGeVector3d& n) { return HostPlaneAxes(n).toWorld(p); }

// Equal to the last bit (a zero's sign included): what would be written is what was read.
bool sameDigits(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

double normalized(double a) {
    // fmod keeps the sign of its argument, hence the added turn: -pi/2 becomes 3pi/2. An infinite
    // or NaN angle comes out as NaN, since every comparison after it is false.
    a = std::fmod(a, 2 * kPi);
    if (a < 0.0) a += 2 * kPi;
    // A tiny negative angle rounds up to a whole turn: that is 0, or the
    // angle would read back as another one.
    return a >= 2 * kPi ? 0.0 : a;
}

// Degrees a drawing file holds as an angle in [0, 2pi): less than a turn in
// degrees first, where that is exact (520 is 160, not 160.00000000000003).
double radiansOfFileDegrees(double degrees) {
    // 520 degrees becomes 160, and -90 becomes 270, before anything is converted to radians.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    return normalized(dxfRadiansOf(d));
}

// The angle an arc keeps: in [0, 2pi), and one whose degrees, as a save
// writes them, read back as it. An angle no degrees give exactly (a turned
// arc's) moves to the nearest one that some do, so the first save of it
// writes what every later save of the opened drawing writes.
double arcAngle(double a) {
    a = normalized(a);
    // Each pass takes the angle to degrees and back, and stops when it returns unchanged. The
    // limit of four ends the search if two values keep alternating. NaN never equals itself, so it
    // is kept out of the loop.
    for (int step = 0; step < 4 && std::isfinite(a); ++step) {
        const double back = radiansOfFileDegrees(dxfDegreesOf(a));
        if (back == a) break;
        a = back;
    }
    return a;
}

AcGePoint3d pointOf(const resbuf& rb) { return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); }
}  // namespace

// Compares bits, not values: a normal of (-0.0, 0, 1) is not the plain one. The circle then keeps
// it in its plane record, and the sign of the zero is not lost.
bool hostIsDrawingPlaneNormal(const AcGeVector3d& normal) {
    const AcGeVector3d z(0, 0, 1);
    return std::memcmp(&normal, &z, sizeof z) == 0;
}

// Always yields a usable direction: a zero vector, or one with an infinite or NaN component,
// becomes (0, 0, 1).
AcGeVector3d hostUnitNormal(const AcGeVector3d& v) {
    double l = v.length();
    // A vector of unit length to the last bits stays as it is: dividing
    // again would move those bits, and a normal read back would differ from
    // the one written.
    if (std::fabs(l - 1.0) <= 4 * std::numeric_limits<double>::epsilon()) return v;
    // A length that overflowed to infinity or underflowed to zero falls through to the scaling
    // below. For (1e200, 0, 0) the square overflows, but dividing by the largest component first
    // gives (1, 0, 0).
    if (l > 0.0 && std::isfinite(l)) return AcGeVector3d(v.x / l, v.y / l, v.z / l);
    // A component so large (or small) that its square leaves the doubles:
    // scaled first, the direction survives.
    double m = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    // Each component is tested for NaN by itself because std::max can pass over one, depending on
    // its position.
    if (!(m > 0.0) || !std::isfinite(m) || std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z))
        return AcGeVector3d(0, 0, 1);
    AcGeVector3d s(v.x / m, v.y / m, v.z / m);
    l = s.length();
    return AcGeVector3d(s.x / l, s.y / l, s.z / l);
}

// The DXF arbitrary axis rule. Near the world Z axis the cross product with Z would be almost
// zero, so Y is used there. The normal (0, 0, 1) gives the x axis (1, 0, 0), and (1, 0, 0) gives
// (0, 1, 0). Changing the limit would turn the angles of arcs in existing drawings.
AcGeVector3d hostArbitraryXAxis(const AcGeVector3d& normal) {
    AcGeVector3d n = unit(normal);
    AcGeVector3d ax = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64) ? AcGeVector3d(0, 1, 0).crossProduct(n)
                                                                               : AcGeVector3d(0, 0, 1).crossProduct(n);
    return unit(ax);
}

HostPlaneAxes::HostPlaneAxes(const AcGeVector3d& normal)
    : x(hostArbitraryXAxis(normal)), z(hostUnitNormal(normal)) {
    // Computed in the body because it needs both other axes; z cross x makes the system
    // right-handed.
    y = z.crossProduct(x);
}

// ---- point ----

Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    // A point is drawn as a line of no length, with both ends at its position.
    AcGePoint3d pts[2] = {m_position, m_position};
    wd->geometry().polyline(2, pts);
    return Adesk::kTrue;
}
Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(m_position);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // A point has the single grip 0; other numbers are ignored and still report success.
    if (indices.find(0) >= 0) m_position += offset;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const {
    // Starts from empty extents, so whatever the caller's object held does not widen the result.
    extents = AcDbExtents();
    extents.addPoint(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_position);
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Read into a local first, so a failed read leaves the position as it was.
    AcGePoint3d p;
    filer->readPoint3d(&p);
    if (filer->filerStatus() == Acad::eOk) m_position = p;
    return filer->filerStatus();
}
// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kPointGroups(L"AcDbPoint", {10});

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbPoint");
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Without its subclass data the point keeps the position it has, and the filer's status
    // decides whether that is an error.
    if (!filer->atSubclassData(L"AcDbPoint")) return filer->filerStatus();
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == 10) m_position = pointOf(rb);
    }
    return filer->filerStatus();
}

// ---- circle ----

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius > 0.0 ? radius : 1.0) {
    // Set through the setter, not the initialiser list, so that a circle in the drawing plane ends
    // up without a plane record.
    setUnitNormal(unit(normal));
}

// Expects a vector already of unit length. The record is made when missing and dropped again by
// trimPlane if it turns out to hold nothing special.
void AcDbCircle::setUnitNormal(const AcGeVector3d& unitNormal) {
    if (!m_plane) m_plane = std::make_unique<Plane>();
    m_plane->normal = unitNormal;
    trimPlane();
}

// The centre exactly as the file gave it, in plane coordinates; null forgets it. With null and no
// plane record there is nothing to forget.
void AcDbCircle::setFileCenter(const AcGePoint3d* fileCenter) {
    if (!fileCenter && !m_plane) return;
    if (!m_plane) m_plane = std::make_unique<Plane>();
    m_plane->fileCenterKept = fileCenter != nullptr;
    m_plane->fileCenter = fileCenter ? *fileCenter : AcGePoint3d();
    trimPlane();
}

// Keeps the rule that m_plane exists only for a normal other than (0, 0, 1) or for a kept file
// centre. Every change to either has to end here.
void AcDbCircle::trimPlane() {
    if (m_plane && !m_plane->fileCenterKept && hostIsDrawingPlaneNormal(m_plane->normal)) m_plane.reset();
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& c) {
    assertWriteEnabled();
    // A kept file centre need not be cleared: dxfOutFields uses it only while it still gives this
    // centre.
    m_center = c;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setRadius(double r) {
    // Written as a negation so that NaN is refused too. The test comes before the write check, so
    // a bad value changes nothing.
    if (!(r > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = r;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
    // A zero vector is refused here, because hostUnitNormal would quietly turn it into (0, 0, 1).
    if (n.length() == 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    setUnitNormal(unit(n));
    return Acad::eOk;
}

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (wd) wd->geometry().circle(m_center, m_radius, normal());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // A point on the circle keeps the radius right under uniform scaling.
    AcGePoint3d rim = inPlane(m_center, normal(), m_radius, 0.0);
    // The plane's normal follows its axes, so a mirror turns the plane over
    // and the curve keeps running from its start to its end.
    const HostPlaneAxes axes(normal());
    // Mirroring in x takes the axes (1,0,0) and (0,1,0) to (-1,0,0) and (0,1,0), whose cross
    // product is (0,0,-1): the plane turns over.
    AcGeVector3d n = (xform * axes.x).crossProduct(xform * axes.y);
    m_center.transformBy(xform);
    rim.transformBy(xform);
    // A transformation that flattens the plane leaves no cross product; the old normal then stays.
    if (n.length() > 0.0) setUnitNormal(unit(n));
    // The rim point was taken with the old centre, normal and radius. Scaling by 2 puts the rim of
    // a circle of radius 3 at distance 6, the new radius.
    double r = rim.distanceTo(m_center);
    if (r > 0.0) m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(m_center);
    const AcGeVector3d n = normal();
    // Grip 0 is the centre, and 1 to 4 lie at 0, 90, 180 and 270 degrees in the plane's axes.
    // subMoveGripPointsAt counts on this numbering.
    for (int q = 0; q < 4; ++q)
        gripPoints.append(inPlane(m_center, n, m_radius * std::cos(q * kPi / 2), m_radius * std::sin(q * kPi / 2)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // The centre grip wins over the others: the circle moves whole, and rim grips in the same list
    // do not resize it as well.
    if (indices.find(0) >= 0) {
        m_center += offset;
        return Acad::eOk;
    }
    for (int i : indices) {
        if (i < 1 || i > 4) continue;
        AcGePoint3d rim = inPlane(m_center, normal(), m_radius * std::cos((i - 1) * kPi / 2),
                                  m_radius * std::sin((i - 1) * kPi / 2)) + offset;
        // The radius becomes the distance to the dragged point, in whatever direction it went. At
        // radius 5, grip 1 moved by (2, 0, 0) gives 7, and by (0, 12, 0) gives 13. Dragged onto
        // the centre, it leaves the radius alone.
        double r = rim.distanceTo(m_center);
        if (r > 0.0) m_radius = r;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // Centre, normal, radius: dwgInFields must read in this order. The kept file centre is not
    // filed, so it does not travel with a clone.
    filer->writePoint3d(m_center);
    filer->writeVector3d(normal());
    filer->writeDouble(m_radius);
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint3d c;
    AcGeVector3d n;
    double r = 0;
    filer->readPoint3d(&c);
    filer->readVector3d(&n);
    filer->readDouble(&r);
    // Nothing is taken over unless all three values were read.
    if (filer->filerStatus() == Acad::eOk) {
        m_center = c;
        setUnitNormal(unit(n));
        m_radius = r > 0.0 ? r : m_radius;
    }
    return filer->filerStatus();
}
// These are the codes dxfInFields below takes in; a code added there has to be added here.
static const DxfSubclassGroups kCircleGroups(L"AcDbCircle", {10, 40, 210});

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbCircle");
    const AcGeVector3d n = normal();
    AcGePoint3d planeCenter = toPlane(m_center, n);
    if (m_plane && m_plane->fileCenterKept) {
        // The file's centre is written back only if it still lands exactly on m_center under the
        // present normal. Any move or turn since reading therefore falls back to the computed
        // centre.
        AcGePoint3d readCenter = fromPlane(m_plane->fileCenter, n);
        if (readCenter.x == m_center.x && readCenter.y == m_center.y && readCenter.z == m_center.z)
            planeCenter = m_plane->fileCenter;
    }
    filer->writePoint3d(AcDb::kDxfXCoord, planeCenter);
    filer->writeDouble(AcDb::kDxfReal, m_radius);
    filer->writeVector3d(AcDb::kDxfNormalX, n);
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbCircle")) return filer->filerStatus();
    AcGePoint3d c;
    // A file may leave out the normal, which then means the drawing plane.
    AcGeVector3d n(0, 0, 1);
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == AcDb::kDxfSubclass) {
            filer->pushBackItem();  // an arc's own groups follow
            break;
        }
        if (rb.restype == 10) c = pointOf(rb);
        else if (rb.restype == 40 && rb.resval.rreal > 0.0) m_radius = rb.resval.rreal;
        else if (rb.restype == 40) {
            // The circle keeps the radius it has; the reader of the drawing says so.
            if (DxfTagFiler* tags = dynamic_cast<DxfTagFiler*>(filer))
                tags->noteRepair(hostFormat(L"a radius of %ls is no radius; %ls is kept",
                                            hostWiden(dxfFormatReal(rb.resval.rreal)).c_str(),
                                            hostWiden(dxfFormatReal(m_radius)).c_str()));
        }
        else if (rb.restype == 210) n = AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    }
    const AcGeVector3d un = unit(n);
    // Converted only after the loop, because the centre is in plane coordinates and its normal,
    // group 210, comes later in the record.
    m_center = fromPlane(c, un);
    // Kept only when converting back would not reproduce the file's digits, which spares most
    // circles the extra record.
    setFileCenter(sameDigits(toPlane(m_center, un), c) ? nullptr : &c);
    setUnitNormal(un);
    return filer->filerStatus();
}

// ---- arc ----

AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : AcDbCircle(center, normal, radius), m_start(arcAngle(startAngle)), m_end(arcAngle(endAngle)) {}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
    assertWriteEnabled();
    // Angles are in radians and may lie outside a turn: 5pi/2 is stored as pi/2.
    m_start = arcAngle(angle);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
    assertWriteEnabled();
    m_end = arcAngle(angle);
    return Acad::eOk;
}
AcGePoint3d AcDbArc::startPoint() const {
    return inPlane(m_center, normal(), m_radius * std::cos(m_start), m_radius * std::sin(m_start));
}
AcGePoint3d AcDbArc::endPoint() const {
    return inPlane(m_center, normal(), m_radius * std::cos(m_end), m_radius * std::sin(m_end));
}

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd) return Adesk::kTrue;
    // Normalizing the difference handles arcs that cross zero: from 350 to 10 degrees the sweep is
    // 20, not -340, and the middle falls at 360.
    double sweep = normalized(m_end - m_start);
    double mid = m_start + sweep / 2;
    wd->geometry().circularArc(startPoint(), inPlane(m_center, normal(), m_radius * std::cos(mid), m_radius * std::sin(mid)),
                               endPoint());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Both ends are taken as world points before the circle's part changes the centre, normal and
    // radius they are computed from.
    AcGePoint3d s = startPoint(), e = endPoint();
    Acad::ErrorStatus es = AcDbCircle::subTransformBy(xform);
    if (es != Acad::eOk) return es;
    s.transformBy(xform);
    e.transformBy(xform);
    // Measured again in the new plane. An arc from 0 to 90 degrees mirrored in x gets the normal
    // (0, 0, -1), whose x axis is (-1, 0, 0), and so still runs from 0 to 90.
    m_start = arcAngle(angleOf(m_center, normal(), s));
    m_end = arcAngle(angleOf(m_center, normal(), e));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    double sweep = normalized(m_end - m_start);
    double mid = m_start + sweep / 2;
    gripPoints.append(startPoint());
    gripPoints.append(inPlane(m_center, normal(), m_radius * std::cos(mid), m_radius * std::sin(mid)));
    gripPoints.append(endPoint());
    gripPoints.append(m_center);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbCircle::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The angles follow the circle's fields, in radians, and are read back in the same order.
    filer->writeDouble(m_start);
    filer->writeDouble(m_end);
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbCircle::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    double s = 0, e = 0;
    filer->readDouble(&s);
    filer->readDouble(&e);
    if (filer->filerStatus() == Acad::eOk) {
        m_start = arcAngle(s);
        m_end = arcAngle(e);
    }
    return filer->filerStatus();
}
// Only the arc's own codes; the centre, radius and normal are listed with the circle's subclass.
static const DxfSubclassGroups kArcGroups(L"AcDbArc", {50, 51});

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbCircle::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbArc");
    filer->writeDouble(AcDb::kDxfAngle, dxfDegreesOf(m_start));  // DXF keeps degrees
    filer->writeDouble(static_cast<AcDb::DxfCode>(51), dxfDegreesOf(m_end));
    return filer->filerStatus();
}
Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbCircle::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The circle's reader pushed the next subclass marker back, so the filer still stands before
    // the arc's data here.
    if (!filer->atSubclassData(L"AcDbArc")) return filer->filerStatus();
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        // The file holds degrees: -90 is taken as 270 and stored as 3pi/2. An angle the file lacks
        // keeps its present value.
        if (rb.restype == 50) m_start = arcAngle(radiansOfFileDegrees(rb.resval.rreal));
        else if (rb.restype == 51) m_end = arcAngle(radiansOfFileDegrees(rb.resval.rreal));
    }
    return filer->filerStatus();
}
