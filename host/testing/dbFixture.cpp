/*
 * Gives each test a new working drawing and checks afterwards that the test closed what it opened.
 * The helpers look up the working database at each call, so after openDxfText they act on the
 * drawing just opened. Those that add a record or an entity take over the pointer: it ends up
 * closed in the database or deleted, and a null id reports the failure.
 */
#include "testing/dbFixture.h"

#include <fstream>

#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingWriter.h"
#include "ut/acutprint.h"

// The diagnostics are reset before the drawing is made, so TearDown can compare its counts with
// zero.
void DbFixture::SetUp() {
    HostFixture::SetUp();
    hostSetXrecordRefusal(false);
    hostDbResetDiagnostics();
    hostNewDrawing();
}

void DbFixture::TearDown() {
    // Every test leaves its objects closed; an access violation is a fault of the test's subject.
    EXPECT_EQ(hostDbAccessViolations(), 0);
    // Every object opened was closed again.
    EXPECT_EQ(hostDbOpenObjectCount(), 0) << "still open: " << hostNarrow(hostDbOpenObjectHandles());
    // Runs last, so that the checks above see what the test left and not the state after the
    // host's reset.
    HostFixture::TearDown();
}

// TABLE has to be named by the caller, while RECORD follows from the pointer.
template <class TABLE, class RECORD>
static AcDbObjectId addRecord(AcDbObjectId tableId, RECORD* rec, const std::wstring& name) {
    AcDbObjectId id;
    TABLE* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) {
        delete rec;
        return id;
    }
    // The name is set first because the table files the record under it; a refused name skips the
    // add.
    if (rec->setName(name.c_str()) == Acad::eOk && table->add(id, rec) == Acad::eOk) {
        rec->close();
    } else {
        delete rec;
        // Clears whatever add may have written, so a failed call cannot hand out an id.
        id.setNull();
    }
    table->close();
    return id;
}

AcDbObjectId DbFixture::addLinetype(const std::wstring& name, const std::wstring& description) {
    auto* rec = new AcDbLinetypeTableRecord();
    rec->setComments(description.c_str());
    return addRecord<AcDbLinetypeTable>(db()->linetypeTableId(), rec, name);
}

AcDbObjectId DbFixture::addLayer(const std::wstring& name, Adesk::UInt16 colorIndex, const std::wstring& linetype) {
    auto* rec = new AcDbLayerTableRecord();
    AcCmColor color;
    color.setColorIndex(colorIndex);
    rec->setColor(color);
    AcDbLinetypeTable* lt = nullptr;
    if (db()->getLinetypeTable(lt, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId ltId;
        // An unknown linetype name is no failure: the layer is still added, with the linetype the
        // record started with.
        if (lt->getAt(linetype.c_str(), ltId) == Acad::eOk) rec->setLinetypeObjectId(ltId);
        lt->close();
    }
    return addRecord<AcDbLayerTable>(db()->layerTableId(), rec, name);
}

AcDbObjectId DbFixture::addTextStyle(const std::wstring& name, double textSize, const std::wstring& font) {
    auto* rec = new AcDbTextStyleTableRecord();
    rec->setTextSize(textSize);
    rec->setFileName(font.c_str());
    return addRecord<AcDbTextStyleTable>(db()->textStyleTableId(), rec, name);
}

int DbFixture::modelSpaceEntities() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForRead);
    // A model space that cannot be opened counts as 0, the same as an empty one.
    if (ms.openStatus() != Acad::eOk) return 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    delete it;
    return n;
}

AcDbObjectId DbFixture::appendEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete entity;
        return id;
    }
    if (ms->appendAcDbEntity(id, entity) == Acad::eOk) entity->close();
    else delete entity;
    ms->close();
    return id;
}

std::wstring DbFixture::tableNames(AcDbObjectId tableId) const {
    std::wstring out;
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) return out;
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        // A record that cannot be opened is left out of the list; continue still runs the step, so
        // the walk goes on.
        if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
        if (!out.empty()) out += L",";
        out += rec->name();
        rec->close();
    }
    delete it;
    table->close();
    return out;
}

std::wstring DbFixture::handleText(AcDbObjectId id) {
    // Room for the 16 hex digits of a 64-bit handle and the closing null.
    ACHAR buf[17];
    id.handle().getIntoAsciiBuffer(buf);
    return buf;
}

void DbFixture::openDxfText(const std::string& content, const std::string& fileName) {
    const std::string path = scratchDir() + "/" + fileName;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the drawing is read from it.
    std::ofstream(path, std::ios::binary) << content;
    std::wstring error;
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for
    // the failure.
    ASSERT_EQ(hostOpenDrawing(hostWiden(path).c_str(), &error), Acad::eOk) << hostNarrow(error);
}

std::string DbFixture::savedDxf() {
    std::string content;
    std::wstring error;
    // A failed save is recorded but does not stop the test, which then gets whatever text was
    // written so far.
    EXPECT_EQ(dxfWriteDrawing(acdbHostApplicationServices()->workingDatabase(), content, error), Acad::eOk)
        << hostNarrow(error);
    return content;
}

size_t DbFixture::occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Moves on by one character, so overlapping matches count: "aa" stands twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
