/*
 * Splits a length into equal steps. The entry point for drawing units converts to millimetres,
 * fetches the distance and minimum count from the settings, runs the pure arithmetic and converts
 * only the step back, as the count has no unit.
 */
#include "graphic/recess/recessSubdivision.h"

#include <climits>
#include <cmath>

#include "graphic/core/clUnit.h"
#include "graphic/recess/recessSettings.h"

namespace {

constexpr double kWholeCountTolerance = 1e-9;
constexpr int kMostHalvings = 5;

}  // namespace

double snapRecessCount(double count) {
    if (!std::isfinite(count)) return count;
    const double whole = std::round(count);
    return std::fabs(count - whole) <= kWholeCountTolerance ? whole : count;
}

void subdivideRecessLength(double lengthMm, double distanceMm, double minimumCount, double& stepMm,
                           double& count) {
    if (!std::isfinite(lengthMm) || lengthMm <= 0.0) {
        // Nothing to divide: one stroke at the start.
        stepMm = 0.0;
        count = 1.0;
        return;
    }
    const double distance =
        std::isfinite(distanceMm) && distanceMm > 0.0 ? distanceMm : kRecessRepairDistance;
    double step = distance;
    // Snapped before truncating, or 6.9999999999 would lose a step. For length 95 and distance 10,
    // 9.5 gives 9 whole steps, widened to about 10.56.
    const double whole = std::trunc(snapRecessCount(lengthMm / step));
    if (whole < 1.0) {
        // Shorter than one step: the whole length is the step.
        step = lengthMm;
    } else if (lengthMm - whole * step > 0.0) {
        // Widened so that the whole steps fill the length.
        step = lengthMm / whole;
    }
    // A NaN or negative minimum stays 0 and asks for no halving.
    int minimum = 0;
    if (minimumCount >= static_cast<double>(INT_MAX)) minimum = INT_MAX;
    else if (minimumCount > 0.0) minimum = static_cast<int>(minimumCount);
    count = snapRecessCount(lengthMm / step);
    // Each halving doubles the count: with a minimum of 21, 9 becomes 18, then 36. Five halvings
    // multiply it by at most 32.
    for (int halvings = 0; minimum > count && halvings < kMostHalvings; ++halvings) {
        step *= 0.5;
        if (step > 0.0) count = snapRecessCount(lengthMm / step);
    }
    if (!(count > 1.0)) count = 1.0;
    stepMm = step;
}

void divideRecessLength(double& length, double& step, double& count) {
    clUnit* unit = getUnitInstance();
    // Converted in a copy, so the caller's length stays in drawing units.
    double lengthMm = length;
    unit2mm(unit, 1, &lengthMm);
    const double distance = readRecessReal(kRecessDistanceItem, kRecessDefaultDistance);
    const double minimum = readRecessReal(kRecessCountItem, kRecessDefaultCountReal);
    double stepMm = 0.0;
    subdivideRecessLength(lengthMm, distance, minimum, stepMm, count);
    step = stepMm;
    mm2unit(unit, 1, &step);
}
