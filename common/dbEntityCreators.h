// Simple entities made in the working drawing. The arguments are read as
// coordinates of the current UCS (the two symbols excepted), the entity goes
// on the given layer (the current one for a null or empty name) and into
// model or paper space; an entity that cannot be appended is deleted and the
// answer is false.
#pragma once
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"
#include "ut/resbuf.h"

// The text height of the "TEXTSTYLE" style, or "TEXTSIZE" when that is 0 or
// less; false when the style cannot be found.
bool getTextHeight(double& height);
// The "TEXTSTYLE" style's width factor; 1.0 when it cannot be found.
double getTextWidthFactor();
CString getCurrentTextStyleName();
bool textStyleExists(const ACHAR* name);

bool createText(const AcGePoint3d& position, const ACHAR* text, double rotation, double height, const ACHAR* layer,
                int horizontalMode, int verticalMode, bool invisible, bool modelSpace, AcDbObjectId& id);
// Moves the text's alignment point (for modes other than left, aligned and
// fit with a base line) or its position; false when it cannot be opened.
bool moveTextTo(AcDbObjectId textId, const AcGePoint3d& point);
bool moveTextTo(const ads_name text, const AcGePoint3d& point);

bool createPoint(const AcGePoint3d& point, const ACHAR* layer = nullptr, bool modelSpace = true);
bool createLine(const AcGePoint3d& start, const AcGePoint3d& end, const ACHAR* layer = nullptr,
                bool modelSpace = true);
// At least two points; their x and y, bulges 0.
bool createLwPolyline(const AcGePoint3dArray& points, bool closed, const ACHAR* layer = nullptr,
                      bool modelSpace = true);
// A closed polyline about the centre; a width or height of 0 makes nothing.
bool createRectangle(const AcGePoint3d& centre, double width, double height, double angle,
                     const ACHAR* layer = nullptr, bool modelSpace = true);
// An open cubic spline-fit 2D polyline framed by the points' x and y (at
// least two) at the elevation.
bool createSplinePolyline(const AcGePoint3dArray& points, double elevation, const ACHAR* layer = nullptr,
                          bool modelSpace = true);
bool createCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius,
                  const ACHAR* layer = nullptr, bool modelSpace = true);
bool createArc(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, double startAngle,
               double endAngle, const ACHAR* layer = nullptr, bool modelSpace = true);
// The arc through the first point, the point at n / 2 and the last (at least three points).
bool createArcThrough(const AcGePoint3dArray& points, const ACHAR* layer = nullptr, bool modelSpace = true);
// A stem of |length| with a head 150 wide and 75 high, pointing down for a
// negative length; in the world XY plane at the base's elevation.
bool createArrowSymbol(const AcGePoint3d& base, double length, const ACHAR* layer = nullptr,
                       bool modelSpace = true);
// Two triangles of width size meeting at the centre.
bool createValveSymbol(const AcGePoint3d& centre, double size, const ACHAR* layer = nullptr,
                       bool modelSpace = true);
// A closed 3D polyline of straight segments through the points (at least
// two), in model space, with the colour index and, when the drawing has it,
// the linetype.
bool create3dPolyline(const AcGePoint3dArray& points, const ACHAR* layer, const ACHAR* linetype, int colour);
