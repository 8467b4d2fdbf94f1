// Reading the sprinkler entities' own DXF fields: the items after their
// subclass marker, one at a time, up to the end of the object.
#pragma once
#include "db/dbfiler.h"
#include "db/dbid.h"
#include "ut/resbuf.h"

// The next item of the object's data (a text stays the filer's until the
// next read): false at its end (the item is left
// for the filer) or on a filer error.
bool sprNextDxfItem(AcDbDxfFiler* filer, resbuf& item);
// The id a reference item names (null when the handle was unknown).
AcDbObjectId sprDxfItemId(const resbuf& item);
// Ends the read: the filer keeps the status and says which group was wrong.
Acad::ErrorStatus sprDxfFail(AcDbDxfFiler* filer, const ACHAR* what, int code);
