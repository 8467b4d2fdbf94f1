// Where the preferences module finds its resource module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include "RaventoNew/moduleResources.h"
#include "prefsTestSupport.h"

namespace {

class ResourcePaths : public PrefsDrawingFixture {};

TEST_F(ResourcePaths, FolderUnderTheInstallationRoot)
{
    // A null folder means that no folder is to be found. The first two roots differ only in a
    // trailing backslash and must give the same paths, without a doubled separator.
    struct Case {
        const char* root;  // null: unset
        const wchar_t* folder;
        const wchar_t* resourceDll;
        const wchar_t* dockBar;
    } cases[] = {
        {"D:\\Inst", L"D:\\Inst\\ArxDll19_64", L"D:\\Inst\\ArxDll19_64\\txtpack_de.dll",
         L"D:\\Inst\\ArxDll19_64\\dockpanel_res01.dll"},
        {"D:\\Inst\\", L"D:\\Inst\\ArxDll19_64", L"D:\\Inst\\ArxDll19_64\\txtpack_de.dll",
         L"D:\\Inst\\ArxDll19_64\\dockpanel_res01.dll"},
        {nullptr, nullptr, L"\\txtpack_de.dll", L"\\dockpanel_res01.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root ? c.root : "(unset)");
        setEnv("ZARN_CAD2000", c.root ? std::optional<std::string>(c.root) : std::nullopt);
        // The preset text shows whether a failing call leaves the caller's buffer alone.
        ACHAR buffer[kArxDllDirSize] = L"unchanged";
        ACHAR* answer = getArxDllDir(buffer);
        if (c.folder) {
            EXPECT_EQ(answer, buffer);
            EXPECT_STREQ(buffer, c.folder);
            // Given null instead of a buffer, the function allocates the answer, and the caller
            // has to free it with std::free.
            ACHAR* allocated = getArxDllDir(nullptr);
            ASSERT_NE(allocated, nullptr);
            EXPECT_STREQ(allocated, c.folder);
            std::free(allocated);
        } else {
            EXPECT_EQ(answer, nullptr);
            EXPECT_STREQ(buffer, L"unchanged");
            EXPECT_EQ(getArxDllDir(nullptr), nullptr);
        }
        // With the root unset the folder part is empty, so the path is just a backslash and the
        // file name.
        EXPECT_STREQ(getResourceDllPath(), c.resourceDll);
        EXPECT_STREQ(getDockBarResourcePath(), c.dockBar);
    }
}

TEST_F(ResourcePaths, AnOverlongRootIsCut)
{
    setEnv("ZARN_CAD2000", std::string(700, 'x'));
    ACHAR buffer[kArxDllDirSize + 4];
    // Filled without any terminator, so wcslen below depends on the one the function writes. The
    // '#' just past kArxDllDirSize shows that nothing was written beyond the stated size.
    std::wmemset(buffer, L'#', kArxDllDirSize + 4);
    ASSERT_NE(getArxDllDir(buffer), nullptr);
    EXPECT_EQ(std::wcslen(buffer), static_cast<std::size_t>(kArxDllDirSize - 1));
    EXPECT_EQ(buffer[kArxDllDirSize], L'#');
}

}  // namespace
