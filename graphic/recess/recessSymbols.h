// The 2D symbols of the recess parts XRE, XRC, XRX, XRY and XRW in the three
// principal views: the outline of the recess as seen along a world axis and
// a hatch of straight strokes spaced by the drawing's recess settings. The
// viewport drawing of the parts hands them its context through a pen, which
// also keeps the protocol that makes outline segments selectable edges.
#pragma once
#include <string>

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "graphic/core/zarnKeyedData.h"

class AcGiViewportDraw;

// Draws two-point polylines into a viewport drawing, every point lifted by
// the symbol height toward the camera. An outline segment takes the next
// number of the marker counter as its selection marker and leaves its two
// (lifted) ends in the segment cache, so cache points 2k and 2k + 1 are the
// ends of the segment with marker k; a hatch stroke keeps the current marker
// and is not cached.
class recessSymbolPen {
public:
    recessSymbolPen(AcGiViewportDraw& vd, zarnPointList& segmentCache, Adesk::Int32& markerCounter);

    // Every later point gets amount added to its world coordinate axis
    // (0 x, 1 y, 2 z).
    void setLift(int axis, double amount);
    void outline(const AcGePoint3d& from, const AcGePoint3d& to);
    void stroke(const AcGePoint3d& from, const AcGePoint3d& to);

private:
    void draw(const AcGePoint3d& from, const AcGePoint3d& to, bool cached);

    AcGiViewportDraw& m_vd;
    zarnPointList& m_cache;
    Adesk::Int32& m_counter;
    AcGeVector3d m_lift;
};

// What a symbol reads of its part and its view.
struct recessSymbolInput {
    AcGeVector3d view;   // camera location minus camera target
    double height = 0.0; // the lift toward the camera
    // Parameters 3, 4 and 5 in drawing units: A, B and L; for XRE the
    // diameter D, (unused) and L.
    double a = 0.0, b = 0.0, l = 0.0;
    AcGePoint3d g[4];    // "geo" points 1 to 4
};

// The type codes that draw a symbol.
bool isRecessSymbolType(const std::wstring& typeCode);

// The symbol of the type for the view: the first non-zero component of the
// view vector, in the type's own order, picks the view. Nothing for a zero
// view vector or another type code.
void drawRecessSymbol(const std::wstring& typeCode, const recessSymbolInput& in,
                      recessSymbolPen& pen);
