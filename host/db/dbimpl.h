// The database family's private bookkeeping: id stubs, an object's open
// state, the database's object table and undo log. Not for modules.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/binaryDwgFiler.h"
#include "db/dbdatabase.h"
#include "db/dbidhandles.h"
#include "db/dbobject.h"
#include "db/dbxdataPack.h"
#include "db/dxfKeptGroups.h"

class AcDbDatabaseReactor;

struct AcDbStub {
    AcDbDatabase* db = nullptr;  // null once the database is gone
    AcDbObject* obj = nullptr;   // owned by the database; null for a reserved handle
    AcDbHandle handle;
};

namespace dbimpl {
// Every stub ever made stays allocated (ids stay safe to ask); the set knows
// which numbers are stubs at all, so entity names from outside are checked.
AcDbStub* newStub(AcDbDatabase* db, AcDbHandle handle);
bool isKnownStub(const void* p);
}  // namespace dbimpl

// One undo record: the object's state before a write session, an object's own
// partial-undo records, or the appending of a new object.
struct UndoRecord {
    enum Kind { kSnapshot, kPartial, kAppended } kind = kSnapshot;
    AcDbStub* stub = nullptr;
    bool wasErased = false;
    std::vector<unsigned char> bytes;
};
typedef std::vector<UndoRecord> UndoGroup;

// The parts of an object's state that few objects carry.
struct AcDbObject::Extras {
    ~Extras();
    dbimpl::XdataPack* xdata = nullptr;  // 1001-headed groups, in application order
    AcDbObjectId extDict;
    std::vector<UndoRecord> sessionRecords;
    std::unique_ptr<BinaryDwgFiler> partialFiler;
    // An entity's layer and linetype names while it has no database to find
    // them in (an entity in a drawing holds only the records' ids).
    struct EntityNames {
        std::wstring layer, linetype;
    };
    std::unique_ptr<EntityNames> entityNames;
    // The groups of a drawing file's record that the object's class does not
    // hold (shared; a reference released with the extras).
    const DxfKeptGroups* kept = nullptr;
    bool empty() const;
};

struct AcDbDatabase::Impl {
    HandleTable byHandle;
    Adesk::UInt64 nextHandle = 1;
    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, regAppTable, namedObjects;
    AcDbObjectId modelSpace, paperSpace, layerZero, byLayer, byBlock, continuous, standardStyle;
    AcDbObjectId clayer, celtype, textstyle;
    double textsize = 2.5;
    double ltscale = 1.0;
    int insunits = AcDb::kUnitsMillimeters;
    Adesk::Int16 lunits = 2;
    Adesk::UInt8 sortents = 127;
    std::wstring filename;
    mutable std::vector<AcDbDatabaseReactor*> reactors;
    // Undo: completed groups, the open group and its nesting depth.
    std::vector<UndoGroup> undoGroups;
    UndoGroup openGroup;
    int groupDepth = 0;
    // Outside explicit groups, write sessions that overlap (an entity
    // appended while its block is open) form one group, closed when the
    // last of them closes.
    UndoGroup implicitGroup;
    int openWriters = 0;
    bool recording = true;
    bool destroying = false;
    // Moves whenever one of the database's records may have changed (see
    // hostRecordChangeStamp).
    Adesk::UInt64 recordStamp = 0;
};

namespace dbimpl {
AcDbObject::State& state(const AcDbObject* obj);
// Hands a finished write session's records to the undo log.
void commitUndoRecords(AcDbDatabase* db, std::vector<UndoRecord>&& records);
// Counts write sessions of the database; the last one to end closes an implicit group.
void writeSessionStarted(AcDbDatabase* db);
void writeSessionEnded(AcDbDatabase* db);
void fireObjectModified(AcDbDatabase* db, AcDbObject* obj);
void fireObjectAppended(AcDbDatabase* db, AcDbObject* obj);
void fireObjectErased(AcDbDatabase* db, AcDbObject* obj, bool erased);
// A record of the database (a dictionary or an xrecord) may be about to
// change: opened for write, added or replaced, or an entry of a dictionary
// changes. Other objects leave the stamp alone.
void noteRecordChange(AcDbDatabase* db, const AcDbObject* obj);
void noteRecordChange(AcDbDatabase* db);
// Transactions let go of objects that are about to be deleted (their
// database goes, or their module): of one object, or of all of a database.
void forgetHeldObject(AcDbObject* obj);
void forgetHeldObjectsOf(AcDbDatabase* db);
// Replaces an object that is not open by a raw record of what it writes into
// a drawing file, under the same stub, owner and extended data; false when
// it is open or cannot be written.
bool replaceByRawRecord(AcDbStub* stub, AcDbObject* obj);
// Every database that exists now.
std::vector<AcDbDatabase*>& liveDatabases();
// Case-insensitive comparison of names (tables, dictionaries).
bool sameName(const ACHAR* a, const ACHAR* b);
// Sizes of extended data as acdbXdSize counts them (-1 for a code that is not extended data).
long xdataGroupSize(const resbuf* rb);
// Checks a chain of extended data (1001-headed groups) for setXData / entmod.
Acad::ErrorStatus validateXdata(const resbuf* xdata, AcDbDatabase* db);
// Files extended data through a DWG filer (count-prefixed, checked on reading).
void writeXdata(AcDbDwgFiler* filer, const XdataPack* xdata);
Acad::ErrorStatus readXdata(AcDbDwgFiler* filer, resbuf*& xdata);
// Files an object's kept groups of a drawing file (copies and undo carry
// them; a clone into another drawing does not, as their references name
// objects of this one), and reads them back checked.
void writeKeptGroups(AcDbDwgFiler* filer, const DxfKeptGroups* kept);
void readKeptGroups(AcDbDwgFiler* filer, DxfKeptGroups& kept);
}  // namespace dbimpl

// Reaches the protected hooks of objects for the database's own machinery.
struct HostDbAccess {
    static Acad::ErrorStatus subOpen(AcDbObject* obj, AcDb::OpenMode mode) { return obj->subOpen(mode); }
    static Acad::ErrorStatus subClose(AcDbObject* obj) { return obj->subClose(); }
};
