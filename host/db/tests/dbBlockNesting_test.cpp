// Blocks inside blocks: a block that contains itself, directly or through
// another, keeps those references as raw records when it is read (they draw
// nothing and are written back as read), INSERT does not make such a block,
// and every walk through nested references stops at the depth and entity
// limits with one warning.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/dbblocknesting.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfRawRecord.h"
#include "ed/commands.h"
#include "gi/gihostdraw.h"
#include "gi/gisvg.h"
#include "testing/blockEntities.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

std::string lineRecord() {
    return "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n";
}
std::string insertRecord(const std::string& block, double x) {
    return "  0\nINSERT\n  8\n0\n  2\n" + block + "\n 10\n" + std::to_string(x) + "\n 20\n0\n 30\n0\n";
}
std::string blockRecord(const std::string& name, const std::string& content) {
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n" + name + "\n" + content +
           "  0\nENDBLK\n  8\n0\n";
}
std::string drawing(const std::string& blocks, const std::string& entities) {
    return "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities +
           "  0\nENDSEC\n  0\nEOF\n";
}

class BlockNesting : public DbFixture {
protected:
    std::wstring writeFile(const std::string& name, const std::string& content) {
        std::string path = scratchDir() + "/" + name;
        std::ofstream(path) << content;
        return hostWiden(path);
    }
    std::string savedText() {
        std::wstring path = hostWiden(scratchDir()) + L"/saved.dxf";
        EXPECT_EQ(hostSaveDrawing(path.c_str(), db()), Acad::eOk);
        std::ifstream in(hostNarrow(path));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static AcDbObjectId blockNamed(const ACHAR* name) {
        AcDbObjectId id;
        AcDbObjectPointer<AcDbBlockTable> table(acdbHostApplicationServices()->workingDatabase()->blockTableId(),
                                                AcDb::kForRead);
        if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId();
        return id;
    }
    static AcDbObjectId newBlock(const ACHAR* name) {
        AcDbObjectPointer<AcDbBlockTable> table(acdbHostApplicationServices()->workingDatabase()->blockTableId(),
                                                AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        block->close();
        return id;
    }
    static void appendTo(AcDbObjectId blockId, AcDbEntity* ent) {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        ASSERT_EQ(block->appendAcDbEntity(ent), Acad::eOk);
        ent->close();
    }
    static AcDbLine* line() { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)); }
    // The geometry a model-space entity draws.
    static size_t drawnCalls(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        GiRecorder rec;
        hostDrawEntity(ent.object(), rec);
        return rec.geometryCalls().size();
    }
    size_t count(const std::wstring& text) const {
        size_t n = 0;
        const std::wstring all = transcript();
        for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }
};

TEST_F(BlockNesting, BlocksThatContainThemselvesKeepThoseReferencesAsRecordsThatDrawNothing) {
    struct Case {
        const char* label;
        std::string blocks;
        size_t refused;
    };
    const Case cases[] = {
        {"itself twice", blockRecord("A", lineRecord() + insertRecord("A", 20) + insertRecord("A", 40)), 2},
        {"through another", blockRecord("A", lineRecord() + insertRecord("B", 20)) + blockRecord("B", insertRecord("A", 5)),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::wstring path = writeFile("self.dxf", drawing(c.blocks, insertRecord("A", 0)));
        clearTranscript();
        ASSERT_EQ(hostOpenDrawing(path.c_str()), Acad::eOk);
        EXPECT_EQ(count(L"the block contains itself through this reference"), c.refused) << hostNarrow(transcript());
        size_t raw = 0;
        for (const ACHAR* name : {L"A", L"B"})
            for (AcDbObjectId id : blockEntityIds(blockNamed(name)))
                if (id.objectClass() == DxfRawEntity::desc()) ++raw;
        EXPECT_EQ(raw, c.refused);

        // The reference in model space shows the line of A once.
        const std::vector<AcDbObjectId> placed = blockEntityIds(db()->modelSpaceId());
        ASSERT_EQ(placed.size(), 1u);
        {
            AcDbObjectPointer<AcDbBlockReference> ref(placed[0], AcDb::kForRead);
            ASSERT_EQ(ref.openStatus(), Acad::eOk);
            AcDbExtents box;
            ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
            EXPECT_EQ(box.maxPoint(), AcGePoint3d(10, 0, 0));
        }
        EXPECT_EQ(drawnCalls(placed[0]), 1u);
        EXPECT_EQ(runCommand(L"ZOOM", {L"E"}), RTNORM);
        std::wstring svg = hostWiden(scratchDir()) + L"/self.svg";
        EXPECT_EQ(hostWriteModelSpaceSvg(db(), AcGeVector3d::kZAxis, svg), Acad::eOk);

        // Written back as read, and read again the same way.
        const std::string first = savedText();
        std::wstring again = writeFile("again.dxf", first);
        ASSERT_EQ(hostOpenDrawing(again.c_str()), Acad::eOk);
        EXPECT_EQ(savedText(), first);
    }
}

// A block that places model space, itself placed there: the cycle runs
// through model space, whose references are then looked at too.
TEST_F(BlockNesting, ACycleThroughModelSpaceIsFound) {
    std::wstring path = writeFile("space.dxf", drawing(blockRecord("A", lineRecord() + insertRecord("*Model_Space", 5)),
                                                       lineRecord() + insertRecord("A", 0)));
    clearTranscript();
    ASSERT_EQ(hostOpenDrawing(path.c_str()), Acad::eOk);
    EXPECT_EQ(count(L"the block contains itself through this reference"), 2u) << hostNarrow(transcript());
    size_t raw = 0;
    for (AcDbObjectId block : {blockNamed(L"A"), db()->modelSpaceId()})
        for (AcDbObjectId id : blockEntityIds(block))
            if (id.objectClass() == DxfRawEntity::desc()) ++raw;
    EXPECT_EQ(raw, 2u);
}

TEST_F(BlockNesting, InsertDoesNotMakeABlockThatContainsItself) {
    // The file's model space places its own block of the file's name.
    std::wstring valve = writeFile("Valve.dxf", drawing(blockRecord("Valve", lineRecord()), insertRecord("Valve", 0)));
    ASSERT_EQ(runCommand(L"INSERT", {valve}), RTERROR);
    EXPECT_EQ(count(L"The block Valve would contain itself; it is not inserted."), 1u) << hostNarrow(transcript());
    EXPECT_TRUE(blockNamed(L"Valve").isNull());
    EXPECT_TRUE(blockEntityIds(db()->modelSpaceId()).empty());

    // A block placed in the file's model space comes along with its entities.
    std::wstring seat = writeFile("Seat.dxf", drawing(blockRecord("Ring", lineRecord()), insertRecord("Ring", 0)));
    ASSERT_EQ(runCommand(L"INSERT", {seat, L"0,0", L"", L"", L""}), RTNORM) << hostNarrow(transcript());
    ASSERT_FALSE(blockNamed(L"Ring").isNull());
    EXPECT_EQ(blockEntityIds(blockNamed(L"Ring")).size(), 1u);
    EXPECT_TRUE(hostBlockReaches(blockNamed(L"Seat"), blockNamed(L"Ring")));
    EXPECT_FALSE(hostBlockReaches(blockNamed(L"Seat"), blockNamed(L"Seat")));
}

TEST_F(BlockNesting, WalksStopAtTheDepthLimit) {
    // A block made to hold itself through the API: each level draws its line.
    AcDbObjectId self = newBlock(L"SELF");
    appendTo(self, line());
    appendTo(self, new AcDbBlockReference(AcGePoint3d(0, 1, 0), self));
    AcDbObjectId placed = appendEntity(new AcDbBlockReference(AcGePoint3d::kOrigin, self));
    clearTranscript();
    EXPECT_EQ(drawnCalls(placed), static_cast<size_t>(kHostBlockNestingLimit));
    {
        AcDbObjectPointer<AcDbBlockReference> ref(placed, AcDb::kForRead);
        AcDbExtents box;
        ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
        EXPECT_EQ(box.maxPoint(), AcGePoint3d(10, kHostBlockNestingLimit - 1, 0));
    }
    EXPECT_EQ(count(L"Block references nest deeper than 32 levels: the deeper ones are left out."), 2u);
}

TEST_F(BlockNesting, OneWalkReachesAtMostTheEntityLimit) {
    // Ten references to the next block at each of six levels: ten million
    // lines from one reference.
    AcDbObjectId next = newBlock(L"L6");
    appendTo(next, line());
    for (int level = 5; level >= 0; --level) {
        AcDbObjectId block = newBlock((L"L" + std::to_wstring(level)).c_str());
        for (int k = 0; k < 10; ++k) appendTo(block, new AcDbBlockReference(AcGePoint3d(k, level, 0), next));
        next = block;
    }
    appendEntity(new AcDbBlockReference(AcGePoint3d::kOrigin, next));
    appendEntity(new AcDbBlockReference(AcGePoint3d(100, 0, 0), next));
    clearTranscript();
    // ZOOM Extents measures both references as one walk.
    EXPECT_EQ(runCommand(L"ZOOM", {L"E"}), RTNORM);
    EXPECT_EQ(count(L"Block references reach more than 1000000 entities: the rest is left out."), 1u)
        << hostNarrow(transcript());
}

}  // namespace
