// The installation folder helpers on a temporary installation: drive D: is a
// scratch folder, and the root is D:\Inst as the users' machines have it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>

#include "common/currentTime.h"
#include "common/folderChecks.h"
#include "common/registryString.h"
#include "common/textHelpers.h"
#include "common/tradeTable.h"
#include "common/zarnFolders.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

// Builds a small installation on a scratch drive and checks the helpers that form paths, test for
// files, create folders and read registry strings. The paths depend on the local root in
// ZARN_CAD2000, the network root in ZARN_NET and the ReadFromNet registry value, which SetUp
// brings to a known state and tests then change. Path helpers answer null on failure, so many
// buffers start as "garbage" to show whether they were emptied. Some table tests repeat TearDown
// and SetUp for each row to start from a fresh disk and host.
class FolderTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_drive = scratchDir() + "/drive_d";
        ::mkdir(m_drive.c_str(), 0755);
        setEnv("ZARN_HOST_DRIVE_D", m_drive);
        setEnv("ZARN_CAD2000", std::string("D:\\Inst"));
        // Removed so that a value from the surrounding environment cannot redirect the paths.
        setEnv("ZARN_NET", std::nullopt);
        makeDir("Inst");
    }
    // A folder or file below drive D:, given with slashes.
    void makeDir(const std::string& relative) { ::mkdir((m_drive + "/" + relative).c_str(), 0755); }
    // Makes each level in turn, since mkdir creates only one: "Inst/COM/SM" gives Inst, Inst/COM
    // and Inst/COM/SM. Levels that exist already make mkdir fail, which is ignored.
    void makeDirs(const std::string& relative)
    {
        std::string path;
        size_t start = 0;
        while (start <= relative.size()) {
            size_t end = relative.find('/', start);
            // The last part has no slash behind it. Its end is the string's end, and the start
            // then set one past that stops the loop.
            if (end == std::string::npos)
                end = relative.size();
            path += (path.empty() ? "" : "/") + relative.substr(start, end - start);
            makeDir(path);
            start = end + 1;
        }
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. The parent folder must exist already.
    void makeFile(const std::string& relative) { std::ofstream(m_drive + "/" + relative) << "x"; }
    bool isDir(const std::string& relative) const
    {
        struct stat st {};
        return ::stat((m_drive + "/" + relative).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // The text is used only for REG_SZ; for another type the number 1 is stored and the value may
    // be null.
    void setNetworkSwitch(const wchar_t* value, DWORD type = REG_SZ)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN\\Basis\\Network", 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (type == REG_SZ) {
            // The size is in bytes and includes the terminator, so "1" is stored as two wide
            // characters.
            RegSetValueExW(key, L"ReadFromNet", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>((wcslen(value) + 1) * sizeof(WCHAR)));
        } else {
            DWORD number = 1;
            RegSetValueExW(key, L"ReadFromNet", 0, type, reinterpret_cast<const BYTE*>(&number), sizeof number);
        }
        RegCloseKey(key);
    }
    // Turns a null answer into the text "(null)", so that tables can list failures beside paths,
    // and checks for every call that success answers the caller's own buffer.
    std::wstring zarnDir(int platform, int kind, int useNetwork = 0)
    {
        ACHAR buffer[kZarnPathSize];
        std::wcscpy(buffer, L"garbage");
        const ACHAR* answer = qbxGetZarnDir(platform, kind, buffer, useNetwork);
        if (!answer) {
            EXPECT_STREQ(buffer, L"");  // a failure leaves an empty destination
            return L"(null)";
        }
        EXPECT_EQ(answer, buffer);
        return answer;
    }

    std::string m_drive;
};

struct DirCase {
    int platform, kind;
    const wchar_t* expected;
};

TEST_F(FolderTest, ZarnDirFollowsThePlatformAndKindTables)
{
    // Platform 0 is WIN, 1 is COM and 2 the root itself, but not for all kinds: 5 to 8 lead below
    // WIN here even with platform 1 or 2. Kind 9 is the bare platform folder and is the one that
    // ends in a backslash.
    const DirCase cases[] = {
        {1, 4, L"D:\\Inst\\COM\\SMP"},      {1, 6, L"D:\\Inst\\WIN\\DB\\USER"}, {2, 0, L"D:\\Inst\\MAN"},
        {0, 9, L"D:\\Inst\\WIN\\"},         {1, 9, L"D:\\Inst\\COM\\"},         {2, 9, L"D:\\Inst\\"},
        {0, 1, L"D:\\Inst\\WIN\\TAB"},      {1, 2, L"D:\\Inst\\COM\\ARC"},     {1, 3, L"D:\\Inst\\COM\\SM"},
        {2, 5, L"D:\\Inst\\WIN\\DB"},       {1, 7, L"D:\\Inst\\WIN\\DB\\SYSTEM"},
        {1, 8, L"D:\\Inst\\WIN\\REPORTS"},
        // Outside the tables.
        {0, 10, L"(null)"}, {0, -1, L"(null)"}, {0, 11, L"(null)"}, {3, 0, L"(null)"}, {-1, 0, L"(null)"},
    };
    for (const DirCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << "/" << c.kind);
        EXPECT_EQ(zarnDir(c.platform, c.kind), c.expected);
    }
}

TEST_F(FolderTest, RootWithTrailingBackslashGetsNoSecond)
{
    setEnv("ZARN_CAD2000", std::string("D:\\Inst\\"));
    EXPECT_EQ(zarnDir(1, 4), L"D:\\Inst\\COM\\SMP");
    EXPECT_EQ(zarnDir(2, 9), L"D:\\Inst\\");
}

TEST_F(FolderTest, NoRootAnswersNull)
{
    // An unset root and an empty one count the same; otherwise the empty one would give a path
    // beginning with a backslash.
    for (const auto& root : {std::optional<std::string>(), std::optional<std::string>("")}) {
        setEnv("ZARN_CAD2000", root);
        EXPECT_EQ(zarnDir(1, 4), L"(null)");
        EXPECT_EQ(qbxGetZarnDir(1, 4, nullptr, 0), nullptr);
        EXPECT_EQ(qbxMakeFilepath(1, 3, nullptr, L"a.val", nullptr, 0, 0), nullptr);
        ACHAR buffer[kZarnPathSize] = L"garbage";
        EXPECT_EQ(qbxGetZarnDirW(1, 4, buffer), nullptr);
        EXPECT_STREQ(buffer, L"");
    }
}

TEST_F(FolderTest, HelpersWithoutDestinationAllocateOne)
{
    // With a null destination the helper allocates the buffer and the caller owns it. It must be
    // released with std::free, not delete.
    ACHAR* path = qbxGetZarnDir(1, 4, nullptr, 0);
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, L"D:\\Inst\\COM\\SMP");
    std::free(path);
    // The W form lacks the last argument, the network request, because it works on the local root
    // only.
    path = qbxMakeFilepathW(1, 3, L"sub", L"a.val", nullptr, 0);
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, L"D:\\Inst\\COM\\SM\\sub\\a.val");
    std::free(path);
}

struct LengthCase {
    size_t rootLength;  // characters of the root, "D:\" included
    bool fits;
};

TEST_F(FolderTest, PathsThatDoNotFitTheBufferAnswerNull)
{
    // root\COM\SMP adds 8 characters; 515 characters fit, 516 do not.
    const LengthCase cases[] = {{507, true}, {508, false}, {600, false}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.rootLength);
        // The three characters of the drive prefix are taken off the length. The folder is never
        // created, so the helper must build the path without looking at the disk.
        setEnv("ZARN_CAD2000", "D:\\" + std::string(c.rootLength - 3, 'r'));
        const std::wstring answer = zarnDir(1, 4);
        if (c.fits) {
            EXPECT_EQ(answer.size(), 515u);
        } else {
            EXPECT_EQ(answer, L"(null)");
        }
    }
    // A file name that overflows the path fails the same way.
    ACHAR buffer[kZarnPathSize] = L"garbage";
    // 520 characters exceed the limit of 515 on their own, whatever the root.
    const std::wstring longName(520, L'f');
    EXPECT_EQ(qbxMakeFilepath(1, 3, nullptr, longName.c_str(), buffer, 0, 0), nullptr);
    EXPECT_STREQ(buffer, L"");
}

struct NetworkCase {
    const char* name;
    const wchar_t* switchValue;  // null: no value
    // Whether ZARN_NET is set for the row.
    bool netSet;
    int useNetwork;
    bool expectNet;
};

TEST_F(FolderTest, NetworkRootOnlyWhenAskedSwitchedAndSet)
{
    // All three conditions are needed, and the first row is the only one that meets them. The row
    // "11" shows that the whole value is compared, not just its first character.
    const NetworkCase cases[] = {
        {"on, set, asked", L"1", true, 1, true},   {"on, set, not asked", L"1", true, 0, false},
        {"on, unset, asked", L"1", false, 1, false}, {"off", L"0", true, 1, false},
        {"missing", nullptr, true, 1, false},       {"11", L"11", true, 1, false},
    };
    for (const NetworkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh host, so a switch value from the row before cannot carry
        // over into "missing".
        HostFixture::TearDown();
        SetUp();
        if (c.switchValue)
            setNetworkSwitch(c.switchValue);
        setEnv("ZARN_NET", c.netSet ? std::optional<std::string>("N:\\Net") : std::nullopt);
        EXPECT_EQ(zarnDir(1, 4, c.useNetwork), c.expectNet ? L"N:\\Net\\COM\\SMP" : L"D:\\Inst\\COM\\SMP");
        // This answer ignores whether the caller asked for the network: in the second row it is
        // true while the path above is still local.
        EXPECT_EQ(qbxIsNetworkInUse(), c.switchValue && std::wstring(c.switchValue) == L"1" && c.netSet);
        // The W forms never read the network switch.
        ACHAR buffer[kZarnPathSize];
        EXPECT_STREQ(qbxGetZarnDirW(1, 4, buffer), L"D:\\Inst\\COM\\SMP");
    }
}

TEST_F(FolderTest, NetworkSwitchAsANumberIsNotAString)
{
    // Stores the number 1, which would look like "on" to a reader that did not check the value's
    // type.
    setNetworkSwitch(nullptr, REG_DWORD);
    setEnv("ZARN_NET", std::string("N:\\Net"));
    EXPECT_FALSE(qbxIsNetworkInUse());
    char text[kRegistryTextSize] = "garbage";
    EXPECT_FALSE(readRegistryString(HKEY_CURRENT_USER, ZARN_NETWORK_KEY, ZARN_NETWORK_VALUE, text));
    EXPECT_STREQ(text, "");
}

TEST_F(FolderTest, RegistryStringsAreBoundedAndTerminated)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ZARN\\Test", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    auto put = [&](const wchar_t* name, const std::wstring& value) {
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
    };
    // Five characters but seven bytes in UTF-8, since ü and ß take two each; the table below
    // expects 7.
    put(L"Short", L"Grüße");
    // 255 bytes are the most that fit beside the terminator; one more is refused rather than cut.
    put(L"Fits", std::wstring(255, L'a'));
    put(L"TooLong", std::wstring(256, L'a'));
    // Only 200 characters, yet refused: the limit applies to the bytes after conversion.
    put(L"WideTooLong", std::wstring(200, L'\u00fc'));  // 400 bytes in UTF-8
    RegCloseKey(key);

    struct {
        const char* value;
        bool ok;
        size_t length;
    } cases[] = {{"Short", true, 7}, {"Fits", true, 255}, {"TooLong", false, 0}, {"WideTooLong", false, 0},
                 {"Missing", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        char text[kRegistryTextSize];
        // Fills the buffer without any terminator, so strnlen finds one only if the function wrote
        // it. On failure it must be at position 0.
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, "Software\\ZARN\\Test", c.value, text), c.ok);
        EXPECT_EQ(strnlen(text, sizeof text), c.length);
    }
    char text[kRegistryTextSize];
    EXPECT_TRUE(readRegistryString(HKEY_CURRENT_USER, "Software\\ZARN\\Test", "Short", text));
    EXPECT_STREQ(text, "Grüße");
    EXPECT_FALSE(readRegistryString(HKEY_CURRENT_USER, "Software\\ZARN\\NoKey", "Short", text));
    EXPECT_FALSE(readRegistryString(HKEY_CURRENT_USER, nullptr, "Short", text));
    EXPECT_FALSE(readRegistryString(HKEY_CURRENT_USER, "Software\\ZARN\\Test", "Short", nullptr));
}

TEST_F(FolderTest, MakeFilepathWithCheckOffCreatesTheFolder)
{
    ACHAR buffer[kZarnPathSize];
    // Only Inst exists at this point, so one call has to make COM, SM and sub.
    EXPECT_STREQ(qbxMakeFilepath(1, 3, L"sub", L"a.val", buffer, 0, 0), L"D:\\Inst\\COM\\SM\\sub\\a.val");
    EXPECT_TRUE(isDir("Inst/COM/SM/sub"));
    // A sub-folder that begins with a backslash gets no second one.
    EXPECT_STREQ(qbxMakeFilepath(1, 3, L"\\sub2", L"a.val", buffer, 0, 0), L"D:\\Inst\\COM\\SM\\sub2\\a.val");
    EXPECT_TRUE(isDir("Inst/COM/SM/sub2"));
    // No file: the folder with a trailing backslash.
    EXPECT_STREQ(qbxMakeFilepath(0, 6, nullptr, nullptr, buffer, 0, 0), L"D:\\Inst\\WIN\\DB\\USER\\");
    EXPECT_TRUE(isDir("Inst/WIN/DB/USER"));
}

TEST_F(FolderTest, MakeFilepathWithCheckOffAnswersEvenWhenTheFolderCannotBeMade)
{
    makeDirs("Inst/COM");
    makeFile("Inst/COM/SM");  // a file where the folder should be
    ACHAR buffer[kZarnPathSize];
    // A non-null answer with the check off is therefore no proof that the folder exists; a caller
    // must still expect opening the file to fail.
    EXPECT_STREQ(qbxMakeFilepath(1, 3, nullptr, L"a.val", buffer, 0, 0), L"D:\\Inst\\COM\\SM\\a.val");
}

struct CheckCase {
    const char* name;
    const wchar_t* subFolder;
    const wchar_t* fileName;
    const char* create;  // "dir:<path>" or "file:<path>" below D:, or null
    const wchar_t* expected;
};

TEST_F(FolderTest, MakeFilepathWithCheckOnAnswersOnlyWhatExists)
{
    // The "other case" row finds a file whose name differs in case, and the answer keeps the
    // spelling asked for, not the one on disk. The last row shows that a request without a file
    // name needs a real folder.
    const CheckCase cases[] = {
        {"file present", L"sub", L"a.val", "file:Inst/COM/SM/sub/a.val", L"D:\\Inst\\COM\\SM\\sub\\a.val"},
        {"file missing", L"sub", L"a.val", "dir:Inst/COM/SM/sub", nullptr},
        {"other case", nullptr, L"AUSSPVORVALS.VAL", "file:Inst/com/sm/ausspvorvals.val",
         L"D:\\Inst\\COM\\SM\\AUSSPVORVALS.VAL"},
        {"folder present", L"sub", nullptr, "dir:Inst/COM/SM/sub", L"D:\\Inst\\COM\\SM\\sub\\"},
        {"folder missing", L"none", nullptr, nullptr, nullptr},
        {"a file is no folder", L"sub", nullptr, "file:Inst/COM/SM/sub", nullptr},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostFixture::TearDown();
        SetUp();
        if (c.create) {
            const std::string spec(c.create);
            const std::string path = spec.substr(spec.find(':') + 1);
            // True when the text begins with "dir:", because the search is held to position 0.
            if (spec.rfind("dir:", 0) == 0) {
                makeDirs(path);
            } else {
                // The parent folders come first, since makeFile creates none.
                makeDirs(path.substr(0, path.rfind('/')));
                makeFile(path);
            }
        }
        ACHAR buffer[kZarnPathSize] = L"garbage";
        const ACHAR* answer = qbxMakeFilepath(1, 3, c.subFolder, c.fileName, buffer, 1, 0);
        if (c.expected) {
            EXPECT_STREQ(answer, c.expected);
        } else {
            EXPECT_EQ(answer, nullptr);
            EXPECT_STREQ(buffer, L"");
        }
        // Check on never creates anything.
        if (!c.create) {
            // Checked only in the row that creates nothing, because the other rows make Inst/COM
            // themselves.
            EXPECT_FALSE(isDir("Inst/COM"));
        }
    }
}

TEST_F(FolderTest, MakeFilepathKindTenSearchesTheSupportPath)
{
    makeDirs("support");
    makeFile("support/blocks.lst");
    setEnv("ZARN_HOST_SUPPORT_PATH", std::string("D:\\support"));
    ACHAR buffer[kZarnPathSize] = L"garbage";
    // Kind 10, which qbxGetZarnDir refuses, is valid here: the file is searched for on the host's
    // support path instead of below the root.
    const ACHAR* answer = qbxMakeFilepath(0, kKindSupportPath, nullptr, L"blocks.lst", buffer, 1, 0);
    ASSERT_NE(answer, nullptr);
    // Looks only for the file name, leaving open how the host spells the folder it found.
    EXPECT_NE(std::wstring(answer).find(L"blocks.lst"), std::wstring::npos);
    EXPECT_EQ(qbxMakeFilepath(0, kKindSupportPath, nullptr, L"missing.lst", buffer, 1, 0), nullptr);
    EXPECT_STREQ(buffer, L"");
    // Without a file name there is nothing to search for, so the answer is null instead of a
    // folder.
    EXPECT_EQ(qbxMakeFilepath(0, kKindSupportPath, nullptr, nullptr, buffer, 1, 0), nullptr);
}

struct ReportCase {
    int trade;
    const wchar_t* subFolder;
    const char* create;
    const wchar_t* expected;
    const wchar_t* folderName;
};

TEST_F(FolderTest, ReportDirOnlyForKnownTradesWithAFolder)
{
    // The third row has a known trade but no folder: the path is null, yet the folder name is
    // still filled in. For unknown trades, 5 and -1, the name is emptied too. Folders stay from
    // row to row, so no other row may create PipeHeat.
    const ReportCase cases[] = {
        {3, nullptr, "Inst/WIN/REPORTS/Sprinkler", L"D:\\Inst\\WIN\\REPORTS\\Sprinkler", L"Sprinkler"},
        {0, L"2026", "Inst/WIN/REPORTS/Heating/2026", L"D:\\Inst\\WIN\\REPORTS\\Heating\\2026", L"Heating"},
        {2, nullptr, nullptr, nullptr, L"PipeHeat"},
        {5, nullptr, "Inst/WIN/REPORTS", nullptr, L""},
        {-1, nullptr, "Inst/WIN/REPORTS", nullptr, L""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.trade);
        if (c.create)
            makeDirs(c.create);
        ACHAR buffer[kZarnPathSize] = L"garbage";
        ACHAR folder[32] = L"garbage";
        const ACHAR* answer = qbxGetReportDir(c.trade, c.subFolder, buffer, folder);
        if (c.expected) {
            EXPECT_STREQ(answer, c.expected);
        } else {
            EXPECT_EQ(answer, nullptr);
        }
        EXPECT_STREQ(folder, c.folderName);
    }
}

TEST(TradeTable, KeysMatchExactly)
{
    // 5 is one past the last trade and means "not found". Case and a trailing space count, so
    // "qbx_feu" and "QBX_FEU " both miss.
    const struct {
        const wchar_t* key;
        int index;
    } cases[] = {{L"QBX_HEIZ", 0}, {L"QBX_RLT", 1}, {L"QBX_MRV", 2}, {L"QBX_FEU", 3}, {L"QBX_SAN", 4},
                 {L"qbx_feu", 5},  {L"QBX_FEU ", 5}, {L"", 5}, {nullptr, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(qbxFindGewerkTyp(c.key), c.index) << (c.key ? hostNarrow(c.key) : "null");
    // The answer is 4 for each valid index, not the index itself, and 0 outside 0 to 4.
    for (int i = -1; i <= 6; ++i)
        EXPECT_EQ(qbxCheckGewerkTyp(i), (i >= 0 && i <= 4) ? 4 : 0) << i;
    EXPECT_STREQ(tradeEntry(2)->blockFolder, L"BLO-ROH");
    EXPECT_STREQ(tradeEntry(3)->historyFile, L"TRADEFIV.his");
    // The "not found" index 5 can be passed on directly: it gives null, which the caller has to
    // test.
    EXPECT_EQ(tradeEntry(5), nullptr);
}

TEST_F(FolderTest, CreatePathMakesEveryMissingLevel)
{
    makeDirs("a");
    // Two levels are missing below a, and the trailing backslash must not count as another, empty
    // one.
    EXPECT_TRUE(CreatePath(L"D:\\a\\b\\c\\"));
    EXPECT_TRUE(isDir("a/b"));
    EXPECT_TRUE(isDir("a/b/c"));
    EXPECT_TRUE(CreatePath(L"D:\\a\\b\\c"));  // all there already
    EXPECT_TRUE(CreatePath(L"D:\\x\\y"));     // only the drive exists
    EXPECT_TRUE(isDir("x/y"));
}

TEST_F(FolderTest, CreatePathStopsAtALevelItCannotMake)
{
    makeDirs("a");
    makeFile("a/file");
    // The level "file" exists but is no folder, so c cannot be made below it.
    EXPECT_FALSE(CreatePath(L"D:\\a\\file\\c"));
    EXPECT_FALSE(CreatePath(L"Q:\\unmapped\\drive"));
    EXPECT_FALSE(CreatePath((L"D:\\a\\" + std::wstring(520, L'n')).c_str()));
    EXPECT_FALSE(CreatePath(L""));
    EXPECT_FALSE(CreatePath(nullptr));
}

TEST_F(FolderTest, ExistenceByStatWithoutTheCurrentFolder)
{
    makeDirs("Inst/COM/SMP/BLO-ROH");
    makeFile("Inst/COM/SMP/BLO-ROH/PrefData.dat");
    char before[4096];
    // The current folder belongs to the whole process, so a check that changed into the folder and
    // stayed there would disturb other code; the comparison at the end would show it.
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    EXPECT_TRUE(qbxExistsPath(L"D:\\Inst\\COM\\SMP\\blo-roh"));
    EXPECT_FALSE(qbxExistsPath(L"D:\\Inst\\COM\\SMP\\blo-roh\\PrefData.dat"));
    EXPECT_TRUE(qbxExistsFile(L"D:\\Inst\\COM\\SMP\\blo-roh\\prefdata.dat"));
    // The file check accepts a folder as well, whereas qbxExistsPath above refuses a file. A
    // caller that needs a regular file cannot rely on this answer alone.
    EXPECT_TRUE(qbxExistsFile(L"D:\\Inst\\COM\\SMP\\BLO-ROH"));
    EXPECT_FALSE(qbxExistsFile(L"D:\\Inst\\COM\\SMP\\BLO-ROH\\other.dat"));
    EXPECT_FALSE(qbxExistsPath(nullptr));
    EXPECT_FALSE(qbxExistsFile(L""));
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
}

TEST(TextHelpers, BackslashesAndNarrowComparison)
{
    const wchar_t* path = L"D:\\Inst\\COM\\file.txt";
    // The backslashes are at positions 2, 7 and 11; the answer points at the last one itself, not
    // at the name behind it.
    EXPECT_EQ(findLastBackslash(path), path + 11);
    EXPECT_EQ(findLastBackslash(L"nofolder"), nullptr);
    // The cast gives the null a pointer type, so that the const form is called.
    EXPECT_EQ(findLastBackslash(static_cast<const ACHAR*>(nullptr)), nullptr);
    EXPECT_TRUE(stringEqualsW("1", L"1"));
    EXPECT_FALSE(stringEqualsW("1", L"10"));
    EXPECT_FALSE(stringEqualsW("abc", L"ABC"));
    // The narrow text is UTF-8, seven bytes against five wide characters, so it must be converted
    // before comparing.
    EXPECT_TRUE(stringEqualsW("Grüße", L"Grüße"));
    // Null is not treated as an empty string.
    EXPECT_FALSE(stringEqualsW(nullptr, L""));
}

TEST(CurrentTime, AnswersAndStoresTheSameSeconds)
{
    Adesk::Int64 stored = 0;
    const Adesk::Int64 now = currentTime64(&stored);
    EXPECT_EQ(stored, now);
    EXPECT_GT(now, 1700000000);  // after 2023
    // The destination is optional. The clock may tick between the two calls, so the later answer
    // may be greater.
    EXPECT_GE(currentTime64(nullptr), now);
}

}  // namespace
