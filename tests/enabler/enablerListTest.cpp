// The list file reader on its own: what each kind of line becomes, and
// damaged lists that must lose nothing and say what they skip.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Enabler/enablerList.h"
#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

// One row of the line table: the bytes handed to the parser and the single line expected back.
// Rows of kind kSkipped leave the text empty, because the test then asks only that a reason is
// given.
struct LineCase {
    // Goes through paramName into the test's name, and googletest wants those names unique, so two
    // rows must not end up with the same one.
    const char* label;
    // A std::string and not a char pointer, so a row can hold a zero byte: "x\0y.arx\n" is built
    // with its length of 8, where a plain literal would end after the x.
    std::string bytes;
    EnablerListLine::Kind kind;
    std::wstring text;
};

// googletest finds this by argument-dependent lookup and names a failing row by its label; without
// it the struct would be dumped as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class EnablerListLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(EnablerListLines, LineIsReadAsItsKind) {
    std::vector<EnablerListLine> lines = parseEnablerList(GetParam().bytes);
    // Must be an ASSERT: the checks below index lines[0], which an empty result does not have.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, GetParam().kind) << hostNarrow(lines[0].reason);
    EXPECT_EQ(lines[0].lineNumber, 1);
    if (GetParam().kind == EnablerListLine::kSkipped)
        EXPECT_FALSE(lines[0].reason.empty());
    else
        EXPECT_EQ(lines[0].text, GetParam().text);
}

// One character more than the longest line the table expects to be accepted, 511, so the two rows
// pin the limit from both sides.
const std::string kLong(512, 'm');

INSTANTIATE_TEST_SUITE_P(
    Cases, EnablerListLines,
    ::testing::Values(
        LineCase{"module", "mrv_gr04.arx\n", EnablerListLine::kModule, L"mrv_gr04.arx"},
        LineCase{"module keeps leading blanks", "  mrv_gr04.arx \r\n", EnablerListLine::kModule, L"  mrv_gr04.arx"},
        LineCase{"module without line end", "mrv_gr04.arx", EnablerListLine::kModule, L"mrv_gr04.arx"},
        LineCase{"block trimmed", "  #  Ventil DN 50  \n", EnablerListLine::kBlock, L"Ventil DN 50"},
        LineCase{"block in UTF-8", "#Gr\xC3\xBC" "n\n", EnablerListLine::kBlock, L"Gr\u00FCn"},
        LineCase{"stray byte reads as Latin-1", "#Gr\xFCn\n", EnablerListLine::kBlock, L"Gr\u00FCn"},
        LineCase{"line of 511 characters", std::string(511, 'm') + "\n", EnablerListLine::kModule,
                 std::wstring(511, L'm')},
        LineCase{"overlong line", kLong + "\n", EnablerListLine::kSkipped, L""},
        LineCase{"module with folder", "..\\evil\\x.arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"module with slash", "sub/x.arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"module with drive", "C:x.arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"module with dots", "x..arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"module with a control byte", std::string("x\0y.arx\n", 8), EnablerListLine::kSkipped, L""},
        LineCase{"hash alone", "#\n", EnablerListLine::kSkipped, L""},
        LineCase{"block leaving the folder", "#..\\..\\secret\n", EnablerListLine::kSkipped, L""},
        LineCase{"block with folder", "#sub\\Ventil\n", EnablerListLine::kSkipped, L""},
        LineCase{"block read as redefinition", "#Ventil=C:\\other\n", EnablerListLine::kSkipped, L""},
        LineCase{"block with star", "#*Model_Space\n", EnablerListLine::kSkipped, L""},
        LineCase{"block with tilde", "#~\n", EnablerListLine::kSkipped, L""},
        // Windows editors start a UTF-8 file with a byte-order mark.
        LineCase{"module after a byte-order mark", "\xEF\xBB\xBFmrv_gr04.arx\r\n", EnablerListLine::kModule,
                 L"mrv_gr04.arx"},
        LineCase{"block after a byte-order mark", "\xEF\xBB\xBF#Ventil\n", EnablerListLine::kBlock, L"Ventil"},
        // Control characters are refused at the start of a line too, where
        // trimming would have hidden them from the check but not from the path.
        LineCase{"module after form feeds", "\f\fmrv_gr04.arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"module after a vertical tab", "\vmrv_gr04.arx\n", EnablerListLine::kSkipped, L""},
        LineCase{"block after a form feed", "\f#Ventil\n", EnablerListLine::kSkipped, L""},
        LineCase{"module after an escape", "\x1bmrv_gr04.arx\n", EnablerListLine::kSkipped, L""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return paramName(info.param.label); });

TEST(EnablerList, EmptyLinesAreDroppedAndNumbersKept) {
    std::vector<EnablerListLine> lines = parseEnablerList("a.arx\n\n \t\r\n#B\r\n\nc.arx");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineNumber, 1);
    EXPECT_EQ(lines[1].kind, EnablerListLine::kBlock);
    EXPECT_EQ(lines[1].lineNumber, 4);
    EXPECT_EQ(lines[2].text, L"c.arx");
    EXPECT_EQ(lines[2].lineNumber, 6);
    EXPECT_TRUE(parseEnablerList("").empty());
    EXPECT_TRUE(parseEnablerList("\n\n\r\n").empty());
}

TEST(EnablerList, ALineWithControlCharactersIsShownWithThemEscaped) {
    // The literal is split after \x1b because B is a hex digit and would otherwise be taken into
    // the escape.
    std::vector<EnablerListLine> lines = parseEnablerList("ok.arx\n\f\fmrv_gr04.arx\n#A\x1b" "B\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].kind, EnablerListLine::kSkipped);
    // The doubled backslashes stand for a visible backslash and an f, two characters for each form
    // feed.
    EXPECT_EQ(lines[1].text, L"\\f\\fmrv_gr04.arx");
    // A skipped line is shown whole, with its #, whereas an accepted block's text comes without
    // it.
    EXPECT_EQ(lines[2].text, L"#A\\x{1b}B");
}

class EnablerListFile : public HostFixture {};

TEST_F(EnablerListFile, FileIsReadLikeItsBytesAndAMissingOneSaysSo) {
    std::string path = scratchDir() + "/ListABC.ini";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it.
    std::ofstream(path) << "a.arx\n#B\n";
    std::vector<EnablerListLine> lines;
    ASSERT_TRUE(readEnablerListFile(hostWiden(path).c_str(), lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, L"B");
    // Emptied so that the last check can tell whether a failed read added anything.
    lines.clear();
    EXPECT_FALSE(readEnablerListFile(hostWiden(scratchDir() + "/none.ini").c_str(), lines));
    EXPECT_FALSE(readEnablerListFile(nullptr, lines));
    EXPECT_TRUE(lines.empty());
}

}  // namespace
