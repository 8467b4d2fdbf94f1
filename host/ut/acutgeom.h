// The ads geometry utilities on host points: angle, polar point and distance
// in the plane of the current construction (x and y; z is carried along).
#pragma once
#include "ut/resbuf.h"

// The angle of the line from pt1 to pt2 in the x-y plane, from the x axis,
// counterclockwise, in [0, 2 pi); 0 when the two points coincide in x and y.
ARXHOST_API ads_real acutAngle(const ads_point pt1, const ads_point pt2);
// The point at dist from pt in the direction angle (x-y plane; z of pt).
ARXHOST_API void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The 3D distance between the points.
ARXHOST_API ads_real acutDistance(const ads_point pt1, const ads_point pt2);
