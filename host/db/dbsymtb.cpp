/*
 * Keeps a drawing's blocks, layers, linetypes, text styles and registered applications as named
 * records in tables, finds them by name whatever the case of its letters, and carries them through
 * the DWG and DXF filers. A table lists its records by id in m_records; joining it makes the table
 * the record's owner, and setName goes back through that owner to keep names unique. Lookups pass
 * through find and index, a hash index that is stale as soon as g_nameEpoch moves, so code that
 * changes a stored name must raise it. Block records also hold the list of their entities, with an
 * undo of their own for appending.
 */
#include "db/dbsymtb.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <unordered_set>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbimpl.h"
#include "db/dxfTag.h"
#include "db/dbopen.h"
#include "db/dxfFiler.h"
#include "db/dxfKeptGroups.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, 0, 0, 0, BLOCK_RECORD_TABLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, 0, 0, 0, LAYER_TABLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, 0, 0, 0, LTYPE_TABLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, 0, 0, 0, STYLE_TABLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable, 0, 0, 0, APPID_TABLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, 0, 0, 0, BLOCK_RECORD, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LAYER, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LTYPE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, 0, 0, 0, STYLE, ObjectDBX Classes)
ACRX_DXF_DEFINE_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, 0, 0, 0, APPID, ObjectDBX Classes)

namespace {
// Registers the classes while the program or library loads, through the one static object below.
// The two base classes come before the tables and records derived from them, so that a parent is
// there when its children are registered; a new table class belongs after them.
struct RegisterTables {
    RegisterTables() {
        AcDbSymbolTableRecord::rxInit();
        AcDbSymbolTable::rxInit();
        AcDbBlockTable::rxInit();
        AcDbLayerTable::rxInit();
        AcDbLinetypeTable::rxInit();
        AcDbTextStyleTable::rxInit();
        AcDbRegAppTable::rxInit();
        AcDbBlockTableRecord::rxInit();
        AcDbLayerTableRecord::rxInit();
        AcDbLinetypeTableRecord::rxInit();
        AcDbTextStyleTableRecord::rxInit();
        AcDbRegAppTableRecord::rxInit();
    }
} g_registerTables;

// A null, an empty name and one of more than 255 characters are refused here, before any caller
// copies the text. The empty case is caught by hostIsSymbolText, not by the length test.
bool validSymbolName(const ACHAR* name) { return name && wcslen(name) <= 255 && hostIsSymbolText(name); }

// Any record's name changing makes every table's index of names stale.
uint64_t g_nameEpoch = 1;

// Reaches the object behind an id without opening it: no open mode is checked and no reader is
// counted, so it also works on an object that is open elsewhere. Gives null for a null id, an
// unknown stub and a stub that holds no object; callers have to test for that.
AcDbObject* peek(AcDbObjectId id) {
    AcDbStub* s = id;
    return (s && dbimpl::isKnownStub(s)) ? s->obj : nullptr;
}

// The text is the record's own buffer, not a copy: it must not be freed, and it is gone once the
// record is renamed. Null means that there is no object or that it is not a symbol table record.
const ACHAR* recordName(AcDbObjectId id) {
    AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(peek(id));
    return r ? r->name() : nullptr;
}

ACHAR* dupOrEmpty(const ACHAR* t) { return acutNewString(t ? t : L""); }

// The copy is made before the old text is freed, so text may point into slot itself, as when a
// record is given its own name again. A null becomes an empty string, which keeps the slots filled
// this way from being null.
void replaceText(ACHAR*& slot, const ACHAR* text) {
    ACHAR* copy = dupOrEmpty(text);
    acutDelString(slot);
    slot = copy;
}
}  // namespace

namespace {
// Names are mostly ASCII: those letters fold without asking the locale tables.
inline wint_t folded(ACHAR c) {
    // Only the letters a to z move, by the fixed distance between the cases: 'a' (0x61) becomes
    // 'A' (0x41), while '7' and '_' stay as they are. From 0x80 on, the result follows the C
    // library's current locale.
    if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wint_t>(c - (L'a' - L'A')) : static_cast<wint_t>(c);
    return std::towupper(static_cast<wint_t>(c));
}
}  // namespace

// "*Model_Space" passes, since its star stands first, and "A*B" does not. The loop ends at the
// terminator, so wcschr is not asked for a zero character, which it would find at the end of its
// list.
bool hostIsSymbolText(const ACHAR* name) {
    if (!name || !*name) return false;
    // Block names of the spaces begin with '*'; no other name may.
    for (const ACHAR* p = name; *p; ++p)
        if (wcschr(L"<>/\\\":;?|,=`", *p) || (*p == L'*' && p != name)) return false;
    return true;
}

namespace dbimpl {
// Equality of names without regard to case, used both for lookups and for the test for duplicates.
// Two nulls are the same, a null and a text are not.
bool sameName(const ACHAR* a, const ACHAR* b) {
    if (!a || !b) return a == b;
    for (; *a && *b; ++a, ++b)
        if (*a != *b && folded(*a) != folded(*b)) return false;
    // At least one of the names has ended here. "Wall" against "WALL1" compares the terminator
    // with '1' and is unequal; only names that end together are the same.
    return *a == *b;
}
}  // namespace dbimpl

// ---- records ----

AcDbSymbolTableRecord::AcDbSymbolTableRecord() : m_name(acutNewString(L"")) {}
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() { acutDelString(m_name); }

// The caller owns this copy and frees it with acutDelString. The overload below gives the record's
// own buffer instead, which lasts until the name is replaced.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const {
    assertReadEnabled();
    name = dupOrEmpty(m_name);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    assertReadEnabled();
    name = m_name;
    return Acad::eOk;
}
// Asserts no read access, unlike getName, because recordName and the lookups call it on records
// that were reached without being opened.
const ACHAR* AcDbSymbolTableRecord::name() const { return m_name; }

// All refusals come before assertWriteEnabled, so a refused name leaves the record as it was. The
// test for duplicates walks the owner table; a record that has no owner yet is not compared with
// anything, and add makes that test when the record joins.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (!validSymbolName(name)) return Acad::eInvalidSymbolTableName;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // The table keeps names unique.
    if (AcDbSymbolTable* table = AcDbSymbolTable::cast(peek(ownerId()))) {
        for (int i = 0; i < table->hostRecordCount(); ++i) {
            AcDbObjectId other = table->hostRecordAt(i);
            // The record itself is skipped, so "Walls" can become "WALLS". Erased records are
            // skipped too: their names are free to be used again.
            if (other != objectId() && !other.isErased() && dbimpl::sameName(recordName(other), name))
                return Acad::eDuplicateKey;
        }
    }
    assertWriteEnabled();
    replaceText(m_name, name);
    // Tables hash the names, not the ids, so this makes them build their index anew at the next
    // lookup and drops the names they remember as recently found.
    ++g_nameEpoch;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_name);
    filer->writeInt16(m_flagBits);
    return filer->filerStatus();
}
// The values go into locals first and reach the members only when the whole read succeeded, so a
// failing filer leaves the record unchanged. The order of the reads has to be that of
// dwgOutFields: name, then flags.
Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    ACHAR* name = nullptr;
    Adesk::Int16 flags = 0;
    filer->readString(&name);
    filer->readInt16(&flags);
    // A pass that only translates ids brings no new name or flags, so the members stay as they are
    // and the index of names is not made stale for nothing.
    if (filer->filerStatus() == Acad::eOk && filer->filerType() != AcDb::kIdXlateFiler) {
        replaceText(m_name, name);
        m_flagBits = flags;
        ++g_nameEpoch;
    }
    // Freed on every path, also when the read failed halfway; replaceText has made its own copy by
    // then.
    acutDelString(name);
    return filer->filerStatus();
}
// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kRecordGroups(L"AcDbSymbolTableRecord", {});

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}
// Takes no group itself and only moves the filer to this marker. The derived classes go on from
// there to their own marker, so they have to call this first.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}

// Each record class writes its subclass marker, 2 name and 70 flags, then its
// own groups; the reader takes the name from group 2.
static void writeNameAndFlags(AcDbDxfFiler* filer, const ACHAR* subclass, const ACHAR* name, Adesk::Int16 flags) {
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writeString(AcDb::kDxfSymbolTableName, name);
    filer->writeInt16(AcDb::kDxfInt16, flags);
}

// Hands the remaining groups of the object to take, one at a time, until the object ends or the
// filer fails. One resbuf serves for all of them, so take must copy a text it wants to keep, and
// it must pass over groups it does not know.
template <class F>
static void readGroups(AcDbDxfFiler* filer, F take) {
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        take(rb);
    }
}

// ---- tables ----

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;
// Decides which records add and hostAddRecord accept. The base takes any symbol table record; the
// tables made by the macro further down override it to take their own kind.
AcRxClass* AcDbSymbolTable::recordClass() const { return AcDbSymbolTableRecord::desc(); }

namespace {
// FNV-1a over the case-folded characters: no text is made for a lookup.
uint64_t foldedHash(const ACHAR* name) {
    // Folds as sameName does, so names that differ only in case get the same hash; changing the
    // folding of one without the other would lose records. A null name, from an id without a
    // record, gives the start value, so such an entry still takes a slot.
    uint64_t h = 1469598103934665603ull;
    for (const ACHAR* p = name; p && *p; ++p) h = (h ^ folded(*p)) * 1099511628211ull;
    return h;
}
}  // namespace

// Builds or extends an open-addressing table: a record goes to the slot its hash names, or to the
// next empty one after it, and an index of -1 marks a slot as empty. Erased records are listed as
// well and are passed over by find, so erasing or unerasing a record needs no new index.
void AcDbSymbolTable::index() const {
    // Entities name their layers and linetypes by name: found through an
    // index, not a scan of the table per entity.
    const int count = m_records.length();
    if (m_indexEpoch == g_nameEpoch && m_indexedRecords == count) return;
    // Records added since (a drawing read adds them one by one, looking up
    // each name before) join the index; anything else makes it anew.
    int from = 0;
    // Extending works only while no name has changed, the list has grown and there are still two
    // slots for each record. With 8 slots a fourth record joins (2 * 4 <= 8); a fifth needs 10, so
    // the index is made anew with 16.
    if (m_indexEpoch == g_nameEpoch && m_indexedRecords >= 0 && m_indexedRecords < count &&
        2 * static_cast<size_t>(count) <= m_byName.size()) {
        from = m_indexedRecords;
    } else {
        // The size stays a power of two, because the mask below stands in for a division. At least
        // half of the slots stay empty, and this is what ends the probing loops here and in find:
        // they run until they meet an empty slot.
        size_t slots = 8;
        while (slots < 2 * static_cast<size_t>(count)) slots *= 2;
        m_byName.assign(slots, Slot{0, -1});
    }
    const size_t mask = m_byName.size() - 1;
    // Records go in by their place in the table, so of several with the same hash the earliest is
    // met first when probing. Extending keeps that order as well, since the new ones stand at the
    // end of the list.
    for (int i = from; i < count; ++i) {
        const uint64_t h = foldedHash(recordName(m_records[i]));
        size_t at = h & mask;
        while (m_byName[at].at >= 0) at = (at + 1) & mask;
        m_byName[at] = Slot{h, i};
    }
    m_indexEpoch = g_nameEpoch;
    m_indexedRecords = count;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const {
    assertReadEnabled();
    return find(name, id, getErasedRecord);
}

// Looks a name up without opening the table when its object is in memory and of exactly
// tableClass, which saves an open and a close per name. The state tests give the errors an open
// for read would give, so callers see no difference. tableClass has to be a symbol table class,
// since the object is cast by it.
Acad::ErrorStatus AcDbSymbolTable::hostLookUp(AcDbObjectId tableId, AcRxClass* tableClass, const ACHAR* name,
                                              AcDbObjectId& id) {
    id.setNull();
    AcDbStub* stub = tableId;
    AcDbObject* obj = stub && dbimpl::isKnownStub(stub) && stub->db ? stub->obj : nullptr;
    if (obj && tableClass && obj->isA() == tableClass) {
        // What the open for read would refuse (dbopen.cpp).
        const AcDbObject::State& s = dbimpl::state(obj);
        if (s.erased) return Acad::eWasErased;
        if (s.writer) return Acad::eWasOpenForWrite;
        if (s.readers >= 256) return Acad::eAtMaxReaders;
        return static_cast<const AcDbSymbolTable*>(obj)->find(name, id, false);
    }
    // The ordinary way for what the short one did not take, such as a table whose object is not in
    // memory. Once opened, the table is closed again whether or not the name was found.
    AcDbObject* opened = nullptr;
    Acad::ErrorStatus es = hostOpenObjectOfClass(opened, tableId, AcDb::kForRead, false, tableClass);
    if (es != Acad::eOk) return es;
    AcDbSymbolTable* table = AcDbSymbolTable::cast(opened);
    es = table ? table->getAt(name, id) : Acad::eNotThatKindOfClass;
    opened->close();
    return es;
}

// A record found by its name, spelt as the record spells it, and where it
// stands in the table. The record answers that name again while the index
// stands as it was then (no name changed, no record joined), it is the same
// object of the same class, not erased, and spelt so: it was the first record
// of its hash along the probes, so the index would answer it first again.
struct AcDbSymbolTable::Recent {
    static constexpr size_t kSlots = 256;   // a drawing's layers, most of them
    static constexpr uint32_t kAsks = 256;  // a table asked fewer times has none
    const AcDbObject* record = nullptr;
    const AcRxClass* cls = nullptr;
    int at = -1;

    // Where a name as spelt stands among the recent ones.
    static size_t slotOf(const ACHAR* name) {
        // Hashes the name as spelt, not folded, because a remembered answer serves one spelling
        // only. The upper bits are mixed into the lower before the remainder: with 256 slots only
        // the low 8 bits count, and the multiplication carries nothing down into them.
        uint32_t h = 2166136261u;
        for (const ACHAR* p = name; *p; ++p) h = (h ^ static_cast<uint32_t>(*p)) * 16777619u;
        return (h ^ (h >> 15)) % kSlots;
    }
};

// Answers from the recently found names when it can, otherwise through the index. id is null
// unless eOk is returned, and a null or empty name is invalid input, not a missing key. It asserts
// no access; getAt does that, and hostLookUp tests the state itself.
Acad::ErrorStatus AcDbSymbolTable::find(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const {
    id.setNull();
    if (!name || !*name) return Acad::eInvalidInput;
    // Lookups that accept erased records neither use nor fill the recent names. The others are
    // counted until the table has been asked 256 times; from then on names are remembered, and the
    // count no longer moves once the array exists.
    const bool recentOnes = !getErasedRecord && (m_recent || ++m_asked >= Recent::kAsks);
    size_t slot = 0;
    if (recentOnes) {
        slot = Recent::slotOf(name);
        // Any change of a name or of the number of records rules out every remembered answer at
        // once. The equal count also keeps r.at within m_records.
        if (m_recent && m_recentEpoch == g_nameEpoch && m_indexEpoch == g_nameEpoch &&
            m_recentRecords == m_records.length()) {
            const Recent& r = m_recent[slot];
            const AcDbStub* stub = r.record ? static_cast<const AcDbStub*>(m_records[r.at]) : nullptr;
            // The order of these tests matters: the remembered pointer is followed only after the
            // stub still holds that same object, as the object may have gone since. Erasing does
            // not raise g_nameEpoch, so it has to be asked for here each time.
            if (stub && stub->obj == r.record && r.record->isA() == r.cls && !dbimpl::state(r.record).erased &&
                std::wcscmp(static_cast<const AcDbSymbolTableRecord*>(r.record)->name(), name) == 0) {
                id = m_records[r.at];
                return Acad::eOk;
            }
        }
    }
    // Has to come before m_byName is used: it makes sure that there are slots at all, so that the
    // mask is valid, and that they match the present names.
    index();
    const uint64_t h = foldedHash(name);
    const size_t mask = m_byName.size() - 1;
    bool first = true;  // no record of the same hash stands before it
    for (size_t at = h & mask; m_byName[at].at >= 0; at = (at + 1) & mask) {
        // Neighbours in a run of slots may have come from other hashes. Comparing the full hash
        // passes over them without reading their names; sameName then settles names that merely
        // share a hash.
        if (m_byName[at].hash != h) continue;
        AcDbObjectId r = m_records[m_byName[at].at];
        const ACHAR* recordText = recordName(r);
        if ((getErasedRecord || !r.isErased()) && dbimpl::sameName(recordText, name)) {
            id = r;
            // An answer is remembered only when nothing with its hash stood before it. Take an
            // erased "Walls" with a new "Walls" added after it: the new one is found, but
            // unerasing the old one would change the answer without moving the epoch or the count,
            // so it is not kept.
            if (recentOnes && first && std::wcscmp(recordText, name) == 0) {
                // The array is made at the first name worth keeping. Later, when the epoch or the
                // count has moved, it is emptied before its stamps are renewed; otherwise old
                // entries would pass for current ones.
                if (!m_recent || m_recentEpoch != g_nameEpoch || m_recentRecords != m_records.length()) {
                    if (!m_recent) m_recent = std::make_unique<Recent[]>(Recent::kSlots);
                    else std::fill(m_recent.get(), m_recent.get() + Recent::kSlots, Recent());
                    m_recentEpoch = g_nameEpoch;
                    m_recentRecords = m_records.length();
                }
                Recent& k = m_recent[slot];
                k.record = static_cast<const AcDbStub*>(r)->obj;
                k.cls = k.record->isA();
                k.at = m_byName[at].at;
            }
            return Acad::eOk;
        }
        first = false;
    }
    return Acad::eKeyNotFound;
}

// record is null unless the open succeeds. The flag for erased records goes to both steps: the
// lookup has to find the erased record and the open has to accept it.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

// An erased record does not count as there, in this overload or in the next. This one uses the
// index, the next one walks the list.
bool AcDbSymbolTable::has(const ACHAR* name) const {
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}
bool AcDbSymbolTable::has(AcDbObjectId id) const {
    assertReadEnabled();
    return (m_records.find(id) >= 0) && !id.isErased();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

// Adds a new record to the database and to this table. The checks come first, so a refused record
// leaves the table untouched and still belongs to the caller. The name may be that of an erased
// record, since has passes over those.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record) {
    recordId.setNull();
    if (!record) return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!record->isKindOf(recordClass())) return Acad::eWrongObjectType;
    if (!record->objectId().isNull()) return Acad::eAlreadyInDb;
    if (!validSymbolName(record->name())) return Acad::eInvalidSymbolTableName;
    if (has(record->name())) return Acad::eDuplicateKey;
    assertWriteEnabled();
    Acad::ErrorStatus es = db->addAcDbObject(recordId, record);
    if (es != Acad::eOk) return es;
    // The owner is what setName follows to find this table; without it a later rename would not be
    // tested against the other records.
    dbimpl::state(record).owner = objectId();
    // g_nameEpoch is not raised: the longer list alone tells index to let the new record join,
    // which keeps adding many records one after the other cheap.
    m_records.append(recordId);
    return Acad::eOk;
}

// The caller owns the iterator and deletes it. It is already placed at its first or last record
// when it is returned.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    assertReadEnabled();
    iterator = new AcDbSymbolTableIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

// Counts erased records too, so callers that walk the records by hostRecordAt have to test for
// them, as setName does.
int AcDbSymbolTable::hostRecordCount() const { return m_records.length(); }
AcDbObjectId AcDbSymbolTable::hostRecordAt(int i) const {
    return m_records.isValid(i) ? m_records[i] : AcDbObjectId();
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(m_records.length());
    for (const AcDbObjectId& id : m_records) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    // A negative count becomes a filer error, which the loop and the test after it then see. A
    // count larger than the data ends at the first read that fails, and nothing of it reaches
    // m_records.
    if (filer->filerStatus() == Acad::eOk && n < 0) filer->setFilerStatus(Acad::eInvalidInput);
    AcDbObjectIdArray ids;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        filer->readHardOwnershipId(&id);
        ids.append(id);
    }
    if (filer->filerStatus() == Acad::eOk && filer->filerType() != AcDb::kIdXlateFiler) {
        m_records = ids;
        // The new list may have as many records as the old one, which index could not tell from
        // the count; raising the epoch makes it read the names again.
        ++g_nameEpoch;
    }
    return filer->filerStatus();
}

static const DxfSubclassGroups kTableGroups(L"AcDbSymbolTable", {70});

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbSymbolTable");
    // Erased records are left out of the count: three records with one erased give 2.
    Adesk::Int16 n = 0;
    for (const AcDbObjectId& id : m_records)
        if (!id.isErased()) ++n;
    filer->writeInt16(AcDb::kDxfInt16, n);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbSymbolTable");
    // Reads past the table's groups and keeps none, the count in 70 among them: the number of
    // records is the length of m_records.
    readGroups(filer, [](const resbuf&) {});
    return filer->filerStatus();
}

// Takes the id off the list and leaves the entity and its owner as they are. An id that is not
// listed is ignored.
void AcDbBlockTableRecord::hostForgetEntity(AcDbObjectId id) {
    int at = m_entities.find(id);
    if (at >= 0) m_entities.removeAt(at);
}

// Refuses a null id and one that is listed already. The test walks the whole list, so for many
// entities hostAddEntities is the one to call. The owner is set only when the object is in memory.
Acad::ErrorStatus AcDbBlockTableRecord::hostAddEntity(AcDbObjectId id) {
    if (id.isNull() || (m_entities.find(id) >= 0)) return Acad::eInvalidInput;
    m_entities.append(id);
    if (AcDbObject* o = peek(id)) dbimpl::state(o).owner = objectId();
    return Acad::eOk;
}

void AcDbBlockTableRecord::hostAddEntities(const std::vector<AcDbObjectId>& ids) {
    // Whether an entity is listed is marked on the entity itself for the
    // length of this call: nothing is sorted and nothing is allocated that
    // grows with the block. Ids whose object is gone (rare) are looked up in
    // a set of their own.
    std::unordered_set<const AcDbStub*> bare;
    // Relies on the marks being false on entry, and the last loop restores that. Code that
    // returned from between the two would leave marks behind, and a later call would take unlisted
    // entities for listed ones.
    for (const AcDbObjectId& e : m_entities) {
        if (AcDbObject* o = peek(e)) dbimpl::state(o).hostMark = true;
        else bare.insert(e);
    }
    // Makes room for all of the new ids at once, so appending does not move the list again and
    // again. It is an upper bound: null and repeated ids take up none of it.
    m_entities.setPhysicalLength(m_entities.length() + static_cast<int>(ids.size()));
    for (const AcDbObjectId& id : ids) {
        if (id.isNull()) continue;
        AcDbObject* o = peek(id);
        if (o) {
            AcDbObject::State& st = dbimpl::state(o);
            if (st.hostMark) continue;  // listed already, or earlier in ids
            st.hostMark = true;
            st.owner = objectId();
        } else if (!bare.insert(id).second) {
            continue;
        }
        m_entities.append(id);
    }
    // Whatever was marked is in m_entities by now, either from before or just appended, so walking
    // the list clears all the marks.
    for (const AcDbObjectId& e : m_entities)
        if (AcDbObject* o = peek(e)) dbimpl::state(o).hostMark = false;
}

// Takes over a whole list for an empty block without looking for repeated ids, so the caller has
// to pass distinct ones. A block that has entities goes through hostAddEntities, which does look.
void AcDbBlockTableRecord::hostAddNewEntities(std::vector<AcDbObjectId>&& ids) {
    if (m_entities.length() != 0) return hostAddEntities(ids);
    // Nulls are dropped here because the vector becomes the block's list as it is, without an
    // append for each id that could skip them.
    ids.erase(std::remove(ids.begin(), ids.end(), AcDbObjectId()), ids.end());
    const AcDbObjectId self = objectId();
    for (const AcDbObjectId& id : ids)
        if (AcDbObject* o = peek(id)) dbimpl::state(o).owner = self;
    m_entities = AcDbObjectIdArray(std::move(ids));
}

// For a record that has an id in the database already, which add refuses. It checks the record's
// class and that it is not listed yet, but compares no names: the caller answers for a valid and
// unique one.
Acad::ErrorStatus AcDbSymbolTable::hostAddRecord(AcDbObjectId id) {
    AcDbObject* rec = peek(id);
    if (!rec || !rec->isKindOf(recordClass()) || (m_records.find(id) >= 0)) return Acad::eInvalidInput;
    m_records.append(id);
    dbimpl::state(rec).owner = objectId();
    return Acad::eOk;
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbSymbolTable* table) : m_cursor(table->m_records) {}
AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { m_cursor.start(atBeginning, skipDeleted); }
bool AcDbSymbolTableIterator::done() const { return m_cursor.done(); }
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }
Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const { return m_cursor.current(id); }
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    // A cursor that stands on no record gives eInvalidIndex and a null record; after that the
    // result is that of the open.
    if (m_cursor.current(id) != Acad::eOk) return Acad::eInvalidIndex;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }

// Defines the members of a table and its iterator that name the record's own type, so that callers
// need no cast. The lookup still goes through AcDbSymbolTable::getAt, and recordClass is what
// restricts add to this kind of record. A new kind of table needs one more line below.
#define ZARN_DB_SYMBOL_TABLE_IMPL(TABLE, RECORD, ITERATOR)                                             \
    Acad::ErrorStatus ITERATOR::getRecord(RECORD*& record, AcDb::OpenMode mode, bool openErased) const { \
        record = nullptr;                                                                              \
        AcDbObjectId id;                                                                               \
        if (getRecordId(id) != Acad::eOk) return Acad::eInvalidIndex;                                  \
        return acdbOpenObject(record, id, mode, openErased);                                           \
    }                                                                                                  \
    Acad::ErrorStatus TABLE::getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,            \
                                   bool openErasedRecord) const {                                      \
        record = nullptr;                                                                              \
        AcDbObjectId id;                                                                               \
        Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, id, openErasedRecord);                     \
        if (es != Acad::eOk) return es;                                                                \
        return acdbOpenObject(record, id, mode, openErasedRecord);                                     \
    }                                                                                                  \
    Acad::ErrorStatus TABLE::newIterator(ITERATOR*& iterator, bool atBeginning, bool skipDeleted) const { \
        assertReadEnabled();                                                                           \
        iterator = new ITERATOR(this);                                                                 \
        iterator->start(atBeginning, skipDeleted);                                                     \
        return Acad::eOk;                                                                              \
    }                                                                                                  \
    AcRxClass* TABLE::recordClass() const { return RECORD::desc(); }

ZARN_DB_SYMBOL_TABLE_IMPL(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ZARN_DB_SYMBOL_TABLE_IMPL(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ZARN_DB_SYMBOL_TABLE_IMPL(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ZARN_DB_SYMBOL_TABLE_IMPL(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ZARN_DB_SYMBOL_TABLE_IMPL(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)

// ---- block table records ----

namespace {
// The block record's partial-undo record: an entity that was appended.
constexpr Adesk::Int32 kUndoAppendedEntity = 1;
}  // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

// Adds a new entity to the database and to the end of the block's list. Until addAcDbObject has
// succeeded nothing of the block has changed, so a failure leaves no entry behind.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    id.setNull();
    if (!entity) return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!entity->objectId().isNull()) return Acad::eAlreadyInDb;
    // Undo takes back this one entry, not a copy of the whole list (which
    // would make filling a block quadratic).
    assertWriteEnabled(false);
    Acad::ErrorStatus es = db->addAcDbObject(id, entity);
    if (es != Acad::eOk) return es;
    dbimpl::state(entity).owner = objectId();
    m_entities.append(id);
    // applyPartialUndo reads these back in the same order. The class address comes first and
    // decides which class's applyPartialUndo handles the record; it arrives there as cls, so only
    // the operation and the id are read there.
    if (AcDbDwgFiler* undo = undoFiler()) {
        undo->writeAddress(desc());
        undo->writeInt32(kUndoAppendedEntity);
        undo->writeHardOwnershipId(id);
    }
    // Comes last, when the entity is in the database and has its owner.
    entity->setDatabaseDefaults(db);
    return Acad::eOk;
}

// Takes back one append. Records of another class go on to the base class. For an operation it
// does not know, the list stays as it is and the filer's status is returned.
Acad::ErrorStatus AcDbBlockTableRecord::applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) {
    if (cls != desc()) return AcDbSymbolTableRecord::applyPartialUndo(filer, cls);
    Adesk::Int32 op = 0;
    AcDbObjectId id;
    filer->readInt32(&op);
    filer->readHardOwnershipId(&id);
    if (filer->filerStatus() != Acad::eOk || op != kUndoAppendedEntity) return filer->filerStatus();
    // Entries are taken back last first, so the entity is mostly the last one.
    for (int i = m_entities.length() - 1; i >= 0; --i) {
        if (m_entities[i] != id) continue;
        // Only the entry in the list goes; the entity object is not touched here. An id that is no
        // longer listed is no error.
        m_entities.removeAt(i);
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
    assertReadEnabled();
    iterator = new AcDbBlockTableRecordIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
    return Acad::eOk;
}
// The pointer is into the record's own string and holds only until the path is set or read anew.
Acad::ErrorStatus AcDbBlockTableRecord::pathName(const ACHAR*& path) const {
    path = m_pathName.c_str();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path) {
    assertWriteEnabled();
    m_pathName = path ? path : L"";
    return Acad::eOk;
}

// The BLOCK and ENDBLK records: what the block record holds of their subclasses.
static const DxfSubclassGroups kBlockBeginGroups(L"AcDbBlockBegin", {1, 2, 3, 10, 70});
static const DxfSubclassGroups kBlockEndGroups(L"AcDbBlockEnd", {});

// Goes by the name alone: "*Model_Space" gives true, "Door" false. A renamed block therefore
// changes its answer with its name.
bool AcDbBlockTableRecord::isLayout() const { return name() && name()[0] == L'*'; }
AcDbObjectId AcDbBlockTableRecord::hostEntityAt(int i) const {
    return m_entities.isValid(i) ? m_entities[i] : AcDbObjectId();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writePoint3d(m_origin);
    filer->writeInt16(m_blockFlags);
    filer->writeString(m_pathName.c_str());
    filer->writeInt32(m_entities.length());
    for (const AcDbObjectId& id : m_entities) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    AcGePoint3d origin;
    Adesk::Int32 n = 0;
    Adesk::Int16 flags = 0;
    ACHAR* path = nullptr;
    filer->readPoint3d(&origin);
    filer->readInt16(&flags);
    filer->readString(&path);
    // Copied and freed at once, so that the returns further down need not free the text. A null
    // path counts as empty.
    const std::wstring pathName = path ? path : L"";
    acutDelString(path);
    filer->readInt32(&n);
    if (filer->filerStatus() == Acad::eOk && n < 0) filer->setFilerStatus(Acad::eInvalidInput);
    AcDbObjectIdArray ids;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        filer->readHardOwnershipId(&id);
        ids.append(id);
    }
    // Up to here only locals and the base class's members can have changed. A failed read and a
    // pass that only translates ids both leave the block's origin, flags, path and entities alone.
    if (filer->filerStatus() != Acad::eOk || filer->filerType() == AcDb::kIdXlateFiler) return filer->filerStatus();
    m_origin = origin;
    m_blockFlags = flags;
    m_pathName = pathName;
    AcDb::FilerType type = filer->filerType();
    // When the block is being cloned, the ids are read, so that the filer stands where it should,
    // but are not stored: the block keeps the entity list it has. With other filers, undo among
    // them, the list is replaced as a whole.
    if (type != AcDb::kDeepCloneFiler && type != AcDb::kWblockCloneFiler) {
        m_entities = ids;
    }
    return Acad::eOk;
}

static const DxfSubclassGroups kBlockRecordGroups(L"AcDbBlockTableRecord", {2});

// Writes the name and no flags. The origin, the flags and the path are not written here either;
// their groups are those listed above for the BLOCK record.
Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbBlockTableRecord");
    filer->writeString(AcDb::kDxfSymbolTableName, name());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbBlockTableRecord");
    readGroups(filer, [this](const resbuf& rb) {
        // setName tests the name against the table again and its result is not used: a name that
        // another record has, like an invalid one, leaves this record's name as it was.
        if (rb.restype == 2 && validSymbolName(rb.resval.rstring)) setName(rb.resval.rstring);
    });
    return filer->filerStatus();
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* record)
    : m_cursor(record->m_entities) {}
AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) { m_cursor.start(atBeginning, skipDeleted); }
bool AcDbBlockTableRecordIterator::done() const { return m_cursor.done(); }
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { m_cursor.step(forward, skipDeleted); }
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const { return m_cursor.current(id); }
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErased) const {
    entity = nullptr;
    AcDbObjectId id;
    // entity stays null when the cursor stands on no entity, and the result is then eInvalidIndex
    // whatever the cursor gave.
    if (m_cursor.current(id) != Acad::eOk) return Acad::eInvalidIndex;
    return acdbOpenObject(entity, id, mode, openErased);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }

// ---- layers ----

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt32(m_color.color());
    filer->writeHardPointerId(m_linetype);
    // Packs the four switches into one byte: a layer that is off but plottable gives 1 | 8 = 9.
    // dwgInFields takes the same bits apart, so a new switch needs a free bit in both.
    Adesk::UInt8 flags = (m_off ? 1 : 0) | (m_frozen ? 2 : 0) | (m_locked ? 4 : 0) | (m_plottable ? 8 : 0);
    filer->writeUInt8(flags);
    filer->writeInt16(static_cast<Adesk::Int16>(m_weight));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt32 color = 0;
    AcDbObjectId linetype;
    Adesk::UInt8 flags = 0;
    Adesk::Int16 weight = 0;
    filer->readUInt32(&color);
    filer->readHardPointerId(&linetype);
    filer->readUInt8(&flags);
    filer->readInt16(&weight);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Set before the return for the id-translating pass, because the linetype is the one id among
    // the layer's own fields and this pass is there to replace it. Colour, switches and weight
    // keep their values then.
    m_linetype = linetype;
    if (filer->filerType() == AcDb::kIdXlateFiler) return Acad::eOk;
    // Values that are no colour or no lineweight do not fail the read; they fall back to colour 7
    // and to the default weight.
    if (m_color.setColor(color) != Acad::eOk) m_color.setColorIndex(7);
    m_off = flags & 1;
    m_frozen = flags & 2;
    m_locked = flags & 4;
    m_plottable = flags & 8;
    m_weight = hostIsLineWeight(weight) ? static_cast<AcDb::LineWeight>(weight) : AcDb::kLnWtByLwDefault;
    return Acad::eOk;
}

// Has to name the groups the class reads or writes itself. A group added to dxfInFields or
// dxfOutFields belongs in this list as well, or it would count as one of the file's others.
static const DxfSubclassGroups kLayerGroups(L"AcDbLayerTableRecord", {2, 6, 62, 70, 290, 370});

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // Bits 1 and 4 of the flags are cleared and set anew from the members, since the layer may
    // have been frozen or thawed after the flags were read. Flags of 64 on a layer both frozen and
    // locked give 64 | 1 | 4 = 69.
    writeNameAndFlags(filer, L"AcDbLayerTableRecord", name(),
                      static_cast<Adesk::Int16>((hostRecordFlags() & ~5) | (m_frozen ? 1 : 0) | (m_locked ? 4 : 0)));
    Adesk::Int16 index = static_cast<Adesk::Int16>(m_color.colorIndex());
    // The sign carries the switch: a layer of colour 3 that is off is written as -3, and the
    // reader turns this back into off and colour 3.
    filer->writeInt16(AcDb::kDxfColor, m_off ? static_cast<Adesk::Int16>(-index) : index);
    const ACHAR* lt = recordName(m_linetype);
    filer->writeString(AcDb::kDxfLinetypeName, lt ? lt : L"Continuous");
    // Written only for a layer that is not plotted. The reader changes m_plottable only when the
    // group is there, so leaving it out means plottable.
    if (!m_plottable) filer->writeBool(static_cast<AcDb::DxfCode>(290), false);
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(m_weight));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbLayerTableRecord");
    AcDbDatabase* db = filer->database();
    readGroups(filer, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 2: if (validSymbolName(rb.resval.rstring)) setName(rb.resval.rstring); break;
        case 70:
            m_frozen = rb.resval.rint & 1;
            m_locked = rb.resval.rint & 4;
            // Keeps the whole value, with the other bits that the layer has no member for, so that
            // a save can write them again.
            hostSetRecordFlags(rb.resval.rint);
            break;
        case 62: {
            int index = rb.resval.rint;
            m_off = index < 0;
            index = index < 0 ? -index : index;
            // 0 and numbers above 255 leave the colour as it was, while the sign has already
            // decided whether the layer is off.
            if (index >= 1 && index <= 255) m_color.setColorIndex(static_cast<Adesk::UInt16>(index));
            break;
        }
        case 6: {
            AcDbLinetypeTable* lt = nullptr;
            // The name is looked up while the layer is read, so the linetypes have to be in their
            // table by then. A name that is not found leaves m_linetype as it was, and a null one
            // becomes the continuous linetype after the loop.
            if (db && db->getLinetypeTable(lt, AcDb::kForRead) == Acad::eOk) {
                AcDbObjectId id;
                if (lt->getAt(rb.resval.rstring, id) == Acad::eOk) m_linetype = id;
                lt->close();
            }
            break;
        }
        case 290: m_plottable = rb.resval.rint != 0; break;
        case 370:
            m_weight = hostIsLineWeight(rb.resval.rint) ? static_cast<AcDb::LineWeight>(rb.resval.rint)
                                                        : AcDb::kLnWtByLwDefault;
            break;
        default: break;
        }
    });
    // A layer without a linetype the drawing holds is drawn continuous; it
    // names the drawing's own linetype for it, as a save writes it.
    if (m_linetype.isNull() && db) m_linetype = db->continuousLinetype();
    return filer->filerStatus();
}

// ---- linetypes ----

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() : m_comments(acutNewString(L"")) {}
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() { acutDelString(m_comments); }
const ACHAR* AcDbLinetypeTableRecord::comments() const { return m_comments; }
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
    assertWriteEnabled();
    replaceText(m_comments, text);
    return Acad::eOk;
}
void AcDbLinetypeTableRecord::setNumDashes(int count) {
    assertWriteEnabled();
    // A linetype holds at most 12 dashes.
    m_dashes.setLogicalLength(count < 0 ? 0 : (count > 12 ? 12 : count));
}
// An index beyond the dashes is ignored, so setNumDashes has to make room first.
void AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
    assertWriteEnabled();
    if (m_dashes.isValid(index)) m_dashes[index] = length;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_comments);
    filer->writeDouble(m_patternLength);
    filer->writeInt16(static_cast<Adesk::Int16>(m_dashes.length()));
    for (int i = 0; i < m_dashes.length(); ++i) {
        filer->writeDouble(m_dashes[i]);
        // Goes through shapeFlagsAt and not the array, because m_shapeFlags can be shorter than
        // m_dashes: after a DXF read the last dashes may have had no group 74.
        filer->writeInt16(shapeFlagsAt(i));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    ACHAR* comments = nullptr;
    double length = 0.0;
    Adesk::Int16 n = 0;
    filer->readString(&comments);
    filer->readDouble(&length);
    filer->readInt16(&n);
    // More than 12 dashes fail the whole read here, while setNumDashes cuts the number down and a
    // DXF read drops the surplus.
    if (filer->filerStatus() == Acad::eOk && (n < 0 || n > 12)) filer->setFilerStatus(Acad::eInvalidInput);
    AcArray<double> dashes;
    AcArray<Adesk::Int16> shapes;
    for (int i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        double d = 0.0;
        Adesk::Int16 shape = 0;
        filer->readDouble(&d);
        filer->readInt16(&shape);
        dashes.append(d);
        shapes.append(shape);
    }
    if (filer->filerStatus() == Acad::eOk && filer->filerType() != AcDb::kIdXlateFiler) {
        replaceText(m_comments, comments);
        m_patternLength = length;
        m_dashes = dashes;
        m_shapeFlags = shapes;
    }
    acutDelString(comments);
    return filer->filerStatus();
}

static const DxfSubclassGroups kLinetypeGroups(L"AcDbLinetypeTableRecord", {2, 3, 40, 49, 70, 72, 73, 74});

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeNameAndFlags(filer, L"AcDbLinetypeTableRecord", name(), hostRecordFlags());
    filer->writeString(AcDb::kDxfDescription, m_comments);
    // Written as a fixed value; the reader passes over 72 and also over the count in 73, taking as
    // many dashes as there are groups 49.
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), 65);
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(m_dashes.length()));
    filer->writeDouble(AcDb::kDxfReal, m_patternLength);
    // The 74 has to follow its own 49 directly, because the reader gives it to the dash it read
    // last.
    for (int i = 0; i < m_dashes.length(); ++i) {
        filer->writeDouble(AcDb::kDxfDashLength, m_dashes[i]);
        filer->writeInt16(static_cast<AcDb::DxfCode>(74), shapeFlagsAt(i));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbLinetypeTableRecord");
    // The dashes are appended one by one, so what the record held before has to go first, or the
    // pattern would grow with each read.
    m_dashes.removeAll();
    m_shapeFlags.removeAll();
    bool tooMany = false;
    readGroups(filer, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 2: if (validSymbolName(rb.resval.rstring)) setName(rb.resval.rstring); break;
        case 70: hostSetRecordFlags(rb.resval.rint); break;
        case 3: replaceText(m_comments, rb.resval.rstring); break;
        case 40: m_patternLength = rb.resval.rreal; break;
        case 49:
            if (m_dashes.length() < 12) m_dashes.append(rb.resval.rreal);
            else tooMany = true;
            break;
        // What a dash shows (a shape or a text, by the groups kept after it).
        case 74:
            // Lines the flag up with the last dash. With three dashes read and the first 74 only
            // now, two zeros go in before it, so it lands at index 2. A second 74 for the same
            // dash is ignored, and so is one after a dropped dash, which could otherwise fall to
            // the twelfth.
            if (m_dashes.length() > m_shapeFlags.length() && !tooMany) {
                while (m_shapeFlags.length() + 1 < m_dashes.length()) m_shapeFlags.append(0);
                m_shapeFlags.append(rb.resval.rint);
            }
            break;
        default: break;
        }
    });
    // Noted once, after the loop, however many dashes were dropped, and only when the filer is one
    // that can take notes.
    if (tooMany)
        if (DxfTagFiler* tags = dynamic_cast<DxfTagFiler*>(filer))
            tags->noteRepair(L"a linetype holds at most 12 dashes; the others are dropped");
    return filer->filerStatus();
}

// ---- text styles ----

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord()
    : m_fileName(acutNewString(L"txt")), m_bigFont(acutNewString(L"")) {}
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() {
    acutDelString(m_fileName);
    acutDelString(m_bigFont);
}
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
    name = m_fileName;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
    assertWriteEnabled();
    replaceText(m_fileName, name);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
    name = m_bigFont;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
    assertWriteEnabled();
    replaceText(m_bigFont, name);
    return Acad::eOk;
}
// 0 is allowed, a negative size is not. The test comes before assertWriteEnabled, so a refused
// size changes nothing.
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
    if (size < 0.0) return Acad::eNegativeValueNotAllowed;
    assertWriteEnabled();
    m_textSize = size;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
    // Written as a negation so that a NaN is refused as well: it is not greater than 0, but a test
    // for scale <= 0 would let it through.
    if (!(scale > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_xScale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_fileName);
    filer->writeString(m_bigFont);
    filer->writeDouble(m_textSize);
    filer->writeDouble(m_xScale);
    filer->writeDouble(m_oblique);
    filer->writeDouble(m_priorSize);
    filer->writeUInt8(m_flags);
    return filer->filerStatus();
}

// Reads in the order dwgOutFields writes, into locals, and stores all of them or none. Both texts
// are freed at the end on every path, which is why they start as null.
Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    ACHAR* file = nullptr;
    ACHAR* big = nullptr;
    double size = 0, xs = 1, obl = 0, prior = 0;
    Adesk::UInt8 flags = 0;
    filer->readString(&file);
    filer->readString(&big);
    filer->readDouble(&size);
    filer->readDouble(&xs);
    filer->readDouble(&obl);
    filer->readDouble(&prior);
    filer->readUInt8(&flags);
    if (filer->filerStatus() == Acad::eOk && filer->filerType() != AcDb::kIdXlateFiler) {
        replaceText(m_fileName, file);
        replaceText(m_bigFont, big);
        m_textSize = size;
        m_xScale = xs;
        m_oblique = obl;
        m_priorSize = prior;
        m_flags = flags;
    }
    acutDelString(file);
    acutDelString(big);
    return filer->filerStatus();
}

// Holds the groups of the switch in dxfInFields; the two have to change together.
static const DxfSubclassGroups kTextStyleGroups(L"AcDbTextStyleTableRecord", {2, 3, 4, 40, 41, 42, 50, 70, 71});

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeNameAndFlags(filer, L"AcDbTextStyleTableRecord", name(), hostRecordFlags());
    filer->writeDouble(AcDb::kDxfTxtSize, m_textSize);
    filer->writeDouble(AcDb::kDxfXScale, m_xScale);
    filer->writeDouble(AcDb::kDxfAngle, dxfDegreesOf(m_oblique));  // DXF keeps degrees
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), m_flags);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), m_priorSize);
    filer->writeString(AcDb::kDxfTextFontFile, m_fileName);
    filer->writeString(AcDb::kDxfTextBigFontFile, m_bigFont);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbTextStyleTableRecord");
    readGroups(filer, [&](const resbuf& rb) {
        switch (rb.restype) {
        case 2: if (validSymbolName(rb.resval.rstring)) setName(rb.resval.rstring); break;
        // A negative size, and below it a width factor of 0 or less, is passed over and the
        // earlier value stays: the same limits as the setters', without failing the read.
        case 40: if (rb.resval.rreal >= 0.0) m_textSize = rb.resval.rreal; break;
        case 41: if (rb.resval.rreal > 0.0) m_xScale = rb.resval.rreal; break;
        // The record holds radians: 15 in the file becomes about 0.2618. dxfOutFields turns it
        // back into degrees.
        case 50: m_oblique = dxfRadiansOf(rb.resval.rreal); break;
        case 70: hostSetRecordFlags(rb.resval.rint); break;
        case 71: m_flags = static_cast<Adesk::UInt8>(rb.resval.rint); break;
        case 42: m_priorSize = rb.resval.rreal; break;
        case 3: replaceText(m_fileName, rb.resval.rstring); break;
        case 4: replaceText(m_bigFont, rb.resval.rstring); break;
        default: break;
        }
    });
    return filer->filerStatus();
}

// ---- registered applications ----

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

static const DxfSubclassGroups kRegAppGroups(L"AcDbRegAppTableRecord", {2, 70});

// The name and the flags are all this record has, and both live in the base class. There is
// therefore no DWG pair here: the base class's reads and writes them.
Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    writeNameAndFlags(filer, L"AcDbRegAppTableRecord", name(), hostRecordFlags());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    filer->atSubclassData(L"AcDbRegAppTableRecord");
    readGroups(filer, [&](const resbuf& rb) {
        if (rb.restype == 2 && validSymbolName(rb.resval.rstring)) setName(rb.resval.rstring);
        // The flags are kept as a whole and written back unchanged by dxfOutFields, since no bit
        // of them has a member of its own here.
        if (rb.restype == 70) hostSetRecordFlags(rb.resval.rint);
    });
    return filer->filerStatus();
}
