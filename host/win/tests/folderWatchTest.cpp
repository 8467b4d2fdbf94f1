// Folder watches: a stamp holds exactly while the folder's names and its path
// stay as they were, and paths that cannot be watched are left to the caller.
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "win/folderWatch.h"

namespace {

namespace fs = std::filesystem;

class FolderWatch : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        folder = scratchDir() + "/install/app/modules";
        fs::create_directories(folder);
        std::ofstream(folder + "/kept.arx") << "x";
        first = hostFolderStamp(folder);
        if (first == 0) GTEST_SKIP() << "the scratch folder's file system is not one the host watches";
    }
    std::string folder;
    uint64_t first = 0;
};

TEST_F(FolderWatch, AStampHoldsUntilANameInTheFolderChanges) {
    EXPECT_EQ(hostFolderStamp(folder), first);
    // Neither what a file holds nor a name beside the path is the folder's names.
    std::ofstream(folder + "/kept.arx") << "more";
    fs::create_directories(scratchDir() + "/install/other");
    std::ofstream(scratchDir() + "/install/app/notes.txt") << "x";
    EXPECT_EQ(hostFolderStamp(folder), first);

    uint64_t before = first;
    const auto expectChanged = [&](const char* what) {
        const uint64_t now = hostFolderStamp(folder);
        EXPECT_NE(now, 0u) << what;
        EXPECT_NE(now, before) << what;
        EXPECT_EQ(hostFolderStamp(folder), now) << what << ": the new stamp holds";
        before = now;
    };
    std::ofstream(folder + "/new.arx") << "x";
    expectChanged("a file made");
    fs::rename(folder + "/new.arx", folder + "/NEW.arx");
    expectChanged("a file renamed");
    fs::remove(folder + "/NEW.arx");
    expectChanged("a file removed");
    fs::create_directory(folder + "/sub");
    expectChanged("a folder made");
    fs::rename(scratchDir() + "/install/app/notes.txt", folder + "/notes.txt");
    expectChanged("a file moved in");
    EXPECT_NE(before, first);
}

TEST_F(FolderWatch, AFolderOnThePathPutInAnothersPlaceChangesTheStamp) {
    // The parent of the parent swapped for another of the same shape: the
    // folder's own watch sees nothing, its path's watches do.
    fs::rename(scratchDir() + "/install", scratchDir() + "/install-old");
    fs::create_directories(folder);
    const uint64_t swapped = hostFolderStamp(folder);
    EXPECT_NE(swapped, 0u);
    EXPECT_NE(swapped, first);
    // The folder itself moved away and back: still a change.
    fs::rename(folder, folder + "-moved");
    fs::rename(folder + "-moved", folder);
    const uint64_t movedBack = hostFolderStamp(folder);
    EXPECT_NE(movedBack, swapped);
    // Gone: no stamp, the caller looks for itself.
    fs::remove_all(scratchDir() + "/install");
    EXPECT_EQ(hostFolderStamp(folder), 0u);
}

TEST_F(FolderWatch, AFolderReachedThroughALinkIsNotWatched) {
    fs::create_directory_symlink(scratchDir() + "/install/app", scratchDir() + "/linked");
    EXPECT_EQ(hostFolderStamp(scratchDir() + "/linked/modules"), 0u);
    fs::create_directory_symlink(folder, scratchDir() + "/linkedModules");
    EXPECT_EQ(hostFolderStamp(scratchDir() + "/linkedModules"), 0u);
    std::ofstream(scratchDir() + "/plain.txt") << "x";
    EXPECT_EQ(hostFolderStamp(scratchDir() + "/plain.txt"), 0u) << "a file is no folder";
}

struct UnwatchedPath {
    const char* path;  // below the scratch folder unless it starts with '!'
    const char* why;
};

void PrintTo(const UnwatchedPath& c, std::ostream* os) { *os << c.why; }

class UnwatchedPaths : public FolderWatch, public ::testing::WithParamInterface<UnwatchedPath> {};

TEST_P(UnwatchedPaths, AnswerNoStamp) {
    const std::string path =
        GetParam().path[0] == '!' ? std::string(GetParam().path + 1) : scratchDir() + GetParam().path;
    EXPECT_EQ(hostFolderStamp(path), 0u) << path;
}

INSTANTIATE_TEST_SUITE_P(
    NotPlain, UnwatchedPaths,
    ::testing::Values(UnwatchedPath{"!install/app/modules", "relative"}, UnwatchedPath{"!", "empty"},
                      UnwatchedPath{"/install//app/modules", "empty component"},
                      UnwatchedPath{"/install/./app/modules", "dot component"},
                      UnwatchedPath{"/install/app/../app/modules", "dot dot component"},
                      UnwatchedPath{"/install/app/modules/", "trailing slash"},
                      UnwatchedPath{"/install/app/missing", "missing folder"}),
    [](const ::testing::TestParamInfo<UnwatchedPath>& info) { return paramName(info.param.why); });

}  // namespace
