/*
 * Holds the module's drawing settings as plain process-wide variables behind getters and setters;
 * a value stays until the next set.
 */
#include "graphic/core/zarnGraphicGlobals.h"

namespace {
Adesk::Int16 g_display2d = 0;
std::wstring g_layer;
double g_hoehe = 0.0;
Adesk::Int16 g_flags[3] = {1, 0, 0};
bool g_directMode = false;
}  // namespace

Adesk::Int16 zarnGlobalDisplay2d() { return g_display2d; }
void setGlobalDisplay2d(Adesk::Int16 value) { g_display2d = value; }

// The reference is to the stored string itself, so a caller that needs the old name across a
// setGlobalLayer must copy it.
const std::wstring& zarnGlobalLayer() { return g_layer; }
void setGlobalLayer(const ACHAR* name) { g_layer = name ? name : L""; }

double zarnGlobalHoehe() { return g_hoehe; }
void setGlobalHoehe(double value) { g_hoehe = value; }

Adesk::Int16 zarnExtraPrefFlag(int i) { return (i >= 0 && i < 3) ? g_flags[i] : 0; }
void setExtraPrefFlags(Adesk::Int16 f1, Adesk::Int16 f2, Adesk::Int16 f3) {
    g_flags[0] = f1;
    g_flags[1] = f2;
    g_flags[2] = f3;
}

bool isDirectMode() { return g_directMode; }
void setDirectMode(bool on) { g_directMode = on; }
