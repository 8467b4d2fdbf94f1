#include "graphic/core/zarnDxfRebuild.h"

#include "db/db.h"
#include "ed/edreactor.h"
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/recess/recessPresets.h"

namespace {

class zarnDxfRebuildReactor : public AcEditorReactor {
public:
    void dxfInComplete(AcDbDatabase* db) override { rebuildPartsOf(db); }
};

zarnDxfRebuildReactor* g_reactor = nullptr;

}  // namespace

namespace {
// The entities of one block (model space, paper space or a definition).
void collectEntities(AcDbObjectId blockId, AcDbObjectIdArray& ids) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) ids.append(id);
        }
    }
    delete it;
    block->close();
}
}  // namespace

int rebuildPartsOf(AcDbDatabase* db) {
    if (db == nullptr) return 0;
    // Parts in block definitions draw through their blocks: they are rebuilt
    // as those in model space are.
    AcDbObjectIdArray blocks;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbBlockTableIterator* bit = nullptr;
    if (table->newIterator(bit) == Acad::eOk && bit != nullptr) {
        for (; !bit->done(); bit->step()) {
            AcDbObjectId id;
            if (bit->getRecordId(id) == Acad::eOk) blocks.append(id);
        }
    }
    delete bit;
    table->close();
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& block : blocks) collectEntities(block, ids);

    const zarnRecessPresetsHold oneLookAtThePresets;
    int rebuilt = 0;
    for (const AcDbObjectId& id : ids) {
        clZarnRootGraphic4* part = nullptr;
        if (acdbOpenObject(part, id, AcDb::kForWrite) != Acad::eOk) continue;
        part->rebuildAfterRead();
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
