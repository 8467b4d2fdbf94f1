/*
 * Keeps a dictionary's entries as a vector of key and object id, searched linearly, so the
 * vector's order is the insertion order. Erasing an object does not take its entry out: lookups by
 * key, counts, DXF output and iteration test isErased instead, while the host accessors and the
 * DWG fields cover the whole vector. Editing calls need the dictionary open for write; the host
 * calls used by readers skip that check and note the record change themselves. The filer methods
 * save and restore the entries, and the iterator works on its own copy of them.
 */
#include "db/dbdict.h"

#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dxfKeptGroups.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, 0, 0, 0, DICTIONARY, ObjectDBX Classes)

namespace {
// The global's constructor runs rxInit during static initialisation, so the class is set up
// without an explicit call from elsewhere.
struct RegisterDictionary {
    RegisterDictionary() { AcDbDictionary::rxInit(); }
} g_registerDictionary;

bool validKey(const ACHAR* key) { return key && *key; }
}  // namespace

struct AcDbDictionary::Entry {
    std::wstring key;
    AcDbObjectId id;
};

// Both searches return the index of the first match or -1. They also find entries whose object is
// erased, so a caller that wants live ones has to check isErased itself.
struct AcDbDictionary::Impl {
    std::vector<Entry> entries;
    int find(const ACHAR* key) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (dbimpl::sameName(entries[i].key.c_str(), key)) return static_cast<int>(i);
        return -1;
    }
    int find(AcDbObjectId id) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

AcDbDictionary::AcDbDictionary() : m_impl(new Impl) {}
AcDbDictionary::~AcDbDictionary() { delete m_impl; }

// The id is nulled before any check, so it stays null on every failure. An entry whose object is
// erased answers eKeyNotFound, just like a missing key.
Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
    assertReadEnabled();
    id.setNull();
    if (!validKey(key)) return Acad::eInvalidKey;
    int i = m_impl->find(key);
    if (i < 0 || m_impl->entries[i].id.isErased()) return Acad::eKeyNotFound;
    id = m_impl->entries[i].id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
    obj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    if (es != Acad::eOk) return es;
    return acdbOpenAcDbObject(obj, id, mode);
}

// Unlike getAt, this also answers for an entry whose object is erased, as the entry is still in
// the vector.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
    assertReadEnabled();
    key = nullptr;
    int i = m_impl->find(id);
    if (i < 0) return Acad::eKeyNotFound;
    key = acutNewString(m_impl->entries[i].key.c_str());
    return Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* key) const {
    AcDbObjectId id;
    return validKey(key) && getAt(key, id) == Acad::eOk;
}
// Both tests are needed: the entry may outlive its object's erasure, and a live object may belong
// to no entry here.
bool AcDbDictionary::has(AcDbObjectId id) const {
    assertReadEnabled();
    int i = m_impl->find(id);
    return i >= 0 && !id.isErased();
}

// Counts live entries only. With three entries, one of them erased, this gives 2 while
// hostEntryCount gives 3, so this number must not be used as the bound for hostKeyAt or hostIdAt.
Adesk::UInt32 AcDbDictionary::numEntries() const {
    assertReadEnabled();
    Adesk::UInt32 n = 0;
    for (const Entry& e : m_impl->entries)
        if (!e.id.isErased()) ++n;
    return n;
}

// Takes a new object or one already in this database. With A:x and B:y, setting "a" to z gives
// a:z, B:y and erases x; setting "C" to x instead gives B:y, C:x. Key, pointer, database and open
// mode are checked before anything changes.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* newValue, AcDbObjectId& retId) {
    retId.setNull();
    if (!validKey(key)) return Acad::eInvalidKey;
    if (!newValue) return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // A dictionary cannot be an entry of itself; it would become its own owner.
    if (newValue->objectId() == objectId()) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcDbObjectId id = newValue->objectId();
    // A null id means the object is in no database yet, so it joins this one. If that fails, the
    // entries and the object's owner are still untouched.
    if (id.isNull()) {
        Acad::ErrorStatus es = db->addAcDbObject(id, newValue);
        if (es != Acad::eOk) return es;
    } else if (id.database() != db) {
        return Acad::eWrongDatabase;
    }
    dbimpl::state(newValue).owner = objectId();
    int i = m_impl->find(key);
    if (i >= 0) {
        AcDbObjectId old = m_impl->entries[i].id;
        m_impl->entries[i].id = id;
        // The key is stored again because the match ignores case: the new spelling replaces the
        // old one.
        m_impl->entries[i].key = key;
        // The replaced object leaves with its entry.
        if (old != id && !old.isErased()) {
            AcDbObject* o = nullptr;
            if (acdbOpenAcDbObject(o, old, AcDb::kForWrite) == Acad::eOk) {
                o->erase();
                o->close();
            }
        }
    } else {
        int j = m_impl->find(id);  // the object moves to its new key
        if (j >= 0) m_impl->entries.erase(m_impl->entries.begin() + j);
        m_impl->entries.push_back({key, id});
    }
    retId = id;
    return Acad::eOk;
}

// The object itself is not erased, only its entry and its owner link go. The returned id lets the
// caller still reach it.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId) {
    returnId.setNull();
    if (!validKey(key)) return Acad::eInvalidKey;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    int i = m_impl->find(key);
    if (i < 0) return Acad::eKeyNotFound;
    assertWriteEnabled();
    returnId = m_impl->entries[i].id;
    m_impl->entries.erase(m_impl->entries.begin() + i);
    // The owner is cleared directly in the object's state, without opening the object. The tests
    // come first because an id may be null, unknown or have no object behind it.
    if (AcDbStub* s = returnId; s && dbimpl::isKnownStub(s) && s->obj) dbimpl::state(s->obj).owner.setNull();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
    AcDbObjectId id;
    return remove(key, id);
}

// Looks up the key of the entry and removes by that key. The key is copied first, since the entry
// holding the original text is about to be deleted.
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    int i = m_impl->find(objId);
    if (i < 0) return Acad::eKeyNotFound;
    AcDbObjectId id;
    std::wstring key = m_impl->entries[i].key;
    return remove(key.c_str(), id);
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName) {
    if (!validKey(oldName) || !validKey(newName)) return Acad::eInvalidKey;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    int i = m_impl->find(oldName);
    if (i < 0) return Acad::eKeyNotFound;
    int j = m_impl->find(newName);
    // Finding the same entry is no duplicate: renaming "abc" to "ABC" matches itself and just
    // changes the spelling. The entry keeps its place in the order.
    if (j >= 0 && j != i) return Acad::eDuplicateKey;
    assertWriteEnabled();
    m_impl->entries[i].key = newName;
    return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
    assertReadEnabled();
    return new AcDbDictionaryIterator(this);
}

// Counts erased entries too; valid indexes for the two accessors below run from 0 to this count
// less one, and others give a null key or null id.
int AcDbDictionary::hostEntryCount() const { return static_cast<int>(m_impl->entries.size()); }
const ACHAR* AcDbDictionary::hostKeyAt(int i) const {
    return i >= 0 && i < hostEntryCount() ? m_impl->entries[i].key.c_str() : nullptr;
}
AcDbObjectId AcDbDictionary::hostIdAt(int i) const {
    return i >= 0 && i < hostEntryCount() ? m_impl->entries[i].id : AcDbObjectId();
}
// Does not set the object's owner or ask for write access. As no open for write is required here,
// the change stamp is moved explicitly, so modules caching values derived from records know to
// read again.
Acad::ErrorStatus AcDbDictionary::hostAddEntry(const ACHAR* key, AcDbObjectId id) {
    if (!validKey(key) || id.isNull()) return Acad::eInvalidInput;
    if (m_impl->find(key) >= 0) return Acad::eDuplicateKey;
    m_impl->entries.push_back({key, id});
    dbimpl::noteRecordChange(database());
    return Acad::eOk;
}

// Only the entry goes; the object is neither opened nor changed here.
void AcDbDictionary::hostForgetEntry(AcDbObjectId id) {
    int i = m_impl->find(id);
    if (i < 0) return;
    m_impl->entries.erase(m_impl->entries.begin() + i);
    dbimpl::noteRecordChange(database());
}

Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing) {
    // Entries go and come back with their dictionary.
    for (const Entry& e : m_impl->entries) {
        AcDbObject* o = nullptr;
        // The last argument lets erased objects be opened too, without which unerasing could not
        // reach them. Entries that cannot be opened are skipped, and the dictionary's own erase
        // still goes on.
        if (acdbOpenAcDbObject(o, e.id, AcDb::kForWrite, true) != Acad::eOk) continue;
        if (o->isErased() != static_cast<bool>(erasing)) o->erase(erasing);
        o->close();
    }
    return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // The count covers erased entries as well, because the loop writes every entry and dwgInFields
    // reads exactly that many key and id pairs.
    filer->writeInt32(static_cast<Adesk::Int32>(m_impl->entries.size()));
    for (const Entry& e : m_impl->entries) {
        filer->writeString(e.key.c_str());
        filer->writeHardOwnershipId(e.id);
    }
    return filer->filerStatus();
}

// Reads into a local vector and swaps it in at the end, so a failed read leaves the present
// entries as they were.
Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    // A negative count is turned into a filer error, which stops the loop and makes the method
    // return that status.
    if (filer->filerStatus() == Acad::eOk && n < 0) filer->setFilerStatus(Acad::eInvalidInput);
    std::vector<Entry> entries;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        ACHAR* key = nullptr;
        AcDbObjectId id;
        filer->readString(&key);
        filer->readHardOwnershipId(&id);
        if (filer->filerStatus() == Acad::eOk) entries.push_back({key ? key : L"", id});
        // Freed on each pass, also when the read failed, as the entry holds its own copy of the
        // text.
        acutDelString(key);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Clones start without entries: their owned objects are cloned one by one.
    AcDb::FilerType type = filer->filerType();
    if (type == AcDb::kDeepCloneFiler || type == AcDb::kWblockCloneFiler) entries.clear();
    // An id translation pass still reads all the fields, which keeps the filer in step, but leaves
    // the entries alone.
    if (type != AcDb::kIdXlateFiler) m_impl->entries = std::move(entries);
    return Acad::eOk;
}

// The groups the class holds of its subclass; a drawing file's others are kept.
static const DxfSubclassGroups kDictionaryGroups(L"AcDbDictionary", {3, 281, 350, 360});

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
    filer->writeInt16(static_cast<AcDb::DxfCode>(281), 1);
    for (const Entry& e : m_impl->entries) {
        // Erased entries are left out here, unlike in the DWG fields; no count is written, so
        // nothing has to match.
        if (e.id.isErased()) continue;
        filer->writeString(static_cast<AcDb::DxfCode>(3), e.key.c_str());
        filer->writeObjectId(static_cast<AcDb::DxfCode>(350), e.id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer) {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbDictionary")) return filer->filerStatus();
    std::vector<Entry> entries;
    std::wstring key;
    // Pairs a key (group 3) with the id that follows (350 or 360). An id without a key before it
    // is ignored, and after one id the flag drops, so a second id in a row does not reuse the key.
    bool haveKey = false;
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == 3) {
            key = rb.resval.rstring ? rb.resval.rstring : L"";
            haveKey = true;
        } else if ((rb.restype == 350 || rb.restype == 360) && haveKey) {
            AcDbObjectId id;
            id.setFromOldId(rb.resval.rlname[0]);
            // A null id or an empty key gives no entry, but the pair still counts as consumed.
            if (!id.isNull() && !key.empty()) entries.push_back({key, id});
            haveKey = false;
        }
    }
    m_impl->entries = std::move(entries);
    return filer->filerStatus();
}

// The iterator walks the entries as they were when it was made, so entries
// added or removed meanwhile do not upset it.
struct AcDbDictionaryIterator::Impl {
    std::vector<AcDbDictionary::Entry> entries;
    size_t pos = 0;
};

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary* dict) : m_impl(new Impl) {
    m_impl->entries = dict->m_impl->entries;
    skipErased();
}
AcDbDictionaryIterator::~AcDbDictionaryIterator() { delete m_impl; }

// The constructor and next both finish here, so after either the position is on an entry not
// erased at that moment, or at the end.
void AcDbDictionaryIterator::skipErased() {
    while (m_impl->pos < m_impl->entries.size() && m_impl->entries[m_impl->pos].id.isErased()) ++m_impl->pos;
}
// The text belongs to the iterator's copy, so it lasts until the iterator is deleted, even if the
// dictionary drops the entry.
const ACHAR* AcDbDictionaryIterator::name() const {
    return done() ? nullptr : m_impl->entries[m_impl->pos].key.c_str();
}
AcDbObjectId AcDbDictionaryIterator::objectId() const {
    return done() ? AcDbObjectId() : m_impl->entries[m_impl->pos].id;
}
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) {
    obj = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenAcDbObject(obj, objectId(), mode);
}
bool AcDbDictionaryIterator::done() const { return m_impl->pos >= m_impl->entries.size(); }
// At the end the position stays put, so further calls keep returning false. With A, B erased and
// C, a call on A moves to C and returns true; the following one returns false.
bool AcDbDictionaryIterator::next() {
    if (!done()) ++m_impl->pos;
    skipErased();
    return !done();
}
// Searches the whole copy, so it can also move backwards. If the id is not found the position does
// not change.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId id) {
    for (size_t i = 0; i < m_impl->entries.size(); ++i)
        if (m_impl->entries[i].id == id) {
            m_impl->pos = i;
            return true;
        }
    return false;
}
