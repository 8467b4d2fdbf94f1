#include "db/db2d3dpline.h"

#include <cmath>

#include "db/dbcurves.h"
#include "db/dbextents.h"
#include "db/dbfiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ut/acutprint.h"
#include "db/dxfKeptGroups.h"

// Both classes carry the same DXF name, so the name can't tell them apart. The k3d flag does, and
// each dxfInFields answers eMakeMeProxy when it finds the other kind.
ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbEntity, 0, 0, 0, POLYLINE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbEntity, 0, 0, 0, POLYLINE, ObjectDBX Classes)

namespace {
struct RegisterPolylines {
    RegisterPolylines() {
        AcDb2dPolyline::rxInit();
        AcDb3dPolyline::rxInit();
    }
} g_registerPolylines;

constexpr Adesk::Int32 kMaxVertices = 1 << 20;  // refused beyond this on reading
constexpr int kSamplesPerSpan = 8;

// A point of the clamped uniform B-spline of degree p over the frame, by de Boor.
AcGePoint3d splinePoint(const std::vector<AcGePoint3d>& frame, int p, double t) {
    // The frame must have more than p points, which outline checks first. t covers one unit per
    // span: 5 points at degree 3 give 2 spans, so t runs from 0 to 2.
    const int n = static_cast<int>(frame.size());
    const int spans = n - p;
    // At the very end t equals spans, which would index past the frame, so that value is evaluated
    // as the end of the last span.
    int span = std::min(static_cast<int>(t), spans - 1);
    // Knots are computed, not stored. Clamping repeats the first and last value p + 1 times, which
    // makes the curve start and end on the frame's end points. For 5 points at degree 3 the knots
    // are 0 0 0 0 1 2 2 2 2.
    auto knot = [&](int i) { return static_cast<double>(std::min(std::max(i - p, 0), spans)); };
    int k = span + p;  // the knot interval [knot(k), knot(k + 1))
    std::vector<AcGeVector3d> d;
    for (int j = 0; j <= p; ++j) d.push_back(frame[static_cast<size_t>(k - p + j)].asVector());
    // Each round blends neighbours in place, and after round p the last slot holds the point. j
    // counts down because d[j - 1] must still have the previous round's value when d[j] is
    // computed.
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            int i = k - p + j;
            double den = knot(i + p - r + 1) - knot(i);
            double a = den > 0.0 ? (t - knot(i)) / den : 0.0;
            d[static_cast<size_t>(j)] = d[static_cast<size_t>(j - 1)] * (1.0 - a) + d[static_cast<size_t>(j)] * a;
        }
    return AcGePoint3d::kOrigin + d[static_cast<size_t>(p)];
}

int degreeOf2d(AcDb::Poly2dType t) { return t == AcDb::k2dQuadSplinePoly ? 2 : t == AcDb::k2dCubicSplinePoly ? 3 : 0; }
int degreeOf3d(AcDb::Poly3dType t) { return t == AcDb::k3dQuadSplinePoly ? 2 : t == AcDb::k3dCubicSplinePoly ? 3 : 0; }

// The head's flags and curve type; eMakeMeProxy for what these classes
// cannot hold (widths, meshes, a polyface, a smooth surface, another kind).
Acad::ErrorStatus readHead(AcDbDxfFiler* filer, Adesk::Int16& flags, Adesk::Int16& curve, AcGePoint3d& at,
                           AcGeVector3d& normal) {
    resbuf item;
    bool holdable = true;
    // Groups that are absent leave the arguments alone, so the caller has to fill in the defaults.
    // A value that can't be held is only noted and reading goes on, so that a failure of the filer
    // itself is reported ahead of eMakeMeProxy.
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&item) != Acad::eOk) break;
        switch (item.restype) {
        case 70: flags = item.resval.rint; break;
        case 75: curve = item.resval.rint; break;
        case 10: at = AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]); break;
        case 210: normal = AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]); break;
        case 40: case 41: holdable = holdable && item.resval.rreal == 0.0; break;
        case 71: case 72: case 73: case 74: holdable = holdable && item.resval.rint == 0; break;
        default: break;
        }
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    const Adesk::Int16 known = hostpoly::kClosed | hostpoly::kCurveFit | hostpoly::kSplineFit | hostpoly::k3d;
    // The curve type must agree with the spline flag: 5 or 6 with it, 0 without it. The callers
    // rely on this when they take a spline that isn't 5 for a cubic one.
    bool splineKnown = (flags & hostpoly::kSplineFit) ? (curve == 5 || curve == 6) : curve == 0;
    if (!holdable || (flags & ~known) || !splineKnown || normal.length() == 0.0) return Acad::eMakeMeProxy;
    return Acad::eOk;
}

// The elevation travels as the z of the head's point, where the 2D dxfInFields picks it up again.
// Group 75 is left out at degree 0, which reads back as the caller's default of 0.
void writeHead(AcDbDxfFiler* filer, const ACHAR* subclass, Adesk::Int16 flags, int degree, double elevation) {
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writeInt16(static_cast<AcDb::DxfCode>(66), 1);
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0, 0, elevation));
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), flags);
    if (degree) filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(degree == 2 ? 5 : 6));
}

// This is the same limit dwgIn applies, so a point list accepted here isn't refused for its count
// when it is read back.
Acad::ErrorStatus checkedPoints(const std::vector<AcGePoint3d>& points) {
    return points.size() > static_cast<size_t>(kMaxVertices) ? Acad::eInvalidInput : Acad::eOk;
}

}  // namespace

std::vector<AcGePoint3d> HostVertexChain::outline() const {
    std::vector<AcGePoint3d> frame = points;
    // The first point is repeated before the spline is evaluated, so a closed spline starts and
    // ends there. With two points, closing would only retrace the same segment.
    if (closed && frame.size() > 2) frame.push_back(frame.front());
    const int p = splineDegree;
    // Degree 0, which includes the fit curve type, and a frame too short for its degree both fall
    // back to straight segments between the points.
    if (p == 0 || static_cast<int>(frame.size()) <= p) return frame;
    std::vector<AcGePoint3d> out;
    const int spans = static_cast<int>(frame.size()) - p;
    // Both ends are sampled: 4 open points at degree 3 give 1 span and 9 samples; closed, they
    // make 5 points, 2 spans and 17 samples.
    for (int i = 0; i <= spans * kSamplesPerSpan; ++i)
        out.push_back(splinePoint(frame, p, static_cast<double>(i) / kSamplesPerSpan));
    return out;
}

void HostVertexChain::draw(AcGiWorldDraw* wd, const AcGeMatrix3d& toWorld) const {
    std::vector<AcGePoint3d> pts = outline();
    for (AcGePoint3d& p : pts) p.transformBy(toWorld);
    if (wd && pts.size() >= 2) wd->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
}

Acad::ErrorStatus HostVertexChain::extents(AcDbExtents& ext, const AcGeMatrix3d& toWorld) const {
    // A B-spline lies within its frame's box.
    ext = AcDbExtents();
    // transformBy changes the point it is called on, hence the copy. The closing point is already
    // among the points, so the closed flag plays no part.
    for (const AcGePoint3d& p : points) ext.addPoint(AcGePoint3d(p).transformBy(toWorld));
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

void HostVertexChain::list(const AcGeMatrix3d& toWorld) const {
    acutPrintf(L"                  %ls\n", closed ? L"Closed" : L"Open");
    for (const AcGePoint3d& v : points) {
        AcGePoint3d p = AcGePoint3d(v).transformBy(toWorld);
        acutPrintf(L"                  VERTEX   X=%10.4f  Y=%10.4f  Z=%10.4f\n", p.x, p.y, p.z);
    }
}

// The spline degree isn't written; the owning entity writes its type and derives the degree from
// it on reading.
void HostVertexChain::dwgOut(AcDbDwgFiler* filer) const {
    filer->writeBool(closed);
    filer->writeInt32(static_cast<Adesk::Int32>(points.size()));
    for (const AcGePoint3d& p : points) filer->writePoint3d(p);
}

Acad::ErrorStatus HostVertexChain::dwgIn(AcDbDwgFiler* filer) {
    bool c = false;
    Adesk::Int32 n = 0;
    filer->readBool(&c);
    filer->readInt32(&n);
    // The count is checked before any point is read, and the loop below stops at the first failed
    // read, so a short stream claiming a million points doesn't fill the vector with defaults.
    if (filer->filerStatus() == Acad::eOk && (n < 0 || n > kMaxVertices)) return Acad::eInvalidInput;
    std::vector<AcGePoint3d> read;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        read.push_back(p);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The members change only after a complete read; any failure above leaves the chain as it was.
    closed = c;
    points = std::move(read);
    return Acad::eOk;
}

// What both share.

Acad::ErrorStatus HostVertexPolyline::makeClosed() {
    assertWriteEnabled();
    m_chain.closed = true;
    return Acad::eOk;
}
Acad::ErrorStatus HostVertexPolyline::makeOpen() {
    assertWriteEnabled();
    m_chain.closed = false;
    return Acad::eOk;
}

Adesk::Boolean HostVertexPolyline::subWorldDraw(AcGiWorldDraw* wd) {
    assertReadEnabled();
    m_chain.draw(wd, chainToWorld());
    // kTrue tells the graphics system that the drawing is complete and no per-viewport drawing is
    // needed.
    return Adesk::kTrue;
}

Acad::ErrorStatus HostVertexPolyline::subGetGeomExtents(AcDbExtents& extents) const {
    return m_chain.extents(extents, chainToWorld());
}

Acad::ErrorStatus HostVertexPolyline::dxfOutHead(AcDbDxfFiler* filer, const ACHAR* subclass, Adesk::Int16 flags,
                                                 double elevation) const {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The caller passes just the bits that depend on its class and type. Closed and spline come
    // from the chain, so a closed cubic 3D polyline gets k3d, kClosed and kSplineFit together.
    if (m_chain.closed) flags |= hostpoly::kClosed;
    if (m_chain.splineDegree) flags |= hostpoly::kSplineFit;
    writeHead(filer, subclass, flags, m_chain.splineDegree, elevation);
    return filer->filerStatus();
}

Acad::ErrorStatus HostVertexPolyline::dxfInHead(AcDbDxfFiler* filer, const ACHAR* subclass, Adesk::Int16& flags,
                                                Adesk::Int16& curve, AcGePoint3d& at, AcGeVector3d& normal) {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(subclass);
    return readHead(filer, flags, curve, at, normal);
}

void HostVertexPolyline::startChain(Adesk::Int16 flags, int splineDegree) {
    // Starting from a fresh chain drops any earlier vertices, so this has to run before
    // hostSetFromRecords, which keeps the closed flag and degree set here.
    m_chain = HostVertexChain();
    m_chain.closed = (flags & hostpoly::kClosed) != 0;
    m_chain.splineDegree = splineDegree;
}

void HostVertexPolyline::subList() const {
    AcDbEntity::subList();
    acutPrintf(L"                  %ls, %ls\n", m_kind, m_chain.splineDegree ? L"spline fit" : L"no fit");
    m_chain.list(chainToWorld());
}

// 2D polyline.

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               bool closed)
    : HostVertexPolyline(L"2D polyline"), m_type(type), m_elevation(elevation) {
    m_chain.closed = closed;
    m_chain.splineDegree = degreeOf2d(type);
    // The given z is dropped: every vertex of a 2D polyline lies at the elevation.
    for (const AcGePoint3d& v : vertices) m_chain.points.emplace_back(v.x, v.y, elevation);
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
    assertWriteEnabled();
    m_type = type;
    m_chain.splineDegree = degreeOf2d(type);
    return Acad::eOk;
}
AcGeMatrix3d AcDb2dPolyline::planeToWorld() const {
    const HostPlaneAxes axes(m_normal);
    // The plane's origin is the world origin, so the elevation isn't part of this matrix but is
    // carried in each point's z.
    return AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, axes.x, axes.y, axes.z);
}

AcGePoint3d AcDb2dPolyline::vertexAt(int i) const { return vertexInPlane(i).transformBy(planeToWorld()); }

AcGePoint3d AcDb2dPolyline::vertexInPlane(int i) const {
    return (i >= 0 && i < numVerts()) ? m_chain.points[static_cast<size_t>(i)] : AcGePoint3d();
}

Acad::ErrorStatus AcDb2dPolyline::hostSetFromRecords(const std::vector<AcGePoint3d>& inPlane) {
    // The size is checked before write access is asserted, so a refused list leaves the entity
    // untouched.
    if (checkedPoints(inPlane) != Acad::eOk) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_chain.points.clear();
    // The elevation must already be set, as dxfInFields does from the head. With elevation 5, a
    // record at (1, 2, 9) is stored as (1, 2, 5).
    for (const AcGePoint3d& p : inPlane) m_chain.points.emplace_back(p.x, p.y, m_elevation);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The plane follows its transformed axes, as the lightweight polyline's does.
    AcGeMatrix3d before = planeToWorld();
    const HostPlaneAxes axes(m_normal);
    // The old matrix has to be taken before this line and the new one after it, since both are
    // built from m_normal. Crossing the transformed axes keeps the normal square to the plane
    // under uneven scaling, and mirroring in x turns (0, 0, 1) into (0, 0, -1).
    m_normal = hostUnitNormal((xform * axes.x).crossProduct(xform * axes.y));
    AcGeMatrix3d toPlane = planeToWorld().inverse();
    for (AcGePoint3d& p : m_chain.points) p = p.transformBy(before).transformBy(xform).transformBy(toPlane);
    // A point on the old plane shows where the new plane lies along its normal: elevation 2 moved
    // up by 3 becomes 5. The points then take exactly this z, which removes rounding differences
    // between them.
    AcGePoint3d onPlane = AcGePoint3d(0, 0, m_elevation).transformBy(before).transformBy(xform).transformBy(toPlane);
    m_elevation = onPlane.z;
    for (AcGePoint3d& p : m_chain.points) p.z = m_elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields must read these items in the same order and of the same kinds, because
    // BinaryDwgFiler fails on a kind it doesn't expect.
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    m_chain.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 type = 0;
    AcGeVector3d normal;
    double elev = 0.0;
    filer->readInt16(&type);
    filer->readVector3d(&normal);
    filer->readDouble(&elev);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < 0 || type > 3) return Acad::eInvalidInput;
    // Reading into a local chain lets the type, plane and points change together once everything
    // has succeeded. The chain comes back without a degree, so it is set from the type before the
    // move.
    HostVertexChain chain;
    es = chain.dwgIn(filer);
    if (es != Acad::eOk) return es;
    m_type = static_cast<AcDb::Poly2dType>(type);
    m_normal = hostUnitNormal(normal);
    m_elevation = elev;
    chain.splineDegree = degreeOf2d(m_type);
    m_chain = std::move(chain);
    return Acad::eOk;
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups k2dPolylineGroups(L"AcDb2dPolyline", {10, 66, 70, 75, 210});

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
    const Acad::ErrorStatus es =
        dxfOutHead(filer, L"AcDb2dPolyline", m_type == AcDb::k2dFitCurvePoly ? hostpoly::kCurveFit : 0, elevation());
    if (es != Acad::eOk) return es;
    // The default normal is left out, and dxfInFields starts from (0, 0, 1) to match.
    if (m_normal != AcGeVector3d(0, 0, 1)) filer->writeVector3d(static_cast<AcDb::DxfCode>(210), m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer) {
    Adesk::Int16 flags = 0, curve = 0;
    AcGePoint3d at;
    AcGeVector3d normal(0, 0, 1);
    const Acad::ErrorStatus es = dxfInHead(filer, L"AcDb2dPolyline", flags, curve, at, normal);
    if (es != Acad::eOk) return es;
    if (flags & hostpoly::k3d) return Acad::eMakeMeProxy;
    // The spline flag wins if the curve fit flag is set as well.
    m_type = (flags & hostpoly::kSplineFit) ? (curve == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
             : (flags & hostpoly::kCurveFit) ? AcDb::k2dFitCurvePoly
                                              : AcDb::k2dSimplePoly;
    m_normal = hostUnitNormal(normal);
    m_elevation = at.z;
    startChain(flags, degreeOf2d(m_type));
    return Acad::eOk;
}

// 3D polyline.

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : HostVertexPolyline(L"3D polyline"), m_type(type) {
    m_chain.closed = closed;
    m_chain.splineDegree = degreeOf3d(type);
    m_chain.points.assign(vertices.begin(), vertices.end());
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
    assertWriteEnabled();
    m_type = type;
    m_chain.splineDegree = degreeOf3d(type);
    return Acad::eOk;
}

AcGePoint3d AcDb3dPolyline::vertexAt(int i) const {
    return (i >= 0 && i < numVerts()) ? m_chain.points[static_cast<size_t>(i)] : AcGePoint3d();
}

Acad::ErrorStatus AcDb3dPolyline::hostSetFromRecords(const std::vector<AcGePoint3d>& points) {
    if (checkedPoints(points) != Acad::eOk) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_chain.points = points;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The points are transformed directly, with no plane or elevation to keep in step as in 2D.
    for (AcGePoint3d& p : m_chain.points) p.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    m_chain.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 type = 0;
    filer->readInt16(&type);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < 0 || type > 2) return Acad::eInvalidInput;
    HostVertexChain chain;
    es = chain.dwgIn(filer);
    if (es != Acad::eOk) return es;
    m_type = static_cast<AcDb::Poly3dType>(type);
    // As in 2D, the stream holds the type but not the degree, and without this line a spline would
    // be drawn as straight segments.
    chain.splineDegree = degreeOf3d(m_type);
    m_chain = std::move(chain);
    return Acad::eOk;
}

static const DxfSubclassGroups k3dPolylineGroups(L"AcDb3dPolyline", {10, 66, 70, 75});

Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
    return dxfOutHead(filer, L"AcDb3dPolyline", hostpoly::k3d, 0.0);
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer) {
    Adesk::Int16 flags = 0, curve = 0;
    AcGePoint3d at;
    AcGeVector3d normal(0, 0, 1);
    const Acad::ErrorStatus es = dxfInHead(filer, L"AcDb3dPolyline", flags, curve, at, normal);
    if (es != Acad::eOk) return es;
    // A 3D polyline has no fit curve type, so that flag is refused along with a head that lacks
    // k3d.
    if (!(flags & hostpoly::k3d) || (flags & hostpoly::kCurveFit)) return Acad::eMakeMeProxy;
    m_type = !(flags & hostpoly::kSplineFit) ? AcDb::k3dSimplePoly
             : curve == 5                   ? AcDb::k3dQuadSplinePoly
                                            : AcDb::k3dCubicSplinePoly;
    startChain(flags, degreeOf3d(m_type));
    return Acad::eOk;
}
