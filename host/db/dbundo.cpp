#include "db/dbundo.h"

#include "db/dbimpl.h"
#include "db/dbopen.h"
#include "ed/commands.h"
#include "ut/acutprint.h"

namespace {
bool g_replaying = false;

AcDbDatabase* pick(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// Restores the previous value instead of false, so a nested guard does not end the outer replay
// early.
struct ReplayGuard {
    bool old;
    ReplayGuard() : old(g_replaying) { g_replaying = true; }
    ~ReplayGuard() { g_replaying = old; }
};

// Opens the object of a record for the replay, whatever its erased state.
AcDbObject* openForReplay(AcDbStub* stub) {
    // A stub without a database or a loaded object has nothing to replay onto, so its record is
    // skipped without a message.
    if (!stub || !stub->db || !stub->obj) return nullptr;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, AcDbObjectId(stub), AcDb::kForWrite, true) != Acad::eOk) {
        ACHAR h[17];
        stub->handle.getIntoAsciiBuffer(h);
        acutPrintf(L"\nUndo: object <%ls> is open and keeps its state.\n", h);
        return nullptr;
    }
    return obj;
}

void replay(UndoRecord& rec) {
    AcDbObject* obj = openForReplay(rec.stub);
    if (!obj) return;
    AcDbObject::State& s = dbimpl::state(obj);
    switch (rec.kind) {
    case UndoRecord::kAppended:
        s.erased = true;  // the object never was: it leaves the drawing's walks
        break;
    // The bytes hold the object's filed state; the erased flag travels beside them in the record
    // and is set after the read.
    case UndoRecord::kSnapshot: {
        BinaryDwgFiler filer(AcDb::kUndoFiler, rec.stub->db);
        filer.setBytes(rec.bytes);
        obj->dwgIn(&filer);
        if (filer.filerStatus() != Acad::eOk) acutPrintf(L"\nUndo: a record could not be read back.\n");
        s.erased = rec.wasErased;
        break;
    }
    case UndoRecord::kPartial: {
        BinaryDwgFiler filer(AcDb::kUndoFiler, rec.stub->db);
        filer.setBytes(rec.bytes);
        // The record begins with a class address. It is taken off first, so that applyPartialUndo
        // reads on from the data behind it.
        void* cls = nullptr;
        filer.readAddress(&cls);
        if (filer.filerStatus() == Acad::eOk)
            obj->applyPartialUndo(&filer, static_cast<AcRxClass*>(cls));
        break;
    }
    }
    s.modified = true;  // the reactors hear that the object changed back
    obj->close();
}

// Each command is one undo group of the working database, from before the
// editor's reactors hear it start to after they heard it end: what they
// change then (a part's update at the end of a grip stretch) is undone with
// the command.
struct CommandUndoGrouping {
    CommandUndoGrouping() {
        hostAddCommandBracket([] { hostUndoBeginGroup(); }, [] { hostUndoEndGroup(); });
    }
} g_commandUndoGrouping;
}  // namespace

namespace dbimpl {
void commitUndoRecords(AcDbDatabase* db, std::vector<UndoRecord>&& records) {
    if (!db || records.empty()) return;
    AcDbDatabase::Impl* impl = db->hostImpl();
    if (!impl->recording || g_replaying || impl->destroying) return;
    // Any open group takes the records, whatever its depth; the implicit group is for writes made
    // outside all groups.
    UndoGroup& target = impl->groupDepth > 0 ? impl->openGroup : impl->implicitGroup;
    for (auto& r : records) target.push_back(std::move(r));
}

void writeSessionStarted(AcDbDatabase* db) {
    if (db) ++db->hostImpl()->openWriters;
}

void writeSessionEnded(AcDbDatabase* db) {
    if (!db) return;
    AcDbDatabase::Impl* impl = db->hostImpl();
    if (impl->openWriters > 0) --impl->openWriters;
    if (impl->openWriters == 0 && !impl->implicitGroup.empty()) {
        impl->undoGroups.push_back(std::move(impl->implicitGroup));
        impl->implicitGroup.clear();
    }
}
}  // namespace dbimpl

void hostUndoBeginGroup(AcDbDatabase* db) {
    db = pick(db);
    if (!db) return;
    // Groups nest by counting: two begins need two ends, and only the second end pushes, as one
    // group.
    ++db->hostImpl()->groupDepth;
}

void hostUndoEndGroup(AcDbDatabase* db) {
    db = pick(db);
    if (!db) return;
    AcDbDatabase::Impl* impl = db->hostImpl();
    // An end without a begin is ignored, so the depth never goes negative.
    if (impl->groupDepth == 0) return;
    if (--impl->groupDepth == 0 && !impl->openGroup.empty()) {
        impl->undoGroups.push_back(std::move(impl->openGroup));
        // A moved-from vector has no promised content, so it is cleared before the next group uses
        // it.
        impl->openGroup.clear();
    }
}

int hostUndo(int n, AcDbDatabase* db) {
    db = pick(db);
    if (!db || n <= 0) return 0;
    AcDbDatabase::Impl* impl = db->hostImpl();
    int done = 0;
    ReplayGuard guard;
    HostNoCommandScope noCommands(L"an undo");
    while (done < n && !impl->undoGroups.empty()) {
        // The group is taken off the stack before the replay, so the walk below does not depend on
        // the stack staying unchanged.
        UndoGroup group = std::move(impl->undoGroups.back());
        impl->undoGroups.pop_back();
        // Last to first, so each object goes back through its states in the reverse of the order
        // they were recorded.
        for (auto it = group.rbegin(); it != group.rend(); ++it) replay(*it);
        ++done;
    }
    // May be less than n: asking for 5 with 2 groups stored answers 2.
    return done;
}

int hostUndoGroupCount(AcDbDatabase* db) {
    db = pick(db);
    return db ? static_cast<int>(db->hostImpl()->undoGroups.size()) : 0;
}

void hostSetUndoRecording(bool on, AcDbDatabase* db) {
    db = pick(db);
    if (db) db->hostImpl()->recording = on;
}

bool hostUndoRecording(AcDbDatabase* db) {
    db = pick(db);
    return db && db->hostImpl()->recording;
}

bool hostUndoReplaying() { return g_replaying; }
