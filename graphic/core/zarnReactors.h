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

    bool isWatched(const ACHAR* name) const;

private:
    void detachDbReactor();
    DeepCloneDbReactor* m_dbReactor = nullptr;
    std::set<std::wstring> m_watchedCommands;
};

class UpdateEdReactor : public AcEditorReactor {
public:
    ~UpdateEdReactor() override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;
    void commandWillStart(const ACHAR* cmdStr) override;
    virtual void addWatchedCommand(const ACHAR* name);

    bool isWatched(const ACHAR* name) const;

private:
    void detachDbReactor();
    UpdateDbReactor* m_dbReactor = nullptr;
    std::set<std::wstring> m_watchedCommands;
};

void installDeepCloneReactor();
void installUpdateReactor();
void removeDeepCloneReactor();
void removeUpdateReactor();
