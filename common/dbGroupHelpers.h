// Groups of the working drawing's group dictionary, and the xrecords of an
// object's extension dictionary.
#pragma once
#include "db/dbobject.h"
#include "mfc/cstring.h"
#include "ut/resbuf.h"

bool groupExists(const ACHAR* name);
// A new selectable group of that name with every id once, on the layer (the
// current layer for a null or empty name). An empty array or a missing name
// makes nothing. True when the group was added.
bool createGroup(const AcDbObjectIdArray& ids, const ACHAR* groupName, const ACHAR* layerName);
// The first group (in dictionary order) that holds the id: mode 1 erases
// every member, mode 2 every member but the id, any other mode only detaches
// them; then the group goes. Mode 1 without a group erases the id's entity.
void eraseGroupOf(AcDbObjectId id, int mode);
void eraseGroupOfHandle(const ACHAR* handle, int mode);
// The members of the first group that holds the id; true when there are any.
bool getGroupMembers(AcDbObjectId id, AcDbObjectIdArray& members);
bool getGroupMembersOfHandle(const ACHAR* handle, AcDbObjectIdArray& members);

// A copy of the chain of the xrecord of that name in the object's extension
// dictionary (the caller frees it) and the number of its items; 0 without.
int getXrecordData(const AcDbObject* object, const ACHAR* recordName, int mode, resbuf*& chain);
int getEntityXrecordData(AcDbObjectId id, const ACHAR* recordName, AcDb::OpenMode mode, resbuf*& chain);
// The ids of the record's group-330 items (with onlyLive, only valid ones of
// objects that are not erased); answers how many.
int getXrecordIds(const AcDbObject* object, const ACHAR* recordName, bool onlyLive, AcDbObjectIdArray& ids);
