// Coordinate conversion between the host's systems, and the current user
// coordinate system (UCS) it converts with.
//
// acedTrans codes (a "from" or "to" result buffer):
// - RTSHORT 0: world (WCS);
// - RTSHORT 1: the current UCS;
// - RTSHORT 2: the display system (DCS) of the current viewport: origin at
//   the view target, Z toward the viewer, X = Z.perpVector() (world Z stays
//   up in any view that does not look along it), Y = Z x X;
// - RTSHORT 3: paper-space display (PSDCS), only to or from code 2; this host
//   has no paper-space viewports, so the two are the same;
// - RT3DPOINT: the object system of that extrusion direction (the drawing
//   format's arbitrary-axis rule, origin at the world origin);
// - RTENAME: the entity's object system; every entity of this host is a 3D
//   entity, so that is the world. The name must be one of a live entity.
// A non-zero displacement flag converts a vector (no translation). Answers
// RTNORM, or RTERROR for a null buffer, an unknown code or type, a zero
// extrusion, an entity name that names nothing, or PSDCS with anything but
// DCS; result is then untouched. pt and result may be the same array.
#pragma once
#include <string>
#include <vector>

#include "ge/gemat3d.h"
#include "ut/resbuf.h"

ARXHOST_API int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

// The current UCS as the matrix from UCS to world coordinates (columns X, Y,
// Z and the origin).
ARXHOST_API Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
// Sets the current UCS from such a matrix: X is normalised, Y made
// perpendicular to X and normalised, Z = X x Y. eInvalidInput when X or Y is
// zero or they are parallel (nothing changes).
ARXHOST_API Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);

// The host's side: the current UCS as origin and unit axes (UCSORG,
// UCSXDIR, UCSYDIR), and its reset to the world.
ARXHOST_API void hostGetCurrentUcs(AcGePoint3d& origin, AcGeVector3d& xDir, AcGeVector3d& yDir);
ARXHOST_API bool hostSetCurrentUcs(const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir);
ARXHOST_API void hostResetUcs();
// The named UCSs and views that the UCS and VIEW commands save, for the
// table lookups of "UCS" and "VIEW" (names without regard to case).
ARXHOST_API bool hostNamedUcsExists(const ACHAR* name);
ARXHOST_API bool hostNamedViewExists(const ACHAR* name);
ARXHOST_API std::vector<std::wstring> hostNamedUcsNames();
ARXHOST_API std::vector<std::wstring> hostNamedViewNames();
// The matrices between world and the systems above (false for a code or
// type acedTrans refuses).
ARXHOST_API bool hostCoordSystemToWorld(const resbuf* code, AcGeMatrix3d& toWorld);
