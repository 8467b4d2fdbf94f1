// AcGeScale3d: three scale factors (block insertions, filers).
#pragma once
#include "ge/getol.h"

// One factor per axis, each 1 unless given, multiplied component by component. Equality is within
// a tolerance, so equal scales need not have identical factors.
class ARXHOST_API AcGeScale3d {
public:
    constexpr AcGeScale3d() = default;
    // Explicit, so that a plain number does not turn into a scale unnoticed.
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const AcGeScale3d kIdentity;

    // Index 0 is sx, 1 is sy and any other value is sz, with no range check.
    double operator[](int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    // Each factor within tol.equalPoint() of the other's.
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

    double sx = 1.0, sy = 1.0, sz = 1.0;
};
