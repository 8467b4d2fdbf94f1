// Unit conversion: part dimensions are millimetres, drawings are in whatever
// unit the suite's outside settings module names. The unit code is the
// divisor from millimetres to drawing units and is asked afresh at every
// conversion; nothing is cached.
#pragma once

class clUnit {
public:
    clUnit() = default;
    virtual ~clUnit() = default;

    int m_unitCode = 1;       // millimetres per drawing unit
    double m_scale = 1.0;     // the drawing scale; kept, used by no conversion
};

// The process-wide instance, made on first use and refreshed then.
clUnit* getUnitInstance();
// Unit code and scale from the settings service (1 and 1.0 without it).
void refreshUnit(clUnit* unit);
// Divides (mm2unit) or multiplies (unit2mm) each of the n pointed values by
// the unit code, after refreshing it; a code below 1 leaves them unchanged.
void mm2unit(clUnit* unit, int n, ...);
void unit2mm(clUnit* unit, int n, ...);
// Fills both from the settings service; defaults 1 and 1.0. Answers RTNORM.
int queryUnit(int* unitCode, double* scale);
// The unit code every conversion works with: a code below 1 counts as 1, so
// it converts nothing.
inline int convertingUnitCode(int unitCode) { return unitCode < 1 ? 1 : unitCode; }
