// Module-wide values of the graphic module: what the preference lookups and
// the service set, and what the drawing of parts reads. One set per process,
// shared by every open drawing.
#pragma once
#include <string>
#include "ut/adesk.h"

// The 2D display switch (0 until a part or the service sets it).
Adesk::Int16 zarnGlobalDisplay2d();
void setGlobalDisplay2d(Adesk::Int16 value);

// The module layer name (empty until a part or the service sets it).
const std::wstring& zarnGlobalLayer();
void setGlobalLayer(const ACHAR* name);

// The level kept by the viewport drawing between its calls.
double zarnGlobalHoehe();
void setGlobalHoehe(double value);

// The three flags of the extended preference set (defaults 1, 0, 0).
Adesk::Int16 zarnExtraPrefFlag(int i);  // i = 0, 1, 2
void setExtraPrefFlags(Adesk::Int16 f1, Adesk::Int16 f2, Adesk::Int16 f3);

// Direct mode: parts go into the drawing without host commands and without
// asking the preferences module. Off unless the service switches it on.
bool isDirectMode();
void setDirectMode(bool on);
