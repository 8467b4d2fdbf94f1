/*
 * Computes angles, polar points and distances with plain double arithmetic. The angle and the
 * polar point use x and y only, while the distance includes z.
 */
#include "ut/acutgeom.h"

#include <cmath>

ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
    const double dx = pt2[X] - pt1[X];
    const double dy = pt2[Y] - pt1[Y];
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double a = std::atan2(dy, dx);
    // atan2 answers -pi to pi; straight down gives -pi/2, which becomes 3 pi/2.
    if (a < 0.0) a += 2.0 * M_PI;
    // A tiny negative angle plus 2 pi can round to 2 pi itself, which lies outside the range.
    if (a >= 2.0 * M_PI) a = 0.0;
    return a;
}

void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
    const double x = pt[X] + dist * std::cos(angle);
    const double y = pt[Y] + dist * std::sin(angle);
    // x and y are computed beforehand, so result may be the same array as pt.
    result[Z] = pt[Z];
    result[X] = x;
    result[Y] = y;
}

ads_real acutDistance(const ads_point pt1, const ads_point pt2) {
    const double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y], dz = pt2[Z] - pt1[Z];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
