// The host's 2D point adapted once to Boost.Geometry's point concept, and the
// ring the polygon helpers hand to its algorithms (area, centroid, within,
// correct), so no call site copies coordinates into structs of its own.
#pragma once
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include "ge/gearrays.h"
#include "ge/gevec2d.h"

BOOST_GEOMETRY_REGISTER_POINT_2D(AcGePoint2d, double, boost::geometry::cs::cartesian, x, y)

using PolygonRing = boost::geometry::model::ring<AcGePoint2d>;

// x and y of every point, in list order.
std::vector<AcGePoint2d> toRingPoints(const AcGePoint3dArray& points);
// The same as a ring, closed and oriented by the library's correct.
PolygonRing toRing(const AcGePoint3dArray& points);
