// The part's fixed buffer of shell vertices, filled by the polyface's
// CreateShell and read by the export of parts as solids.
#pragma once
#include "ut/adesk.h"

struct zarnShellPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct zarnShellBuffer {
    // The buffer never grows: CreateShell copies at most this many points.
    static constexpr int kCapacity = 10000;
    zarnShellPoint points[kCapacity];
    Adesk::Int32 count = 0;  // valid points, never above kCapacity
};
