// The ads-style functions of the database: entity names, handles, entity
// data lists and extended data.
#pragma once
#include "db/dbid.h"

class AcDbDatabase;
#include "ut/resbuf.h"

// Extended data of one object holds at most this many bytes (acdbXdSize's count).
constexpr long kHostXdataLimit = 16383;

// The entity name of an id and back. An entity name is the id's number
// (name[0]) and its database (name[1]); unknown names give eInvalidAdsName.
ARXHOST_API Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
ARXHOST_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

// The host's side: the entities of the database's model space that are not
// erased, in order (ids emptied first); false without a readable model space.
ARXHOST_API bool hostModelSpaceEntities(AcDbDatabase* db, AcDbObjectIdArray& ids);
// The last entity of the working drawing's model space that is not erased.
ARXHOST_API int acdbEntLast(ads_name result);
// The next entity after ent (the first when ent is null).
ARXHOST_API int acdbEntNext(const ads_name ent, ads_name result);
// The entity of a handle text in the working drawing (erased entities included, as the host does).
ARXHOST_API int acdbHandEnt(const ACHAR* handle, ads_name entres);
// Erases the entity, or restores it when it is erased.
ARXHOST_API int acdbEntDel(const ads_name ent);

// Registers the application name in the working drawing's application table:
// RTNORM when added, RTERROR when it was there already or the name is not valid.
ARXHOST_API int acdbRegApp(const ACHAR* appname);

// The entity's data list: -1 the entity name, 0 its DXF name, 5 its handle,
// 330 its owner, 8 layer, 6 linetype (when not BYLAYER), 62 colour (when not
// 256); with apps, -3 and the extended data of the listed applications
// ("*" for all). The caller frees it; null when the name is not an entity.
ARXHOST_API resbuf* acdbEntGet(const ads_name ent);
ARXHOST_API resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Changes an entity from a data list (found by its -1 group): layer (8),
// linetype (6), colour (62), and after -3 the extended data of each
// application given (replaced; an application with no groups is removed).
// RTERROR and nothing changed when the list is malformed: no entity name, an
// unknown layer, an unregistered application, unbalanced 1002 braces, a group
// code that extended data cannot hold, or more than kHostXdataLimit bytes.
ARXHOST_API int acdbEntMod(const resbuf* ent);
// Bytes the chain takes as extended data: 2 per group code, plus texts their
// UTF-8 length + 1, 1002 one byte, 1004 its length + 1, 1005 8 bytes, points
// 24, reals 8, 1070 2, 1071 4. RTERROR for a null chain or a code that is not
// extended data.
ARXHOST_API int acdbXdSize(const resbuf* rb, long* result);
// Room left for extended data on the entity: kHostXdataLimit minus what it holds.
ARXHOST_API int acdbXdRoom(const ads_name ent, long* result);
// The entity name of a record of a symbol table ("LAYER", "LTYPE", "STYLE",
// "BLOCK", "APPID") by name; for "UCS" and "VIEW" whether the view commands
// hold a named UCS or view of that name (the name answered stays empty).
ARXHOST_API int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result);
