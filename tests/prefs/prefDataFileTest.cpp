// The data file PrefData.dat: its line format, the image's lookups and
// updates, the round trip through the file, and damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include "RaventoNew/clTempFileGen.h"
#include "RaventoNew/prefDataFileFormat.h"
#include "ut/acutprint.h"

namespace fs = std::filesystem;
using namespace prefDataFormat;

namespace {

// ---- the line format -------------------------------------------------------

struct ParseCase {
    const char* name;
    std::string content;
    // Keys and values alternate here in file order, and each line keeps its closing semicolon. The
    // end line, comment lines and empty lines are not among them.
    std::vector<std::wstring> lines;
    // False goes with an empty list of lines: in the two binary cases below not even the sound
    // pair in front of the bad byte is handed out.
    bool usable;
    const wchar_t* problem;  // part of a reported problem, or null for none
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in failure output.
// Without it the parameter would be dumped as raw object bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class PrefDataParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PrefDataParse, StoresTheLinesAndReportsDamage)
{
    const ParseCase& c = GetParam();
    ParseResult r = parse(c.content);
    EXPECT_EQ(r.usable, c.usable);
    EXPECT_EQ(r.lines, c.lines);
    if (c.problem) {
        // A damaged text may raise several problems, so it is enough that one of them contains the
        // expected words.
        bool found = false;
        for (const std::wstring& p : r.problems)
            found = found || p.find(c.problem) != std::wstring::npos;
        EXPECT_TRUE(found) << "no problem mentions " << hostNarrow(c.problem);
    } else {
        // The message operand is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(r.problems.empty()) << hostNarrow(r.problems.front());
    }
    // What was read is written so that it reads back the same.
    if (r.usable) {
        // Only the stored lines are compared, not the problems: format() adds the "::" end itself,
        // so a text that lacked one comes back without that problem.
        EXPECT_EQ(parse(format(r.lines, r.tail, r.asides)).lines, r.lines);
    }
}

// The trailing line break matters, because the cases below append their next line directly to this
// text.
const std::string kPair = "XRecNameMRV;9;MaxLength;\n5000;\n";

// The limit of 511 counts the semicolon: 510 letters plus ";" still fit, while 600 plus ";" are
// reported and kept. In the indented case the first key is skipped, so "5000;" takes a key's
// place, the second key becomes its value, and "90;" is left as a key without a value. The NUL
// case passes its length of 15, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrefDataParse,
    ::testing::Values(
        ParseCase{"OnePair", kPair + "::", {L"XRecNameMRV;9;MaxLength;", L"5000;"}, true, nullptr},
        ParseCase{"TrimsAndSkipsEmptyLines",
                  "XRecNameMRV;9;MaxLength;  \r\n\n\r\n5000;\t\r\n::\r\n",
                  {L"XRecNameMRV;9;MaxLength;", L"5000;"}, true, nullptr},
        ParseCase{"IndentedKeyLineIsSkippedAndThePairingShifts",
                  "  XRecNameMRV;9;MaxLength;\n5000;\nXRecNameMRV;10;DrehWinkel;\n90;\n::",
                  {L"5000;", L"XRecNameMRV;10;DrehWinkel;", L"90;"}, true, L"has no value line"},
        ParseCase{"EndLineStopsReadingEvenBeforePairs", kPair + "::\nXRecNameMRV;10;DrehWinkel;\n90;\n",
                  {L"XRecNameMRV;9;MaxLength;", L"5000;"}, true, nullptr},
        ParseCase{"EndLineWithMoreTextStillEnds", kPair + "::rest\nXRecNameTS;1;a;\nb;\n",
                  {L"XRecNameMRV;9;MaxLength;", L"5000;"}, true, nullptr},
        ParseCase{"NoEndLineIsReadToTheEnd", kPair, {L"XRecNameMRV;9;MaxLength;", L"5000;"}, true,
                  L"no \"::\" end"},
        ParseCase{"MissingValueLineKeepsTheKey", kPair + "XRecNameMRV;10;DrehWinkel;\n::",
                  {L"XRecNameMRV;9;MaxLength;", L"5000;", L"XRecNameMRV;10;DrehWinkel;"}, true,
                  L"has no value line"},
        ParseCase{"OverlongLineIsKeptWhole", "XRecNameTS;1;Style;\n" + std::string(600, 'x') + ";\n::",
                  {L"XRecNameTS;1;Style;", std::wstring(600, L'x') + L";"}, true, L"longer than 511"},
        ParseCase{"LineOfExactly511IsFine", "XRecNameTS;1;Style;\n" + std::string(510, 'x') + ";\n::",
                  {L"XRecNameTS;1;Style;", std::wstring(510, L'x') + L";"}, true, nullptr},
        ParseCase{"NulByteMakesTheFileUnusable", kPair + std::string("XRec\0Name;1;a;\n", 15) + "x;\n::", {},
                  false, L"binary data"},
        ParseCase{"ControlBytesMakeTheFileUnusable", "\x01\x02\x03\x04\n::", {}, false, L"binary data"},
        ParseCase{"BinaryAfterTheEndLineIsNotRead", kPair + "::\n\x01\x02", {L"XRecNameMRV;9;MaxLength;", L"5000;"},
                  true, nullptr},
        ParseCase{"EightBitTextIsText", "XRecNameTS;1;Stil;\nM\xE4\xDF;\n::", {L"XRecNameTS;1;Stil;", L"M\u00E4\u00DF;"},
                  true, nullptr},
        ParseCase{"EndLineBehindACarriageReturnIsKeptButNotRead",
                  " Name;S;\n" + kPair + "\r::\xCA\n" + "XRecNameMRV;10;DrehWinkel;\n90;\n::",
                  {L"XRecNameMRV;9;MaxLength;", L"5000;", L"XRecNameMRV;10;DrehWinkel;", L"90;"}, true,
                  L"begins with \"::\" after its blanks"},
        ParseCase{"KeyPositionWithoutSeparators", "justtext\nvalue;\n::", {L"justtext", L"value;"}, true,
                  L"belongs but is none"},
        ParseCase{"EmptyFile", "", {}, true, L"no \"::\" end"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// An empty list still gives the end line, so the result can be parsed without a complaint about a
// missing end. No line break follows "::".
TEST(PrefDataFormat, WritesEveryLineThenTheEndWithoutLineBreak)
{
    EXPECT_EQ(format({L"XRecNameMRV;9;MaxLength;", L"5000;"}), "XRecNameMRV;9;MaxLength;\n5000;\n::");
    EXPECT_EQ(format({}), "::");
    // Every byte read comes back unchanged.
    std::string eightBit = "XRecNameTS;1;Stil;\nM\xE4\xDF;\n::";
    // Bytes above 127 become the wide characters of the same number, E4 hex becoming U+00E4, and
    // are narrowed back the same way. A conversion through UTF-8 would change the length and break
    // this comparison.
    EXPECT_EQ(format(parse(eightBit).lines), eightBit);
}

TEST(PrefDataFormat, ValueLinesSurviveTheNextLoad)
{
    struct Case {
        std::wstring value;
        // False means the value was refused, and the output line is then expected to be empty.
        bool kept;
        std::wstring line;
    } cases[] = {
        {L"250", true, L"250;"},
        {L"  100.00  ", true, L"100.00;"},    // a leading blank would make the line skipped
        {L"a\nb\r", true, L"a b;"},           // a line break would split the pair
        {L"", true, L";"},
        {L"::x", false, L""},                 // would end the file early
        {L" ::x", false, L""},
    };
    for (const Case& c : cases) {
        // Declared afresh for each case, so a refused value cannot appear to produce the line of
        // the case before it.
        std::wstring line;
        // For "a\nb\r" the inner break becomes a blank, the last one is trimmed away, and the
        // semicolon is added, giving "a b;". The value " ::x" is refused because trimming its
        // blank would bring "::" to the start of the line.
        EXPECT_EQ(makeValueLine(c.value, line), c.kept) << hostNarrow(c.value);
        EXPECT_EQ(line, c.line) << hostNarrow(c.value);
    }
}

TEST(PrefDataFormat, SplitsKeyLinesAtTheFirstThreeSemicolons)
{
    KeyFields f;
    // Three semicolons make a key line. What follows the third, here "extra;", is ignored and does
    // not make the split fail.
    ASSERT_TRUE(splitKey(L"XRecNameMRV;9;MaxLength;extra;", f));
    EXPECT_EQ(f.alias, L"XRecNameMRV");
    EXPECT_EQ(f.number, L"9");
    EXPECT_EQ(f.name, L"MaxLength");
    // With two semicolons the name is not closed, so the line does not count as a key.
    EXPECT_FALSE(splitKey(L"XRecNameMRV;9;MaxLength", f));
    EXPECT_EQ(valueOf(L"5000;"), L"5000");
    EXPECT_EQ(valueOf(L"5000"), L"5000");  // a damaged value line keeps its text
}

// ---- the image and the file -------------------------------------------------

class PrefDataImage : public ::testing::Test {
protected:
    // Gives each test its own installation root and an empty process image. The order counts: the
    // folder and the variable must be in place before the first access loads the data file.
    void SetUp() override
    {
        // The process id and the test name keep test programs running at the same time out of each
        // other's folders.
        m_root = fs::temp_directory_path() / ("prefdata_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        fs::remove_all(m_root);
        // The name of a parameterized test contains a slash, so the root itself can be nested.
        // create_directories makes all missing levels.
        fs::create_directories(m_root / "COM" / "SMP" / "BLO-ROH");
        const char* old = std::getenv("ZARN_CAD2000");
        // Remembers an unset variable apart from an empty one, so that TearDown can restore either
        // state.
        m_hadRoot = old != nullptr;
        if (old)
            m_oldRoot = old;
        ::setenv("ZARN_CAD2000", m_root.c_str(), 1);
        // The image lives as long as the process. Without this call a test could be answered from
        // the file of the test before it.
        discardTempFileGen();
        // The tests search the whole transcript, so a message left from an earlier test would
        // count as a match.
        hostClearTranscript();
    }
    void TearDown() override
    {
        // Drops the image before the root changes back, so that no values from the temporary
        // folder reach a later test.
        discardTempFileGen();
        if (m_hadRoot)
            ::setenv("ZARN_CAD2000", m_oldRoot.c_str(), 1);
        else
            ::unsetenv("ZARN_CAD2000");
        fs::remove_all(m_root);
    }
    fs::path file() const { return m_root / "COM" / "SMP" / "BLO-ROH" / "PrefData.dat"; }
    void writeFile(const std::string& content) const
    {
        // Binary mode keeps line ends and control bytes exactly as given. The temporary stream
        // closes at the end of the statement, so the content is on disk when the function returns.
        std::ofstream(file(), std::ios::binary) << content;
    }
    std::string readFile() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string transcript() { return hostNarrow(hostTranscript()); }

    fs::path m_root;
    // Holds a copy, because the pointer from getenv may become invalid once setenv runs. It has a
    // meaning only while m_hadRoot is true.
    std::string m_oldRoot;
    bool m_hadRoot = false;
};

// Two comment lines, four pairs and a text below the end line: what a save must leave alone stands
// on both sides of what it may change.
const std::string kFile =
    " comments begin with a blank\n"
    " a comment\n"
    "XRecNameMRV;9;MaxLength;\n5000;\n"
    "XRecNameMRV;11;PartLength;\n100;\n"
    "XRecNameMRVGraphics;1;Reserve4_Flag;\n1;\n"
    "XRecNameMRVDATABASE;2;Color;\n251;\n"
    "::\nnotes below the end line are kept\n";

TEST_F(PrefDataImage, LooksUpByAliasAndName)
{
    // Cuts off the two comment lines, so the lookups run on a file that starts directly with a
    // key.
    writeFile(kFile.substr(kFile.find("XRecNameMRV;9")));
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"5000");
    EXPECT_DOUBLE_EQ(getPrefDataReal(L"XRecNameMRV", L"MaxLength"), 5000.0);
    EXPECT_EQ(hasPrefDataEntry(L"XRecNameMRV", L"MaxLength"), 1);
    // The alias must match too; case matters.
    EXPECT_STREQ(getPrefDataText(L"XRecNameTS", L"MaxLength"), L"");
    EXPECT_EQ(hasPrefDataEntry(L"XRecNameMRV", L"maxlength"), 0);
    // A missing entry reads as 0.0, which a stored zero would give as well. hasPrefDataEntry is
    // what tells the two apart.
    EXPECT_DOUBLE_EQ(getPrefDataReal(L"XRecNameMRV", L"Missing"), 0.0);
    EXPECT_DOUBLE_EQ(getPrefDataReal(L"XRecNameMRVDATABASE", L"Color"), 251.0);
}

TEST_F(PrefDataImage, UpdatesOnlyListedItemsAndSavesTheLineFormat)
{
    writeFile(kFile);
    // The number is the second field of the key line, so 9 selects MaxLength and its value line
    // becomes "250;".
    updatePrefDataItem(L"XRecNameMRV", 9, L"250");
    updatePrefDataItem(L"XRecNameMRV", 12, L"8");           // not listed: nothing changes
    updatePrefDataItem(L"XRecNameMRVGraphics", 9, L"7");    // item 9 of another alias
    // Updates by name trim the value too: "  3 " is stored as "3;".
    updatePrefDataByName(L"XRecNameMRVDATABASE", L"Color", L"  3 ");
    // Real numbers are stored with two decimals, so 12.5 becomes "12.50;" and reads back as 12.5.
    updatePrefDataRealByName(L"XRecNameMRV", L"PartLength", 12.5);
    savePrefData();
    // Comments and what follows the end line stay where they were.
    EXPECT_EQ(readFile(),
              " comments begin with a blank\n"
              " a comment\n"
              "XRecNameMRV;9;MaxLength;\n250;\n"
              "XRecNameMRV;11;PartLength;\n12.50;\n"
              "XRecNameMRVGraphics;1;Reserve4_Flag;\n1;\n"
              "XRecNameMRVDATABASE;2;Color;\n3;\n"
              "::\nnotes below the end line are kept\n");
    // Any other name in the folder would be a working file that the save did not clean up.
    for (const auto& e : fs::directory_iterator(file().parent_path()))
        EXPECT_EQ(e.path().filename(), "PrefData.dat") << "left behind by the save";

    // The saved file reads back to the same values in a new process image.
    discardTempFileGen();
    // These values can come only from the saved file, since the image that was updated has been
    // dropped.
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"250");
    EXPECT_DOUBLE_EQ(getPrefDataReal(L"XRecNameMRV", L"PartLength"), 12.5);
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRVDATABASE", L"Color"), L"3");
}

TEST_F(PrefDataImage, IsReadOncePerProcess)
{
    writeFile(kFile);
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"5000");
    // The file now says 1, but the loaded image goes on answering 5000 until discardTempFileGen()
    // drops it.
    writeFile("XRecNameMRV;9;MaxLength;\n1;\n::");
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"5000");
}

struct DamagedCase {
    const char* name;
    std::string content;
    const char* message;
    bool rewritten;  // whether a save may write the file again
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one that PrefDataImage already has.
class PrefDataDamaged : public PrefDataImage, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefDataDamaged, GivesAMessageAndLosesNothingStored)
{
    const DamagedCase& c = GetParam();
    writeFile(c.content);
    // Loads the file on its own, so the message checked next comes from reading and not from the
    // update or the save.
    getTempFileGen();
    EXPECT_NE(transcript().find(c.message), std::string::npos) << transcript();
    updatePrefDataItem(L"XRecNameMRV", 9, L"5001");
    savePrefData();
    std::string after = readFile();
    if (!c.rewritten) {
        // An unusable file must stay byte for byte as it was, although an update and a save were
        // asked for. Lookups then find nothing, not even the pair in front of the binary bytes.
        EXPECT_EQ(after, c.content);
        EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"");
        return;
    }
    // Every line that was stored before is stored after, and reads back the same.
    std::vector<std::wstring> expected = parse(c.content).lines;
    // Keys stand at even positions with their value right after them. The bound i + 1 < size()
    // leaves out a last key without a value, as in the MissingValueLine case.
    for (std::size_t i = 0; i + 1 < expected.size(); i += 2)
        if (expected[i] == L"XRecNameMRV;9;MaxLength;")
            expected[i + 1] = L"5001;";
    EXPECT_EQ(parse(after).lines, expected);
    // The save closes the file with "::" even where the content had no end line.
    EXPECT_EQ(after.compare(after.size() - 2, 2, "::"), 0);
    discardTempFileGen();
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"5001");
}

// With its semicolon this makes a line of 701 characters, well over the reported limit of 511.
const std::string kLong(700, 'L');

INSTANTIATE_TEST_SUITE_P(
    Files, PrefDataDamaged,
    ::testing::Values(
        DamagedCase{"MissingValueLine", "XRecNameMRV;9;MaxLength;\n5000;\nXRecNameTS;1;Style;\n::",
                    "has no value line", true},
        DamagedCase{"OverlongLine", "XRecNameTS;1;Style;\n" + kLong + ";\nXRecNameMRV;9;MaxLength;\n5000;\n::",
                    "longer than 511", true},
        DamagedCase{"NoEndLine", "XRecNameMRV;9;MaxLength;\n5000;\n", "no \"::\" end", true},
        DamagedCase{"BinaryBytes", std::string("XRecNameMRV;9;MaxLength;\n5000;\n\0\x01\x02\xff\n::", 37),
                    "binary data", false}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(PrefDataImage, OverlongValueComesBackWhole)
{
    writeFile("XRecNameTS;1;Style;\n" + kLong + ";\n::");
    // Built into a wstring so that the text is compared and not the pointers.
    EXPECT_EQ(std::wstring(getPrefDataText(L"XRecNameTS", L"Style")), std::wstring(700, L'L'));
}

TEST_F(PrefDataImage, KeyWithoutValueLineAtTheEndAnswersNothing)
{
    writeFile("XRecNameMRV;9;MaxLength;\n5000;\nXRecNameMRV;10;DrehWinkel;\n");
    // The key counts as an entry even without a value line, while its text reads as empty.
    EXPECT_EQ(hasPrefDataEntry(L"XRecNameMRV", L"DrehWinkel"), 1);
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"DrehWinkel"), L"");
    updatePrefDataItem(L"XRecNameMRV", 10, L"45");  // no value line to replace: nothing changed
    savePrefData();
    // The end line is missing here as well, yet the save does not add it: damage alone does not
    // cause a write, only a changed value does.
    EXPECT_EQ(readFile(), "XRecNameMRV;9;MaxLength;\n5000;\nXRecNameMRV;10;DrehWinkel;\n");
}

// The file's identity: a save always makes a new file, so an unchanged one
// shows that nothing was written.
ino_t inodeOf(const fs::path& p)
{
    // Zeroed first, so a failed stat() yields 0 instead of an undefined number.
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

TEST_F(PrefDataImage, IsWrittenOnlyWhenAValueChanged)
{
    const std::string content = " comment\r\nXRecNameMRV;9;MaxLength;\r\n5000;\r\n\r\n::\r\nafter\n";
    writeFile(content);
    const ino_t before = inodeOf(file());
    // Trimmed and closed with a semicolon this is again "5000;", equal to the stored line, so the
    // image does not count as changed.
    updatePrefDataItem(L"XRecNameMRV", 9, L" 5000 ");  // the same value line
    savePrefData();
    EXPECT_EQ(readFile(), content);
    EXPECT_EQ(inodeOf(file()), before) << "an unchanged image must not be written";

    updatePrefDataItem(L"XRecNameMRV", 9, L"6000");
    savePrefData();
    // The key and value lines are written anew and end in "\n". The comment, the empty line and
    // all from "::" on keep their bytes, including "\r\n".
    EXPECT_EQ(readFile(), " comment\r\nXRecNameMRV;9;MaxLength;\n6000;\n\r\n::\r\nafter\n");
    const ino_t saved = inodeOf(file());
    savePrefData();  // saved already: nothing left to write
    EXPECT_EQ(inodeOf(file()), saved);
}

TEST_F(PrefDataImage, MissingFileIsReportedAndNeverCreated)
{
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"");
    // Checked in two pieces, because the path between them differs from run to run.
    EXPECT_NE(transcript().find("Can't open file "), std::string::npos);
    EXPECT_NE(transcript().find("PrefData.dat.\n"), std::string::npos);
    // With no file read there is no image to write, so the save must not leave a new, empty data
    // file behind.
    savePrefData();
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PrefDataImage, AFileLargerThanADataFileMayBeIsRefusedUnreadAndKept)
{
    // 100 GB, sparse: reading it whole would exhaust the memory.
    writeFile(kFile);
    // Growing the file this way fills it with a hole, which takes hardly any disk space where the
    // file system supports that. The cast is needed because 100 << 30 does not fit a 32-bit int.
    fs::resize_file(file(), std::uintmax_t(100) << 30);
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"");
    const std::string t = transcript();
    EXPECT_NE(t.find("Can't open file "), std::string::npos) << t;
    EXPECT_NE(t.find("PrefData.dat: it holds more than 64 MB"), std::string::npos) << t;
    updatePrefDataItem(L"XRecNameMRV", 9, L"1");
    savePrefData();
    // The size stands in for the content, which is too large to read back and compare.
    EXPECT_EQ(fs::file_size(file()), std::uintmax_t(100) << 30) << "never replaced";
}

TEST_F(PrefDataImage, WithoutInstallationRootNothingIsReadOrSaved)
{
    writeFile(kFile);
    ::unsetenv("ZARN_CAD2000");
    // The first access since SetUp dropped the image, so the root is looked up now, with the
    // variable already gone.
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"");
    updatePrefDataItem(L"XRecNameMRV", 9, L"1");
    savePrefData();
    // The second save shows that the message is not repeated with each call.
    savePrefData();
    std::string t = transcript();
    std::size_t first = t.find("ZARN_CAD2000 is not set");
    // Must stop the test on failure: npos + 1 wraps to 0, and the next search would start from the
    // beginning.
    ASSERT_NE(first, std::string::npos) << t;
    EXPECT_EQ(t.find("ZARN_CAD2000 is not set", first + 1), std::string::npos) << "one message only";
    EXPECT_EQ(readFile(), kFile);
}

TEST_F(PrefDataImage, UnwritableFolderKeepsTheImage)
{
    writeFile(kFile);
    // Loads the image while the file still exists. After the folder is gone there would be nothing
    // to update.
    getTempFileGen();
    updatePrefDataItem(L"XRecNameMRV", 9, L"1");
    // With its folder gone the file cannot be opened for writing, whatever rights the user running
    // the test has.
    fs::remove_all(m_root / "COM");
    savePrefData();
    EXPECT_NE(transcript().find("Can't open file "), std::string::npos);
    // The new value 1, not the stored 5000, is still answered from memory, so a failed save does
    // not lose the update.
    EXPECT_STREQ(getPrefDataText(L"XRecNameMRV", L"MaxLength"), L"1");
}

}  // namespace
