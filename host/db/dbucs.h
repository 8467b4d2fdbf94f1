// The database's view of the current UCS and the ads point conversions and
// segment intersection that go with it.
#pragma once
#include "ge/gemat3d.h"
#include "ut/resbuf.h"

class AcDbDatabase;

// The UCS of db (the working database when null) as the matrix from UCS to
// world coordinates; false and mat untouched when there is no database.
ARXHOST_API bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db = nullptr);
// A point (or, with vec, a vector) from the current UCS to world coordinates
// and back; false when there is no working database (q untouched). p and q
// may be the same array.
ARXHOST_API bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
ARXHOST_API bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec);
// The crossing of the lines from1-to1 and from2-to2 in 3D. teston non-zero
// bounds both by their end points. RTNORM with the point, RTNONE when the
// lines are parallel, do not meet, or meet outside a bound, RTERROR for a
// line of zero length.
ARXHOST_API int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2,
                           int teston, ads_point result);
