// The path mapping and the file functions on top of it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

namespace fs = std::filesystem;

// The names on disk are in mixed case so that a test can spell them otherwise: a result in the
// disk's spelling shows that each name was looked up and not just copied. The tests count on Z:
// standing for installRoot() and on Q: standing for no folder.
class PathMapping : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fs::create_directories(installRoot() + "/WIN/BLO-ROH/Sub");
        std::ofstream(installRoot() + "/WIN/BLO-ROH/Sub/Part.dwg") << "x";
        std::error_code made;
        // The link lies in WIN but leads into BLO-ROH. Followed for real, Link\..\Sub would end at
        // the existing BLO-ROH/Sub; taken by name it ends at WIN/Sub, which does not exist, so the
        // two readings give different paths. The error_code form reports a failure without
        // throwing.
        fs::create_directory_symlink(installRoot() + "/WIN/BLO-ROH/Sub", installRoot() + "/WIN/Link", made);
    }
};

struct MapCase {
    const wchar_t* windowsPath;
    // Appended to installRoot() as it is, so it starts with a slash, and "/" alone expects the
    // root with a trailing slash.
    const char* underRoot;  // expected Linux path below the installation root
};

// In quotes: a name ending in a backslash would run into the next one in CTest's list.
void PrintTo(const MapCase& c, std::ostream* os) { *os << '"' << hostNarrow(c.windowsPath) << '"'; }

// Deriving from PathMapping gives each case a newly set up tree, so no case sees what another one
// made.
class PathMappingCases : public PathMapping, public ::testing::WithParamInterface<MapCase> {};

// The whole string is compared, separators included. For z:\win\blo-roh\sub\part.DWG each
// component takes the spelling found on disk, giving /WIN/BLO-ROH/Sub/Part.dwg; for New\a.txt the
// first two components are corrected and the rest is kept.
TEST_P(PathMappingCases, MapsComponentByComponent) {
    std::string out;
    std::wstring error;
    ASSERT_TRUE(hostMapPath(GetParam().windowsPath, out, &error)) << hostNarrow(error);
    EXPECT_EQ(out, installRoot() + GetParam().underRoot);
}

// A trailing backslash stays as a slash, while doubled separators and "." components vanish. In
// Z:\..\..\etc\passwd both ".." are swallowed at the drive's folder, and etc and passwd, not being
// there, stay as spelled below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathMappingCases,
    ::testing::Values(MapCase{L"Z:\\WIN\\BLO-ROH\\Sub\\Part.dwg", "/WIN/BLO-ROH/Sub/Part.dwg"},
                      MapCase{L"z:\\win\\blo-roh\\sub\\part.DWG", "/WIN/BLO-ROH/Sub/Part.dwg"},
                      MapCase{L"Z:\\Win\\Blo-Roh\\", "/WIN/BLO-ROH/"},
                      MapCase{L"Z:/WIN//blo-roh/./Sub", "/WIN/BLO-ROH/Sub"},
                      // A missing component stays as spelled, so it can be made.
                      MapCase{L"Z:\\win\\blo-roh\\New\\a.txt", "/WIN/BLO-ROH/New/a.txt"},
                      MapCase{L"Z:", "/"}, MapCase{L"Z:\\", "/"},
                      // ".." never leaves the drive's folder, as it never climbs above a drive's root.
                      MapCase{L"Z:\\WIN\\..\\win\\blo-roh", "/WIN/BLO-ROH"},
                      MapCase{L"Z:\\..\\..\\etc\\passwd", "/etc/passwd"},
                      // ".." after a link goes back by name, not to the link's target's folder.
                      MapCase{L"Z:\\WIN\\Link\\..\\Sub", "/WIN/Sub"}));

// An unmapped drive, a server path, an empty path and a null pointer are all answered with false.
// For the drive, the message must name the environment variable that would map it.
TEST_F(PathMapping, OtherForms) {
    std::string out;
    std::wstring error;
    EXPECT_FALSE(hostMapPath(L"Q:\\x", out, &error));
    EXPECT_NE(error.find(L"ZARN_HOST_DRIVE_Q"), std::wstring::npos);
    EXPECT_FALSE(hostMapPath(L"\\\\server\\share\\x", out, &error));
    EXPECT_FALSE(hostMapPath(L"", out, &error));
    EXPECT_FALSE(hostMapPath(nullptr, out, &error));
    // This form has no place for a reason, so an empty string is its sign of failure.
    EXPECT_EQ(hostMapPath(std::wstring(L"Q:\\x")), "");
    // Linux paths pass through, with the same case-insensitive matching.
    std::wstring linux = hostWiden(installRoot()) + L"/win/blo-roh";
    // This must run before the lower-case folder is made below: as long as only BLO-ROH exists,
    // blo-roh has to resolve to it, and afterwards the exact match would win.
    EXPECT_EQ(hostMapPath(linux), installRoot() + "/WIN/BLO-ROH");
    // Two spellings that both exist: the exact one wins.
    fs::create_directories(installRoot() + "/WIN/blo-roh");
    EXPECT_EQ(hostMapPath(std::wstring(L"Z:\\WIN\\blo-roh")), installRoot() + "/WIN/blo-roh");
    EXPECT_EQ(hostMapPath(std::wstring(L"Z:\\WIN\\BLO-ROH")), installRoot() + "/WIN/BLO-ROH");
}

// A path that cannot be mapped, such as one on Q:, counts as not existing; these functions have no
// separate error answer.
TEST_F(PathMapping, ExistenceTests) {
    EXPECT_TRUE(hostPathExists(L"Z:\\win\\blo-roh"));
    EXPECT_TRUE(hostIsDirectory(L"Z:\\win\\blo-roh\\"));
    EXPECT_FALSE(hostIsFile(L"Z:\\win\\blo-roh"));
    EXPECT_TRUE(hostIsFile(L"Z:\\WIN\\blo-roh\\SUB\\part.dwg"));
    EXPECT_FALSE(hostPathExists(L"Z:\\WIN\\nothing"));
    EXPECT_FALSE(hostPathExists(L"Q:\\WIN"));
    EXPECT_EQ(GetFileAttributesW(L"Z:\\WIN\\BLO-ROH") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(L"Z:\\WIN\\BLO-ROH\\Sub\\Part.dwg") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so a caller must
    // rule this value out before testing single bits.
    EXPECT_EQ(GetFileAttributesW(L"Z:\\WIN\\none"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PathMapping, FileFunctions) {
    ASSERT_EQ(_wmkdir(L"Z:\\win\\blo-roh\\Neu"), 0);
    EXPECT_TRUE(fs::is_directory(installRoot() + "/WIN/BLO-ROH/Neu"));
    EXPECT_EQ(_wmkdir(L"Z:\\win\\blo-roh\\Neu"), -1);  // exists
    EXPECT_EQ(_wmkdir(L"Z:\\missing\\deeper"), -1);    // one level at a time

    // The mode has the Microsoft runtime's text flag and encoding suffix. The line must still come
    // back as plain "Zeile\n", with no byte order mark before it and no carriage return in it.
    FILE* f = _wfopen(L"Z:\\win\\blo-roh\\neu\\a.txt", L"wt, ccs=UTF-8");
    ASSERT_NE(f, nullptr);
    std::fputs("Zeile\n", f);
    std::fclose(f);
    f = _wfopen(L"Z:\\WIN\\BLO-ROH\\NEU\\A.TXT", L"rt");
    ASSERT_NE(f, nullptr);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(line, "Zeile\n");
    EXPECT_EQ(_wfopen(L"Z:\\win\\a.txt", L""), nullptr);
    EXPECT_EQ(_wfopen(L"Q:\\a.txt", L"w"), nullptr);

    EXPECT_EQ(_waccess(L"z:\\win\\blo-roh\\neu\\a.txt", 4), 0);
    std::ofstream(installRoot() + "/WIN/b.txt") << "b";
    // POSIX rename() would silently replace b.txt, whereas the Windows runtime's fails if the
    // target exists; b.txt is there to tell the two apart. The refused call must also leave a.txt
    // in place, since the next line moves it.
    EXPECT_EQ(_wrename(L"Z:\\WIN\\BLO-ROH\\Neu\\a.txt", L"Z:\\WIN\\b.txt"), -1);  // no overwrite
    EXPECT_EQ(_wrename(L"Z:\\WIN\\BLO-ROH\\Neu\\a.txt", L"Z:\\WIN\\c.txt"), 0);
    EXPECT_TRUE(fs::exists(installRoot() + "/WIN/c.txt"));
    EXPECT_EQ(_wremove(L"z:\\win\\C.TXT"), 0);
    EXPECT_EQ(_wremove(L"z:\\win\\C.TXT"), -1);
    // TRUE means fail if the target exists: the first copy makes d.txt and the second is refused
    // because of it.
    EXPECT_TRUE(CopyFileW(L"Z:\\WIN\\b.txt", L"Z:\\WIN\\d.txt", TRUE));
    EXPECT_FALSE(CopyFileW(L"Z:\\WIN\\b.txt", L"Z:\\WIN\\d.txt", TRUE));
    EXPECT_TRUE(DeleteFileW(L"Z:\\WIN\\D.TXT"));
}

TEST_F(PathMapping, FindFilesByPattern) {
    std::ofstream(installRoot() + "/WIN/AUS_VAL_CUS.VAL") << "1";
    std::ofstream(installRoot() + "/WIN/ausspvorvals.val") << "1";
    std::ofstream(installRoot() + "/WIN/other.txt") << "1";
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(L"z:\\win\\*.VAL", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFileW already delivers the first match, so the list starts with it and the loop
    // adds only the later ones.
    std::vector<std::wstring> names{data.cFileName};
    while (FindNextFileW(h, &data)) names.push_back(data.cFileName);
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));
    // Both extensions match *.VAL whatever their case. Linux lists a folder in no set order, so
    // comparing a vector also pins the order in which the search hands out names.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"AUS_VAL_CUS.VAL", L"ausspvorvals.val"}));
    EXPECT_EQ(FindFirstFileW(L"Z:\\WIN\\*.none", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileW(L"Q:\\*.*", &data), INVALID_HANDLE_VALUE);
    // The value is no handle the search ever gave out; it has to be refused without being used as
    // a pointer.
    EXPECT_FALSE(FindNextFileW(reinterpret_cast<HANDLE>(0x1234), &data));
}

// Every outside file is read through one bounded reader: regular files only,
// at most what its kind may hold, a refusal naming the file and why.
struct OutsideFileCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique among the cases.
    const char* name;
    const char* file;        // below the scratch folder
    // Zero means that SetUp makes no file for the case: it uses one of the fixed ones, or a name
    // that is missing on purpose.
    uint64_t sparseSize;     // made with truncate, no bytes written
    HostFileKind kind;
    HostFileRead expected;
    const wchar_t* because;  // in the message
};

class OutsideFiles : public HostFixture, public ::testing::WithParamInterface<OutsideFileCase> {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        const std::string d = scratchDir();
        writeFileBytes(d + "/list.ini", "a.arx\n");
        fs::create_symlink(d + "/list.ini", d + "/link.ini");
        fs::create_symlink("/dev/zero", d + "/zero.ini");
        // Nobody ever writes to this pipe, so a reader that opened it in the ordinary blocking way
        // would hang here and not merely fail.
        ASSERT_EQ(::mkfifo((d + "/pipe.ini").c_str(), 0600), 0);
        fs::create_directory(d + "/folder.ini");
        const OutsideFileCase& c = GetParam();
        if (c.sparseSize) {
            writeFileBytes(d + "/" + c.file, "");
            // Growing an empty file leaves a hole that reads as zeros, so even the 100 GB case
            // takes next to no disk space.
            ASSERT_EQ(::truncate((d + "/" + c.file).c_str(), static_cast<off_t>(c.sparseSize)), 0);
        }
    }
};

constexpr uint64_t kMiB = uint64_t(1) << 20;

TEST_P(OutsideFiles, AreReadWholeOrRefusedAtOnce) {
    const OutsideFileCase& c = GetParam();
    const std::string path = scratchDir() + "/" + c.file;
    std::string bytes;
    std::wstring error;
    EXPECT_EQ(hostReadOutsideFile(path, c.kind, bytes, &error), c.expected) << hostNarrow(error);
    if (c.expected == HostFileRead::kRead) {
        // The fixed readable file holds "a.arx\n", which is 6 bytes; the sized ones must arrive in
        // full length.
        EXPECT_EQ(bytes.size(), c.sparseSize ? c.sparseSize : 6u);
        return;
    }
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find(hostWiden(path)), std::wstring::npos) << hostNarrow(error);
    EXPECT_NE(error.find(c.because), std::wstring::npos) << hostNarrow(error);
}

// The limit itself is still allowed: a list of 1048576 bytes is read and one of 1048577 is
// refused. A link is judged by what it leads to, so link.ini is read and zero.ini is not. A
// missing file answers kNotOpened, which callers can tell from kRefused.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideFiles,
    ::testing::Values(
        OutsideFileCase{"link", "link.ini", 0, HostFileKind::kList, HostFileRead::kRead, L""},
        OutsideFileCase{"pipe", "pipe.ini", 0, HostFileKind::kList, HostFileRead::kRefused, L"not a regular file"},
        OutsideFileCase{"linkToDevZero", "zero.ini", 0, HostFileKind::kScript, HostFileRead::kRefused,
                        L"not a regular file"},
        OutsideFileCase{"folder", "folder.ini", 0, HostFileKind::kData, HostFileRead::kRefused,
                        L"not a regular file"},
        OutsideFileCase{"missing", "none.ini", 0, HostFileKind::kList, HostFileRead::kNotOpened, L"No such file"},
        OutsideFileCase{"listAtItsLimit", "full.ini", kMiB, HostFileKind::kList, HostFileRead::kRead, L""},
        OutsideFileCase{"listOverItsLimit", "big.ini", kMiB + 1, HostFileKind::kList, HostFileRead::kRefused,
                        L"more than 1 MB, the most a list or settings file may hold"},
        OutsideFileCase{"registryOverItsLimit", "registry.txt", 64 * kMiB + 1, HostFileKind::kRegistry,
                        HostFileRead::kRefused, L"more than 64 MB, the most the registry file may hold"},
        OutsideFileCase{"scriptOverItsLimit", "big.scr", 64 * kMiB + 1, HostFileKind::kScript,
                        HostFileRead::kRefused, L"the most a script may hold"},
        OutsideFileCase{"hundredGigabytes", "PrefData.dat", 100 * 1024 * kMiB, HostFileKind::kData,
                        HostFileRead::kRefused, L"the most a data file may hold"}),
    [](const ::testing::TestParamInfo<OutsideFileCase>& info) { return std::string(info.param.name); });

TEST_F(PathMapping, OutsideFilesByWindowsPathAndForStreaming) {
    std::string bytes;
    std::wstring error;
    EXPECT_EQ(hostReadOutsideFile(L"z:\\win\\blo-roh\\sub\\PART.DWG", HostFileKind::kList, bytes), HostFileRead::kRead);
    EXPECT_EQ(bytes, "x");
    EXPECT_EQ(hostReadOutsideFile(L"Q:\\x.ini", HostFileKind::kList, bytes, &error), HostFileRead::kNotOpened);
    // There is no Linux path to name when the mapping fails, so the message has to show the
    // Windows form.
    EXPECT_NE(error.find(L"Q:\\x.ini"), std::wstring::npos) << hostNarrow(error);
    uint64_t size = 0;
    // On success the caller owns the descriptor and must close it; the size comes back with it,
    // before anything is read.
    int fd = hostOpenOutsideFile(installRoot() + "/WIN/BLO-ROH/Sub/Part.dwg", size, &error);
    ASSERT_GE(fd, 0) << hostNarrow(error);
    EXPECT_EQ(size, 1u);
    ::close(fd);
    EXPECT_LT(hostOpenOutsideFile("/dev/zero", size, &error), 0);
    EXPECT_NE(error.find(L"not a regular file"), std::wstring::npos);
    // A copy reads its source as any outside file: a pipe is refused, not waited on.
    ASSERT_EQ(::mkfifo((installRoot() + "/WIN/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileW(L"Z:\\WIN\\pipe", L"Z:\\WIN\\copy", FALSE));
}

}  // namespace
