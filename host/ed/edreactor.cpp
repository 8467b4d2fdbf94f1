/*
 * Keeps the list of attached editor reactors and runs notification rounds over it. addReactor
 * stores each reactor with the module current at that moment, and hostForEachEditorReactor enters
 * a HostAppScope for that module around the callback. The hostFire functions are thin wrappers
 * that run such a round for one deep-clone notification. Entries leave through removeReactor,
 * through the reactor's destructor, or through the hook that runs when a module is gone.
 */
#include "ed/edreactor.h"

#include <algorithm>
#include <vector>

#include "rx/rxdict.h"
#include "rx/rxmodule_impl.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEditorReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditor, AcRxObject)

namespace {
// The list does not own the reactors: erasing an entry leaves the reactor itself undeleted.
struct Attached {
    AcEditorReactor* reactor;
    void* owner;  // the module that attached it
};
// Created on first use and left on the heap, so it works during static initialization in any order
// and still exists when a static reactor is destroyed at exit.
std::vector<Attached>& attached() {
    static auto* list = new std::vector<Attached>;
    return *list;
}
bool isAttached(const AcEditorReactor* r) {
    for (const Attached& a : attached())
        if (a.reactor == r) return true;
    return false;
}
}  // namespace

AcEditorReactor::AcEditorReactor() = default;
// Without this a later round would call through a pointer to a deleted reactor. A reactor that was
// not attached passes through unharmed.
AcEditorReactor::~AcEditorReactor() { AcEditor::instance()->removeReactor(this); }
void AcEditorReactor::commandWillStart(const ACHAR*) {}
void AcEditorReactor::commandEnded(const ACHAR*) {}
void AcEditorReactor::commandCancelled(const ACHAR*) {}
void AcEditorReactor::commandFailed(const ACHAR*) {}
void AcEditorReactor::unknownCommand(const ACHAR*, AcDbVoidPtrArray*) {}
void AcEditorReactor::beginDeepClone(AcDbDatabase*, AcDbIdMapping&) {}
void AcEditorReactor::beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) {}
void AcEditorReactor::abortDeepClone(AcDbIdMapping&) {}
void AcEditorReactor::endDeepClone(AcDbIdMapping&) {}
void AcEditorReactor::beginWblockObjects(AcDbDatabase*, AcDbIdMapping&) {}
void AcEditorReactor::beginSave(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::saveComplete(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::beginDxfIn(AcDbDatabase*) {}
void AcEditorReactor::dxfInComplete(AcDbDatabase*) {}
void AcEditorReactor::beginDxfOut(AcDbDatabase*) {}
void AcEditorReactor::dxfOutComplete(AcDbDatabase*) {}
void AcEditorReactor::databaseConstructed(AcDbDatabase*) {}
void AcEditorReactor::databaseToBeDestroyed(AcDbDatabase*) {}
void AcEditorReactor::sysVarWillChange(const ACHAR*) {}
void AcEditorReactor::sysVarChanged(const ACHAR*, Adesk::Boolean) {}

void AcEditor::addReactor(AcEditorReactor* reactor) {
    // A second add keeps the first entry, including its place in the order and its owner, even
    // when another module makes the call.
    if (!reactor || isAttached(reactor)) return;
    attached().push_back(Attached{reactor, hostCurrentApp()});
}
void AcEditor::removeReactor(AcEditorReactor* reactor) {
    auto& list = attached();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Attached& a) { return a.reactor == reactor; }),
               list.end());
}
bool AcEditor::hasReactor(const AcEditorReactor* reactor) const { return reactor && isAttached(reactor); }
int AcEditor::numReactors() const { return static_cast<int>(attached().size()); }

AcEditor* AcEditor::instance() {
    static AcEditor* editor = [] {
        auto* e = new AcEditor;
        acrxSysRegistry()->atPut(ACED_EDITOR_OBJ, e);
        return e;
    }();
    return editor;
}

void hostForEachEditorReactor(const std::function<void(AcEditorReactor*)>& notify) {
    // The round walks a copy because a callback may add or remove reactors, which would invalidate
    // iterators into the live list.
    std::vector<Attached> round = attached();
    for (const Attached& a : round) {
        // The check compares pointers without following them, so a reactor deleted earlier in the
        // round is passed over without being touched.
        if (!isAttached(a.reactor)) continue;  // removed by an earlier reactor of this round
        HostAppScope scope(a.owner);
        notify(a.reactor);
    }
}

void hostFireBeginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap) {
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->beginDeepClone(to, idMap); });
}
void hostFireBeginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status) {
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->beginDeepCloneXlation(idMap, status); });
}
void hostFireAbortDeepClone(AcDbIdMapping& idMap) {
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->abortDeepClone(idMap); });
}
void hostFireEndDeepClone(AcDbIdMapping& idMap) {
    hostForEachEditorReactor([&](AcEditorReactor* r) { r->endDeepClone(idMap); });
}

namespace {
struct EditorStartup {
    EditorStartup() {
        AcEditorReactor::rxInit();
        AcEditor::rxInit();
        AcEditor::instance();
        // A reactor a module left attached lives in code that is gone.
        hostAddModuleGoneHook([](void* appId) {
            auto& list = attached();
            // Matching by owner drops all entries of the module at once, without calling into the
            // reactors.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const Attached& a) { return a.owner == appId; }),
                       list.end());
        });
    }
} g_editorStartup;
}  // namespace
