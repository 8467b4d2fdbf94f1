// The environment, the program's name and resource modules loaded by path.
#include <filesystem>
#include <string>

#include "rx/rxapp.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"
#include "win/environment.h"
#include "win/library.h"

namespace {

namespace fs = std::filesystem;

// Checks the Windows-style calls for environment variables, the program's name and library modules
// against the real process and file system. The tests set variables through the fixture's setEnv,
// call a function and compare the returned count, buffer or handle. ProgramName adds a parameter
// to the same fixture, so one test body runs over several settings of ZARN_HOST_PROGRAM. The
// module tests use the built rxprobe.arx, once loaded by name and once as a copy under the
// installation root.
class Environment : public HostFixture {};

TEST_F(Environment, NativeVariables) {
    setEnv("ZARN_NET", std::nullopt);
    EXPECT_EQ(_wgetenv(L"ZARN_NET"), nullptr);
    WCHAR buf[8];
    EXPECT_EQ(GetEnvironmentVariableW(L"ZARN_NET", buf, 8), 0u);
    ASSERT_TRUE(SetEnvironmentVariableW(L"ZARN_NET", L"N:\\Netz"));
    EXPECT_STREQ(std::getenv("ZARN_NET"), "N:\\Netz");  // the process's own environment
    ASSERT_NE(_wgetenv(L"ZARN_NET"), nullptr);
    EXPECT_STREQ(_wgetenv(L"ZARN_NET"), L"N:\\Netz");
    // The value has 7 characters and with its terminator just fills buf; the count returned leaves
    // the terminator out. Too small a buffer, as tiny below, is answered with 8, which includes
    // it.
    EXPECT_EQ(GetEnvironmentVariableW(L"ZARN_NET", buf, 8), 7u);
    EXPECT_STREQ(buf, L"N:\\Netz");
    WCHAR tiny[4];
    EXPECT_EQ(GetEnvironmentVariableW(L"ZARN_NET", tiny, 4), 8u);  // the size needed
    EXPECT_TRUE(SetEnvironmentVariableW(L"ZARN_NET", nullptr));
    EXPECT_EQ(_wgetenv(L"ZARN_NET"), nullptr);
    EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
    EXPECT_EQ(_wgetenv(nullptr), nullptr);
    setEnv("ZARN_NET", std::nullopt);
}

struct ProgramCase {
    std::optional<std::string> setting;
    const wchar_t* path;
    const wchar_t* name;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << (c.setting ? *c.setting : "no setting"); }

class ProgramName : public Environment, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramName, FromTheSetting) {
    setEnv("ZARN_HOST_PROGRAM", GetParam().setting);
    WCHAR buf[64];
    ASSERT_GT(GetModuleFileNameW(nullptr, buf, 64), 0u);
    EXPECT_STREQ(buf, GetParam().path);
    EXPECT_EQ(hostProgramName(), GetParam().name);
}

// A bare name gains ".exe" and a full path is kept as given. The program name is the last
// component without its extension, in unchanged case: ACAD.EXE gives ACAD.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramName,
                         ::testing::Values(ProgramCase{std::nullopt, L"zarnhost.exe", L"zarnhost"},
                                           ProgramCase{std::string("acad"), L"acad.exe", L"acad"},
                                           ProgramCase{std::string("C:\\Programme\\Host\\ACAD.EXE"),
                                                       L"C:\\Programme\\Host\\ACAD.EXE", L"ACAD"}));

TEST_F(Environment, ModuleFileNamesAreCutToTheBuffer) {
    WCHAR small[5];
    // Five places hold four characters and the terminator, so "zarnhost.exe" is cut to "zarn" and
    // still ends properly.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 4u);
    EXPECT_STREQ(small, L"zarn");
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x99), small, 5), 0u);
    ASSERT_TRUE(loadModule(L"rxprobe"));
    WCHAR path[512];
    ASSERT_GT(GetModuleFileNameW(hostModuleHandle(L"rxprobe"), path, 512), 0u);
    EXPECT_EQ(hostNarrow(path), (fs::path(ZARN_MODULE_DIR) / "rxprobe.arx").string());
}

TEST_F(Environment, ResourceModulesLoadByMappedPath) {
    fs::create_directories(installRoot() + "/ArxDll19_64");
    // The copy's folder and file name differ in case from the path loaded below, so the load
    // succeeds only if both are matched without regard to case.
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", installRoot() + "/ArxDll19_64/txtpack_test.dll");
    HMODULE res = LoadLibraryW(L"Z:\\arxdll19_64\\TXTPACK_TEST.dll");
    ASSERT_NE(res, nullptr);
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(res, "rxprobeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(res, "probeHidden"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"txtpack_test.DLL"), res);
    WCHAR path[512];
    EXPECT_GT(GetModuleFileNameW(res, path, 512), 0u);
    EXPECT_TRUE(FreeLibrary(res));
    // One load is undone by one free: the handle is then unknown, and the name is no longer found.
    EXPECT_FALSE(FreeLibrary(res));
    EXPECT_EQ(GetModuleHandleW(L"txtpack_test.dll"), nullptr);
    // A resource module is not an application: no DLL hook ran.
    EXPECT_EQ(transcript().find(L"DllMain"), std::wstring::npos);
    EXPECT_EQ(LoadLibraryW(L"Z:\\ArxDll19_64\\missing.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"Q:\\x.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1234), "x"), nullptr);
}

}  // namespace
