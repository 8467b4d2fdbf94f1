// The safe save and the reading of regular files: links, failures at each
// step, planted temporary names, files left by a crashed save, a file saved
// in many pieces written behind its maker.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"
#include "win/safeFile.h"

namespace {

namespace fs = std::filesystem;

// Exercises the atomic save and the regular-file read against a real folder on disk. The fixture
// gives each test a target path in its own save folder, and the tests put old files, links, locks
// or an injected fault in place before calling the save. They then check the returned flag, the
// error text, the bytes on disk and which temporary names remain. Files that must stay untouched
// lie outside the save folder, so a write through a link would show up there.
class SafeFile : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        m_dir = scratchDir() + "/save";
        fs::create_directories(m_dir);
        m_target = m_dir + "/plan.dxf";
    }
    // The names in the folder other than the target and what a test planted.
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> out;
        // Looks at this one folder without descending, and matches by name alone, so links and
        // files count alike.
        for (auto& e : fs::directory_iterator(m_dir))
            if (hostIsSaveTempName(e.path().filename().string())) out.push_back(e.path().filename().string());
        return out;
    }
    std::string m_dir, m_target;
};

TEST_F(SafeFile, ReplacesTheTargetAndKeepsItsPermissions) {
    writeFileBytes(m_target, "old");
    ::chmod(m_target.c_str(), 0640);
    std::wstring error;
    ASSERT_TRUE(hostSaveFileAtomically(m_target, "new content", &error)) << hostNarrow(error);
    EXPECT_EQ(fileBytes(m_target), "new content");
    struct stat st;
    ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky:
    // 0100640 & 07777 gives 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(tempFiles().empty());
    // A new file, through a Windows-form path.
    setEnv("ZARN_HOST_DRIVE_S", m_dir);
    ASSERT_TRUE(hostSaveFile(L"S:\\neu.txt", "x", &error)) << hostNarrow(error);
    EXPECT_EQ(fileBytes(m_dir + "/neu.txt"), "x");
}

TEST_F(SafeFile, ATargetThatIsALinkIsRefusedAndWhatItNamesIsUntouched) {
    std::string victim = scratchDir() + "/victim.txt";
    writeFileBytes(victim, "precious");
    fs::create_symlink(victim, m_target);
    std::wstring error;
    EXPECT_FALSE(hostSaveFileAtomically(m_target, "attack", &error));
    EXPECT_NE(error.find(L"symbolic link"), std::wstring::npos) << hostNarrow(error);
    EXPECT_EQ(fileBytes(victim), "precious");
    // is_symlink looks at the link itself, so this fails if the save had renamed a plain file over
    // it.
    EXPECT_TRUE(fs::is_symlink(m_target));
    EXPECT_TRUE(tempFiles().empty());
    // A folder in the target's place is no file either.
    fs::create_directory(m_dir + "/folder.dxf");
    EXPECT_FALSE(hostSaveFileAtomically(m_dir + "/folder.dxf", "x", &error));
    EXPECT_NE(error.find(L"not a regular file"), std::wstring::npos) << hostNarrow(error);
}

// One row of the fault table: the step that fails, the errno it fails with, and the words the
// message must hold for that step.
struct Fault {
    const char* what;
    HostSaveStep step;
    int error;
    const wchar_t* reason;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class SafeFileFault : public SafeFile, public ::testing::WithParamInterface<Fault> {};

TEST_P(SafeFileFault, LeavesTheOldFileAndNoTemporaryFileAndSaysWhy) {
    const Fault& f = GetParam();
    writeFileBytes(m_target, "old");
    hostInjectSaveFault(f.step, f.error);
    std::wstring error;
    EXPECT_FALSE(hostSaveFileAtomically(m_target, "new", &error));
    EXPECT_EQ(fileBytes(m_target), "old");
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(tempFiles().empty()) << tempFiles().front();
    EXPECT_NE(error.find(f.reason), std::wstring::npos) << hostNarrow(error);
    // This is the system text for ENOSPC, which every row uses; a row with another errno would
    // need its own expected text.
    EXPECT_NE(error.find(L"No space left on device"), std::wstring::npos) << hostNarrow(error);
    EXPECT_NE(error.find(hostWiden(m_target)), std::wstring::npos) << "the message names the file";
    // The fault was for one save only.
    EXPECT_TRUE(hostSaveFileAtomically(m_target, "new", &error)) << hostNarrow(error);
    EXPECT_EQ(fileBytes(m_target), "new");
}

// The generated test names come from the first field, so each row needs a distinct one.
INSTANTIATE_TEST_SUITE_P(
    Steps, SafeFileFault,
    ::testing::Values(Fault{"create", HostSaveStep::Create, ENOSPC, L"no temporary file"},
                      Fault{"write", HostSaveStep::Write, ENOSPC, L"writing failed"},
                      Fault{"sync", HostSaveStep::Sync, ENOSPC, L"flushing to the disk failed"},
                      Fault{"rename", HostSaveStep::Rename, ENOSPC, L"could not be replaced"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return paramName(info.param.what); });

TEST_F(SafeFile, APlantedTemporaryNameIsNeverWrittenThrough) {
    // Someone who could guess the next name plants a link under it.
    std::string victim = scratchDir() + "/victim.txt";
    writeFileBytes(victim, "precious");
    const std::string guessed = "aaaaaaaaaaaa";
    // The name is a dot, the target's file name, the marker and a twelve-character suffix; it must
    // match what the save builds, or the planted link would not be in its way.
    std::string planted = m_dir + "/.plan.dxf.zarn-tmp-" + guessed;
    fs::create_symlink(victim, planted);
    // The same suffix is queued twice, so a second try with a queued name meets the link again and
    // the save has to get past both.
    hostSetNextSaveTempSuffixes({guessed, guessed});
    std::wstring error;
    ASSERT_TRUE(hostSaveFileAtomically(m_target, "drawing", &error)) << hostNarrow(error);
    EXPECT_EQ(fileBytes(m_target), "drawing");
    EXPECT_EQ(fileBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(planted)) << "not ours: left as it is";
}

TEST_F(SafeFile, TemporaryFilesOfACrashedSaveAreRemovedByTheNext) {
    writeFileBytes(m_target, "old");
    std::string crashed = m_dir + "/.plan.dxf.zarn-tmp-crashed00001";
    std::string running = m_dir + "/.plan.dxf.zarn-tmp-running00001";
    std::string other = m_dir + "/.other.dxf.zarn-tmp-crashed00001";
    for (const std::string& p : {crashed, running, other}) writeFileBytes(p, "half a drawing");
    // A save that is still running holds its file locked.
    int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file description, so it also conflicts with a separate open in
    // this same process. The descriptor must stay open until the save has returned, since closing
    // it releases the lock.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::wstring error;
    ASSERT_TRUE(hostSaveFileAtomically(m_target, "new", &error)) << hostNarrow(error);
    EXPECT_FALSE(fs::exists(crashed));
    EXPECT_TRUE(fs::exists(running)) << "another save is writing it";
    EXPECT_TRUE(fs::exists(other)) << "belongs to another target";
    ::close(held);
}

// A piece of a streamed save: its own bytes, so a piece lost, doubled or
// out of place shows.
std::string numberedPiece(int i, size_t size) {
    std::string piece(size, static_cast<char>('a' + i % 26));
    piece.replace(0, 8, std::to_string(10000000 + i));
    return piece;
}

TEST_F(SafeFile, AFileSavedInManyPiecesIsWrittenInTheirOrder) {
    // The first piece, a run of small and large ones, one too large to copy.
    const std::vector<size_t> sizes = {100, 1 << 20, 1 << 20, 17, 1 << 20, 1 << 20, 1 << 20, 9u << 20, 3, 1 << 20};
    std::string expected;
    for (size_t i = 0; i < sizes.size(); ++i) expected += numberedPiece(static_cast<int>(i), sizes[i]);
    // It replaces a large file, whose cached pages are dropped meanwhile.
    writeFileBytes(m_target, std::string(17u << 20, 'o'));
    std::wstring error;
    ASSERT_TRUE(hostSaveFileStreamed(
        m_target,
        [&](const std::function<bool(std::string_view)>& sink) {
            for (size_t i = 0; i < sizes.size(); ++i)
                if (!sink(numberedPiece(static_cast<int>(i), sizes[i]))) return false;
            return true;
        },
        &error))
        << hostNarrow(error);
    EXPECT_TRUE(fileBytes(m_target) == expected) << "the file differs from its pieces";
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(SafeFile, AWriteThatFailsBehindTheMakerFailsTheSave) {
    writeFileBytes(m_target, "old");
    // The file may not grow past 3 MB: a later piece's write fails, as on a full disk.
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 3u << 20;
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int piecesTaken = 0;
    std::wstring error;
    bool saved = hostSaveFileStreamed(
        m_target,
        [&](const std::function<bool(std::string_view)>& sink) {
            for (int i = 0; i < 40; ++i) {
                if (!sink(numberedPiece(i, 1 << 20))) return false;
                ++piecesTaken;
            }
            return true;
        },
        &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(L"writing failed (File too large)"), std::wstring::npos) << hostNarrow(error);
    EXPECT_LT(piecesTaken, 40) << "the maker is told that the file cannot be written";
    EXPECT_EQ(fileBytes(m_target), "old");
    EXPECT_TRUE(tempFiles().empty());
}

}  // namespace
