// Entities and the spaces of the working drawing: appending, erasing,
// finding by handle or name, the extents of a set and a zoom to it, the
// drawing's file. Status answers are the host's error status numbers: 0,
// 3 (a null argument or empty name), 45 (the entity is not new or not open
// for write), any other host status passed on.
#pragma once
#include "db/dbentity.h"
#include "db/dbextents.h"
#include "mfc/cstring.h"
#include "ut/resbuf.h"

constexpr Acad::ErrorStatus kHelperInvalidInput = static_cast<Acad::ErrorStatus>(3);
constexpr Acad::ErrorStatus kHelperNotNewOrWritable = static_cast<Acad::ErrorStatus>(45);
constexpr Acad::ErrorStatus kHelperNotFound = static_cast<Acad::ErrorStatus>(22);

// Appends a new entity open for write to "*Model_Space" (modelSpace) or
// "*Paper_Space" and closes it when asked.
Acad::ErrorStatus appendToSpace(AcDbDatabase* db, AcDbObjectId& id, AcDbEntity* entity, bool modelSpace,
                                bool closeEntity);
// Appends every entity of the array to model space (closing it); answers how many ids were added.
int appendAllToSpace(AcDbDatabase* db, const AcDbVoidPtrArray& objects, AcDbObjectIdArray& ids);
// Erases each entity; count gets the erased ones; answers the last failure (0 when all went).
Acad::ErrorStatus eraseIds(const AcDbObjectIdArray& ids, int& count);
Acad::ErrorStatus eraseId(AcDbObjectId id);
// An unknown handle answers 3.
Acad::ErrorStatus eraseByHandle(const ACHAR* handle);
// True when the database (the working one without it) knows the handle; an empty text gives false.
bool getIdFromHandle(AcDbDatabase* db, const ACHAR* handle, AcDbObjectId& id);
bool getIdFromHandle(const ACHAR* handle, AcDbObjectId& id);
bool getIdFromName(const ads_name name, AcDbObjectId& id);
// A loaded application of that name ("name" or "name.arx", without regard to case).
bool isArxAppLoaded(const ACHAR* moduleName);

// The union of the extents of those entities that have extents.
AcDbExtents getIdsExtents(const AcDbObjectIdArray& ids);
// Zooms to the entities' box scaled by 1 / factor about its centre; false
// for no ids, a factor below 0.01 or no extents. A box of one point gets a
// message instead of a zoom.
bool zoomToIds(const AcDbObjectIdArray& ids, double factor);
bool zoomToId(AcDbObjectId id, double factor);

// A text system variable; "" when it is unknown or no text.
CString getTextVariable(const ACHAR* name);
// "DWGPREFIX" followed by "DWGNAME".
CString getDrawingPath();
// With fullPath the whole path, otherwise the file name and extension, compared without regard to case.
bool isCurrentDrawing(const ACHAR* name, bool fullPath);

// The world point in the entity's own coordinate system.
bool wcsToEcs(const ads_name entity, const ads_point world, ads_point result);
