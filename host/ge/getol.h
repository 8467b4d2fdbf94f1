// AcGeTol: the two tolerances every geometric comparison uses, and the
// process-wide AcGeContext::gTol that calls without an explicit tolerance use.
#pragma once
#include "ut/adesk.h"

class ARXHOST_API AcGeTol {
public:
    constexpr AcGeTol() = default;
    // Two points are equal when their distance is at most equalPoint.
    double equalPoint() const { return m_equalPoint; }
    // Two vectors are equal when the length of their difference is at most
    // equalVector; the direction tests compare unit vectors with it.
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double val) { m_equalPoint = val; }
    void setEqualVector(double val) { m_equalVector = val; }

private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-10;
};

// One tolerance object for the whole process. Modules may change it (the
// graphic module sets equalVector to 1e-4 at load) and nothing restores it.
struct ARXHOST_API AcGeContext {
    static AcGeTol gTol;
};
