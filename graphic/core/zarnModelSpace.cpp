/*
 * Hands an entity to the drawing through its block table; every early return leaves no container
 * open.
 */
#include "graphic/core/zarnModelSpace.h"

#include "db/db.h"

void appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (entity == nullptr || db == nullptr) return;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    // Closed before the status is tested, so a failed lookup also releases the table.
    table->close();
    if (es != Acad::eOk) return;
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) {
        space->close();
        return;
    }
    space->close();
    entity->close();
}
