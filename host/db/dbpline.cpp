/*
 * Stores a planar polyline as one block of doubles with an elevation and a normal, and edits,
 * measures, draws, saves and loads it. m_layout tells which optional values the vertices carry in
 * the block, and so how far apart they lie; widen adds such values to the vertices already there.
 * Since widen may replace the block, and setVertex calls it, a pointer into m_data must not be
 * kept across either. Points are in the plane's own coordinates and reach the world through
 * toWorld. A bulge or width belongs to the segment that starts at its vertex.
 */
#include "db/dbpline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/dbcurves.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbEntity, 0, 0, 0, LWPOLYLINE, ObjectDBX Classes)

namespace {
struct RegisterPolyline {
    RegisterPolyline() { AcDbPolyline::rxInit(); }
} g_registerPolyline;

constexpr size_t kMaxVertices = 1 << 20;  // refused beyond this on reading

AcGeVector3d unit(const AcGeVector3d& v) { return hostUnitNormal(v); }

// Values the vertices' block must make room for: a bulge other than 0 (a
// -0 given is kept as given), a width that is set.
bool needsBulge(double bulge) { return bulge != 0.0 || std::signbit(bulge); }
// -1 marks a width that was never given, which is not the same as a width set to 0: the 0 needs
// room in the block, the -1 does not.
bool needsWidth(double width) { return width != -1.0; }
}  // namespace

AcDbPolyline::Vertex AcDbPolyline::vertex(size_t i) const {
    // A vertex is x, y, then the bulge if kBulges is set, then start and end width if kWidths is
    // set, so 2 to 5 doubles. Values not stored keep the defaults of Vertex.
    const double* d = &m_data[i * stride()];
    Vertex v;
    v.pt = AcGePoint2d(d[0], d[1]);
    d += 2;
    if (m_layout & kBulges) v.bulge = *d++;
    if (m_layout & kWidths) v.startWidth = d[0], v.endWidth = d[1];
    return v;
}

void AcDbPolyline::setVertex(size_t i, const Vertex& v) {
    // Room is made first and d taken only afterwards, because widen may swap in a new block.
    // Without this the writes below would be skipped for a value the layout lacks.
    widen(static_cast<Adesk::UInt8>((needsBulge(v.bulge) ? kBulges : 0) |
                                    (needsWidth(v.startWidth) || needsWidth(v.endWidth) ? kWidths : 0)));
    double* d = &m_data[i * stride()];
    d[0] = v.pt.x;
    d[1] = v.pt.y;
    d += 2;
    if (m_layout & kBulges) *d++ = v.bulge;
    if (m_layout & kWidths) d[0] = v.startWidth, d[1] = v.endWidth;
}

void AcDbPolyline::widen(Adesk::UInt8 layout, size_t reserveVerts) {
    // Bits are only added here, never taken away; assign and dxfInFields are the places that start
    // again from a narrower layout.
    const Adesk::UInt8 from = m_layout, to = static_cast<Adesk::UInt8>(from | layout);
    if (to == from) return;
    // The old count and step must be taken before m_layout changes, as stride() gives the new step
    // from then on.
    const size_t n = count(), fromStride = stride();
    m_layout = to;
    std::vector<double> data;
    data.reserve(std::max(n, reserveVerts) * stride());
    for (size_t i = 0; i < n; ++i) {
        const double* d = &m_data[i * fromStride];
        data.push_back(d[0]);
        data.push_back(d[1]);
        d += 2;
        // Points (0,0) and (5,0) held as 0 0 5 0 become 0 0 0 5 0 0 when bulges are added. Added
        // widths start at -1, not given.
        if (to & kBulges) data.push_back(from & kBulges ? *d++ : 0.0);
        if (to & kWidths) {
            data.push_back(from & kWidths ? d[0] : -1.0);
            data.push_back(from & kWidths ? d[1] : -1.0);
        }
    }
    m_data.swap(data);
}

void AcDbPolyline::assign(const std::vector<Vertex>& vertices) {
    // The layout is worked out from all the vertices first, so the setVertex calls below find
    // their room ready and room that no vertex needs any more is given up.
    Adesk::UInt8 layout = 0;
    for (const Vertex& v : vertices) {
        if (needsBulge(v.bulge)) layout |= kBulges;
        if (needsWidth(v.startWidth) || needsWidth(v.endWidth)) layout |= kWidths;
    }
    m_layout = layout;
    std::vector<double>(vertices.size() * stride()).swap(m_data);  // just the room they need
    for (size_t i = 0; i < vertices.size(); ++i) setVertex(i, vertices[i]);
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const {
    return HostPlaneAxes(normal()).toWorld(AcGePoint3d(p.x, p.y, m_elevation));
}

// An empty m_normal stands for the drawing plane's normal, so only polylines in other planes hold
// a vector. The argument is stored as given, so callers bring it to unit length first.
void AcDbPolyline::setUnitNormal(const AcGeVector3d& unitNormal) {
    if (hostIsDrawingPlaneNormal(unitNormal)) m_normal.reset();
    else if (m_normal) *m_normal = unitNormal;
    else m_normal = std::make_unique<AcGeVector3d>(unitNormal);
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double startWidth,
                                            double endWidth) {
    // An index equal to count() is allowed and appends.
    if (index > count()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    Vertex v;
    v.pt = pt;
    v.bulge = bulge;
    v.startWidth = startWidth;
    v.endWidth = endWidth;
    // Widening comes before the insert, so that the offset and the size of the gap are both
    // measured in the final step. The gap of zeros is then filled by setVertex.
    widen(static_cast<Adesk::UInt8>((needsBulge(bulge) ? kBulges : 0) |
                                    (needsWidth(startWidth) || needsWidth(endWidth) ? kWidths : 0)));
    m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(index * stride()), stride(), 0.0);
    setVertex(index, v);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (index >= count()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    // The layout stays as it is, even when the last vertex with a bulge or width goes.
    const auto at = m_data.begin() + static_cast<std::ptrdiff_t>(index * stride());
    m_data.erase(at, at + static_cast<std::ptrdiff_t>(stride()));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
    if (index >= count()) return Acad::eInvalidIndex;
    pt = point(index);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
    if (index >= count()) return Acad::eInvalidIndex;
    pt = toWorld(point(index));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
    if (index >= count()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    setPoint(index, pt);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    if (index >= count()) return Acad::eInvalidIndex;
    bulge = vertex(index).bulge;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (index >= count()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    // The whole vertex is read, changed and written back, so that setVertex makes room when this
    // is the first bulge.
    Vertex v = vertex(index);
    v.bulge = bulge;
    setVertex(index, v);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    if (index >= count()) return Acad::eInvalidIndex;
    const Vertex v = vertex(index);
    // A width never given is answered as 0, so a caller cannot tell it from a width set to 0.
    startWidth = v.startWidth < 0 ? 0.0 : v.startWidth;
    endWidth = v.endWidth < 0 ? 0.0 : v.endWidth;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    if (index >= count()) return Acad::eInvalidIndex;
    // Negative values are refused because a negative width means not given.
    if (startWidth < 0.0 || endWidth < 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    Vertex v = vertex(index);
    v.startWidth = startWidth;
    v.endWidth = endWidth;
    setVertex(index, v);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
    // A vector without length has no direction to bring to unit length.
    if (normal.length() == 0.0) return Acad::eInvalidInput;
    assertWriteEnabled();
    setUnitNormal(unit(normal));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
    area = 0.0;
    size_t n = count();
    if (n < 2) return Acad::eOk;
    // twice gathers the shoelace sum, twice the signed area between the straight chords, and % n
    // joins the last vertex to the first whether or not the polyline is closed. Counter-clockwise
    // counts as positive there and for bulges, so the arc parts add or subtract correctly; the
    // final fabs drops the direction.
    double twice = 0.0, arcs = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex a = vertex(i);
        const Vertex b = vertex((i + 1) % n);
        twice += a.pt.x * b.pt.y - b.pt.x * a.pt.y;
        if (a.bulge != 0.0) {
            // The segment's circular part: sagitta area of the arc of angle 4 atan(bulge).
            double dx = b.pt.x - a.pt.x, dy = b.pt.y - a.pt.y;
            double chord = std::sqrt(dx * dx + dy * dy);
            if (chord > 0.0) {
                // Vertices (0,0) and (2,0), both with bulge 1, give chord 2, theta pi, r 1 and a
                // segment of pi/2 each. The shoelace sum is 0, so the area is pi, the full circle
                // of radius 1.
                double theta = 4.0 * std::atan(a.bulge);
                double r = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
                double segment = 0.5 * r * r * (std::fabs(theta) - std::sin(std::fabs(theta)));
                arcs += theta > 0 ? segment : -segment;
            }
        }
    }
    area = std::fabs(twice / 2.0 + arcs);
    return Acad::eOk;
}

namespace {
// Points along a segment in the plane: its ends, and for a bulge the arc
// between them in steps of at most 1/32 of a turn (the bulge is the tangent
// of a quarter of the arc's angle, positive counter-clockwise).
void segmentPoints(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, std::vector<AcGePoint2d>& out,
                   std::vector<double>& at) {
    // A straight segment adds just its end. Coincident ends go this way too, as a chord of 0 would
    // be divided by below. The start a is never added, so callers put it in themselves.
    if (bulge == 0.0 || !std::isfinite(bulge) || a == b) {
        out.push_back(b);
        at.push_back(1.0);
        return;
    }
    const double kPi = 3.14159265358979323846;
    double angle = 4.0 * std::atan(bulge);
    double chord = std::hypot(b.x - a.x, b.y - a.y);
    double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    // The centre lies off the chord's middle, on the side the arc turns to.
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    // The cosine turns negative once the arc exceeds half a turn, which moves the centre across
    // the chord. From (0,0) to (2,0) with an angle of pi/2, radius is 1.414 and h is 1, so the
    // centre is (1,1); with an angle of pi, h is 0 and the centre is (1,0).
    double h = radius * std::cos(angle / 2.0) * (angle > 0 ? 1.0 : -1.0);
    double ux = -(b.y - a.y) / chord, uy = (b.x - a.x) / chord;
    double cx = mx + ux * h, cy = my + uy * h;
    double start = std::atan2(a.y - cy, a.x - cx);
    // A half circle gives 16 steps. The minimum of 2 lets even a flat arc have a point off its
    // chord.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(angle) / (kPi / 16))));
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double q = start + angle * t;
        // The last point is b itself, not the computed one, so rounding leaves no gap before the
        // next segment.
        out.push_back(i == steps ? b : AcGePoint2d(cx + radius * std::cos(q), cy + radius * std::sin(q)));
        // The fraction of the way along goes with each point, for callers that let the width
        // taper.
        at.push_back(t);
    }
}
}  // namespace

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    if (!wd || m_data.empty()) return Adesk::kTrue;
    const size_t n = count();
    // An open polyline has one segment fewer than vertices. The empty case was answered above, so
    // n - 1 cannot wrap around.
    const size_t segments = m_closed ? n : n - 1;
    std::vector<AcGePoint3d> pts{toWorld(point(0))};
    bool wide = false;
    for (size_t i = 0; i < segments; ++i) {
        const Vertex v = vertex(i);
        std::vector<AcGePoint2d> along;
        std::vector<double> at;
        segmentPoints(v.pt, point((i + 1) % n), v.bulge, along, at);
        for (const AcGePoint2d& p : along) pts.push_back(toWorld(p));
        if (v.startWidth > 0.0 || v.endWidth > 0.0) wide = true;
    }
    wd->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
    if (!wide) return Adesk::kTrue;
    // A segment with a width is drawn as its filled outline too.
    AcGiFillType fill = wd->subEntityTraits().fillType();
    // The old fill type is put back after the loop, so the setting does not leak into what is
    // drawn next.
    wd->subEntityTraits().setFillType(kAcGiFillAlways);
    for (size_t i = 0; i < segments; ++i) {
        const Vertex v = vertex(i);
        double w0 = std::max(0.0, v.startWidth), w1 = std::max(0.0, v.endWidth);
        if (w0 <= 0.0 && w1 <= 0.0) continue;
        // The start goes in with fraction 0, matching the entries segmentPoints appends, so along
        // and at stay the same length.
        std::vector<AcGePoint2d> along{v.pt};
        std::vector<double> at{0.0};
        segmentPoints(v.pt, point((i + 1) % n), v.bulge, along, at);
        std::vector<AcGePoint3d> left, right;
        for (size_t k = 0; k < along.size(); ++k) {
            // Across the path at each point, half the width to each side.
            const AcGePoint2d& p = along[k];
            const AcGePoint2d& q = along[k + 1 < along.size() ? k + 1 : k];
            const AcGePoint2d& o = along[k > 0 ? k - 1 : k];
            // The direction at a point runs from the point before to the point after; at the two
            // ends, where one is missing, the point itself takes its place.
            double dx = q.x - o.x, dy = q.y - o.y, len = std::hypot(dx, dy);
            if (len <= 0.0) continue;
            // The width goes evenly from start to end: 2 to 4 at fraction 0.5 is 3, so half is
            // 1.5.
            double half = (w0 + (w1 - w0) * at[k]) / 2.0;
            left.push_back(toWorld(AcGePoint2d(p.x - dy / len * half, p.y + dx / len * half)));
            right.push_back(toWorld(AcGePoint2d(p.x + dy / len * half, p.y - dx / len * half)));
        }
        std::vector<AcGePoint3d> outline(left.begin(), left.end());
        // The right side is added backwards so that the outline runs round without crossing
        // itself. Width 2 from (0,0) to (10,0) gives (0,1), (10,1), (10,-1), (0,-1).
        outline.insert(outline.end(), right.rbegin(), right.rend());
        if (outline.size() >= 3) wd->geometry().polygon(static_cast<Adesk::UInt32>(outline.size()), outline.data());
    }
    wd->subEntityTraits().setFillType(fill);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    std::vector<AcGePoint3d> world;
    // The world points have to be taken before the normal changes, as toWorld depends on the
    // normal and the elevation.
    for (size_t i = 0, n = count(); i < n; ++i) world.push_back(toWorld(point(i)).transformBy(xform));
    const HostPlaneAxes before(normal());
    // The plane follows its transformed axes (a mirror turns it over), so the
    // bulges keep their meaning in the plane's own coordinates.
    AcGeVector3d n = (xform * before.x).crossProduct(xform * before.y);
    setUnitNormal(unit(n));
    const HostPlaneAxes after(normal());
    for (size_t i = 0; i < world.size(); ++i) {
        const AcGePoint3d p = after.toPlane(world[i]);
        setPoint(i, AcGePoint2d(p.x, p.y));
        // One elevation serves all the vertices, so it is taken from the first.
        if (i == 0) m_elevation = p.z;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    for (size_t i = 0, n = count(); i < n; ++i) gripPoints.append(toWorld(point(i)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    const HostPlaneAxes axes(normal());
    for (int i : indices)
        if (i >= 0 && static_cast<size_t>(i) < count()) {
            // Only the part of the offset along the plane's axes is applied; the part along the
            // normal is dropped and the elevation stays, so the polyline remains planar.
            const AcGePoint2d p = point(i);
            setPoint(i, AcGePoint2d(p.x + offset.dotProduct(axes.x), p.y + offset.dotProduct(axes.y)));
        }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const {
    extents = AcDbExtents();
    for (size_t i = 0, n = count(); i < n; ++i) extents.addPoint(toWorld(point(i)));
    return extents.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeBool(m_closed);
    filer->writeInt16(m_otherFlags);
    filer->writeDouble(m_elevation);
    filer->writeVector3d(normal());
    filer->writeInt32(static_cast<Adesk::Int32>(count()));
    // Five doubles are written for each vertex whatever the layout, with -1 for widths not given.
    // dwgInFields relies on that fixed shape, and assign finds the narrow layout again.
    for (size_t i = 0, n = count(); i < n; ++i) {
        const Vertex v = vertex(i);
        filer->writePoint2d(v.pt);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    bool closed = false;
    Adesk::Int16 otherFlags = 0;
    double elevation = 0;
    AcGeVector3d normal;
    Adesk::Int32 n = 0;
    filer->readBool(&closed);
    filer->readInt16(&otherFlags);
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    filer->readInt32(&n);
    // The count is refused before it drives the loop. The fields stay in locals until the filer's
    // final status is known, so a failed read leaves the old vertices, normal and elevation in
    // place.
    if (filer->filerStatus() == Acad::eOk && (n < 0 || static_cast<size_t>(n) > kMaxVertices))
        filer->setFilerStatus(Acad::eInvalidInput);
    std::vector<Vertex> vertices;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Vertex v;
        filer->readPoint2d(&v.pt);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        vertices.push_back(v);
    }
    if (filer->filerStatus() != Acad::eOk || filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
    m_closed = closed;
    m_otherFlags = otherFlags;
    m_elevation = elevation;
    setUnitNormal(unit(normal));
    assign(vertices);
    return Acad::eOk;
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kPolylineGroups(L"AcDbPolyline", {10, 38, 40, 41, 42, 70, 90, 210});

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyline");
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(count()));
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_otherFlags | (m_closed ? 1 : 0)));
    // An elevation of 0 is left out of the record.
    if (m_elevation != 0.0) filer->writeDouble(AcDb::kDxfElevation, m_elevation);
    const size_t step = stride();
    const bool bulges = (m_layout & kBulges) != 0, widths = (m_layout & kWidths) != 0;
    // Walks the block directly, without building a Vertex for each step; an empty block ends the
    // loop at once.
    for (const double *v = m_data.data(), *end = v + m_data.size(); v != end; v += step) {
        filer->writePoint2d(AcDb::kDxfXCoord, AcGePoint2d(v[0], v[1]));
        // The widths follow the bulge when there is one, so they start at the fourth double or
        // else the third. Without kWidths, w points past this vertex's values, so widths is tested
        // before w is read.
        const double* w = v + (bulges ? 3 : 2);
        if (widths && w[0] >= 0.0) filer->writeDouble(AcDb::kDxfReal, w[0]);
        if (widths && w[1] >= 0.0) filer->writeDouble(AcDb::kDxfXScale, w[1]);
        if (bulges && v[2] != 0.0) filer->writeDouble(static_cast<AcDb::DxfCode>(42), v[2]);
    }
    filer->writeVector3d(AcDb::kDxfNormalX, normal());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbPolyline")) return filer->filerStatus();
    // The vertices go straight into their block, which makes room for
    // bulges or widths when the first vertex with one comes.
    m_data.clear();
    m_layout = 0;
    size_t n = 0, expected = 0;
    // Both lambdas look at m_data and m_layout afresh on each call, so they must be called after
    // widen, and last only once n is above 0.
    auto last = [&]() { return &m_data[(n - 1) * stride()]; };
    auto widths = [&](double* v) { return v + 2 + (m_layout & kBulges ? 1 : 0); };
    AcGeVector3d normal(0, 0, 1);
    double constantWidth = -1.0;  // another program's width for every vertex that gives none
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        switch (rb.restype) {
        case 70:
            m_closed = (rb.resval.rint & 1) != 0;
            // Bit 1 goes to m_closed and the other bits are kept apart; dxfOutFields joins them
            // again. A value of 129 gives closed and 128.
            m_otherFlags = static_cast<Adesk::Int16>(rb.resval.rint & ~1);
            break;
        case 38: m_elevation = rb.resval.rreal; break;
        case 90:
            // The count the record gives: room for the vertices at once
            // (within reason: a damaged count only costs growing).
            if (rb.resval.rlong > 0 && n == 0) {
                // A count of 1,000,000 reserves room for 4096 vertices only; the block then grows
                // as points really arrive.
                expected = std::min<size_t>(static_cast<size_t>(rb.resval.rlong), 4096);
                m_data.reserve(expected * stride());
            }
            break;
        case 10:
            // Group 10 starts a new vertex, and the widths and bulge after it belong to that
            // vertex. The optional values are filled in to match the present layout, as the step
            // between vertices must stay even.
            if (n < kMaxVertices) {
                m_data.push_back(rb.resval.rpoint[0]);
                m_data.push_back(rb.resval.rpoint[1]);
                if (m_layout & kBulges) m_data.push_back(0.0);
                if (m_layout & kWidths) m_data.insert(m_data.end(), 2, -1.0);
                ++n;
            }
            break;
        case 40:
        case 41:
            // A width before the first point has no vertex to go to and is ignored, and a negative
            // one leaves the width as not given.
            if (n > 0 && rb.resval.rreal >= 0.0) {
                widen(kWidths, expected);
                widths(last())[rb.restype == 41 ? 1 : 0] = rb.resval.rreal;
            }
            break;
        case 42:
            // A bulge of 0 asks for no room by itself, so a record that states 0 for each vertex
            // keeps the narrow layout.
            if (n > 0 && (needsBulge(rb.resval.rreal) || (m_layout & kBulges))) {
                widen(kBulges, expected);
                last()[2] = rb.resval.rreal;
            }
            break;
        case 43: if (rb.resval.rreal >= 0.0) constantWidth = rb.resval.rreal; break;
        case 210: normal = AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); break;
        default: break;
        }
    }
    // Applied after the loop, so the place of group 43 in the record does not matter. Only widths
    // still at -1 are filled: with 43 giving 2, a vertex that gave 0 and nothing else ends with 0
    // and 2.
    if (constantWidth >= 0.0 && n > 0) {
        widen(kWidths);
        for (size_t i = 0; i < n; ++i) {
            double* w = widths(&m_data[i * stride()]);
            if (w[0] < 0.0) w[0] = constantWidth;
            if (w[1] < 0.0) w[1] = constantWidth;
        }
    }
    if (m_data.capacity() > m_data.size()) m_data.shrink_to_fit();  // the count overstated them
    setUnitNormal(unit(normal));
    return filer->filerStatus();
}
