#include "graphic/core/zarnDxfRebuild.h"

#include "db/db.h"
#include "ed/edreactor.h"
#include "graphic/core/clZarnRootGraphic4.h"

namespace {

class zarnDxfRebuildReactor : public AcEditorReactor {
public:
    void dxfInComplete(AcDbDatabase* db) override { rebuildPartsOf(db); }
};

zarnDxfRebuildReactor* g_reactor = nullptr;

}  // namespace

int rebuildPartsOf(AcDbDatabase* db) {
    if (db == nullptr) return 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk || it == nullptr) {
        space->close();
        return 0;
    }
    AcDbObjectIdArray ids;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.append(id);
    }
    delete it;
    space->close();

    int rebuilt = 0;
    for (const AcDbObjectId& id : ids) {
        clZarnRootGraphic4* part = nullptr;
        if (acdbOpenObject(part, id, AcDb::kForWrite) != Acad::eOk) continue;
        part->buildGeometry();
        part->close();
        ++rebuilt;
    }
    return rebuilt;
}

void installDxfRebuildReactor() {
    if (g_reactor != nullptr) return;
    g_reactor = new zarnDxfRebuildReactor();
    acedEditor->addReactor(g_reactor);
}

void removeDxfRebuildReactor() {
    if (g_reactor == nullptr) return;
    acedEditor->removeReactor(g_reactor);
    delete g_reactor;
    g_reactor = nullptr;
}
