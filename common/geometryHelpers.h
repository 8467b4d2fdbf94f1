// Free functions on points, point lists, polygons and the axes of the
// current UCS. A polygon is a point list whose last point connects back to
// the first (the closing point is not repeated). Tolerances are absolute
// distances in drawing units.
#pragma once
#include "db/dbextents.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/geplane.h"
#include "ut/resbuf.h"

class AcDbEntity;

// Vertices of a projected polygon closer than this are merged.
constexpr double kPolygonMergeTolerance = 2e-6;

// Distance at most tol; unless in3d, both points projected onto the world XY plane first.
bool isEqualPoint(const AcGePoint3d& a, const AcGePoint3d& b, double tol, bool in3d);
bool isEqualPointAds(const ads_point a, const ads_point b, double tol, bool in3d);
// A point of the list equal to pt within tol (in 3D).
bool containsPoint(const AcGePoint3dArray& points, const AcGePoint3d& pt, double tol);
// Appends each source point the destination does not hold within tol; answers the destination's length.
int appendUniquePoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination, double tol);
int appendUniqueIds(const AcDbObjectIdArray& source, AcDbObjectIdArray& destination);
void getMidPoint(AcGePoint3d& mid, const AcGePoint3d& a, const AcGePoint3d& b);
void swapPoints(AcGePoint3d& a, AcGePoint3d& b);
void swapPointsAds(ads_point a, ads_point b);
// The foot of the perpendicular from q onto the line a-b; false when a and b are closer than tol.
bool projectPointOnLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& q, double tol,
                        AcGePoint3d& foot);
bool isPointOnSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& q, double tol,
                      bool excludeEnds);
bool isPointOnOutline(const AcGePoint3dArray& polygon, const AcGePoint3d& q, double tol);
bool areBothPointsOnOutline(const AcGePoint3dArray& polygon, const AcGePoint3d& q1, const AcGePoint3d& q2,
                            double tol);

// Polygons, projected onto the world XY plane. A point on the boundary is not inside.
bool isPointInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3d& q);
bool isAnyPointInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3dArray& points);
// Only points lying on the plane count.
bool isAnyPointOnPlaneInPolygon(const AcGePoint3dArray& polygon, const AcGePoint3dArray& points,
                                const AcGePlane& plane);
// x and y from the polygon's centroid, z the mean height; a degenerate
// polygon answers its polyline midpoint.
bool getPolygonCentroid(const AcGePoint3dArray& polygon, AcGePoint3d& centroid);
// The point halfway along the open polyline, interpolated in 3D; a list of
// coincident points answers its first point. False for an empty list.
bool getPolylineMidPoint(const AcGePoint3dArray& points, AcGePoint3d& mid);
// The area of the closed outline at the first point's elevation; 0 for an
// empty list or when the host cannot measure it.
double getPolygonArea(const AcGePoint3dArray& polygon);
// Sum of the segments, plus the closing one when the last point differs from the first.
double getOutlineLength(const AcGePoint3dArray& points);

bool getAverageZ(const AcGePoint3dArray& points, double& z);
bool getMinZ(const AcGePoint3dArray& points, double& z);
bool getMaxZ(const AcGePoint3dArray& points, double& z);
bool getZRange(const AcGePoint3dArray& points, double& minZ, double& maxZ);

// The axes of the working database's current UCS; the world axes without one.
void getUcsXAxis(AcGeVector3d& axis);
void getUcsYAxis(AcGeVector3d& axis);
void getUcsZAxis(AcGeVector3d& axis);
void ucsToWcsPoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination);
void wcsToUcsPoints(const AcGePoint3dArray& source, AcGePoint3dArray& destination);
// Appends the four corners of the extents' outline as seen on the entity's plane.
bool getExtentsOnPlane(const AcDbExtents& extents, const AcGePlane& plane, AcGePoint3dArray& outline);
// A temporary cross (transient vectors) of a fortieth of the view's size.
void drawTempCross(const AcGePoint3d& pt, bool useViewDirection);
// Appends a pair of RT3DPOINT entries per segment to the chain (chain may be
// null for a new one); answers the last node, where further appends go on.
// head receives the chain's first node.
resbuf* appendSegmentVectors(const AcGePoint3dArray& points, resbuf*& head);
