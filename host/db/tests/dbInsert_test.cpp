// INSERT and block references: a block drawing file becomes a block of the
// drawing and a reference to it, a block the drawing has is placed as it
// is, refused and damaged answers change nothing, and references travel
// through DXF with their block.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "db/db.h"
#include "db/dxfDrawingCommands.h"
#include "ed/commands.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// Runs INSERT with prepared answers and checks the resulting block, the reference and the number
// of blocks. The drawing text below holds two crossing lines that span 100 by 50 about the origin,
// which gives the sizes and the entity count of 2 used in the tests. Each test writes it to the
// scratch directory, runs the command and finds the new reference as the last entity. The count of
// blocks before and after tells a new block from a reused one.
const char* const kValveDxf =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n-50\n 20\n-25\n 30\n0\n 11\n50\n 21\n25\n 31\n0\n"
    "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n50\n 20\n-25\n 30\n0\n 11\n-50\n 21\n25\n 31\n0\n"
    "  0\nENDSEC\n  0\nEOF\n";

class InsertTest : public DbFixture {
protected:
    std::wstring writeFile(const std::string& name, const std::string& content) {
        std::string path = scratchDir() + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a command opens it.
        std::ofstream(path) << content;
        return hostWiden(path);
    }
    // Counts every record the iterator gives, model space included, so tests compare it with an
    // earlier count. A table that cannot be opened gives -1, which no real count can equal.
    int blockCount() {
        AcDbBlockTable* table = nullptr;
        if (db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbBlockTableIterator* it = nullptr;
        int n = 0;
        table->newIterator(it);
        for (; it && !it->done(); it->step()) ++n;
        // The iterator belongs to the caller, and the table must be closed so that a later command
        // can open it for writing.
        delete it;
        table->close();
        return n;
    }
    AcDbObjectId lastEntity() {
        ads_name last;
        AcDbObjectId id;
        if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
        return id;
    }
    // Counts the entities in the block definition, not its references; -1 means the id did not
    // open as a block.
    int entitiesOf(AcDbObjectId blockId) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return -1;
        int n = 0;
        AcDbBlockTableRecordIterator* it = nullptr;
        block->newIterator(it);
        for (; it && !it->done(); it->step()) ++n;
        delete it;
        block->close();
        return n;
    }
};

TEST_F(InsertTest, FileBecomesABlockAndAPlacedReference) {
    std::wstring path = writeFile("Valve.dxf", kValveDxf);
    int before = blockCount();
    // The answers are file, insertion point, X scale, Y scale and rotation in degrees. The empty Y
    // scale takes the X value.
    ASSERT_EQ(runCommand(L"INSERT", {path, L"10,20", L"2", L"", L"90"}), RTNORM) << hostNarrow(transcript());
    EXPECT_EQ(blockCount(), before + 1);

    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, lastEntity(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId = ref->blockTableRecord();
    EXPECT_EQ(ref->position(), AcGePoint3d(10, 20, 0));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 2.0);  // Y takes X
    EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-12);
    AcDbExtents box;
    ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
    // 100 x 50 scaled by 2 and turned a quarter: 100 wide, 200 high about (10, 20).
    EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(-40, -80, 0), AcGeTol()))
        << box.minPoint().x << "," << box.minPoint().y << " " << box.maxPoint().x << "," << box.maxPoint().y;
    // Scaled, the block reaches 100 by 50 either side of its origin; the quarter turn swaps this
    // to 50 by 100. Around (10, 20) the upper corner is (60, 120).
    EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(60, 120, 0), AcGeTol()));
    ref->close();
    EXPECT_EQ(entitiesOf(blockId), 2);

    // The block is there now: a second insert by name places it again.
    ASSERT_EQ(runCommand(L"INSERT", {L"Valve", L"0,0", L"", L"", L""}), RTNORM);
    EXPECT_EQ(blockCount(), before + 1);
    ASSERT_EQ(acdbOpenObject(ref, lastEntity(), AcDb::kForRead), Acad::eOk);
    // The same block id shows that the name was matched to the existing definition; the empty
    // scale answer gives 1.
    EXPECT_EQ(ref->blockTableRecord(), blockId);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 1.0);
    ref->close();
}

TEST_F(InsertTest, RefusedOrUnreadableAnswersChangeNothing) {
    // Ends after group code 10 with no value, so the file breaks off inside a LINE.
    std::wstring damaged = writeFile("Broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n");
    std::wstring valve = writeFile("Valve.dxf", kValveDxf);
    int before = blockCount();
    // Tries a missing file, the broken one, a name=file form, a layout block and a name with a
    // tilde. Each run gets this one answer only, and neither a reference nor a block may remain.
    for (const std::wstring& answer : {hostWiden(scratchDir()) + L"\\Missing.dxf", damaged, L"Valve=" + valve,
                                       std::wstring(L"*Model_Space"), L"~" + valve}) {
        EXPECT_EQ(runCommand(L"INSERT", {answer}), RTERROR) << hostNarrow(answer);
        EXPECT_TRUE(lastEntity().isNull());
    }
    EXPECT_EQ(blockCount(), before);
}

TEST_F(InsertTest, ReferenceTravelsThroughDxfWithItsBlock) {
    std::wstring path = writeFile("Valve.dxf", kValveDxf);
    // Unequal scales and 30 degrees, so that a swapped or lost value would show after reading
    // back.
    ASSERT_EQ(runCommand(L"INSERT", {path, L"5,5", L"3", L"1.5", L"30"}), RTNORM);
    std::wstring saved = hostWiden(scratchDir()) + L"/withblock.dxf";
    ASSERT_EQ(hostSaveDrawing(saved.c_str(), db()), Acad::eOk);
    // The reopened drawing has its own objects, so the reference is looked up afresh instead of by
    // an id from before the save.
    ASSERT_EQ(hostOpenDrawing(saved.c_str()), Acad::eOk);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, lastEntity(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ref->position(), AcGePoint3d(5, 5, 0));
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 3.0);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 1.5);
    EXPECT_NEAR(ref->rotation(), M_PI / 6, 1e-12);
    AcDbObjectId blockId = ref->blockTableRecord();
    ref->close();
    // The definition must come back with its two lines, not just the reference to it.
    EXPECT_EQ(entitiesOf(blockId), 2);
}

}  // namespace
