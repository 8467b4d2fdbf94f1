// The AcGe namespace: result conditions and constants shared by the
// geometry classes.
#pragma once

namespace AcGe {
enum ErrorCondition {
    kOk = 0,
    kNonCoplanarGeometry = 1,
    kDegenerateGeometry = 2,
    kSingularPoint = 3,
};
constexpr double kPi = 3.14159265358979323846;
}  // namespace AcGe
