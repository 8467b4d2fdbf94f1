/*
 * Gets a unit code and a scale from the settings service and converts lengths in place by that
 * code. refreshUnit sets the defaults before it asks, so they stand when the service does not
 * resolve, and both conversions refresh first through one shared routine.
 */
#include "graphic/core/clUnit.h"

#include <cstdarg>

#include "RaventoNew/clZarnServer.h"
#include "ut/resbuf.h"

namespace {

constexpr const ACHAR* kSettingsModule = L"Qbx_Set_read";
constexpr const ACHAR* kSettingsService = L"Qbx_Set_Service";
constexpr const ACHAR* kSettingsFunction = L"qbx_setread";

// The service takes the scale first and the code second, the reverse of askSettings.
typedef void (*QbxSetReadFn)(double* scale, int* unitCode);

// The settings function is resolved anew for every question: the module may
// have been loaded or unloaded since the last one.
void askSettings(int* unitCode, double* scale) {
    clZarnServer server(kSettingsModule, kSettingsService);
    void* symbol = server.getServiceSymbol(kSettingsFunction);
    if (symbol) reinterpret_cast<QbxSetReadFn>(symbol)(scale, unitCode);
}

// With code 10, mm2unit turns 250.0 into 25.0 and unit2mm turns it back. Every variable argument
// must be a double*; a null one is skipped but still counts towards n.
void convert(clUnit* unit, int n, va_list args, bool toUnit) {
    if (unit == nullptr) return;
    refreshUnit(unit);
    const double code = static_cast<double>(convertingUnitCode(unit->m_unitCode));
    for (int i = 0; i < n; ++i) {
        double* value = va_arg(args, double*);
        if (value == nullptr) continue;
        *value = toUnit ? *value / code : *value * code;
    }
}

}  // namespace

clUnit* getUnitInstance() {
    // Made on first use; it lives as long as the module.
    static clUnit instance;
    static bool made = false;
    if (!made) {
        made = true;
        refreshUnit(&instance);
    }
    return &instance;
}

void refreshUnit(clUnit* unit) {
    if (unit == nullptr) return;
    unit->m_scale = 1.0;
    unit->m_unitCode = 1;
    askSettings(&unit->m_unitCode, &unit->m_scale);
}

void mm2unit(clUnit* unit, int n, ...) {
    va_list args;
    va_start(args, n);
    convert(unit, n, args, true);
    va_end(args);
}

void unit2mm(clUnit* unit, int n, ...) {
    va_list args;
    va_start(args, n);
    convert(unit, n, args, false);
    va_end(args);
}

// Either pointer may be null, and the shared clUnit is not touched.
int queryUnit(int* unitCode, double* scale) {
    int code = 1;
    double factor = 1.0;
    askSettings(&code, &factor);
    if (unitCode) *unitCode = code;
    if (scale) *scale = factor;
    return RTNORM;
}
