/*
 * Looks up and lists symbol table records of the working drawing, makes layers and raises entities
 * in the draw order. Two templates hold the shared sequence of opening, reading and closing a
 * table; the public functions pass them the database method that opens theirs. Draw order work
 * first completes SORTENTS, then reaches the block's order table through its extension dictionary.
 * Whatever is opened here is closed before return, except the table getSortentsTable hands to its
 * caller.
 */
#include "common/dbTableHelpers.h"

#include "db/db.h"
#include "ed/aced.h"
#include "ut/acutprint.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The member pointer picks the table, so one body serves layers and linetypes. id is written only
// on a hit; after a miss the caller's value stands.
template <typename Table>
bool tableHas(Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode), const ACHAR* name,
              AcDbObjectId* id = nullptr)
{
    Table* table = nullptr;
    if (!name || !workingDb() || (workingDb()->*open)(table, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbObjectId found;
    bool has = table->getAt(name, found) == Acad::eOk;
    table->close();
    if (has && id)
        *id = found;
    return has;
}

template <typename Table, typename Iterator>
void namesOf(Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode), std::vector<CString>& names)
{
    names.clear();
    Table* table = nullptr;
    if (!workingDb() || (workingDb()->*open)(table, AcDb::kForRead) != Acad::eOk)
        return;
    Iterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbSymbolTableRecord* record = nullptr;
            // A record that cannot be opened is left out of the list; the loop header still steps
            // past it.
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk)
                continue;
            // The name is copied into a CString while its record is still open.
            names.push_back(record->name() ? record->name() : L"");
            record->close();
        }
        delete it;
    }
    table->close();
}

short sortentsValue()
{
    resbuf rb;
    return acedGetVar(L"SORTENTS", &rb) == RTNORM ? rb.resval.rint : 0;
}

}  // namespace

void getLayerNames(std::vector<CString>& names)
{
    namesOf<AcDbLayerTable, AcDbLayerTableIterator>(&AcDbDatabase::getLayerTable, names);
}

void getLinetypeNames(std::vector<CString>& names)
{
    namesOf<AcDbLinetypeTable, AcDbLinetypeTableIterator>(&AcDbDatabase::getLinetypeTable, names);
}

void getTextStyleNames(std::vector<CString>& names)
{
    namesOf<AcDbTextStyleTable, AcDbTextStyleTableIterator>(&AcDbDatabase::getTextStyleTable, names);
}

void printLinetypeNames()
{
    std::vector<CString> names;
    getLinetypeNames(names);
    for (const CString& name : names)
        acutPrintf(L"\n  Linetype name is:  %s", (const wchar_t*)name);
}

bool layerExists(const ACHAR* name)
{
    return tableHas(&AcDbDatabase::getLayerTable, name);
}

bool linetypeExists(const ACHAR* name)
{
    return name && *name && tableHas(&AcDbDatabase::getLinetypeTable, name);
}

bool getLinetypeId(const ACHAR* name, AcDbObjectId& id)
{
    return tableHas(&AcDbDatabase::getLinetypeTable, name, &id);
}

bool createLayer(const ACHAR* name, int colorIndex, const ACHAR* linetype)
{
    if (!name || !*name || !workingDb())
        return false;
    // The lookup closes its table again, which matters because the same table is opened for write
    // further down.
    if (layerExists(name))
        return true;
    // Until add succeeds the record belongs to this function and each failure path deletes it;
    // afterwards the database owns it and it may only be closed.
    auto* record = new AcDbLayerTableRecord();
    if (record->setName(name) != Acad::eOk) {
        delete record;
        return false;
    }
    if (colorIndex != -1) {
        AcCmColor colour;
        if (colour.setColorIndex(static_cast<Adesk::UInt16>(colorIndex)) == Acad::eOk)
            record->setColor(colour);
    }
    AcDbObjectId linetypeId;
    // A linetype that is not found does not stop the work: the layer is made with the record's
    // default one.
    if (linetype && getLinetypeId(linetype, linetypeId))
        record->setLinetypeObjectId(linetypeId);
    AcDbLayerTable* table = nullptr;
    if (workingDb()->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) {
        delete record;
        return false;
    }
    bool added = table->add(record) == Acad::eOk;
    table->close();
    if (!added) {
        delete record;
        return false;
    }
    record->close();
    // Runs only after table and record are closed, so the new layer is complete when the editor
    // takes it up.
    applyCurDwgLayerTableChanges();
    return true;
}

bool isDrawingReadOnlyLibrary()
{
    return false;
}

void setSortents(short value)
{
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    acedSetVar(L"SORTENTS", &rb);
}

void ensureSortentsAll()
{
    // An unreadable variable counts as 0 and so gets all bits. A value of 96 fails the mask test
    // and becomes 127; bits above the seven are kept.
    short value = sortentsValue();
    if ((value & 127) != 127)
        setSortents(static_cast<short>(value | 127));
}

AcDbSortentsTable* getSortentsTable(AcDbObjectId entityId)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    // The entity is needed only for its block's id, so it is closed before the block is opened.
    AcDbObjectId blockId = entity->blockId();
    entity->close();
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbObjectId dictId = block->extensionDictionary();
    if (dictId.isNull()) {
        // The block is open for read and is raised to write only when it lacks an extension
        // dictionary; the id is then read again.
        if (block->upgradeOpen() != Acad::eOk || block->createExtensionDictionary() != Acad::eOk) {
            block->close();
            return nullptr;
        }
        dictId = block->extensionDictionary();
    }
    block->close();
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk)
        return nullptr;
    AcDbSortentsTable* table = nullptr;
    AcDbObject* found = nullptr;
    if (dict->getAt(L"ACAD_SORTENTS", found, AcDb::kForWrite) == Acad::eOk) {
        table = AcDbSortentsTable::cast(found);
        // An entry of another class was opened by getAt and has to be closed here, since the
        // caller only receives null.
        if (!table)
            found->close();
    } else {
        table = new AcDbSortentsTable();
        AcDbObjectId id;
        // Once setAt succeeds the dictionary owns the new table, which stays open for the caller;
        // after a failure it is still ours to delete.
        if (dict->setAt(L"ACAD_SORTENTS", table, id) != Acad::eOk) {
            delete table;
            table = nullptr;
        } else {
            table->setBlockId(blockId);
        }
    }
    dict->close();
    return table;
}

void moveToTop(const AcDbObjectIdArray& ids)
{
    // The first id selects the block, so an empty array has to leave before ids[0] is read.
    if (ids.isEmpty())
        return;
    ensureSortentsAll();
    if (AcDbSortentsTable* table = getSortentsTable(ids[0])) {
        table->moveToTop(ids);
        table->close();
    }
}

void moveToTop(AcDbObjectId id)
{
    AcDbObjectIdArray ids;
    ids.append(id);
    moveToTop(ids);
}
