/*
 * Drives follow-up work on parts from editor command events. When a watched command starts, the
 * editor reactor sets its mode and attaches a fresh database reactor; when that command ends, is
 * cancelled or fails, the database reactor is detached and deleted. For copies, endDeepClone hands
 * the id map to remapCopiedReferences, which rewrites the "Besch" pairs of the cloned parts by
 * handle. For grip stretches, UpdateDbReactor gathers ids in the shared modifiedParts list, and
 * commandEnded updates those parts. The modes and the list are file-wide state, so
 * commandWillStart has to run before the other callbacks.
 */
#include "graphic/core/zarnReactors.h"

#include <cwctype>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/db.h"
#include "db/dbidmap.h"
#include "db/dbxdata.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/recess/recessUpdate.h"

namespace {

constexpr const ACHAR* kCopyCommand = L"COPY";
constexpr const ACHAR* kGripStretchCommand = L"GRIP_STRETCH";

DeepCloneEdReactor* g_deepCloneReactor = nullptr;
UpdateEdReactor* g_updateReactor = nullptr;
// Mode 2 switches the follow-up work on and 0 leaves it off; the start of a watched command sets
// it anew.
int g_deepCloneMode = 0;
int g_updateMode = 0;

// The parts a grip stretch modified, in order, with a set beside the list so
// that each modification is tested for a duplicate at once.
struct ModifiedParts {
    std::vector<AcDbObjectId> ids;
    std::unordered_set<AcDbStub*> seen;
    void clear() {
        ids.clear();
        seen.clear();
    }
    void add(const AcDbObjectId& id) {
        // insert reports false in second for an id already seen, so modifications of A, B, A leave
        // the list as A, B.
        if (seen.insert(static_cast<AcDbStub*>(id)).second) ids.push_back(id);
    }
};
ModifiedParts& modifiedParts() {
    static ModifiedParts parts;
    return parts;
}

std::wstring upper(const ACHAR* name) {
    std::wstring s = name ? name : L"";
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

std::wstring handleText(const AcDbObject* obj) {
    AcDbHandle handle;
    obj->getAcDbHandle(handle);
    // Room for the sixteen hex digits of a 64-bit handle plus the terminator.
    ACHAR buffer[17] = L"";
    handle.getIntoAsciiBuffer(buffer, 17);
    return buffer;
}

// Opens the entity named by a handle text as a part, or null.
clZarnRootGraphic4* openPartByHandle(const std::wstring& handle, AcDb::OpenMode mode) {
    ads_name name = {0, 0};
    if (handle.empty() || acdbHandEnt(handle.c_str(), name) != RTNORM) return nullptr;
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return nullptr;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, mode) != Acad::eOk) return nullptr;
    clZarnRootGraphic4* part = clZarnRootGraphic4::cast(obj);
    // An object of another class is closed here; a part is returned open, and the caller must
    // close it.
    if (part == nullptr) obj->close();
    return part;
}

// After a COPY: each cloned part gets its source's "Besch" pairs, the first
// element naming the clone of the referenced entity when that was copied in
// the same operation, empty otherwise.
void remapCopiedReferences(AcDbIdMapping& idMap) {
    // Parallel lists: orig[i] and clone[i] are the handles of one copied pair, so they are filled
    // only after both objects have opened.
    std::vector<std::wstring> orig, clone;
    bool partCloned = false;
    AcDbIdMappingIter it(idMap);
    for (it.start(); !it.done(); it.next()) {
        AcDbIdPair pair;
        if (!it.getMap(pair) || !pair.isCloned()) continue;
        AcDbObject* source = nullptr;
        if (acdbOpenAcDbObject(source, pair.key(), AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbEntity* ent = AcDbEntity::cast(source)) ent->unhighlight();
        AcDbObject* copy = nullptr;
        if (acdbOpenAcDbObject(copy, pair.value(), AcDb::kForRead) != Acad::eOk) {
            source->close();
            continue;
        }
        orig.push_back(handleText(source));
        clone.push_back(handleText(copy));
        if (clZarnRootGraphic4::cast(copy) != nullptr) partCloned = true;
        source->close();
        copy->close();
    }
    if (!partCloned) return;

    // Where each source handle stands (the first time it does).
    std::unordered_map<std::wstring, size_t> origIndex;
    for (size_t i = 0; i < orig.size(); ++i) origIndex.emplace(orig[i], i);

    // The sources' pairs, each part's list on its own: a trailing text
    // without its partner is left out.
    std::unordered_map<std::wstring, std::vector<std::wstring>> pairsOf;
    std::vector<std::wstring> partClones;
    std::vector<std::wstring> partOrigs;
    for (size_t i = 0; i < orig.size(); ++i) {
        // Handles of entities that are not parts give null here, so partOrigs and partClones stay
        // parallel and hold parts only.
        clZarnRootGraphic4* part = openPartByHandle(orig[i], AcDb::kForWrite);
        if (part == nullptr) continue;
        partOrigs.push_back(orig[i]);
        partClones.push_back(clone[i]);
        const zarnTextList& besch = part->beschArray();
        std::vector<std::wstring>& pairs = pairsOf[orig[i]];
        for (int k = 0; k + 1 < besch.length(); k += 2) {
            pairs.push_back(besch[k]);
            pairs.push_back(besch[k + 1]);
        }
        part->setUpdateFlag(1);
        part->close();
    }
    // The clones are emptied only after the source lists have been read, and refilled in a further
    // pass from the collected pairs.
    for (const std::wstring& handle : partClones) {
        clZarnRootGraphic4* part = openPartByHandle(handle, AcDb::kForWrite);
        if (part == nullptr) continue;
        part->beschArray().removeAll();
        part->setUpdateFlag(1);
        part->close();
    }
    for (size_t j = 0; j < partClones.size(); ++j) {
        clZarnRootGraphic4* part = openPartByHandle(partClones[j], AcDb::kForWrite);
        if (part == nullptr) continue;
        zarnTextList& besch = part->beschArray();
        const std::vector<std::wstring>& pairs = pairsOf[partOrigs[j]];
        for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
            // Example: pairs (A, r1), (B, r2) with only A copied, to C, become (C, r1), ("", r2);
            // the second texts and the pair order survive.
            auto found = origIndex.find(pairs[k]);
            besch.append(found != origIndex.end() ? clone[found->second] : std::wstring());
            besch.append(pairs[k + 1]);
        }
        part->close();
    }
}

}  // namespace

// ---- Database reactors ----

void DeepCloneDbReactor::objectModified(const AcDbDatabase*, const AcDbObject*) {}

void UpdateDbReactor::objectModified(const AcDbDatabase*, const AcDbObject* obj) {
    if (obj == nullptr) return;
    const AcDbObjectId id = obj->objectId();
    clZarnRootGraphic4* part = nullptr;
    // The typed open succeeds only for a part, so other objects are filtered out here; the part is
    // closed at once because only its id is kept.
    if (acdbOpenObject(part, id, AcDb::kForRead) != Acad::eOk) return;
    part->close();
    modifiedParts().add(id);
}

// ---- The watched commands ----

void zarnCommandWatch::add(const ACHAR* name) { m_names.insert(upper(name)); }

// Both sides pass through upper, so Copy and COPY match; a null name compares as empty text.
bool zarnCommandWatch::isWatched(const ACHAR* name) const { return m_names.count(upper(name)) != 0; }

void zarnCommandWatch::attach(AcDbDatabaseReactor* reactor) {
    // The watch holds one reactor at a time; without this, a second start would lose the pointer
    // to the earlier one.
    detach();
    m_dbReactor = reactor;
    if (AcDbDatabase* db = workingDb()) db->addReactor(m_dbReactor);
}

void zarnCommandWatch::detach() {
    // Makes repeated calls harmless, such as a command end followed by the destructor.
    if (m_dbReactor == nullptr) return;
    // Taken off the database before the delete, so that no notification reaches a destroyed
    // reactor.
    if (AcDbDatabase* db = workingDb()) db->removeReactor(m_dbReactor);
    delete m_dbReactor;
    m_dbReactor = nullptr;
}

// ---- Copy reactor ----

DeepCloneEdReactor::~DeepCloneEdReactor() = default;

void DeepCloneEdReactor::addWatchedCommand(const ACHAR* name) { m_watch.add(name); }

void DeepCloneEdReactor::unusedSlot() {}

void DeepCloneEdReactor::commandWillStart(const ACHAR* cmdStr) {
    if (!isWatched(cmdStr)) return;
    // Exactly as the host passed it: a lower-case "copy" is watched but
    // does not switch the remap on.
    g_deepCloneMode = (cmdStr != nullptr && std::wstring(cmdStr) == kCopyCommand) ? 2 : 0;
    m_watch.attach(new DeepCloneDbReactor());
}

void DeepCloneEdReactor::commandEnded(const ACHAR* cmdStr) {
    if (isWatched(cmdStr)) m_watch.detach();
}
void DeepCloneEdReactor::commandCancelled(const ACHAR* cmdStr) {
    if (isWatched(cmdStr)) m_watch.detach();
}
void DeepCloneEdReactor::commandFailed(const ACHAR* cmdStr) {
    if (isWatched(cmdStr)) m_watch.detach();
}

void DeepCloneEdReactor::beginDeepClone(AcDbDatabase*, AcDbIdMapping&) {}

void DeepCloneEdReactor::endDeepClone(AcDbIdMapping& idMap) {
    if (g_deepCloneMode != 2) return;
    AcDbDatabase* source = nullptr;
    AcDbDatabase* dest = nullptr;
    idMap.origDb(source);
    idMap.destDb(dest);
    AcDbDatabase* db = workingDb();
    // Handles are resolved in the working drawing, so a clone from or into another database is
    // left alone.
    if (db == nullptr || source != db || dest != db) return;
    remapCopiedReferences(idMap);
}

// ---- Update reactor ----

UpdateEdReactor::~UpdateEdReactor() = default;

void UpdateEdReactor::addWatchedCommand(const ACHAR* name) { m_watch.add(name); }

void UpdateEdReactor::commandWillStart(const ACHAR* cmdStr) {
    // Cleared ahead of the watch test, since a cancelled or failed stretch leaves its ids in the
    // list.
    modifiedParts().clear();
    if (!isWatched(cmdStr)) return;
    g_updateMode = (cmdStr != nullptr && std::wstring(cmdStr) == kGripStretchCommand) ? 2 : 0;
    m_watch.attach(new UpdateDbReactor());
}

void UpdateEdReactor::commandEnded(const ACHAR* cmdStr) {
    if (isWatched(cmdStr)) {
        // Detached first: the updates below do not collect themselves.
        m_watch.detach();
        if (g_updateMode == 2) {
            const std::vector<AcDbObjectId> ids = modifiedParts().ids;
            for (const AcDbObjectId& id : ids) {
                clZarnRootGraphic4* part = nullptr;
                // A part that cannot be opened for write, such as one erased since, is skipped and
                // the rest still get their update.
                if (acdbOpenObject(part, id, AcDb::kForWrite) != Acad::eOk) continue;
                updateAnnotations(part, kRecessUpdateGrip);
                part->close();
            }
        }
    }
    modifiedParts().clear();
}

void UpdateEdReactor::commandCancelled(const ACHAR* cmdStr) {
    // No annotation update happens here; the collected ids wait for the next command start to
    // clear them.
    if (isWatched(cmdStr)) m_watch.detach();
}
void UpdateEdReactor::commandFailed(const ACHAR* cmdStr) {
    if (isWatched(cmdStr)) m_watch.detach();
}

// ---- Installation ----

void installDeepCloneReactor() {
    if (g_deepCloneReactor == nullptr) g_deepCloneReactor = new DeepCloneEdReactor();
    g_deepCloneReactor->addWatchedCommand(L"copy");
    acedEditor->addReactor(g_deepCloneReactor);
}

void installUpdateReactor() {
    if (g_updateReactor == nullptr) g_updateReactor = new UpdateEdReactor();
    g_updateReactor->addWatchedCommand(kGripStretchCommand);
    acedEditor->addReactor(g_updateReactor);
}

void removeDeepCloneReactor() {
    if (g_deepCloneReactor == nullptr) return;
    // Unregistered before the delete so the editor keeps no dangling pointer; the reactor's
    // destructor then also drops a database reactor still attached.
    acedEditor->removeReactor(g_deepCloneReactor);
    delete g_deepCloneReactor;
    g_deepCloneReactor = nullptr;
}

void removeUpdateReactor() {
    if (g_updateReactor == nullptr) return;
    acedEditor->removeReactor(g_updateReactor);
    delete g_updateReactor;
    // Null again, so a second removal returns early and a later install creates a new reactor.
    g_updateReactor = nullptr;
}
