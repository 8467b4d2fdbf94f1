// The copy and update reactors. Parts name their annotation texts and lines
// by handle ("Besch"), and their annotations follow their geometry:
// - the copy reactor points the references of copied parts to the copies of
//   the entities copied with them (or empties them) after a COPY;
// - the update reactor collects the parts a grip stretch modifies and has
//   each recompute its annotations once the command has ended.
// Each editor reactor lives from module load to unload; it attaches its
// database reactor to the working drawing only while a watched command runs.
#pragma once
#include <set>
#include <string>

#include "db/dbreactor.h"
#include "ed/edreactor.h"

class DeepCloneDbReactor : public AcDbDatabaseReactor {
public:
    void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override;
};

class UpdateDbReactor : public AcDbDatabaseReactor {
public:
    void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override;
};

// What both editor reactors keep: the commands they watch (by name, without
// regard to case) and the database reactor attached to the working drawing
// while one of them runs.
class zarnCommandWatch {
public:
    zarnCommandWatch() = default;
    zarnCommandWatch(const zarnCommandWatch&) = delete;
    zarnCommandWatch& operator=(const zarnCommandWatch&) = delete;
    ~zarnCommandWatch() { detach(); }

    void add(const ACHAR* name);
    bool isWatched(const ACHAR* name) const;
    // Takes the reactor and attaches it, after the one attached before goes.
    void attach(AcDbDatabaseReactor* reactor);
    void detach();

private:
    AcDbDatabaseReactor* m_dbReactor = nullptr;
    std::set<std::wstring> m_names;
};

class DeepCloneEdReactor : public AcEditorReactor {
public:
    ~DeepCloneEdReactor() override;
    void beginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap) override;
    void endDeepClone(AcDbIdMapping& idMap) override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;
    void commandWillStart(const ACHAR* cmdStr) override;
    virtual void addWatchedCommand(const ACHAR* name);
    virtual void unusedSlot();

    bool isWatched(const ACHAR* name) const { return m_watch.isWatched(name); }

private:
    zarnCommandWatch m_watch;
};

class UpdateEdReactor : public AcEditorReactor {
public:
    ~UpdateEdReactor() override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;
    void commandWillStart(const ACHAR* cmdStr) override;
    virtual void addWatchedCommand(const ACHAR* name);

    bool isWatched(const ACHAR* name) const { return m_watch.isWatched(name); }

private:
    zarnCommandWatch m_watch;
};

void installDeepCloneReactor();
void installUpdateReactor();
void removeDeepCloneReactor();
void removeUpdateReactor();
