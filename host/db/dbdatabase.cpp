/*
 * Holds the life of a drawing database: it creates and destroys databases, fills them with their
 * default tables and records, gives objects their handles and ids, and tells reactors of changes.
 * Both ways of adding an object meet in enterObject, which ties object and stub together, records
 * the addition for undo and notifies reactors. A handle can be reserved before its object exists,
 * so references may be read ahead of what they point to. Shared state is the list of live
 * databases, one change clock, and two globals: the host-owned current drawing and the working
 * drawing, which may be another database.
 */
#include "db/dbdatabase.h"

#include "db/dbdiag.h"
#include "db/dbdict.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "db/dbtrans.h"
#include "db/dbundo.h"
#include "db/dbxrecord.h"
#include "ed/edreactor.h"
#include "rx/hostreset.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

namespace {
// Not owned here: it may be null or a database that is not the current drawing. The database's
// destructor clears it.
AcDbDatabase* g_working = nullptr;
AcDbDatabase* g_current = nullptr;  // owned by the host
AcDbHostApplicationServices g_services;

// Transactions end first, while the drawing they worked on still exists; hostNewDrawing then
// deletes that drawing and puts a default one in its place.
void resetDatabaseFamily() {
    // A transaction left open by a test ends without changing anything.
    while (acdbTransactionManager->numActiveTransactions() > 0) acdbTransactionManager->abortTransaction();
    hostSetXrecordRefusal(false);
    hostDbResetDiagnostics();
    hostNewDrawing();
}

// The constructor of the static instance runs during static initialisation, so class registration
// and the reset hook need no explicit call.
struct RegisterDatabase {
    RegisterDatabase() {
        AcDbDatabase::rxInit();
        hostAddResetHook(L"db", resetDatabaseFamily);
    }
} g_registerDatabase;

// Adds a record to a table opened for write and closes the record.
AcDbObjectId addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* rec, const ACHAR* name) {
    AcDbObjectId id;
    rec->setName(name);
    // The table takes over the record only when add succeeds. On failure the record is still ours,
    // so it is deleted and the caller gets a null id.
    if (table->add(id, rec) != Acad::eOk) {
        delete rec;
        return AcDbObjectId();
    }
    // A record just added is still open for write (see enterObject); left open, it would block
    // later opens.
    rec->close();
    return id;
}

// Creates the table only where the slot is null, so a table already taken from a drawing file is
// kept. The slot itself is passed as the id to fill.
template <class TABLE>
AcDbObjectId ensureTable(AcDbDatabase* db, AcDbObjectId& slot) {
    if (!slot.isNull()) return slot;
    TABLE* table = new TABLE();
    db->addAcDbObject(slot, table);
    table->close();
    return slot;
}

// Looks the name up before adding, so repeated calls return the existing record instead of making
// a second one. Yields a null id when the table cannot be opened.
template <class TABLE, class RECORD>
AcDbObjectId ensureRecord(AcDbObjectId tableId, const ACHAR* name) {
    TABLE* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) id = addRecord(table, new RECORD(), name);
    table->close();
    return id;
}
}  // namespace

namespace dbimpl {
std::vector<AcDbDatabase*>& liveDatabases() {
    // A function-local static is built on first use, so a database made during static
    // initialisation already finds the list.
    static std::vector<AcDbDatabase*> list;
    return list;
}
}  // namespace dbimpl

// The second flag is ignored. With buildDefaultDrawing false the root ids stay unset until
// hostBuildDefaults or hostSetRootIds is called.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(new Impl) {
    dbimpl::liveDatabases().push_back(this);
    // Gives the database a stamp of its own from the start, above every stamp handed out before.
    dbimpl::noteRecordChange(this);
    if (buildDefaultDrawing) hostBuildDefaults();
}

AcDbDatabase::~AcDbDatabase() {
    m_impl->destroying = true;
    auto& live = dbimpl::liveDatabases();
    for (auto it = live.begin(); it != live.end(); ++it)
        if (*it == this) {
            live.erase(it);
            break;
        }
    // Works on a copy, since a reactor may remove itself from the list inside goodbye.
    auto reactors = m_impl->reactors;
    for (AcDbDatabaseReactor* r : reactors) r->goodbye(this);
    // Clears the globals so that neither is left pointing at freed memory, whoever deletes the
    // database.
    if (g_working == this) g_working = nullptr;
    if (g_current == this) g_current = nullptr;
    dbimpl::forgetHeldObjectsOf(this);
    // Objects go first, then their ids forget the database.
    m_impl->byHandle.forEach([](AcDbStub* stub) {
        // The stub lets go of the object before the delete, so an id followed from within a
        // destructor finds no object rather than one half destroyed.
        AcDbObject* obj = stub->obj;
        stub->obj = nullptr;
        delete obj;
    });
    // A second pass, because destructors in the first may still ask their own or another object's
    // id for its database.
    m_impl->byHandle.forEach([](AcDbStub* stub) { stub->db = nullptr; });
    delete m_impl;
}

// May be called repeatedly: it adds what is absent and keeps what is there. Tables come before the
// records that go into them, and Continuous before layer 0, which refers to it.
Acad::ErrorStatus AcDbDatabase::hostBuildDefaults(bool withNamedObjects) {
    bool wasRecording = m_impl->recording;
    // The defaults are not user edits, so no undo records are made for them. The former setting is
    // put back at the end.
    m_impl->recording = false;
    ensureTable<AcDbBlockTable>(this, m_impl->blockTable);
    ensureTable<AcDbLayerTable>(this, m_impl->layerTable);
    ensureTable<AcDbLinetypeTable>(this, m_impl->linetypeTable);
    ensureTable<AcDbTextStyleTable>(this, m_impl->textStyleTable);
    ensureTable<AcDbRegAppTable>(this, m_impl->regAppTable);
    if (withNamedObjects && m_impl->namedObjects.isNull()) {
        AcDbDictionary* nod = new AcDbDictionary();
        addAcDbObject(m_impl->namedObjects, nod);
        nod->close();
    }
    // These ids are looked up anew on each call, not only when null, so after hostSetRootIds they
    // follow the tables just taken.
    m_impl->modelSpace = ensureRecord<AcDbBlockTable, AcDbBlockTableRecord>(m_impl->blockTable, ACDB_MODEL_SPACE);
    m_impl->paperSpace = ensureRecord<AcDbBlockTable, AcDbBlockTableRecord>(m_impl->blockTable, ACDB_PAPER_SPACE);
    m_impl->byBlock = ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(m_impl->linetypeTable, L"ByBlock");
    m_impl->byLayer = ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(m_impl->linetypeTable, L"ByLayer");
    m_impl->continuous =
        ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(m_impl->linetypeTable, L"Continuous");
    m_impl->layerZero = ensureRecord<AcDbLayerTable, AcDbLayerTableRecord>(m_impl->layerTable, L"0");
    m_impl->standardStyle =
        ensureRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(m_impl->textStyleTable, L"Standard");
    ensureRecord<AcDbRegAppTable, AcDbRegAppTableRecord>(m_impl->regAppTable, L"ACAD");
    // A layer's linetype defaults to Continuous.
    AcDbLayerTableRecord* zero = nullptr;
    if (acdbOpenObject(zero, m_impl->layerZero, AcDb::kForWrite) == Acad::eOk) {
        if (zero->linetypeObjectId().isNull()) zero->setLinetypeObjectId(m_impl->continuous);
        zero->close();
    }
    // Current layer, linetype and text style are filled only when unset, so values set earlier
    // survive a second call.
    if (m_impl->clayer.isNull()) m_impl->clayer = m_impl->layerZero;
    if (m_impl->celtype.isNull()) m_impl->celtype = m_impl->byLayer;
    if (m_impl->textstyle.isNull()) m_impl->textstyle = m_impl->standardStyle;
    m_impl->recording = wasRecording;
    return Acad::eOk;
}

// Adopts the root objects found in a drawing and has hostBuildDefaults supply the rest. With
// namedObjectsLater a missing named objects dictionary is left missing, for the caller to add.
Acad::ErrorStatus AcDbDatabase::hostSetRootIds(AcDbObjectId blockTable, AcDbObjectId layerTable,
                                               AcDbObjectId linetypeTable, AcDbObjectId textStyleTable,
                                               AcDbObjectId regAppTable, AcDbObjectId namedObjects,
                                               bool namedObjectsLater) {
    dbimpl::noteRecordChange(this);
    auto take = [this](AcDbObjectId given, AcDbObjectId& slot, AcRxClass* cls) {
        // An id that is null, of another database, without a known class or of the wrong class is
        // passed over silently. The slot keeps its value, and a slot still null gets a new table
        // below.
        if (given.isNull() || given.database() != this || !given.objectClass() ||
            !given.objectClass()->isDerivedFrom(cls))
            return;
        slot = given;
    };
    take(blockTable, m_impl->blockTable, AcDbBlockTable::desc());
    take(layerTable, m_impl->layerTable, AcDbLayerTable::desc());
    take(linetypeTable, m_impl->linetypeTable, AcDbLinetypeTable::desc());
    take(textStyleTable, m_impl->textStyleTable, AcDbTextStyleTable::desc());
    take(regAppTable, m_impl->regAppTable, AcDbRegAppTable::desc());
    take(namedObjects, m_impl->namedObjects, AcDbDictionary::desc());
    return hostBuildDefaults(!namedObjectsLater);
}

// The common end of both ways to add an object. The caller has already checked that the object is
// in no database and has put the stub into the handle map.
static Acad::ErrorStatus enterObject(AcDbDatabase* db, AcDbDatabase::Impl* impl, AcDbObjectId& id,
                                     AcDbObject* obj, AcDbStub* stub) {
    AcDbObject::State& s = dbimpl::state(obj);
    stub->obj = obj;
    s.stub = stub;
    s.writer = true;  // a new object stays open for write
    s.isNew = true;
    s.modified = false;
    s.snapshotTaken = true;  // nothing to restore: undo removes it
    // Replaying undo must not record its own work as a new step. The record waits in the object's
    // session records.
    if (impl->recording && !hostUndoReplaying()) {
        UndoRecord rec;
        rec.kind = UndoRecord::kAppended;
        rec.stub = stub;
        s.more().sessionRecords.push_back(std::move(rec));
    }
    // Id and stamp are set before the reactors run, so a reactor that looks at either sees the
    // object as already entered.
    id = AcDbObjectId(stub);
    dbimpl::noteRecordChange(db, obj);
    dbimpl::writeSessionStarted(db);
    dbimpl::fireObjectAppended(db, obj);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
    // Cleared first, so on every error return the caller holds a null id.
    id.setNull();
    if (!obj) return Acad::eNullObjectPointer;
    if (dbimpl::state(obj).stub) return Acad::eAlreadyInDb;
    // The handle is drawn only after the checks, so a refused object uses none up. nextHandle is
    // kept above the handles entered by hostAddObjectWithHandle and getAcDbObjectId, so the new
    // one is free.
    AcDbHandle h(m_impl->nextHandle++);
    AcDbStub* stub = dbimpl::newStub(this, h);
    m_impl->byHandle.insert(stub);
    return enterObject(this, m_impl, id, obj, stub);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
    AcDbObjectId id;
    return addAcDbObject(id, obj);
}

// Enters an object under a handle chosen by the caller, as when a drawing is read. Fails with
// eHandleInUse if the handle already has an object.
Acad::ErrorStatus AcDbDatabase::hostAddObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, const AcDbHandle& handle) {
    id.setNull();
    if (!obj) return Acad::eNullObjectPointer;
    if (handle.isNull()) return Acad::eNullHandle;
    if (dbimpl::state(obj).stub) return Acad::eAlreadyInDb;
    AcDbStub* stub = nullptr;
    if (AcDbStub* known = m_impl->byHandle.find(handle.value())) {
        if (known->obj) return Acad::eHandleInUse;
        stub = known;  // reserved by a reference read earlier
    } else {
        stub = dbimpl::newStub(this, handle);
        m_impl->byHandle.insert(stub);
    }
    // Keeps later automatic handles clear of this one. With nextHandle 40, handle 100 raises it to
    // 101, while handle 12 leaves it at 40.
    if (handle.value() >= m_impl->nextHandle) m_impl->nextHandle = handle.value() + 1;
    return enterObject(this, m_impl, id, obj, stub);
}

// With createIfNotFound an unknown handle gets a stub without an object. hostAddObjectWithHandle
// later fills that same stub, so ids given out now lead to the object then. The last argument is
// ignored.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32) {
    id.setNull();
    if (handle.isNull()) return Acad::eNullHandle;
    if (AcDbStub* known = m_impl->byHandle.find(handle.value())) {
        id = AcDbObjectId(known);
        return Acad::eOk;
    }
    if (!createIfNotFound) return Acad::eUnknownHandle;
    AcDbStub* stub = dbimpl::newStub(this, handle);
    m_impl->byHandle.insert(stub);
    if (handle.value() >= m_impl->nextHandle) m_impl->nextHandle = handle.value() + 1;
    id = AcDbObjectId(stub);
    return Acad::eOk;
}

void AcDbDatabase::hostAllObjectIds(AcDbObjectIdArray& ids) const {
    ids.removeAll();
    // Room for the largest possible result; reserved handles count here but are skipped below.
    ids.setPhysicalLength(static_cast<int>(m_impl->byHandle.size()));
    m_impl->byHandle.forEach([&ids](AcDbStub* stub) {
        if (stub->obj) ids.append(AcDbObjectId(stub));
    });
}

template <class T>
static Acad::ErrorStatus openRoot(T*& out, AcDbObjectId id, AcDb::OpenMode mode) {
    // The caller's pointer is null unless the open succeeds.
    out = nullptr;
    return acdbOpenObject(out, id, mode);
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode) {
    return openRoot(dict, m_impl->namedObjects, mode);
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->namedObjects; }
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return openRoot(t, m_impl->blockTable, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return openRoot(t, m_impl->layerTable, m); }
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return openRoot(t, m_impl->linetypeTable, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return openRoot(t, m_impl->textStyleTable, m); }
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return openRoot(t, m_impl->regAppTable, m); }
AcDbObjectId AcDbDatabase::blockTableId() const { return m_impl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_impl->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_impl->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_impl->textStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_impl->regAppTable; }
// There is no separate current space: this is model space in every case.
AcDbObjectId AcDbDatabase::currentSpaceId() const { return modelSpaceId(); }
AcDbObjectId AcDbDatabase::modelSpaceId() const {
    // Normally set by hostBuildDefaults. Otherwise the block table is searched and the answer
    // kept, which a const method can do because it writes through m_impl.
    if (!m_impl->modelSpace.isNull()) return m_impl->modelSpace;
    AcDbBlockTable* bt = nullptr;
    if (acdbOpenObject(bt, m_impl->blockTable, AcDb::kForRead) == Acad::eOk) {
        bt->getAt(ACDB_MODEL_SPACE, m_impl->modelSpace);
        bt->close();
    }
    return m_impl->modelSpace;
}
AcDbObjectId AcDbDatabase::layerZero() const { return m_impl->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return m_impl->byLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return m_impl->byBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return m_impl->continuous; }

// The test shared by the setters of current layer, linetype and text style: the id must name an
// unerased record of the right class in this very database.
static bool isRecordOf(AcDbObjectId id, AcDbDatabase* db, AcRxClass* cls) {
    return !id.isNull() && id.database() == db && !id.isErased() && id.objectClass() &&
           id.objectClass()->isDerivedFrom(cls);
}

AcDbObjectId AcDbDatabase::clayer() const { return m_impl->clayer; }
Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId id) {
    if (!isRecordOf(id, this, AcDbLayerTableRecord::desc())) return Acad::eInvalidInput;
    m_impl->clayer = id;
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::celtype() const { return m_impl->celtype; }
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId id) {
    if (!isRecordOf(id, this, AcDbLinetypeTableRecord::desc())) return Acad::eInvalidInput;
    m_impl->celtype = id;
    return Acad::eOk;
}
AcDbObjectId AcDbDatabase::textstyle() const { return m_impl->textstyle; }
Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId id) {
    if (!isRecordOf(id, this, AcDbTextStyleTableRecord::desc())) return Acad::eInvalidInput;
    m_impl->textstyle = id;
    return Acad::eOk;
}
double AcDbDatabase::textsize() const { return m_impl->textsize; }
Acad::ErrorStatus AcDbDatabase::setTextsize(double size) {
    // Written as a negation so that NaN is refused too: every comparison with NaN is false, and
    // size <= 0.0 would let it pass.
    if (!(size > 0.0)) return Acad::eInvalidInput;
    m_impl->textsize = size;
    return Acad::eOk;
}
AcDb::UnitsValue AcDbDatabase::insunits() const { return static_cast<AcDb::UnitsValue>(m_impl->insunits); }
Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue units) {
    if (units < AcDb::kUnitsUndefined || units > AcDb::kUnitsMax) return Acad::eInvalidInput;
    m_impl->insunits = units;
    return Acad::eOk;
}
Adesk::Int16 AcDbDatabase::lunits() const { return m_impl->lunits; }
Acad::ErrorStatus AcDbDatabase::setLunits(Adesk::Int16 units) {
    if (units < 1 || units > 5) return Acad::eInvalidInput;
    m_impl->lunits = units;
    return Acad::eOk;
}
Adesk::UInt8 AcDbDatabase::sortEnts() const { return m_impl->sortents; }
Acad::ErrorStatus AcDbDatabase::setSortEnts(Adesk::UInt8 flags) {
    m_impl->sortents = flags;
    return Acad::eOk;
}
double AcDbDatabase::ltscale() const { return m_impl->ltscale; }
Acad::ErrorStatus AcDbDatabase::setLtscale(double scale) {
    if (!(scale > 0.0)) return Acad::eInvalidInput;
    m_impl->ltscale = scale;
    return Acad::eOk;
}
// Shows the handle the next added object will get, without using it up.
AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle(m_impl->nextHandle); }

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& name) const {
    // The pointer leads into the database's own string, so it holds only until the name is set
    // again or the database is deleted.
    name = m_impl->filename.c_str();
    return Acad::eOk;
}
void AcDbDatabase::hostSetFilename(const ACHAR* name) { m_impl->filename = name ? name : L""; }

Acad::ErrorStatus AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const {
    if (!reactor) return Acad::eNullObjectPointer;
    // Adding a reactor twice succeeds but keeps one entry, so it is called once per event and one
    // removal is enough.
    for (AcDbDatabaseReactor* r : m_impl->reactors)
        if (r == reactor) return Acad::eOk;
    m_impl->reactors.push_back(reactor);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const {
    for (auto it = m_impl->reactors.begin(); it != m_impl->reactors.end(); ++it)
        if (*it == reactor) {
            m_impl->reactors.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

namespace dbimpl {
// Reactors removed during a round are skipped; added ones wait for the next.
template <class F>
static void forEachReactor(AcDbDatabase* db, F notify) {
    if (!db) return;
    // Iterates over a copy, since a callback may add or remove reactors and so invalidate
    // iterators of the real list.
    auto round = db->hostImpl()->reactors;
    for (AcDbDatabaseReactor* r : round) {
        // The real list is read again before each call. If A, B and C are registered and A removes
        // B, B is skipped and C is still called; the removed B may already be deleted.
        auto& now = db->hostImpl()->reactors;
        bool still = false;
        for (AcDbDatabaseReactor* x : now) still = still || x == r;
        if (still) notify(r);
    }
}

void fireObjectModified(AcDbDatabase* db, AcDbObject* obj) {
    if (!db || db->hostImpl()->reactors.empty()) return;
    AcDbObject::State& s = state(obj);
    // A count rather than a flag, so that a notification nested in another does not end the outer
    // one's read access.
    ++s.notifiers;  // readable during the notification
    forEachReactor(db, [&](AcDbDatabaseReactor* r) { r->objectModified(db, obj); });
    --s.notifiers;
}
void fireObjectAppended(AcDbDatabase* db, AcDbObject* obj) {
    forEachReactor(db, [&](AcDbDatabaseReactor* r) { r->objectAppended(db, obj); });
}
void fireObjectErased(AcDbDatabase* db, AcDbObject* obj, bool erased) {
    forEachReactor(db, [&](AcDbDatabaseReactor* r) { r->objectErased(db, obj, erased); });
}

namespace {
// One clock for all databases: a stamp taken from it is never shown by
// another database, also not by one made later at the same address.
Adesk::UInt64 g_recordClock = 0;
}  // namespace

void noteRecordChange(AcDbDatabase* db) {
    // Incremented before use, so the first stamp is 1 and 0 remains for hostRecordChangeStamp to
    // return for a null database.
    if (db) db->hostImpl()->recordStamp = ++g_recordClock;
}
void noteRecordChange(AcDbDatabase* db, const AcDbObject* obj) {
    // Asked of every object entered or opened for write: its class is looked up once.
    const AcRxClass* cls = obj ? obj->isA() : nullptr;
    // Only dictionaries and xrecords move the stamp. Other objects, such as entities, leave it
    // alone, so whatever is cached against it stays valid while they change.
    if (cls && (cls->isDerivedFrom(AcDbDictionary::desc()) || cls->isDerivedFrom(AcDbXrecord::desc())))
        noteRecordChange(db);
}
}  // namespace dbimpl

Adesk::UInt64 hostRecordChangeStamp(const AcDbDatabase* db) { return db ? db->hostImpl()->recordStamp : 0; }

namespace {
bool g_drawingChosen = false;  // someone made or chose the working drawing

// The host starts with a new drawing, as a host does: the first question for
// the working drawing makes one unless a drawing was chosen before.
AcDbDatabase* working() {
    if (!g_working && !g_drawingChosen) hostNewDrawing();
    return g_working;
}
}  // namespace

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const { return working(); }
void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db) {
    // Choosing null counts as a choice as well: working() then returns null instead of making a
    // drawing.
    g_drawingChosen = true;
    g_working = db;
}
AcDbHostApplicationServices* acdbHostApplicationServices() { return &g_services; }
// Gives the working database, which setWorkingDatabase can make differ from hostCurrentDrawing.
AcDbDatabase* acdbCurDwg() { return working(); }

AcDbDatabase* hostNewDrawing() {
    // Set before the database is built, so a question for the working drawing during construction
    // does not start another new drawing.
    g_drawingChosen = true;
    hostSetCurrentDrawing(new AcDbDatabase(true));
    return g_current;
}

// Takes ownership of db and deletes the drawing it replaces; null leaves the host without one. The
// working drawing is switched along with it.
void hostSetCurrentDrawing(AcDbDatabase* db) {
    g_drawingChosen = true;
    // Without this the same database would be deleted and then kept as current.
    if (db == g_current) return;
    AcDbDatabase* old = g_current;
    // Both globals move on before the old drawing is deleted, so reactors and destructors running
    // meanwhile already see the new one.
    g_current = db;
    g_working = db;
    if (old) {
        // Editor reactors are told while the old database is still whole, so they can still read
        // from it.
        hostForEachEditorReactor([old](AcEditorReactor* r) { r->databaseToBeDestroyed(old); });
        delete old;
    }
    if (db) hostForEachEditorReactor([db](AcEditorReactor* r) { r->databaseConstructed(db); });
}

AcDbDatabase* hostCurrentDrawing() { return g_current; }
