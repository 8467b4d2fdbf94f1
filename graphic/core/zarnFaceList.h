// Walking a face list of the PFACE form: per face its entry count n, then n
// signed 0-based vertex entries (the sign marks an invisible edge; users
// take the absolute value). A count that does not fit the list ends the
// walk, so a damaged list is read as far as it is sound.
#pragma once
#include <cstdlib>
#include "ut/acarray.h"
#include "ut/adesk.h"

typedef AcArray<Adesk::Int32> zarnFaceArray;

// Calls fn(index of the face's first entry, n) for each sound face in order.
template <class Fn>
void zarnForEachFace(const zarnFaceArray& faces, Fn fn) {
    int i = 0;
    const int len = faces.length();
    while (i < len) {
        const int n = faces[i];
        if (n < 0 || n > len - i - 1) return;
        fn(i + 1, n);
        i += n + 1;
    }
}

inline int zarnFaceEntry(const zarnFaceArray& faces, int at) { return std::abs(faces[at]); }

// Sum of the counts of the sound faces: the edges that the drawing numbers.
int zarnFaceListEdgeCount(const zarnFaceArray& faces);

// The end vertices (absolute entries) of edge number marker, counted over all
// faces in list order; edge j of a face runs from entry j to entry j + 1, the
// last one back to the first. False when no face holds the marker.
bool zarnFaceListEdge(const zarnFaceArray& faces, int marker, int& from, int& to);
