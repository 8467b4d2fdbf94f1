// INSERT: places a block in model space. The answer to the block prompt is
// the name of a block the drawing has, or a drawing file (a path, a ".dxf"
// name, or a name no block has): its model space becomes a block named
// after the file, unless the drawing has that block already, which is then
// placed as it is (the host does not redefine blocks). The file read gets
// the end-of-read notification before its entities are copied, so they
// arrive rebuilt; a block that would contain itself is not made.
#include <cwctype>
#include <string>

#include "db/dbblkref.h"
#include "db/dbblocknesting.h"
#include "db/dbdatabase.h"
#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingReader.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

// Spaces inside the text stay, since a block name or path may contain them; text of nothing but
// blanks and tabs comes back empty.
std::wstring trimmed(const std::wstring& s) {
    size_t b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos) return std::wstring();
    size_t e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

// "C:\sym\Ventil.dxf" names the block "Ventil".
std::wstring blockNameOfFile(const std::wstring& file) {
    // The folder part is cut off before the dot is looked for, so a dot in a folder name cannot
    // shorten the result. A dot in first place does not start an extension: ".dxf" stays whole
    // rather than becoming an empty name.
    size_t slash = file.find_last_of(L"\\/");
    std::wstring base = slash == std::wstring::npos ? file : file.substr(slash + 1);
    size_t dot = base.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? base : base.substr(0, dot);
}

// Only a dot after the last separator counts: "C:\sym.d\Ventil" has no extension,
// "C:\sym\Ventil.dxf" has one.
bool hasExtension(const std::wstring& file) {
    size_t slash = file.find_last_of(L"\\/");
    size_t dot = file.find_last_of(L'.');
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

// A null id means that no such block was found or that the table could not be opened. The table is
// closed again before returning, because defineBlockFromFile opens it for write.
AcDbObjectId findBlock(AcDbDatabase* db, const std::wstring& name) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    if (table->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId();
    table->close();
    return id;
}

// Takes a block out again: its entities and its record.
void eraseBlock(AcDbObjectId blockId) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if (block.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step()) {
            AcDbEntity* ent = nullptr;
            if (it->getEntity(ent, AcDb::kForWrite) != Acad::eOk) continue;
            ent->erase();
            ent->close();
        }
        delete it;
    }
    block->erase();
}

// A new block of the drawing holding copies of the file's model space.
int defineBlockFromFile(AcDbDatabase* db, const std::wstring& file, const std::wstring& name, AcDbObjectId& blockId) {
    if (!hostIsFile(file.c_str())) {
        acutPrintf(L"\nFile not found: %s\n", file.c_str());
        return RTERROR;
    }
    DxfReadResult read;
    if (dxfOpenDrawing(file.c_str(), read) != Acad::eOk) {
        acutPrintf(L"\nThe block drawing %s was not read: %s\n", file.c_str(), read.error.c_str());
        return RTERROR;
    }
    for (const std::wstring& w : read.warnings) acutPrintf(L"\n%s", w.c_str());
    AcDbDatabase* source = read.db;
    hostNotifyDrawingRead(source);
    auto* record = new AcDbBlockTableRecord();
    if (record->setName(name.c_str()) != Acad::eOk) {
        acutPrintf(L"\nInvalid block name: %s\n", name.c_str());
        delete record;
        delete source;
        return RTERROR;
    }
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForWrite);
    if (es == Acad::eOk) {
        es = table->add(blockId, record);
        table->close();
    }
    if (es != Acad::eOk) {
        acutPrintf(L"\nThe block %s could not be made.\n", name.c_str());
        delete record;
        delete source;
        return RTERROR;
    }
    record->close();
    AcDbObjectIdArray ids;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, source->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecordIterator* it = nullptr;
        if (space->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbObjectId id;
                if (it->getEntityId(id) == Acad::eOk) ids.append(id);
            }
            delete it;
        }
        space->close();
    }
    AcDbIdMapping idMap;
    if (!ids.isEmpty()) es = source->wblockCloneObjects(ids, blockId, idMap, AcDb::kDrcIgnore);
    delete source;
    if (es != Acad::eOk) {
        acutPrintf(L"\nThe block drawing %s could not be copied.\n", file.c_str());
        return RTERROR;
    }
    // Through a block of the drawing that places one of this name.
    if (hostBlockReaches(blockId, blockId)) {
        eraseBlock(blockId);
        acutPrintf(L"\nThe block %s would contain itself; it is not inserted.\n", name.c_str());
        return RTERROR;
    }
    return RTNORM;
}

int insertCommand() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return RTERROR;
    ACHAR buf[2049] = {0};
    // The first argument lets the answer contain spaces, so Enter ends it.
    int rc = acedGetString(1, L"\nEnter block name or [?]: ", buf, 2049);
    if (rc != RTNORM) return rc;
    std::wstring answer = trimmed(buf);
    // Quotes around a path are dropped; a bare pair of quotes leaves an empty answer, which
    // cancels below.
    if (answer.size() >= 2 && answer.front() == L'"' && answer.back() == L'"') answer = answer.substr(1, answer.size() - 2);
    if (answer.empty()) return RTCAN;
    // "name=file" (redefine from a file) is not offered: nothing in the suite asks for it.
    if (answer.find(L'=') != std::wstring::npos || answer[0] == L'*' || answer[0] == L'~') {
        acutPrintf(L"\nInvalid block name: %s\n", answer.c_str());
        return RTERROR;
    }
    bool isFile = answer.find_first_of(L"\\/:") != std::wstring::npos || hasExtension(answer);
    std::wstring name = isFile ? blockNameOfFile(answer) : answer;
    AcDbObjectId blockId = findBlock(db, name);
    if (blockId.isNull()) {
        // Example: "Ventil" matches no block, so "Ventil.dxf" is read and becomes block "Ventil";
        // "C:\sym\Ventil" leads to "C:\sym\Ventil.dxf" and the same block name.
        std::wstring file = hasExtension(answer) ? answer : answer + L".dxf";
        if ((rc = defineBlockFromFile(db, file, name, blockId)) != RTNORM) return rc;
    }
    ads_point at;
    if ((rc = acedGetPoint(nullptr, L"\nSpecify insertion point: ", at)) != RTNORM) return rc;
    double sx = 1.0, sy = 0.0, angle = 0.0;
    // The setting holds for the next input call only, which is why it is repeated before the Y
    // prompt. Zero is refused because it would flatten the block.
    acedInitGet(RSG_NOZERO, nullptr);
    rc = acedGetReal(L"\nEnter X scale factor <1>: ", &sx);
    if (rc == RTNONE) sx = 1.0;
    else if (rc != RTNORM) return rc;
    acedInitGet(RSG_NOZERO, nullptr);
    rc = acedGetReal(L"\nEnter Y scale factor <use X scale factor>: ", &sy);
    if (rc == RTNONE) sy = sx;
    else if (rc != RTNORM) return rc;
    rc = acedGetAngle(at, L"\nSpecify rotation angle <0>: ", &angle);
    if (rc == RTNONE) angle = 0.0;
    else if (rc != RTNORM) return rc;

    auto* ref = new AcDbBlockReference(AcGePoint3d(at[0], at[1], at[2]), blockId);
    // There is no prompt for Z, which takes the X factor: answers 2 and 3 give the scale (2, 3,
    // 2).
    ref->setScaleFactors(AcGeScale3d(sx, sy, sx));
    ref->setRotation(angle);
    ref->setDatabaseDefaults(db);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete ref;
        return RTERROR;
    }
    // Model space takes ownership only when the append succeeds; before that, each failing path
    // deletes the reference itself.
    Acad::ErrorStatus es = ms->appendAcDbEntity(ref);
    ms->close();
    if (es != Acad::eOk) {
        delete ref;
        return RTERROR;
    }
    ref->close();
    return RTNORM;
}

// The constructor of this static object enters the command at program start; nothing calls
// insertCommand directly.
struct RegisterInsertCommand {
    RegisterInsertCommand() { hostRegisterBuiltinCommand(L"INSERT", insertCommand); }
} g_registerInsertCommand;

}  // namespace
