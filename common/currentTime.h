// The current time as the folder and history code stores it.
#pragma once
#include "ut/adesk.h"

// Seconds since 1970-01-01 UTC as a 64-bit count; also stored through the
// pointer when one is given.
Adesk::Int64 currentTime64(Adesk::Int64* out);
