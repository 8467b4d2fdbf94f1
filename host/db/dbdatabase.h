// AcDbDatabase: one drawing's objects, its tables, the named-object
// dictionary and its drawing variables; and the host's working database.
#pragma once
#include "db/dbid.h"
#include "db/dbidmap.h"
#include "ge/gepnt3d.h"
#include "rx/rxobject.h"

class AcDbObject;
class AcDbDictionary;
class AcDbDatabaseReactor;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbRegAppTable;
class AcDbSymbolTable;

class ARXHOST_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);
    // With buildDefaultDrawing the database holds what a new drawing holds:
    // the tables, layer "0", linetypes "ByBlock", "ByLayer", "Continuous",
    // text style "Standard", the application "ACAD", the block records
    // "*Model_Space" and "*Paper_Space" and the named-object dictionary.
    // Without it the database is empty for a reader to fill (it then calls
    // hostBuildDefaults for whatever the file lacked).
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;

    // The object joins the database (it must not be in one: eAlreadyInDb)
    // and stays open for write; the caller closes it.
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
    Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
    // The id of a handle; unknown handles answer eUnknownHandle (with
    // createIfNotFound an id is reserved for an object still to come).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 xRefId = 0);

    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
    AcDbObjectId namedObjectsDictionaryId() const;
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) { return getBlockTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) { return getLayerTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) { return getLinetypeTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) { return getTextStyleTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) { return getRegAppTable(table, mode); }
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId currentSpaceId() const;  // model space
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId layerZero() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;

    // Drawing variables.
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);  // must be positive
    AcDb::UnitsValue insunits() const;
    Acad::ErrorStatus setInsunits(AcDb::UnitsValue units);  // 0..20
    Adesk::Int16 lunits() const;
    Acad::ErrorStatus setLunits(Adesk::Int16 units);  // 1..5
    Adesk::UInt8 sortEnts() const;
    Acad::ErrorStatus setSortEnts(Adesk::UInt8 flags);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    AcDbHandle handseed() const;

    // The drawing's file name ("" for a new drawing); DWGNAME and DWGPREFIX derive from it.
    Acad::ErrorStatus getFilename(const ACHAR*& name) const;
    void hostSetFilename(const ACHAR* name);

    Acad::ErrorStatus addReactor(AcDbDatabaseReactor* reactor) const;
    Acad::ErrorStatus removeReactor(AcDbDatabaseReactor* reactor) const;

    // Deep clone within this database: each object is cloned into the owner
    // (a block table record or dictionary) with the mapping filled; the
    // editor reactors hear beginDeepClone, beginDeepCloneXlation and
    // endDeepClone. The clones are closed when this returns.
    Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, bool deferXlation = false);
    // Wblock clone of objects of this database into the owner's database
    // (owner: a block table record there); layers and linetypes the clones
    // use are looked up by name there and copied when missing.
    Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                         AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);
    // A new database holding wblock clones of the entities, moved by -basePoint.
    Acad::ErrorStatus wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint);

    // --- the host's own bookkeeping (drawing readers and writers, tests) ---
    // Adds an object under a given handle (a drawing reader); eHandleInUse when taken.
    Acad::ErrorStatus hostAddObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& handle);
    // Every object id in handle order, erased ones included.
    void hostAllObjectIds(AcDbObjectIdArray& ids) const;
    // Records the table and dictionary ids a reader found, then adds what a
    // new drawing holds and the file lacks. namedObjectsLater: the reader
    // meets the dictionary further on (it names it in a later call), so none
    // is made for it now.
    Acad::ErrorStatus hostSetRootIds(AcDbObjectId blockTable, AcDbObjectId layerTable,
                                     AcDbObjectId linetypeTable, AcDbObjectId textStyleTable,
                                     AcDbObjectId regAppTable, AcDbObjectId namedObjects,
                                     bool namedObjectsLater = false);
    Acad::ErrorStatus hostBuildDefaults(bool withNamedObjects = true);
    // Erased objects that are new since the last save can be dropped by a writer.
    struct Impl;
    Impl* hostImpl() const { return m_impl; }

private:
    Impl* m_impl;
};

class ARXHOST_API AcDbHostApplicationServices : public AcRxObject {
public:
    // The drawing commands and module code work on.
    AcDbDatabase* workingDatabase() const;
    void setWorkingDatabase(AcDbDatabase* db);
};

ARXHOST_API AcDbHostApplicationServices* acdbHostApplicationServices();
ARXHOST_API AcDbDatabase* acdbCurDwg();

// The host's current drawing: owned by the host and the working database
// unless something set another. The host starts with a new drawing: the first
// question for the working database makes it, unless a drawing was set first. hostNewDrawing replaces it by a fresh new
// drawing; hostSetCurrentDrawing takes a database (a drawing just read) and
// deletes the previous one.
ARXHOST_API AcDbDatabase* hostNewDrawing();
// A stamp of the state of the database's records, its dictionaries and
// xrecords: it moves whenever one of them is opened for write, added or
// replaced, or a dictionary gets or loses an entry, and no two databases
// ever show the same stamp. A module that derives values from records reads
// them again only when the stamp moved. Entities and tables leave it alone,
// so appending parts does not move it. 0 for a null database.
ARXHOST_API Adesk::UInt64 hostRecordChangeStamp(const AcDbDatabase* db);
ARXHOST_API void hostSetCurrentDrawing(AcDbDatabase* db);
ARXHOST_API AcDbDatabase* hostCurrentDrawing();
