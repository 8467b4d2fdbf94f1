// The editor and its reactors: command notifications from the command loop,
// deep-clone and file notifications from the database family.
#pragma once
#include <functional>
#include "rx/rxobject.h"
#include "ut/acarray.h"

class AcDbDatabase;
class AcDbIdMapping;

// Every notification does nothing by default; a reactor overrides what it
// watches. A reactor deleted while attached leaves the editor by itself.
class ARXHOST_API AcEditorReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEditorReactor);
    AcEditorReactor();
    ~AcEditorReactor() override;

    virtual void commandWillStart(const ACHAR* cmdStr);
    virtual void commandEnded(const ACHAR* cmdStr);
    virtual void commandCancelled(const ACHAR* cmdStr);
    virtual void commandFailed(const ACHAR* cmdStr);
    virtual void unknownCommand(const ACHAR* cmdStr, AcDbVoidPtrArray* al);

    virtual void beginDeepClone(AcDbDatabase* pTo, AcDbIdMapping& idMap);
    virtual void beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* pRetStatus);
    virtual void abortDeepClone(AcDbIdMapping& idMap);
    virtual void endDeepClone(AcDbIdMapping& idMap);

    virtual void beginWblockObjects(AcDbDatabase* pFrom, AcDbIdMapping& idMap);
    virtual void beginSave(AcDbDatabase* pDwg, const ACHAR* pIntendedName);
    virtual void saveComplete(AcDbDatabase* pDwg, const ACHAR* pActualName);
    virtual void beginDxfIn(AcDbDatabase* pDwg);
    virtual void dxfInComplete(AcDbDatabase* pDwg);
    virtual void beginDxfOut(AcDbDatabase* pDwg);
    virtual void dxfOutComplete(AcDbDatabase* pDwg);
    virtual void databaseConstructed(AcDbDatabase* pDwg);
    virtual void databaseToBeDestroyed(AcDbDatabase* pDwg);

    virtual void sysVarWillChange(const ACHAR* varName);
    virtual void sysVarChanged(const ACHAR* varName, Adesk::Boolean success);
};

// The "AcEditor" entry of the system registry.
class ARXHOST_API AcEditor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEditor);
    // Adding a reactor twice keeps one entry; removing an unknown one is harmless.
    void addReactor(AcEditorReactor* reactor);
    void removeReactor(AcEditorReactor* reactor);
    bool hasReactor(const AcEditorReactor* reactor) const;
    int numReactors() const;
    static AcEditor* instance();
};

#define acedEditor (AcEditor::instance())

// Sends a notification to every attached reactor in the order they were
// added. A reactor removed during the round is skipped, one added during it
// waits for the next notification. The database family fires its deep-clone
// and file notifications through these.
ARXHOST_API void hostForEachEditorReactor(const std::function<void(AcEditorReactor*)>& notify);
ARXHOST_API void hostFireBeginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap);
ARXHOST_API void hostFireBeginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status);
ARXHOST_API void hostFireAbortDeepClone(AcDbIdMapping& idMap);
ARXHOST_API void hostFireEndDeepClone(AcDbIdMapping& idMap);
