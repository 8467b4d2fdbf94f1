/*
 * Numbers the edges of a face list consecutively and finds the end vertices of one by its number.
 */
#include "graphic/core/zarnFaceList.h"

int zarnFaceListEdgeCount(const zarnFaceArray& faces) {
    int edges = 0;
    zarnForEachFace(faces, [&edges](int, int n) { edges += n; });
    return edges;
}

bool zarnFaceListEdge(const zarnFaceArray& faces, int marker, int& from, int& to) {
    if (marker < 0) return false;
    bool found = false;
    int first = 0;
    zarnForEachFace(faces, [&](int at, int n) {
        if (found) return;
        if (marker >= first && marker < first + n) {
            // In the list 3 0 1 2 3 2 1 3, marker 5 gives j = 2 in the second face: from is 3, and
            // to wraps round to 2.
            const int j = marker - first;
            from = zarnFaceEntry(faces, at + j);
            to = zarnFaceEntry(faces, j < n - 1 ? at + j + 1 : at);
            found = true;
        }
        first += n;
    });
    return found;
}
