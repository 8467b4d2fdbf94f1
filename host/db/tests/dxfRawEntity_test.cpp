// Records of other programs that the host keeps as read: a POLYLINE with its
// VERTEX records and SEQEND is one entity, selected and erased whole; values
// the reader had to repair are reported with their lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "db/db.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "db/dxfDrawingCommands.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "db/dxfRawRecord.h"
#include "testing/dbFixture.h"
#include "ut/acutprint.h"

namespace {

// A drawing another program wrote: a 2D polyline (three vertices, one with
// a bulge, which the host's 2D polyline does not hold), an INSERT with one
// attribute (the host's own), and a circle, in model space.
std::string foreignDrawing(const std::string& circleRadius = "2.5", const std::string& circleX = "1.0") {
    return "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nPOLYLINE\n  5\n40\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n0\n"
           "  0\nVERTEX\n  5\n41\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           "  0\nVERTEX\n  5\n42\n  8\n0\n 10\n5.0\n 20\n0.0\n 30\n0.0\n 42\n0.5\n"
           "  0\nVERTEX\n  5\n43\n  8\n0\n 10\n5.0\n 20\n5.0\n 30\n0.0\n"
           "  0\nSEQEND\n  5\n44\n  8\n0\n"
           "  0\nINSERT\n  5\n50\n  8\n0\n 66\n1\n  2\nMARKE\n 10\n20.0\n 20\n20.0\n 30\n0.0\n"
           "  0\nATTRIB\n  5\n51\n  8\n0\n 10\n20.0\n 20\n18.0\n 30\n0.0\n 40\n1.0\n  1\nA-17\n  2\nNR\n 70\n0\n"
           "  0\nSEQEND\n  5\n52\n  8\n0\n"
           "  0\nCIRCLE\n  5\n60\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n" + circleX +
           "\n 20\n2.0\n 30\n0.0\n 40\n" + circleRadius + "\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

class DxfRawEntities : public DbFixture {};

TEST_F(DxfRawEntities, APolylineAndAnInsertWithTheirRecordsAreOneEntityEach) {
    openDxfText(foreignDrawing());
    EXPECT_EQ(modelSpaceEntities(), 3);
    std::string first = savedDxf();
    EXPECT_EQ(occurrences(first, "  0\nVERTEX\n"), 3u);
    EXPECT_EQ(occurrences(first, "  0\nATTRIB\n"), 1u);
    EXPECT_EQ(occurrences(first, "  0\nSEQEND\n"), 2u);
    // The records after a head name it as their owner.
    size_t vertex = first.find("  0\nVERTEX\n");
    EXPECT_NE(first.find("330\n40\n", vertex), std::string::npos);

    // COPY cannot move a record kept as read: it says so and copies nothing.
    for (const wchar_t* answer : {L"40", L"60", L"", L"0,0", L"10,0"}) hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"COPY"), RTNORM);
    EXPECT_NE(transcript().find(L"POLYLINE <40> cannot be moved; it is not copied."), std::wstring::npos)
        << hostNarrow(transcript());
    EXPECT_EQ(modelSpaceEntities(), 4) << "the circle is copied, the polyline is not";
    for (const wchar_t* answer : {L"40", L"", L"0,0", L"10,0"}) hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"COPY"), RTERROR);
    EXPECT_EQ(modelSpaceEntities(), 4);

    // Erased, the polyline goes with its vertices.
    for (const wchar_t* answer : {L"40", L""}) hostPushInput(answer);
    EXPECT_EQ(hostRunCommand(L"ERASE"), RTNORM);
    std::string after = savedDxf();
    EXPECT_EQ(occurrences(after, "  0\nVERTEX\n"), 0u);
    EXPECT_EQ(occurrences(after, "  0\nPOLYLINE\n"), 0u);
    EXPECT_EQ(occurrences(after, "  0\nSEQEND\n"), 1u) << "the INSERT keeps its own";
}

// Numbers of records kept as read are written back as the file wrote them,
// in the head and in the records that follow it.
TEST_F(DxfRawEntities, RecordsKeptAsReadKeepTheFilesNumbers) {
    std::string d = foreignDrawing();
    for (const auto& change : {std::make_pair(std::string(" 10\n5.0\n 20\n5.0\n"), std::string(" 10\n5.00\n 20\n+5.0\n")),
                               std::make_pair(std::string(" 30\n0.0\n  0\nSEQEND"), std::string(" 30\n0.000\n  0\nSEQEND"))}) {
        size_t at = d.find(change.first);
        ASSERT_NE(at, std::string::npos) << change.first;
        d.replace(at, change.first.size(), change.second);
    }
    openDxfText(d);
    std::string s = savedDxf();
    for (const char* kept : {"\n 10\n5.00\n 20\n+5.0\n", "\n 30\n0.000\n"})
        EXPECT_NE(s.find(kept), std::string::npos) << kept;
}

// The line (from 1) on which a text begins in the file.
int lineOf(const std::string& content, const std::string& text) {
    size_t at = content.find(text);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(content.begin(), content.begin() + at, '\n'));
}

// A value read but not taken as it was is reported with its line.
TEST_F(DxfRawEntities, RepairedValuesAreReported) {
    struct Case {
        const char* label;
        std::string radius, x;
        const char* at;  // the line the message names
        const wchar_t* message;
    } cases[] = {
        {"negative radius", "-2.5", "1.0", " 40\n-2.5\n", L"CIRCLE 60: a radius of -2.5 is no radius; 1.0 is kept"},
        {"no number", "2.5", "nan", "nan\n", L"\"nan\" for group code 10 is no finite number; it reads as 0"},
        {"infinite", "2.5", "-inf", "-inf\n", L"\"-inf\" for group code 10 is no finite number; it reads as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = foreignDrawing(c.radius, c.x);
        DxfReadResult result;
        ASSERT_EQ(dxfReadDrawing(file, result), Acad::eOk) << hostNarrow(result.error);
        const std::wstring want = hostFormat(L"line %d: %ls", lineOf(file, c.at), c.message);
        bool found = false;
        for (const std::wstring& w : result.warnings) found = found || w == want;
        EXPECT_TRUE(found) << hostNarrow(want) << " among "
                           << (result.warnings.empty() ? std::string("no warnings") : hostNarrow(result.warnings[0]));
        delete result.db;
    }
}

}  // namespace

namespace {
// A polyline and an INSERT without the SEQEND that ends their records: a
// save writes one for each, where other programs look for it, and the
// drawing saves the same again.
TEST_F(DxfRawEntities, ListsWithoutTheirSeqendGetOne) {
    std::string withoutEnds = foreignDrawing();
    for (const char* end : {"  0\nSEQEND\n  5\n44\n  8\n0\n", "  0\nSEQEND\n  5\n52\n  8\n0\n"})
        withoutEnds.erase(withoutEnds.find(end), std::string(end).size());
    openDxfText(withoutEnds);
    EXPECT_EQ(modelSpaceEntities(), 3);
    const std::string first = savedDxf();
    EXPECT_EQ(occurrences(first, "  0\nSEQEND\n"), 2u);
    EXPECT_LT(first.find("  0\nSEQEND\n"), first.find("  0\nINSERT\n"));
    EXPECT_LT(first.rfind("  0\nSEQEND\n"), first.find("  0\nCIRCLE\n"));
    DxfReadResult again;
    ASSERT_EQ(dxfReadDrawing(first, again), Acad::eOk) << hostNarrow(again.error);
    std::string second;
    std::wstring error;
    ASSERT_EQ(dxfWriteDrawing(again.db, second, error), Acad::eOk);
    EXPECT_EQ(second, first);
    delete again.db;
}
}  // namespace
