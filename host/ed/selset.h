// Selection sets: acedSSGet and the functions that read and free the sets,
// and acedGrVecs, the transient vectors drawn over the screen.
#pragma once
#include <vector>

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ut/resbuf.h"

// Makes a selection set of entities of the working drawing's model space:
// - str null: the user selects, as COPY does ("L", a handle, an entity name
//   passed from code; an empty answer ends);
// - "X" (or "_X"): every entity, filtered by filter;
// - "L" (or "_L"): the last entity;
// - "P" (or "_P"): the set made last.
// The filter (for "X" and a user selection) is a chain of group 0 (RTDXF0,
// the record type or DXF name) and 8 (layer) texts compared without regard to case; several of one group
// accept any of them ("*" accepts all). RTNORM with a set of at least one
// entity, RTERROR when nothing was selected or the mode is unknown, RTCAN
// when the input ran out. The caller frees the set with acedSSFree.
ARXHOST_API int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
// RTNORM with the number of entities of a live set, RTERROR otherwise.
ARXHOST_API int acedSSLength(const ads_name ss, Adesk::Int32* len);
// The entity name at index i (from 0) of the set.
ARXHOST_API int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// Adds an entity to a set, or with ss null makes a new set of it (or an empty
// one when ename is null too).
ARXHOST_API int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result);
ARXHOST_API int acedSSFree(const ads_name ss);

// The host's side: the number of sets not freed yet (a leak test).
ARXHOST_API int hostLiveSelectionSets();
// Selection from the input, as COPY, ERASE and acedSSGet take it: RTNORM with
// the ids (possibly none), RTCAN when the input ran out.
ARXHOST_API int hostSelectObjects(AcDbObjectIdArray& ids);

// Draws transient vectors: the chain holds RTSHORT colours (each changes the
// colour of the vectors after it) and pairs of RT3DPOINT (or RTPOINT) ends,
// in the current UCS. RTNORM, RTERROR for an odd point or another type.
// Nothing is on a screen here: the vectors are recorded.
ARXHOST_API int acedGrVecs(const resbuf* vlist, ads_matrix mat);
struct HostGrVector {
    AcGePoint3d from, to;  // world coordinates
    int color;
};
// The vectors drawn since the last reset (the reset hooks clear them).
ARXHOST_API const std::vector<HostGrVector>& hostGrVectors();
