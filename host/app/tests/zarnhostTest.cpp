// The host program as a user runs it: options, script or standard input,
// what it prints and its exit codes.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>

#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/resbuf.h"

namespace {

// rc stays -1 when the program cannot be started or is ended by a signal, a value no case expects.
struct ProgramRun {
    int rc = -1;
    std::string out;
};

class HostProgram : public HostFixture {
protected:
    // Runs zarnhost with the arguments, feeding stdinText on standard input.
    ProgramRun run(const std::string& args, const std::string& stdinText = "", const std::string& folder = "") {
        // The input goes through a file, so newlines and quotes in it never meet the shell. The
        // argument string does: it is pasted in unquoted, and the shell splits it at blanks.
        std::string input = scratchDir() + "/stdin.txt";
        std::ofstream(input) << stdinText;
        std::string cmd = std::string(ZARN_MODULE_DIR) + "/../bin/zarnhost " + args + " < " + input + " 2>&1";
        // The program path and the redirection are resolved after the cd, so a relative path in
        // them would be looked up from that folder.
        if (!folder.empty()) cmd = "cd '" + folder + "' && " + cmd;
        ProgramRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        // pclose gives a wait status rather than the exit code, so it has to be unpacked with the
        // WIF macros.
        int status = ::pclose(p);
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    std::string script(const std::string& text) {
        // The name is fixed, so a second call in the same test replaces the first script.
        std::string path = scratchDir() + "/test.scr";
        std::ofstream(path) << text;
        return path;
    }
};

// scriptText reaches the program only when args holds "%s"; otherwise no script file is made.
// shows is a fragment that the merged standard and error output has to contain.
struct ProgramCase {
    const char* what;
    std::string args;      // "%s" stands for the script file
    std::string scriptText;
    std::string stdinText;
    int rc;
    std::string shows;
};

// GoogleTest finds this by argument-dependent lookup and describes a failing case by its text
// instead of dumping the bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

class HostProgramCases : public HostProgram, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(HostProgramCases, ExitCodeAndOutput) {
    const ProgramCase& c = GetParam();
    std::string args = c.args;
    size_t at = args.find("%s");
    if (at != std::string::npos) args.replace(at, 2, script(c.scriptText));
    ProgramRun r = run(args, c.stdinText);
    EXPECT_EQ(r.rc, c.rc) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.what << "\n" << r.out;
}

// Between them the cases reach each exit code that usage lists: 0, 1, 2, 3 and 64. The test names
// are made from what, so each what has to differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostProgramCases,
    ::testing::Values(
        ProgramCase{"script file", "--script %s", "ARX\nLoad\nrxprobe\nARX\n?\nARX\nUnload\nrxprobe\n", "", 0,
                    "Loaded modules:\n  rxprobe.arx\n"},
        ProgramCase{"standard input", "", "", "ARX\n?\n", 0, "Command: ARX\nEnter an option [?/Load/Unload]: ?\n"},
        ProgramCase{"load option", "--load rxprobe --load rxprobe2", "", "ARX\n?\n", 0,
                    "  rxprobe.arx\n  rxprobe2.arx\n"},
        ProgramCase{"modules left loaded are unloaded at exit", "--load rxprobe", "", "", 0, "rxprobe: message 2"},
        ProgramCase{"failed load option", "--load nosuch", "", "ARX\n?\n", 1, "Unable to load nosuch.arx"},
        ProgramCase{"unknown command", "--script %s", "NOSUCH\n", "", 2, "Unknown command \"NOSUCH\""},
        ProgramCase{"failed command", "--script %s", "ARXUNLOAD\nrxprobe\n", "", 1, "Unable to unload rxprobe"},
        ProgramCase{"missing script", "--script /nonexistent/x.scr", "", "", 3, "Cannot read the script"},
        ProgramCase{"bad option", "--frobnicate", "", "", 64, "usage: zarnhost"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return paramName(info.param.what); });

TEST_F(HostProgram, TrustsTheBuildsModulesFolderByDefault) {
    // The variable has to be gone, or main would keep the inherited folder and the default would
    // not be tried.
    setEnv("ZARN_HOST_MODULE_PATH", std::nullopt);
    ProgramRun r = run("--load rxprobe", "");
    EXPECT_EQ(r.rc, 0) << r.out;
    // A folder the user names replaces it.
    setEnv("ZARN_HOST_MODULE_PATH", scratchDir());
    // The scratch folder is expected to hold no rxprobe, so the same load now ends with 1.
    r = run("--load rxprobe", "");
    EXPECT_EQ(r.rc, 1) << r.out;
}

// The README's main job, run as scripts/demo.sh runs it: in a folder holding
// the sample drawing, with a copy of the sample installation root.
TEST_F(HostProgram, SampleScriptRuns) {
    const std::string samples = std::string(ZARN_SOURCE_DIR) + "/samples";
    // An assertion that ends the test, since the script depends on the copied files.
    ASSERT_EQ(std::system(("cp -r " + samples + "/install/. " + installRoot() + "/ && cp " + samples +
                           "/plan.dxf " + scratchDir() + "/").c_str()),
              0);
    ProgramRun r = run("--script " + samples + "/main.scr", "", scratchDir());
    EXPECT_EQ(r.rc, 0) << r.out;
    // The order is not checked: each fragment is searched for from the start of the output.
    for (const char* shown : {"Qbx_Set_read.arx loaded.", "qbx_setread: scale 1, unit 1",
                              "Service mrv_Prefer_Service: Preferences Module",
                              "max length 5000, min length 300", " Load ZRN_MRV01", "11 of 11 parts are in the drawing.",
                              "Area   =     0.09 m", "Wrote parts-oblique.svg.",
                              "The drawing holds 6 parts and 5 meshes with part data.", "Qbx_Set_read.arx unloaded."})
        EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
    std::ifstream saved(scratchDir() + "/plan-filled.dxf");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ZRN_MRVPARAMETER"), std::string::npos);
}

}  // namespace

namespace {
class FixtureHelpers : public HostFixture {};

// Works inside the test process, unlike the HostProgram tests, so the output is read from
// transcript(). rxprobe is loaded first because RXPROBE_ASK needs it.
TEST_F(FixtureHelpers, RunScriptAndCommandInProcess) {
    EXPECT_EQ(runScript(L"ARXLOAD\nrxprobe\n"), 0);
    EXPECT_EQ(runCommand(L"RXPROBE_ASK", {L"fixture"}), RTNORM);
    EXPECT_NE(transcript().find(L"rxprobe: hello fixture"), std::wstring::npos);
    EXPECT_EQ(runCommand(L"RXPROBE_ASK"), RTCAN);  // no answer left
}
}  // namespace
