/*
 * Answers questions about points, segments and polygons, converts between UCS and world
 * coordinates and draws transient vectors. The point and segment tests are the base: the outline
 * test runs over segments, and the inside test first merges equal points, then rules out the
 * outline, and only then asks Boost.Geometry. Polygon work with that library goes through toRing,
 * which drops z. Centroids fall back to the polyline midpoint when no usable area exists.
 */
#include "common/geometryHelpers.h"

#include <cmath>

#include "common/AdsSysvar.h"
#include "common/CUcs.h"
#include "common/polygonRing.h"
#include "db/dbpline.h"
#include "db/dbucs.h"
#include "ed/selset.h"

namespace {

AcGePoint3d flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

std::vector<AcGePoint2d> toRingPoints(const AcGePoint3dArray& points) {
    std::vector<AcGePoint2d> ring;
    ring.reserve(points.length());
    for (int i = 0; i < points.length(); ++i) ring.emplace_back(points[i].x, points[i].y);
    return ring;
}

// correct brings the ring to the direction and closure its type declares. Without it a polygon
// given in the other direction would have a negative area, and getPolygonCentroid would take it
// for degenerate.
PolygonRing toRing(const AcGePoint3dArray& points) {
    PolygonRing ring;
    for (const AcGePoint2d& p : toRingPoints(points)) ring.push_back(p);
    boost::geometry::correct(ring);
    return ring;
}

// With tol 0.01 the points (0,0,0) and (0,0,5) are equal when in3d is false, since both are
// flattened first, and different when it is true.
bool isEqualPoint(const AcGePoint3d& a, const AcGePoint3d& b, double tol, bool in3d) {
    if (in3d) return a.distanceTo(b) <= tol;
    return flat(a).distanceTo(flat(b)) <= tol;
}

bool isEqualPointAds(const ads_point a, const ads_point b, double tol, bool in3d) {
    return isEqualPoint(AcGePoint3d(a[X], a[Y], a[Z]), AcGePoint3d(b[X], b[Y], b[Z]), tol, in3d);
}

bool containsPoint(const AcGePoint3dArray& points, const AcGePoint3d& pt, double tol) {
    for (int i = 0; i < points.length(); ++i)
        if (isEqualPoint(points[i], pt, tol, true)) return true;
    return false;
}

// Each point is compared with the growing destination, so near duplicates inside the source drop
// out as well and the order matters. With tol 0.1 and x values 0, 0.06 and 0.12, the second is
// dropped and the third kept, because it is compared with 0 only.
int appendUniquePoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination, double tol) {
    for (int i = 0; i < source.length(); ++i)
        if (!containsPoint(destination, source[i], tol)) destination.append(source[i]);
    return destination.length();
}

int appendUniqueIds(const AcDbObjectIdArray& source, AcDbObjectIdArray& destination) {
    for (int i = 0; i < source.length(); ++i)
        if (destination.find(source[i]) < 0) destination.append(source[i]);
    return destination.length();
}

void getMidPoint(AcGePoint3d& mid, const AcGePoint3d& a, const AcGePoint3d& b) {
    mid.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

void swapPoints(AcGePoint3d& a, AcGePoint3d& b) { std::swap(a, b); }

// An ads_point is a plain array that arrives as a pointer, so the three coordinates are swapped
// one by one in the caller's storage.
void swapPointsAds(ads_point a, ads_point b) {
    for (int i = 0; i < 3; ++i) std::swap(a[i], b[i]);
}

bool projectPointOnLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& q, double tol,
                        AcGePoint3d& foot) {
    if (a.distanceTo(b) < tol) return false;
    const AcGeVector3d d = b - a;
    // The factor is the position of the foot along a-b. For a (0,0,0), b (4,0,0) and q (1,3,0) it
    // is 4 / 16 = 0.25, which gives (1,0,0). It is not limited to 0..1, so the foot can lie beyond
    // either end; isPointOnSegment checks that itself.
    foot = a + d * ((q - a).dotProduct(d) / d.dotProduct(d));
    return true;
}

// Compares lengths first and the distance from the line last. The length test alone is too
// lenient: for a segment from (0,0) to (10,0), q (5,0.1) and tol 0.01, the two parts add up to
// about 10.002 and pass, but the foot (5,0) is 0.1 away and q is rejected.
bool isPointOnSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& q, double tol,
                      bool excludeEnds) {
    const double d = a.distanceTo(b), da = a.distanceTo(q), db = b.distanceTo(q);
    // A segment no longer than tol acts as a single point: q has to be near both ends, and with
    // excludeEnds nothing matches.
    if (d <= tol) return !excludeEnds && da <= tol && db <= tol;
    if (da <= tol || db <= tol) return !excludeEnds;
    if (da > d || db > d || std::fabs(d - (da + db)) > tol) return false;
    AcGePoint3d f;
    // The length is already known to exceed tol, so the projection is called with 0.0 and its
    // result needs no check.
    projectPointOnLine(a, b, q, 0.0, f);
    const double af = a.distanceTo(f), bf = b.distanceTo(f);
    if (af > d || bf > d || std::fabs(d - (af + bf)) > tol) return false;
    return q.distanceTo(f) <= tol;
}

bool isPointOnOutline(const AcGePoint3dArray& polygon, const AcGePoint3d& q, double tol) {
    const int n = polygon.length();
    if (n == 0) return false;
    if (n == 1) return isEqualPoint(polygon[0], q, tol, true);
    if (n == 2) return isPointOnSegment(polygon[0], polygon[1], q, tol, false);
    // The modulo joins the last point to the first. Edges no longer than tol are skipped, as they
    // would only act as points.
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = polygon[i];
        const AcGePoint3d& b = polygon[(i + 1) % n];
        if (a.distanceTo(b) > tol && isPointOnSegment(a, b, q, tol, false)) return true;
    }
    return false;
}

bool areBothPointsOnOutline(const AcGePoint3dArray& polygon, const AcGePoint3d& q1, const AcGePoint3d& q2,
                            double tol) {
    return isPointOnOutline(polygon, q1, tol) && isPointOnOutline(polygon, q2, tol);
}

// Flattens the polygon and merges its points before the test. Each point is compared with all
// those kept, not just the previous one, so a repeated closing point vanishes too. Fewer than
// three remaining points enclose nothing.
bool isPointInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3d& q) {
    if (polygon.length() < 3) return false;
    AcGePoint3dArray kept;
    for (int i = 0; i < polygon.length(); ++i) {
        const AcGePoint3d p = flat(polygon[i]);
        if (!containsPoint(kept, p, kPolygonMergeTolerance)) kept.append(p);
    }
    if (kept.length() < 3) return false;
    // The library compares coordinates relative to their size; points within
    // the merge tolerance of the outline count as on it, and so not inside.
    if (isPointOnOutline(kept, flat(q), kPolygonMergeTolerance)) return false;
    try {
        // toRing expects an outline without duplicates here, which the merge above provides; a
        // ring the library rejects contains no point.
        return boost::geometry::within(AcGePoint2d(q.x, q.y), toRing(kept));
    } catch (const boost::geometry::exception&) {
        return false;
    }
}

bool isAnyPointInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3dArray& points) {
    for (int i = 0; i < points.length(); ++i)
        if (isPointInPolygon(polygon, points[i])) return true;
    return false;
}

bool isAnyPointOnPlaneInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3dArray& points,
                                const AcGePlane& plane) {
    for (int i = 0; i < points.length(); ++i) {
        if (points[i].distanceTo(plane.closestPointTo(points[i])) != 0.0) continue;
        if (isPointInPolygon(polygon, points[i])) return true;
    }
    return false;
}

// Up to two points go straight to the midpoint, as does a ring without positive area. For (0,0,0),
// (4,0,0), (4,4,8) and (0,4,8) the answer is (2,2,4): x and y come from the area, z is the plain
// mean of the vertex heights. An empty list answers false and leaves centroid alone.
bool getPolygonCentroid(const AcGePoint3dArray& polygon, AcGePoint3d& centroid) {
    if (polygon.length() <= 2) return getPolylineMidPoint(polygon, centroid);
    try {
        const PolygonRing ring = toRing(polygon);
        if (boost::geometry::area(ring) > 0.0) {
            AcGePoint2d c;
            boost::geometry::centroid(ring, c);
            double z = 0.0;
            getAverageZ(polygon, z);
            centroid.set(std::isnan(c.x) ? 0.0 : c.x, std::isnan(c.y) ? 0.0 : c.y, std::isnan(z) ? 0.0 : z);
            return true;
        }
    } catch (const boost::geometry::exception&) {
        // A ring the library refuses is treated as degenerate.
    }
    return getPolylineMidPoint(polygon, centroid);
}

// Walks the segments until the running length passes half the total. For (0,0,0), (2,0,0), (2,6,0)
// the total is 8 and half is 4; the first segment brings run to 2, the second gives f = (4 - 2) /
// 6, so mid is (2,2,0).
bool getPolylineMidPoint(const AcGePoint3dArray& points, AcGePoint3d& mid) {
    const int n = points.length();
    if (n == 0) return false;
    mid = points[0];
    double total = 0.0;
    for (int i = 1; i < n; ++i) total += points[i - 1].distanceTo(points[i]);
    if (total <= 0.0) return true;
    const double half = total / 2.0;
    double run = 0.0;
    for (int i = 1; i < n; ++i) {
        const double len = points[i - 1].distanceTo(points[i]);
        // The strict comparison also protects the division: run never exceeds half here, so a
        // segment of length zero cannot enter. A midpoint exactly on a vertex is found in the next
        // segment with f = 0.
        if (run + len > half) {
            // Along the segment itself, so a sloped polyline keeps its slope.
            const double f = (half - run) / len;
            mid = points[i - 1] + (points[i] - points[i - 1]) * f;
            return true;
        }
        run += len;
    }
    mid = points[n - 1];
    return true;
}

double getPolygonArea(const AcGePoint3dArray& polygon) {
    if (polygon.isEmpty()) return 0.0;
    // A local polyline that never enters a database does the measuring. Its vertices take only x
    // and y, so a sloped outline yields the area of its projection.
    AcDbPolyline outline(polygon.length());
    for (int i = 0; i < polygon.length(); ++i)
        outline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(polygon[i].x, polygon[i].y));
    outline.setElevation(polygon[0].z);
    outline.setClosed(true);
    double area = 0.0;
    return outline.getArea(area) == Acad::eOk ? area : 0.0;
}

double getOutlineLength(const AcGePoint3dArray& points) {
    const int n = points.length();
    if (n == 0) return 0.0;
    double total = 0.0;
    for (int i = 1; i < n; ++i) total += points[i - 1].distanceTo(points[i]);
    // The points (0,0,0), (3,0,0), (3,4,0) give 3 + 4 and then 5 for the closing side, 12 in all.
    // A list that repeats its first point at the end already contains that side.
    if (points[n - 1] != points[0]) total += points[n - 1].distanceTo(points[0]);
    return total;
}

bool getAverageZ(const AcGePoint3dArray& points, double& z) {
    if (points.isEmpty()) return false;
    double sum = 0.0;
    for (int i = 0; i < points.length(); ++i) sum += points[i].z;
    z = sum / points.length();
    return true;
}

bool getZRange(const AcGePoint3dArray& points, double& minZ, double& maxZ) {
    // Both results are set before the empty test, so getMinZ and getMaxZ leave 0 in z when they
    // answer false, whereas getAverageZ leaves it untouched.
    minZ = maxZ = 0.0;
    if (points.isEmpty()) return false;
    minZ = maxZ = points[0].z;
    for (int i = 1; i < points.length(); ++i) {
        minZ = std::min(minZ, points[i].z);
        maxZ = std::max(maxZ, points[i].z);
    }
    return true;
}

bool getMinZ(const AcGePoint3dArray& points, double& z) {
    double ignored;
    return getZRange(points, z, ignored);
}

bool getMaxZ(const AcGePoint3dArray& points, double& z) {
    double ignored;
    return getZRange(points, ignored, z);
}

namespace {
// column is 0, 1 or 2 for x, y or z. The caller supplies the matching world axis, which is
// returned when no UCS matrix is available.
AcGeVector3d ucsAxis(int column, const AcGeVector3d& world) {
    AcGeMatrix3d ucs;
    if (!acdbUcsMatrix(ucs)) return world;
    AcGePoint3d origin;
    AcGeVector3d axes[3];
    ucs.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    return axes[column];
}

// The destination is emptied before the source is read, so the two must be different arrays. The
// last argument, false, converts the values as points, with the origin's shift, and not as
// directions.
void convertPoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination, bool toWorld) {
    destination.removeAll();
    for (int i = 0; i < source.length(); ++i) {
        ads_point p = {source[i].x, source[i].y, source[i].z};
        if (toWorld)
            acdbUcs2Wcs(p, p, false);
        else
            acdbWcs2Ucs(p, p, false);
        destination.append(AcGePoint3d(p[X], p[Y], p[Z]));
    }
}
}  // namespace

void getUcsXAxis(AcGeVector3d& axis) { axis = ucsAxis(0, AcGeVector3d::kXAxis); }
void getUcsYAxis(AcGeVector3d& axis) { axis = ucsAxis(1, AcGeVector3d::kYAxis); }
void getUcsZAxis(AcGeVector3d& axis) { axis = ucsAxis(2, AcGeVector3d::kZAxis); }
void ucsToWcsPoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination) {
    convertPoints(source, destination, true);
}
void wcsToUcsPoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination) {
    convertPoints(source, destination, false);
}

// u and v span the plane. Projecting hi onto the plane through lo with normal u keeps lo's
// position along u and takes hi's along v; the fourth corner does the reverse. With u along x, lo
// (0,0) and hi (4,3) the order is (0,0), (0,3), (4,3), (4,0), which runs round the rectangle
// without crossing.
bool getExtentsOnPlane(const AcDbExtents& extents, const AcGePlane& plane, AcGePoint3dArray& outline) {
    if (extents.isEmpty()) return false;
    const AcGeVector3d n = plane.normal();
    const AcGeVector3d u = n.perpVector();
    const AcGeVector3d v = u.crossProduct(n);
    const AcGePoint3d lo = plane.closestPointTo(extents.minPoint());
    const AcGePoint3d& hi = extents.maxPoint();
    outline.append(lo);
    outline.append(plane.closestPointTo(AcGePlane(lo, u).closestPointTo(hi)));
    outline.append(plane.closestPointTo(hi));
    outline.append(plane.closestPointTo(AcGePlane(lo, v).closestPointTo(hi)));
    return true;
}

// Each segment gets its own pair, so inner points appear twice: three points add four nodes. Fewer
// than two points add none and the old tail is returned. Whoever holds head releases the whole
// chain.
resbuf* appendSegmentVectors(const AcGePoint3dArray& points, resbuf*& head) {
    resbuf* tail = head;
    while (tail && tail->rbnext) tail = tail->rbnext;
    for (int i = 1; i < points.length(); ++i) {
        for (const AcGePoint3d* p : {&points[i - 1], &points[i]}) {
            resbuf* rb = acutNewRb(RT3DPOINT);
            rb->resval.rpoint[X] = p->x;
            rb->resval.rpoint[Y] = p->y;
            rb->resval.rpoint[Z] = p->z;
            if (tail)
                tail->rbnext = rb;
            else
                head = rb;
            tail = rb;
        }
    }
    return tail;
}

void drawTempCross(const AcGePoint3d& pt, bool useViewDirection) {
    CUcs frame;
    if (useViewDirection) {
        frame.SetFromViewDir();
    } else {
        CUcs identity;
        AcGePoint3d up;
        identity.GetPlanOrigin(up);
        frame.SetFromZAxis(AcGeVector3d(up.x, up.y, up.z));
    }
    AdsSysvar viewSize(L"VIEWSIZE", false);
    // h is the reach to each side of the point: with VIEWSIZE at 80 it is 2, so the arms span 4
    // units in both directions.
    const double h = viewSize.getReal() / 40.0;
    AcGePoint3d local;
    // Leaves before the chain is allocated, so there is nothing to release.
    if (!frame.ToLocal(pt, local, false)) return;
    // The corners are laid out in the frame's own coordinates, which puts the cross in its xy
    // plane, and are then turned back into world points for drawing.
    const AcGePoint3d corners[4] = {
        {local.x - h, local.y + h, local.z}, {local.x + h, local.y - h, local.z},
        {local.x - h, local.y - h, local.z}, {local.x + h, local.y + h, local.z}};
    // The short entry has to come first, as it sets the colour for the point pairs behind it.
    // Since head is not null, both append calls extend this chain, and one release at the end
    // frees it all.
    resbuf* head = acutNewRb(RTSHORT);
    head->resval.rint = 256;
    AcGePoint3dArray world;
    for (const AcGePoint3d& c : corners) {
        AcGePoint3d w;
        frame.ToWorld(c, w, false);
        world.append(w);
    }
    // Two diagonals: corners 0-1 and 2-3.
    AcGePoint3dArray first, second;
    first.append(world[0]);
    first.append(world[1]);
    second.append(world[2]);
    second.append(world[3]);
    appendSegmentVectors(first, head);
    appendSegmentVectors(second, head);
    acedGrVecs(head, nullptr);
    acutRelRb(head);
}
