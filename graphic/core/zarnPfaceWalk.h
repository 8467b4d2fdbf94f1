// The PFACE argument list of a mesh of vertices and four-cornered faces,
// element by element: "._PFACE", the vertices, "", per face its four vertex
// numbers and "", and a last "". Both the packed list a part keeps and the
// shell a part builds at once are made from this one walk.
#pragma once
#include <array>
#include <vector>

#include "ge/gepnt3d.h"
#include "ut/resbuf.h"

// Hands each element to visit(type, text, point, number) (the text of an
// RTSTR, the point of an RT3DPOINT, the number of an RTSHORT) while visit
// answers true; false when visit stopped the walk.
template <class Visit>
bool zarnWalkPface(const std::vector<AcGePoint3d>& vertices, const std::vector<std::array<int, 4>>& faces,
                   Visit visit) {
    const AcGePoint3d none;
    if (!visit(RTSTR, L"._PFACE", none, Adesk::Int16(0))) return false;
    for (const AcGePoint3d& p : vertices)
        if (!visit(RT3DPOINT, L"", p, Adesk::Int16(0))) return false;
    if (!visit(RTSTR, L"", none, Adesk::Int16(0))) return false;
    for (const std::array<int, 4>& f : faces) {
        for (int n : f)
            if (!visit(RTSHORT, L"", none, static_cast<Adesk::Int16>(n))) return false;
        if (!visit(RTSTR, L"", none, Adesk::Int16(0))) return false;
    }
    return visit(RTSTR, L"", none, Adesk::Int16(0));
}
