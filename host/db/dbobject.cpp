/*
 * Keeps the open state of a database object, files its base fields and stores its extended data. A
 * write session starts when the writer flag is set, collects undo records through
 * assertWriteEnabled and undoFiler, and ends in close, which commits those records and then tells
 * the reactors. Copying and undo snapshots both go through dwgOut, and copies are filled by dwgIn,
 * so dwgOutFields and dwgInFields must stay in the same order. What few objects carry sits behind
 * a single pointer in State whose two lowest bits say what it points to, so it has to be decoded
 * before it is followed. An object without a stub lies outside any database: it passes the access
 * checks, and its close does nothing.
 */
#include "db/dbobject.h"

#include <algorithm>
#include <cstdlib>


#include "db/dbdatabase.h"
#include "db/dbdiag.h"
#include "db/dbdict.h"
#include "db/dbidmap.h"
#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "db/dbundo.h"
#include "ut/acutprint.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcGiDrawable)

namespace {
int g_accessViolations = 0;

struct RegisterObject {
    RegisterObject() { AcDbObject::rxInit(); }
} g_registerObject;

// The tests run from left to right, so an object without a stub or a database stops before the
// dereference. During replay the answer is false, so restoring an object does not file fresh undo
// records.
bool undoRecordingFor(const AcDbObject::State& s) {
    return s.stub && s.stub->db && s.stub->db->hostImpl()->recording && !hostUndoReplaying();
}

// Needs a stub, because the handle is read from it; the callers get here only for objects that
// have one. The count goes up on each failure, but the message is printed once per object.
void reportViolation(const AcDbObject* obj, const AcDbObject::State& s, const wchar_t* what) {
    ++g_accessViolations;
    if (s.violationReported) return;
    const_cast<AcDbObject::State&>(s).violationReported = true;
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating null.
    ACHAR handle[17];
    s.stub->handle.getIntoAsciiBuffer(handle);
    AcRxClass* cls = obj->isA();
    acutPrintf(L"\n** %ls of %ls <%ls> while it is not open for that.\n", what,
               cls ? cls->name() : L"object", handle);
}
}  // namespace

int hostDbAccessViolations() { return g_accessViolations; }
void hostDbResetDiagnostics() { g_accessViolations = 0; }

namespace dbimpl {
AcDbObject::State& state(const AcDbObject* obj) { return obj->hostState(); }
}  // namespace dbimpl

// A null database means the working one, and with neither the list is empty. The pointers are
// borrowed and the objects stay open as they were.
static std::vector<AcDbObject*> openObjects(AcDbDatabase* db) {
    std::vector<AcDbObject*> open;
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return open;
    db->hostImpl()->byHandle.forEach([&open](AcDbStub* stub) {
        AcDbObject* obj = stub->obj;
        // A stub can stand without an object in memory, and such an entry cannot be open.
        if (!obj) return;
        const AcDbObject::State& s = dbimpl::state(obj);
        if (s.writer || s.readers > 0 || s.notifiers > 0) open.push_back(obj);
    });
    return open;
}

int hostDbOpenObjectCount(AcDbDatabase* db) { return static_cast<int>(openObjects(db).size()); }

std::wstring hostDbOpenObjectHandles(AcDbDatabase* db) {
    std::wstring out;
    for (AcDbObject* obj : openObjects(db)) {
        ACHAR h[17];
        obj->objectId().handle().getIntoAsciiBuffer(h);
        if (!out.empty()) out += L" ";
        out += h;
    }
    return out;
}

// The extras own their pack and hold one reference on the kept groups. Code that moves either
// elsewhere must null the field before deleting the extras.
AcDbObject::Extras::~Extras() {
    dbimpl::freeXdataPack(xdata);
    dxfReleaseKeptGroups(kept);
}

// Without what needs the extras (kept groups stand in their place alone).
bool AcDbObject::Extras::empty() const {
    return !xdata && extDict.isNull() && sessionRecords.empty() && !partialFiler && !entityNames;
}

namespace dbimpl {
// In chunks a binary item can carry.
constexpr size_t kKeptChunk = 32000;

// Writes the number of chunks, then the chunks. With 70000 bytes the count is (70000 + 31999) /
// 32000 = 3, and the chunks hold 32000, 32000 and 6000 bytes. With nothing to carry, or in a
// wblock clone, a count of 0 is still written, because the reader expects one.
void writeKeptGroups(AcDbDwgFiler* filer, const DxfKeptGroups* kept) {
    const bool carried = kept && !kept->empty() && filer->filerType() != AcDb::kWblockCloneFiler;
    const std::vector<uint8_t>* bytes = carried ? &kept->bytes() : nullptr;
    const size_t size = bytes ? bytes->size() : 0;
    filer->writeInt32(static_cast<Adesk::Int32>((size + kKeptChunk - 1) / kKeptChunk));
    for (size_t at = 0; at < size; at += kKeptChunk) {
        ads_binary chunk;
        // The length field is a short, which ends at 32767; the chunk size of 32000 stays below
        // that.
        chunk.clen = static_cast<short>(std::min(kKeptChunk, size - at));
        chunk.buf = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes->data() + at));
        filer->writeBChunk(chunk);
    }
}

// The counterpart of writeKeptGroups. Failures are left in the filer's status, which dwgInFields
// tests once after its reads, and kept is assigned only after the chunks were read without error.
void readKeptGroups(AcDbDwgFiler* filer, DxfKeptGroups& kept) {
    Adesk::Int32 n = 0;
    if (filer->readInt32(&n) != Acad::eOk) return;
    if (n < 0) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return;
    }
    std::vector<uint8_t> bytes;
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        ads_binary chunk{};
        if (filer->readBChunk(&chunk) != Acad::eOk) break;
        if (chunk.clen > 0 && chunk.buf) bytes.insert(bytes.end(), chunk.buf, chunk.buf + chunk.clen);
        // The chunk's buffer belongs to this reader once it is read; its bytes have been copied by
        // now.
        free(chunk.buf);
    }
    if (filer->filerStatus() == Acad::eOk && !kept.assign(std::move(bytes))) filer->setFilerStatus(Acad::eInvalidInput);
}
}  // namespace dbimpl

namespace {
using State = AcDbObject::State;
// Decodes the marked pointer: a pack of kept groups at 0x1000 is held as 0x1001, and clearing both
// low bits gives 0x1000 back. This works because the objects are aligned to at least 4 bytes,
// which leaves those bits free.
const DxfKeptGroups* keptInPlace(AcDbObject::Extras* extras) {
    const uintptr_t bits = reinterpret_cast<uintptr_t>(extras);
    return (bits & State::kKeptInPlace) ? reinterpret_cast<const DxfKeptGroups*>(bits & ~State::kInPlace) : nullptr;
}
dbimpl::XdataPack* xdataInPlace(AcDbObject::Extras* extras) {
    const uintptr_t bits = reinterpret_cast<uintptr_t>(extras);
    return (bits & State::kXdataInPlace) ? reinterpret_cast<dbimpl::XdataPack*>(bits & ~State::kInPlace) : nullptr;
}
// Null stays a plain null without a mark, so an empty state can still be recognised by testing the
// pointer alone.
AcDbObject::Extras* inPlaceOf(const DxfKeptGroups* kept) {
    return kept ? reinterpret_cast<AcDbObject::Extras*>(reinterpret_cast<uintptr_t>(kept) | State::kKeptInPlace)
                : nullptr;
}
AcDbObject::Extras* inPlaceOf(dbimpl::XdataPack* xdata) {
    return xdata ? reinterpret_cast<AcDbObject::Extras*>(reinterpret_cast<uintptr_t>(xdata) | State::kXdataInPlace)
                 : nullptr;
}
// Valid extended data (they begin with an application) in which no
// application comes twice nor without groups: merged into none, they stay
// as they are. (Data of many applications are left to the merge.)
bool eachApplicationOnceWithGroups(const resbuf* xdata) {
    // These point into the chain itself, so nothing is copied and the chain must outlive the loop.
    const ACHAR* apps[8];
    size_t count = 0;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != AcDb::kDxfRegAppName) continue;
        // An application directly followed by another, or standing last, has no groups; the merge
        // in setXData is what removes it. A ninth application also answers false, as the array
        // holds eight.
        if (!rb->rbnext || rb->rbnext->restype == AcDb::kDxfRegAppName || count == 8) return false;
        const ACHAR* name = rb->resval.rstring ? rb->resval.rstring : L"";
        for (size_t i = 0; i < count; ++i)
            if (dbimpl::sameName(apps[i], name)) return false;
        apps[count++] = name;
    }
    return true;
}
}  // namespace

// Turns whichever form is held into real extras. A kept reference or a pack held in place moves
// into its field, so ownership passes on without a new reference or a copy. The reference returned
// is good until the next trimExtras, which may delete the extras.
AcDbObject::Extras& AcDbObject::State::more() {
    if (const DxfKeptGroups* kept = keptInPlace(extras)) {
        extras = new Extras;
        extras->kept = kept;
    } else if (dbimpl::XdataPack* xdata = xdataInPlace(extras)) {
        extras = new Extras;
        extras->xdata = xdata;
    } else if (!extras) {
        extras = new Extras;
    }
    return *extras;
}
// The reverse of more(): extras left with just kept groups, or just extended data, shrink back to
// a marked pointer, and empty ones to null. When both are present the extras stay. Call it after a
// field was cleared, and use no earlier reference to the extras afterwards.
void AcDbObject::State::trimExtras() {
    Extras* x = moreIfAny();
    if (!x) return;
    if (x->empty()) {
        const DxfKeptGroups* kept = x->kept;
        // Cleared before the delete, or the destructor would release the reference that is about
        // to be stored in place.
        x->kept = nullptr;
        delete x;
        extras = inPlaceOf(kept);
    } else if (!x->kept && x->xdata) {
        // Extended data alone stand in the extras' place as well.
        dbimpl::XdataPack* xdata = x->xdata;
        // Taken out for a moment so that empty() judges the other fields; it goes back below if
        // something else is left.
        x->xdata = nullptr;
        if (x->empty()) {
            delete x;
            extras = inPlaceOf(xdata);
        } else {
            x->xdata = xdata;
        }
    }
}
const DxfKeptGroups* AcDbObject::State::keptGroups() const {
    if (const DxfKeptGroups* kept = keptInPlace(extras)) return kept;
    const Extras* x = moreIfAny();
    return x ? x->kept : nullptr;
}
// The reference in shared passes to this state, and the one held before is released. Null clears
// the kept groups.
void AcDbObject::State::setKeptGroups(const DxfKeptGroups* shared) {
    if (Extras* x = moreIfAny()) {
        dxfReleaseKeptGroups(x->kept);
        x->kept = shared;
        trimExtras();
        return;
    }
    if (!shared && !keptInPlace(extras)) return;  // nothing kept, and nothing to let go of
    // The single pointer cannot hold two things, so extended data in place must first move into
    // real extras beside the kept groups.
    if (xdataInPlace(extras)) {
        more().kept = shared;
        trimExtras();
        return;
    }
    dxfReleaseKeptGroups(keptInPlace(extras));
    extras = inPlaceOf(shared);
}
const dbimpl::XdataPack* AcDbObject::State::xdata() const {
    if (const dbimpl::XdataPack* xdata = xdataInPlace(extras)) return xdata;
    const Extras* x = moreIfAny();
    return x ? x->xdata : nullptr;
}
// The chain is consumed in any case, so the caller must not use it afterwards. It is packed before
// it is freed, and a null chain serves to clear the data, as takeXdataOf does.
void AcDbObject::State::setXdata(resbuf* chain) {
    dbimpl::XdataPack* pack = dbimpl::packXdata(chain);
    acutRelRb(chain);
    if (dbimpl::XdataPack* held = xdataInPlace(extras)) {
        dbimpl::freeXdataPack(held);
        extras = inPlaceOf(pack);
        return;
    }
    // Nothing to store and no extras to clear: leaving here avoids making extras, and kept groups
    // held in place stay untouched.
    if (!pack && !moreIfAny()) return;
    if (pack && !extras) {
        extras = inPlaceOf(pack);
        return;
    }
    Extras& x = more();
    dbimpl::freeXdataPack(x.xdata);
    x.xdata = pack;
    trimExtras();
}
// Moves the pack itself, with no unpacking or copying. The pack is detached from the other state
// first, so just one state owns it at a time.
void AcDbObject::State::takeXdataOf(State& other) {
    dbimpl::XdataPack* pack = xdataInPlace(other.extras);
    if (pack) {
        other.extras = nullptr;
    } else if (Extras* x = other.moreIfAny()) {
        pack = x->xdata;
        x->xdata = nullptr;
        other.trimExtras();
    }
    // Frees this state's own data even when the other had none, so the pack stored below
    // overwrites nothing that is still owned.
    setXdata(nullptr);
    if (!pack) return;
    if (!extras) {
        extras = inPlaceOf(pack);
        return;
    }
    more().xdata = pack;
    trimExtras();
}
AcDbObjectId AcDbObject::State::extDict() const { return moreIfAny() ? moreIfAny()->extDict : AcDbObjectId(); }
void AcDbObject::State::setExtDict(AcDbObjectId id) {
    // Clearing an id that was never set must not allocate extras.
    if (id.isNull() && !moreIfAny()) return;
    more().extDict = id;
    trimExtras();
}

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
    // An object deleted by someone else than its database leaves its id empty.
    if (m_state.stub && m_state.stub->obj == this) m_state.stub->obj = nullptr;
    // The marked forms have to be told apart first, since a pointer with a mark in it is not one
    // that delete can take.
    if (const DxfKeptGroups* kept = keptInPlace(m_state.extras)) dxfReleaseKeptGroups(kept);
    else if (dbimpl::XdataPack* xdata = xdataInPlace(m_state.extras)) dbimpl::freeXdataPack(xdata);
    else delete m_state.extras;
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_state.stub); }
AcDbObjectId AcDbObject::ownerId() const { return m_state.owner; }
Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
    // Asserted without snapshot and without the modified mark, so setting the owner does not by
    // itself record undo data or lead to objectModified.
    assertWriteEnabled(false, false);
    m_state.owner = ownerId;
    return Acad::eOk;
}
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const {
    handle = m_state.stub ? m_state.stub->handle : AcDbHandle();
}
AcDbDatabase* AcDbObject::database() const { return m_state.stub ? m_state.stub->db : nullptr; }
AcDbDatabase* AcDbObject::databaseToUse() const {
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

bool AcDbObject::isReadEnabled() const {
    // An opening for write or for notify also allows reading.
    return !m_state.stub || m_state.readers > 0 || m_state.writer || m_state.notifiers > 0;
}
bool AcDbObject::isWriteEnabled() const { return !m_state.stub || m_state.writer; }
bool AcDbObject::isNotifyEnabled() const { return m_state.notifiers > 0; }
bool AcDbObject::isModified() const { return m_state.modified; }
bool AcDbObject::isErased() const { return m_state.erased; }
bool AcDbObject::isNewObject() const { return m_state.isNew; }
bool AcDbObject::isUndoing() const { return hostUndoReplaying(); }
int AcDbObject::numReaders() const { return m_state.readers; }

void AcDbObject::assertReadEnabled() const {
    if (!isReadEnabled()) reportViolation(this, m_state, L"Read access");
}

// Call this before changing a member: the snapshot files the object as it is at that moment. A
// failed check is reported but does not stop the caller, so code that must not go on tests
// isWriteEnabled as well, as setXData does.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified) {
    State& s = m_state;
    if (!s.stub) return;
    if (!s.writer) {
        reportViolation(this, s, L"Write access");
        return;
    }
    if (recordModified) s.modified = true;
    if (autoUndo && !s.snapshotTaken && undoRecordingFor(s)) {
        // Set first: filing the object must not take the snapshot again.
        s.snapshotTaken = true;
        BinaryDwgFiler filer(AcDb::kUndoFiler, s.stub->db);
        dwgOut(&filer);
        UndoRecord rec;
        rec.kind = UndoRecord::kSnapshot;
        rec.stub = s.stub;
        // The base fields filed by dwgOut do not include the erased flag, so it travels beside the
        // bytes.
        rec.wasErased = s.erased;
        rec.bytes = filer.bytes();
        // The record waits in the extras until close commits it with the rest of the session.
        s.more().sessionRecords.push_back(std::move(rec));
    }
}

void AcDbObject::assertNotifyEnabled() const {
    if (m_state.stub && m_state.notifiers == 0 && !m_state.writer)
        reportViolation(this, m_state, L"Notify access");
}

// The filer belongs to the extras and goes away in close, so callers must not keep the pointer
// past the session. Two requests that each write something give two records: the second request
// stores the first one's bytes, and close stores the rest.
AcDbDwgFiler* AcDbObject::undoFiler() {
    State& s = m_state;
    if (!s.writer || !undoRecordingFor(s)) return nullptr;
    Extras& x = s.more();
    if (!x.partialFiler) x.partialFiler = std::make_unique<BinaryDwgFiler>(AcDb::kUndoFiler, s.stub->db);
    // Each request starts a record; the records replay in reverse.
    if (!x.partialFiler->bytes().empty()) {
        UndoRecord rec;
        rec.kind = UndoRecord::kPartial;
        rec.stub = s.stub;
        rec.bytes = x.partialFiler->bytes();
        x.sessionRecords.push_back(std::move(rec));
        // The same filer is used again, now empty, for the next record.
        x.partialFiler->clear();
    }
    s.modified = true;
    return x.partialFiler.get();
}

// Ends one opening: the write session if there is one, otherwise one reader, otherwise one
// notifier. With two readers, two calls are needed.
Acad::ErrorStatus AcDbObject::close() {
    State& s = m_state;
    if (!s.stub) return Acad::eOk;
    if (s.writer) {
        // Runs while the writer flag is still set, so an override can still write to the object
        // and add to its undo records.
        HostDbAccess::subClose(this);
        s.writer = false;
        std::vector<UndoRecord> records;
        if (Extras* x = s.moreIfAny()) {
            // Moved out before the extras are trimmed; records left inside would keep them from
            // shrinking.
            records = std::move(x->sessionRecords);
            x->sessionRecords.clear();
            if (x->partialFiler && !x->partialFiler->bytes().empty()) {
                UndoRecord rec;
                rec.kind = UndoRecord::kPartial;
                rec.stub = s.stub;
                rec.bytes = x->partialFiler->bytes();
                records.push_back(std::move(rec));
            }
            x->partialFiler.reset();
            s.trimExtras();
        }
        // Remembered in a local because the session's flags are reset before the reactors run;
        // they then see an object that is closed for write and may open it anew.
        bool modified = s.modified;
        s.modified = false;
        s.snapshotTaken = false;
        s.isNew = false;
        AcDbDatabase* db = s.stub->db;
        if (!records.empty()) dbimpl::commitUndoRecords(db, std::move(records));
        dbimpl::writeSessionEnded(db);
        if (modified) dbimpl::fireObjectModified(db, this);
        return Acad::eOk;
    }
    if (s.readers > 0) {
        --s.readers;
        HostDbAccess::subClose(this);
        return Acad::eOk;
    }
    if (s.notifiers > 0) {
        --s.notifiers;
        return Acad::eOk;
    }
    return Acad::eNotOpenForRead;
}

// Succeeds for exactly one reader. With none the answer is eNotOpenForRead, and with two it is
// eWasOpenForRead, since another reader would see the object change. An object already open for
// write is left as it is.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
    State& s = m_state;
    if (!s.stub || s.writer) return Acad::eOk;
    if (s.readers != 1) return s.readers == 0 ? Acad::eNotOpenForRead : Acad::eWasOpenForRead;
    if (s.notifiers > 0) return Acad::eWasOpenForNotify;
    // The reader becomes the writer, so a single close ends the opening.
    s.readers = 0;
    s.writer = true;
    dbimpl::noteRecordChange(s.stub->db, this);
    // Paired with writeSessionEnded in close.
    dbimpl::writeSessionStarted(s.stub->db);
    return Acad::eOk;
}

// The undo records are committed and the reactors told here, not at the final close. A later
// upgradeOpen starts a new session with a snapshot of its own.
Acad::ErrorStatus AcDbObject::downgradeOpen() {
    State& s = m_state;
    if (!s.stub) return Acad::eOk;
    if (!s.writer) return Acad::eNotOpenForWrite;
    // Ends the write session as a close does, then stays open for read.
    Acad::ErrorStatus es = close();
    if (es == Acad::eOk) ++s.readers;
    return es;
}

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
    State& s = m_state;
    if (!s.stub) return Acad::eNotInDatabase;
    if (!s.writer) return Acad::eNotOpenForWrite;
    if (s.erased == static_cast<bool>(erasing)) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    // Comes before subErase and before the flag changes, so the snapshot holds the old state and
    // the old erased flag.
    assertWriteEnabled();
    Acad::ErrorStatus es = subErase(erasing);
    if (es != Acad::eOk) return es;
    // Set only once subErase has agreed; a refusal leaves the flag alone and fires nothing.
    s.erased = erasing;
    dbimpl::fireObjectErased(s.stub->db, this, erasing);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer) {
    if (!filer) return Acad::eNullObjectPointer;
    return dwgInFields(filer);
}
Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const {
    if (!filer) return Acad::eNullObjectPointer;
    return dwgOutFields(filer);
}

// Owner, extension dictionary, extended data, kept groups: dwgInFields reads them in this order,
// so a change here needs the same change there.
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeSoftPointerId(m_state.owner);
    filer->writeHardOwnershipId(m_state.extDict());
    dbimpl::writeXdata(filer, m_state.xdata());
    dbimpl::writeKeptGroups(filer, m_state.keptGroups());
    return filer->filerStatus();
}

// Reads into locals first and stores only when the filer reports no error, so a damaged record
// leaves these base fields as they were.
Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    AcDbObjectId owner, ext;
    filer->readSoftPointerId(&owner);
    filer->readHardOwnershipId(&ext);
    resbuf* xdata = nullptr;
    dbimpl::readXdata(filer, xdata);
    DxfKeptGroups kept;
    dbimpl::readKeptGroups(filer, kept);
    if (filer->filerStatus() != Acad::eOk) {
        acutRelRb(xdata);
        return filer->filerStatus();
    }
    // A clone gets its owner from the cloning; a restored state keeps the filed one.
    AcDb::FilerType type = filer->filerType();
    // For other filers, such as the copy filer, the two ids are read to keep the position but not
    // stored: a clone starts without owner and extension dictionary, and copyFrom leaves the
    // target's own in place.
    if (type == AcDb::kUndoFiler || type == AcDb::kFileFiler || type == AcDb::kPageFiler) {
        m_state.owner = owner;
        m_state.setExtDict(ext);
    }
    // A pass that translates ids stores neither extended data nor kept groups; the chain that was
    // read must then be freed here.
    if (type != AcDb::kIdXlateFiler) {
        m_state.setXdata(xdata);
        m_state.setKeptGroups(dxfShareKeptGroups(std::move(kept)));
    } else {
        acutRelRb(xdata);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
    if (!filer) return Acad::eNullObjectPointer;
    assertWriteEnabled();
    // The handle and owner groups come first when the writer gave them; the
    // reader has already placed the object under its handle.
    resbuf rb;
    while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
        if (filer->readItem(&rb) != Acad::eOk) break;
        if (rb.restype == AcDb::kDxfHandle || rb.restype == AcDb::kDxfSoftPointerId ||
            rb.restype == AcDb::kDxfControlString || rb.restype == AcDb::kDxfHardOwnershipId ||
            rb.restype == AcDb::kDxfXDictionary)
            continue;  // 102 groups ({ACAD_REACTORS ...}) and their ids are not kept
        // The first group of another kind goes back to the filer for the derived class. From
        // groups 5, 330 and 100, the first two are consumed and 100 is read again.
        filer->pushBackItem();
        break;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
    if (!filer) return Acad::eNullObjectPointer;
    assertReadEnabled();
    AcDbHandle h;
    getAcDbHandle(h);
    filer->writeAcDbHandle(AcDb::kDxfHandle, h);
    // An object without an owner writes no 330 group at all.
    if (!m_state.owner.isNull()) filer->writeObjectId(AcDb::kDxfSoftPointerId, m_state.owner);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::applyPartialUndo(AcDbDwgFiler*, AcRxClass*) { return Acad::eOk; }

// The copy has no stub, so its write checks pass while dwgIn fills it. The answer is null when the
// class cannot create an object or when filing fails; otherwise the caller owns the copy.
AcRxObject* AcDbObject::clone() const {
    AcRxClass* cls = isA();
    AcRxObject* made = cls ? cls->create() : nullptr;
    AcDbObject* copy = AcDbObject::cast(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    BinaryDwgFiler filer(AcDb::kCopyFiler, database());
    dwgOut(&filer);
    // The same filer is written and then read, so it must go back to its start in between.
    filer.rewind();
    if (filer.filerStatus() == Acad::eOk) copy->dwgIn(&filer);
    if (filer.filerStatus() != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other) {
    const AcDbObject* src = AcDbObject::cast(other);
    if (!src) return Acad::eInvalidInput;
    // The class must be exactly the same, not merely related, because the record written by one
    // class is read by the other object's dwgIn.
    if (src->isA() != isA()) return Acad::eNotThatKindOfClass;
    BinaryDwgFiler filer(AcDb::kCopyFiler, src->database());
    src->dwgOut(&filer);
    filer.rewind();
    if (filer.filerStatus() == Acad::eOk) dwgIn(&filer);
    return filer.filerStatus();
}

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
    assertReadEnabled();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // Switches at each application name and holds for the groups after it. With A, 1000, B, 1000
    // and a request for B, the last two are copied; an unknown name gives null.
    bool take = false;
    for (dbimpl::XdataCursor c(m_state.xdata()); const resbuf* rb = c.next();) {
        if (rb->restype == AcDb::kDxfRegAppName)
            take = !regappName || dbimpl::sameName(rb->resval.rstring, regappName);
        if (!take) continue;
        resbuf* copy = acutDupRbChain(rb);
        *tail = copy;
        tail = &copy->rbnext;
    }
    return head;
}

long AcDbObject::xDataSize() const {
    long total = 0;
    for (dbimpl::XdataCursor c(m_state.xdata()); const resbuf* rb = c.next();) total += dbimpl::xdataGroupSize(rb);
    return total;
}

Acad::ErrorStatus AcDbObject::hostTakeXData(resbuf*& xdata) {
    // The copying path leaves the chain with the caller. It is taken when the object is not open
    // for write, when there is data to merge with, or when the chain itself needs merging.
    if (!isWriteEnabled() || m_state.xdata() || !eachApplicationOnceWithGroups(xdata)) return setXData(xdata);
    // An object just read: its data need no copy.
    assertWriteEnabled();
    Acad::ErrorStatus es = dbimpl::validateXdata(xdata, databaseToUse());
    if (es != Acad::eOk) return es;
    m_state.setXdata(xdata);
    // Tells the caller that the chain is gone; after a failed validation it is still set and still
    // the caller's to free.
    xdata = nullptr;
    return Acad::eOk;
}

// Validation comes before any change, so a refused chain leaves the old data whole. When A and B
// are held and the chain gives B with new groups, C with groups and A with none, the result is B
// with its new groups, then C.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    assertWriteEnabled();
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = dbimpl::validateXdata(xdata, databaseToUse());
    if (es != Acad::eOk) return es;
    if (!m_state.xdata() && eachApplicationOnceWithGroups(xdata)) {
        // Nothing to merge with (an object just read): the data are taken as given.
        m_state.setXdata(acutDupRbChain(xdata));
        return Acad::eOk;
    }
    // Split the new data by application; each replaces that application's groups.
    struct App { std::wstring name; resbuf* groups; };
    std::vector<App> olds, news;
    auto split = [](const resbuf* chain, std::vector<App>& apps) {
        for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
            resbuf one = *rb;
            // Cut from its successors so that the duplicate is this one group and not the rest of
            // the chain.
            one.rbnext = nullptr;
            resbuf* copy = acutDupRbChain(&one);
            if (rb->restype == AcDb::kDxfRegAppName) {
                apps.push_back({rb->resval.rstring ? rb->resval.rstring : L"", copy});
            } else if (!apps.empty()) {
                resbuf* t = apps.back().groups;
                while (t->rbnext) t = t->rbnext;
                t->rbnext = copy;
            } else {
                // A group before the first application name belongs to nobody and is dropped.
                acutRelRb(copy);
            }
        }
    };
    resbuf* held = dbimpl::unpackXdata(m_state.xdata());
    split(held, olds);
    acutRelRb(held);
    split(xdata, news);
    // The groups move from news into olds, so they are freed or linked from olds alone. An
    // application given twice finds its first entry there and replaces it: the last one counts.
    for (App& n : news) {
        bool placed = false;
        for (App& o : olds)
            if (dbimpl::sameName(o.name.c_str(), n.name.c_str())) {
                acutRelRb(o.groups);
                o.groups = n.groups;
                placed = true;
                break;
            }
        if (!placed) olds.push_back(n);
    }
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (App& a : olds) {
        if (!a.groups->rbnext) {  // an application with no groups leaves
            acutRelRb(a.groups);
            continue;
        }
        *tail = a.groups;
        while (*tail) tail = &(*tail)->rbnext;
    }
    // If no application is left, head is null and the object ends up without extended data.
    m_state.setXdata(head);
    return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const { return m_state.extDict(); }

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
    if (!m_state.extDict().isNull()) return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNotInDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Called before the id is set, so the snapshot still files the object without its dictionary
    // and undo can take it away again.
    assertWriteEnabled();
    AcDbDictionary* dict = new AcDbDictionary();
    AcDbObjectId id;
    Acad::ErrorStatus es = db->addAcDbObject(id, dict);
    if (es != Acad::eOk) {
        // The database did not take the dictionary, so it is still owned here.
        delete dict;
        return es;
    }
    dict->setOwnerId(objectId());
    // The new dictionary is closed before returning; callers reach it through extensionDictionary
    // and open it by id.
    dict->close();
    m_state.setExtDict(id);
    return Acad::eOk;
}
