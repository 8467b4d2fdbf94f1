// The part's buffer of shell vertices, filled by the polyface's CreateShell
// and read by the export of parts as solids.
#pragma once
#include <vector>

#include "ut/adesk.h"

struct zarnShellPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct zarnShellBuffer {
    // CreateShell copies at most this many points. The buffer holds only the
    // points of the last shell, so a part's memory follows its mesh.
    static constexpr int kCapacity = 10000;
    std::vector<zarnShellPoint> points;
    Adesk::Int32 count = 0;  // valid points, never above kCapacity

    // The first n of these points (n at most kCapacity); a buffer far larger
    // than the new shell gives its memory back.
    template <class Point>
    void assign(const Point* from, int n) {
        const size_t wanted = static_cast<size_t>(n > 0 ? n : 0);
        if (points.capacity() > 2 * wanted + 64) std::vector<zarnShellPoint>().swap(points);
        points.resize(wanted);
        zarnShellPoint* to = points.data();
        for (size_t i = 0; i < wanted; ++i) to[i] = {from[i].x, from[i].y, from[i].z};
        count = static_cast<Adesk::Int32>(wanted);
    }
};
