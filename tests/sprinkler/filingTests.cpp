// The entities' DWG and DXF records: round trips, the version refusals, and
// damaged records that end the read at their first error.
#include <fstream>
#include <sstream>

#include "db/binaryDwgFiler.h"
#include "db/dxfDrawingCommands.h"
#include "sprinklerFixture.h"
#include "ut/acutprint.h"

namespace {

// Writes grids and pipe cuts to DWG filers in memory and to DXF files on disk, reads them back and
// compares them field by field. fill gives an entity known values, written turns it into a record
// ready for reading, and expectSame compares the two sides. The damage tests start from a good
// record, change its bytes or the text of the saved drawing, and check both the status returned
// and what the entity holds afterwards. The DXF tests go through the host's save and open, and
// warnings are looked for in the transcript, which is cleared just before the read under test.
class SprinklerFiling : public SprinklerModule {
protected:
    // The axis texts come before create because the layout depends on them: a labelled set gets
    // extra room at its line ends. A side of 10000 at 3000 and one of 6000 at 2000 hold 3 cells
    // each, hence 4 + 4 = 8 lines, the count the DXF tests search for in the file. A failed
    // assertion leaves only this helper, and the calling test goes on.
    static void fill(zrnSprGrid& grid) {
        grid.setAxisText(0, 1);
        grid.setAxisText(1, -1);
        grid.setTextSize(3.5);
        grid.setVisibleFlag(9);
        ASSERT_EQ(grid.create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 6000, 0), 3000, 2000), 8);
    }
    // Text size and line length differ, as do the three points, so a reader that swaps two fields
    // of the same type fails in expectSame.
    static void fill(clSprPipeCut& cut) {
        cut.setPosNr(L"K-3");
        cut.setPosId(7);
        cut.setVisibleFlag(15);
        cut.setTextSize(3.0);
        cut.setLineLength(4.0);
        cut.setStartPoint(AcGePoint3d(1, 2, 3));
        cut.setEndPoint(AcGePoint3d(4, 5, 6));
        cut.setTextPosition(AcGePoint3d(7, 8, 9));
    }
    static void expectSame(const zrnSprGrid& a, const zrnSprGrid& b) {
        // The total covers both sets; after it the set-0 lines are compared by their ends. Text
        // size is compared exactly, which works after a DXF trip too because 3.5 loses nothing
        // when written as text.
        ASSERT_EQ(a.getLineCount(), b.getLineCount());
        t_RasterLineArray la, lb;
        a.getLinesAt(0, la);
        b.getLinesAt(0, lb);
        for (int i = 0; i < la.length(); ++i) EXPECT_TRUE(la[i].m_end.isEqualTo(lb[i].m_end));
        EXPECT_EQ(a.getAxisText(0), b.getAxisText(0));
        EXPECT_EQ(a.getAxisText(1), b.getAxisText(1));
        EXPECT_EQ(a.getTextSize(), b.getTextSize());
        EXPECT_EQ(a.getVisibleFlag(), b.getVisibleFlag());
        EXPECT_TRUE(a.getDirection(-1).isEqualTo(b.getDirection(-1)));
    }
    static void expectSame(const clSprPipeCut& a, const clSprPipeCut& b) {
        EXPECT_EQ(std::wstring(a.getPosNr()), std::wstring(b.getPosNr()));
        EXPECT_EQ(a.getPosId(), b.getPosId());
        EXPECT_EQ(a.getVisibleFlag(), b.getVisibleFlag());
        EXPECT_EQ(a.getTextSize(), b.getTextSize());
        EXPECT_EQ(a.getLineLength(), b.getLineLength());
        EXPECT_TRUE(a.getStartPoint().isEqualTo(b.getStartPoint()));
        EXPECT_TRUE(a.getEndPoint().isEqualTo(b.getEndPoint()));
        EXPECT_TRUE(a.getTextPosition().isEqualTo(b.getTextPosition()));
    }
    // Rewinding matters: the filer stands behind the last item after writing, and a read must
    // begin at the first. The status is checked with EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    template <class T>
    static BinaryDwgFiler written(const T& entity) {
        BinaryDwgFiler filer(AcDb::kCopyFiler);
        EXPECT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        return filer;
    }
};

TEST_F(SprinklerFiling, DwgRoundTrips) {
    zrnSprGrid grid, gridBack;
    fill(grid);
    BinaryDwgFiler g = written(grid);
    ASSERT_EQ(gridBack.dwgInFields(&g), Acad::eOk);
    expectSame(grid, gridBack);
    clSprPipeCut cut, cutBack;
    fill(cut);
    BinaryDwgFiler c = written(cut);
    ASSERT_EQ(cutBack.dwgInFields(&c), Acad::eOk);
    expectSame(cut, cutBack);
}

// The record with its version (item 1 after the entity's fields) replaced.
template <class T>
std::vector<unsigned char> withVersion(const T& entity, Adesk::UInt32 version, std::vector<unsigned char>& tail) {
    // The qualified call bypasses the entity's own override and writes the base class's fields
    // alone. Its length therefore marks where the version begins in the whole record.
    BinaryDwgFiler head(AcDb::kCopyFiler);
    entity.AcDbEntity::dwgOutFields(&head);
    BinaryDwgFiler whole(AcDb::kCopyFiler);
    entity.dwgOutFields(&whole);
    BinaryDwgFiler v(AcDb::kCopyFiler);
    // The new version goes through a filer of its own, so it has the same encoding and size as the
    // one it replaces.
    v.writeUInt32(version);
    std::vector<unsigned char> bytes = head.bytes();
    bytes.insert(bytes.end(), v.bytes().begin(), v.bytes().end());
    // Skips the base fields and the old version; what is left is the entity's own data, unchanged.
    // The result is base fields, new version, then this tail, which the caller also gets.
    tail.assign(whole.bytes().begin() + head.bytes().size() + v.bytes().size(), whole.bytes().end());
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST_F(SprinklerFiling, VersionsTheReadersRefuse) {
    zrnSprGrid grid;
    fill(grid);
    std::vector<unsigned char> tail;
    BinaryDwgFiler f(AcDb::kCopyFiler);
    zrnSprGrid back;
    f.setBytes(withVersion(grid, 2, tail));
    EXPECT_EQ(back.dwgInFields(&f), Acad::eOk);  // later versions are read on
    EXPECT_EQ(back.getLineCount(), 8);
    // The grid still holds the 8 lines of the read before, so the count of 0 below shows that a
    // refused version empties it.
    f.setBytes(withVersion(grid, 0, tail));
    EXPECT_EQ(back.dwgInFields(&f), Acad::eMakeMeProxy);
    EXPECT_EQ(back.getLineCount(), 0);

    clSprPipeCut cut, cutBack;
    fill(cut);
    // A value that fill does not use: finding "0" afterwards shows that the refused read reset the
    // number, neither keeping "old" nor taking "K-3" from the record. Unlike the grid, the pipe
    // cut refuses version 2 as well.
    cutBack.setPosNr(L"old");
    f.setBytes(withVersion(cut, 2, tail));
    EXPECT_EQ(cutBack.dwgInFields(&f), Acad::eMakeMeProxy);
    EXPECT_EQ(std::wstring(cutBack.getPosNr()), L"0");
}

TEST_F(SprinklerFiling, DamagedDwgRecordsStopAtTheFirstError) {
    zrnSprGrid grid;
    fill(grid);
    BinaryDwgFiler whole = written(grid);
    // Cut anywhere: the read fails and keeps no half of the lines.
    for (size_t cut : {whole.bytes().size() - 3, whole.bytes().size() / 2, size_t(40)}) {
        BinaryDwgFiler f(AcDb::kCopyFiler);
        // The cut 3 bytes before the end falls behind the lines, in the closing items. All 8 lines
        // can be read by then and the grid must still come out empty, so lines may be kept only
        // once the whole record has been read.
        f.setBytes(whole.bytes().data(), cut);
        zrnSprGrid back;
        EXPECT_NE(back.dwgInFields(&f), Acad::eOk) << cut;
        EXPECT_EQ(back.getLineCount(), 0) << cut;
    }
    // A count beyond two full sets is refused before anything is read for it.
    BinaryDwgFiler head(AcDb::kCopyFiler);
    grid.AcDbEntity::dwgOutFields(&head);
    head.writeUInt32(1);
    // One more than the limit, with no line data behind it.
    head.writeInt32(kGridMaxLines + 1);
    head.rewind();
    zrnSprGrid back;
    EXPECT_NE(back.dwgInFields(&head), Acad::eOk);
    EXPECT_EQ(back.getLineCount(), 0);

    clSprPipeCut cut, cutBack;
    fill(cut);
    BinaryDwgFiler c = written(cut);
    BinaryDwgFiler shortCut(AcDb::kCopyFiler);
    shortCut.setBytes(c.bytes().data(), c.bytes().size() - 5);
    // 9 differs from the 4.0 in the record, so a reader that assigned fields as it went, before
    // finding the end missing, would leave 4 here.
    cutBack.setLineLength(9);
    EXPECT_NE(cutBack.dwgInFields(&shortCut), Acad::eOk);
    EXPECT_EQ(cutBack.getLineLength(), 9);  // left as it was
}

// A record of n0 lines across x (set 0) and n1 along it (set 1), as a file
// may hold it: far more cells than create would lay out.
BinaryDwgFiler gridRecordOf(int n0, int n1) {
    // The empty grid only supplies the base class's fields. Everything after them is written by
    // hand and has to keep the order and types that dwgInFields reads, down to the closing items
    // behind the lines, or the cases that expect eOk would fail.
    zrnSprGrid empty;
    BinaryDwgFiler f(AcDb::kCopyFiler);
    empty.AcDbEntity::dwgOutFields(&f);
    f.writeUInt32(1);
    f.writeInt32(n0 + n1);
    // Set 0 stands at x = 0, 1, 2 and so on and spans the height n1; set 1 below lies at y = 0, 1,
    // 2 and spans the width n0. Neighbouring lines are one unit apart, so the record describes (n0
    // - 1) x (n1 - 1) cells.
    for (int k = 0; k < n0; ++k) {
        f.writePoint3d(AcGePoint3d(k, 0, 0));
        f.writePoint3d(AcGePoint3d(k, n1, 0));
    }
    for (int k = 0; k < n1; ++k) {
        f.writePoint3d(AcGePoint3d(0, k, 0));
        f.writePoint3d(AcGePoint3d(n0, k, 0));
    }
    f.writeVector3d(AcGeVector3d::kXAxis);
    f.writeInt16(0);
    f.writeInt16(0);
    f.writeInt16(6);
    f.writeDouble(2.5);
    f.writeHardPointerId(AcDbObjectId());
    f.writeHardPointerId(AcDbObjectId());
    f.rewind();
    return f;
}

// A grid read from a file obeys the bounds of one created (lines per set and
// cells), or is refused with a warning, the grid as it was.
TEST_F(SprinklerFiling, GridsLargerThanCreateMakesAreRefusedWhenRead) {
    const struct {
        int n0, n1;
        // Two limits are tested apart. With 1002 lines each way there are 1001 x 1001 = 1,002,001
        // cells, just over the million, while 1001 lines give exactly 1000 x 1000. A single line
        // in the other set makes no cell at all, so that case can fail only on the lines per set.
        bool kept;
    } cases[] = {{kGridMaxLinesPerSet, kGridMaxLinesPerSet, false},  // 10^8 cells
                 {kGridMaxLinesPerSet + 1, 1, false},               // lines only, too many in a set
                 {1002, 1002, false},                               // 1,002,001 cells
                 {1001, 1001, true},                                // 10^6 cells, as create allows
                 {kGridMaxLinesPerSet, 2, true}};
    for (const auto& c : cases) {
        BinaryDwgFiler f = gridRecordOf(c.n0, c.n1);
        zrnSprGrid back;
        // Each case must see its own warning only, since the kept ones expect none.
        clearTranscript();
        EXPECT_EQ(back.dwgInFields(&f) == Acad::eOk, c.kept) << c.n0 << " x " << c.n1;
        EXPECT_EQ(back.getLineCount(), c.kept ? c.n0 + c.n1 : 0) << c.n0 << " x " << c.n1;
        EXPECT_EQ(transcript().find(L"is refused: a grid holds at most 10001 lines per set and 1000000 cells") !=
                      std::wstring::npos,
                  !c.kept)
            << hostNarrow(transcript());
    }

    // The same in a drawing: the record stays raw, with the warning.
    auto* grid = new zrnSprGrid();
    fill(*grid);
    ASSERT_FALSE(appendEntity(grid).isNull());
    const std::string path = scratchDir() + "/large.dxf";
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(hostSaveDrawing(wpath.c_str()), Acad::eOk);
    std::stringstream text;
    // The temporary stream closes at the end of this statement, before the same path is written
    // again below.
    text << std::ifstream(path).rdbuf();
    std::string dxf = text.str();
    // The stretch to replace runs from the count (group 91) up to the first group 12 behind the
    // points. The line break before group 12 is not part of it, which is why the new text ends
    // without one.
    const size_t from = dxf.find("\n 91\n8\n"), to = dxf.find("\n 12\n", from);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    // 2 x 1002 lines, matching the two loops below; a different count would bring another error
    // than the size.
    std::string lines = "\n 91\n2004";
    // Writes one point as DXF does: x under the code itself, y under code + 10, z under code + 20.
    // Code 10 is a line's start and 11 its end.
    auto point = [&](int code, double x, double y) {
        lines += "\n " + std::to_string(code) + "\n" + std::to_string(x) + "\n " + std::to_string(code + 10) + "\n" +
                 std::to_string(y) + "\n " + std::to_string(code + 20) + "\n0.0";
    };
    for (int k = 0; k < 1002; ++k) point(10, k, 0), point(11, k, 1002);
    for (int k = 0; k < 1002; ++k) point(10, 0, k), point(11, 1002, k);
    dxf.replace(from, to - from, lines);
    // The temporary is flushed and closed at the end of the statement, so the open below reads a
    // complete file.
    std::ofstream(path) << dxf;
    clearTranscript();
    ASSERT_EQ(hostOpenDrawing(wpath.c_str()), Acad::eOk);
    EXPECT_NE(transcript().find(L"1002 x 1002 lines (1002001 cells) is refused"), std::wstring::npos)
        << hostNarrow(transcript());
    EXPECT_NE(transcript().find(L"a sprinkler grid larger than a grid may be"), std::wstring::npos);
}

TEST_F(SprinklerFiling, DxfRoundTripKeepsTheEntitiesData) {
    auto* grid = new zrnSprGrid();
    fill(*grid);
    // The copies are taken before the entities go to the drawing. They are the reference after it
    // has been opened again, when the original pointers are no longer used.
    zrnSprGrid gridCopy(*grid);
    auto* cut = new clSprPipeCut();
    fill(*cut);
    clSprPipeCut cutCopy(*cut);
    ASSERT_FALSE(appendEntity(grid).isNull());
    ASSERT_FALSE(appendEntity(cut).isNull());
    const std::string path = scratchDir() + "/grid.dxf";
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(hostSaveDrawing(wpath.c_str()), Acad::eOk);
    ASSERT_EQ(hostOpenDrawing(wpath.c_str()), Acad::eOk);
    int grids = 0, cuts = 0;
    AcDbBlockTableRecord* ms = nullptr;
    // The database is asked for after the open, so this is the model space of the drawing just
    // read.
    ASSERT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (int i = 0; i < ms->hostEntityCount(); ++i) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, ms->hostEntityAt(i), AcDb::kForRead), Acad::eOk);
        // The cast gives null for an entity of another class, so each entity is compared only with
        // its own kind. The two counters checked at the end keep the test from passing when
        // nothing was found.
        if (auto* g = zrnSprGrid::cast(ent)) {
            expectSame(gridCopy, *g);
            ++grids;
        }
        if (auto* c = clSprPipeCut::cast(ent)) {
            expectSame(cutCopy, *c);
            ++cuts;
        }
        ent->close();
    }
    ms->close();
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(cuts, 1);
}

TEST_F(SprinklerFiling, DamagedDxfGridIsKeptRawWithAWarning) {
    auto* grid = new zrnSprGrid();
    fill(*grid);
    ASSERT_FALSE(appendEntity(grid).isNull());
    const std::string path = scratchDir() + "/damaged.dxf";
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(hostSaveDrawing(wpath.c_str()), Acad::eOk);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string dxf = text.str();
    // The count claims more lines than the record holds.
    const size_t at = dxf.find("\n 91\n8\n");
    ASSERT_NE(at, std::string::npos);
    // The pattern is 7 characters long and so is its replacement. Only the count changes, from 8
    // to 9, and the reader looks for a ninth line that is not there. The open itself still
    // succeeds: one damaged entity does not stop the drawing.
    dxf.replace(at, 7, "\n 91\n9\n");
    std::ofstream(path) << dxf;
    clearTranscript();
    ASSERT_EQ(hostOpenDrawing(wpath.c_str()), Acad::eOk);
    EXPECT_NE(transcript().find(L"fewer lines than its count"), std::wstring::npos) << hostNarrow(transcript());
}

}  // namespace
