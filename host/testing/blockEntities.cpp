/*
 * Collects the entity ids of a block through its iterator; a block that cannot be opened gives an
 * empty list, as an empty block does.
 */
#include "testing/blockEntities.h"

std::vector<AcDbObjectId> blockEntityIds(AcDbObjectId blockId) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    block->close();
    return ids;
}
