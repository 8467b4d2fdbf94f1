// The host program as a user runs it: options, script or standard input,
// what it prints and its exit codes.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>

#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/resbuf.h"

namespace {

struct ProgramRun {
    int rc = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string programPath() { return std::string(ZARN_MODULE_DIR) + "/../bin/zarnhost"; }

class HostProgram : public HostFixture {
protected:
    // Runs zarnhost with the arguments, feeding stdinText on standard input.
    ProgramRun run(const std::string& args, const std::string& stdinText = "", const std::string& folder = "") {
        const std::string input = scratchDir() + "/stdin.txt", out = scratchDir() + "/stdout.txt",
                          err = scratchDir() + "/stderr.txt";
        std::ofstream(input) << stdinText;
        std::string cmd = programPath() + " " + args + " < " + input + " > " + out + " 2> " + err;
        if (!folder.empty()) cmd = "cd '" + folder + "' && " + cmd;
        ProgramRun r;
        const int status = std::system(cmd.c_str());
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = fileText(out);
        r.err = fileText(err);
        return r;
    }
    std::string script(const std::string& text) {
        std::string path = scratchDir() + "/test.scr";
        std::ofstream(path) << text;
        return path;
    }
};

struct ProgramCase {
    const char* what;
    std::string args;      // "%s" stands for the script file, "%d" for a folder
    std::string scriptText;
    std::string stdinText;
    int rc;
    std::string shows;     // on standard output
    std::string tells;     // on standard error; empty: nothing goes there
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
    at = args.find("%d");
    if (at != std::string::npos) args.replace(at, 2, scratchDir());
    ProgramRun r = run(args, c.stdinText);
    EXPECT_EQ(r.rc, c.rc) << c.what << "\n" << r.out << r.err;
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.what << "\n" << r.out;
    if (c.tells.empty()) {
        EXPECT_EQ(r.err, "") << c.what;
    } else {
        EXPECT_NE(r.err.find(c.tells), std::string::npos) << c.what << "\n" << r.err;
    }
}

// Every error that ends the run is on standard error too, so that
// "zarnhost ... 2>err" keeps why it failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostProgramCases,
    ::testing::Values(
        ProgramCase{"script file", "--script %s", "ARX\nLoad\nrxprobe\nARX\n?\nARX\nUnload\nrxprobe\n", "", 0,
                    "Loaded modules:\n  rxprobe.arx\n", ""},
        ProgramCase{"standard input", "", "", "ARX\n?\n", 0, "Command: ARX\nEnter an option [?/Load/Unload]: ?\n", ""},
        ProgramCase{"load option", "--load rxprobe --load rxprobe2", "", "ARX\n?\n", 0,
                    "  rxprobe.arx\n  rxprobe2.arx\n", ""},
        ProgramCase{"modules left loaded are unloaded at exit", "--load rxprobe", "", "", 0, "rxprobe: message 2", ""},
        ProgramCase{"a second load says so", "--load rxprobe --load RXPROBE", "", "", 0, "rxprobe.arx is loaded already.", ""},
        ProgramCase{"failed load option", "--load nosuch", "", "ARX\n?\n", 1, "Unable to load nosuch.arx",
                    "zarnhost: Unable to load nosuch.arx"},
        ProgramCase{"unknown command", "--script %s", "ARX\n?\nNOSUCH\nARX\n?\n", "", 2, "Unknown command \"NOSUCH\"",
                    "zarnhost: Command: NOSUCH\nzarnhost: Unknown command \"NOSUCH\""},
        ProgramCase{"failed command", "--script %s", "ARXUNLOAD\nrxprobe\n", "", 1, "Unable to unload rxprobe",
                    "The script stops: ARXUNLOAD failed."},
        ProgramCase{"missing script", "--script /nonexistent/x.scr", "", "", 3, "Cannot read the script",
                    "zarnhost: Cannot read the script /nonexistent/x.scr"},
        ProgramCase{"endless script", "--script /dev/zero", "", "", 3, "/dev/zero: it is not a regular file",
                    "zarnhost: Cannot read the script /dev/zero"},
        ProgramCase{"script that is a folder", "--script %d", "", "", 3, "it is a folder", "it is a folder"},
        ProgramCase{"help", "--help", "", "", 0, "usage: zarnhost", ""},
        ProgramCase{"bad option", "--frobnicate", "", "", 64, "", "zarnhost: unknown option --frobnicate\nusage: zarnhost"},
        ProgramCase{"option without its value", "--script", "", "", 64, "", "zarnhost: --script needs a value"}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return paramName(info.param.what); });

// At a terminal without a script the host is a command line: it asks for a
// command, goes on after a mistyped one and does not repeat what was typed.
TEST_F(HostProgram, IsACommandLineAtATerminal) {
    const std::string program = programPath();
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(program.c_str(), "zarnhost", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    // Reads until the text shows (or the program ends); false when it never does.
    auto readUntil = [&](const std::string& text) {
        char buf[4096];
        while (seen.find(text) == std::string::npos) {
            pollfd p = {terminal, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) return false;
            const ssize_t n = ::read(terminal, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
        }
        return true;
    };
    auto type = [&](const std::string& line) { ASSERT_EQ(::write(terminal, line.data(), line.size()), ssize_t(line.size())); };
    EXPECT_TRUE(readUntil("Command: ")) << seen;
    type("NOSUCH\n");
    EXPECT_TRUE(readUntil("Unknown command \"NOSUCH\"")) << seen;
    EXPECT_TRUE(readUntil("Command: ")) << seen;
    const size_t asked = seen.size();
    type("ARX\n");
    EXPECT_TRUE(readUntil("Enter an option [?/Load/Unload]: ")) << seen;
    type("?\n");
    EXPECT_TRUE(readUntil("Loaded modules:")) << seen;
    EXPECT_TRUE(readUntil("Command: ")) << seen;
    // The terminal shows each typed line once: the host does not print it again.
    const std::string after = seen.substr(asked);
    EXPECT_EQ(after.find("ARX\r\nARX"), std::string::npos) << after;
    EXPECT_EQ(after.find("?\r\n?"), std::string::npos) << after;
    type("\x04");  // end of input
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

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

// The README's main job, run as scripts/demo.sh runs it (scripts/main_job.sh):
// in a folder holding the sample drawing, a copy of the sample installation
// root and the loader's folder. Standard error stays empty.
TEST_F(HostProgram, SampleScriptRuns) {
    const std::string work = scratchDir() + "/demo", out = scratchDir() + "/demo.txt",
                      err = scratchDir() + "/demo-err.txt";
    const int status = std::system((std::string(ZARN_SOURCE_DIR) + "/scripts/main_job.sh " + ZARN_MODULE_DIR +
                                    "/.. " + work + " > " + out + " 2> " + err)
                                       .c_str());
    ProgramRun r;
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = fileText(out);
    EXPECT_EQ(fileText(err), "");
    EXPECT_EQ(r.rc, 0) << r.out;
    for (const char* shown : {"Qbx_Set_read.arx loaded.", "qbx_setread: scale 1, unit 1",
                              "Service mrv_Prefer_Service: Preferences Module",
                              "max length 5000, min length 300", " Load ZRN_MRV01", "mrv_gr04.arx is loaded already.",
                              "11 of 11 parts are in the drawing: 6 part entities and 5 polyface meshes",
                              "Area   =     0.09 m", "Wrote parts-oblique.svg.",
                              "The drawing holds 6 part entities and 5 polyface meshes that carry a part's data.",
                              "Qbx_Set_read.arx unloaded."})
        EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
    EXPECT_NE(fileText(work + "/plan-filled.dxf").find("ZRN_MRVPARAMETER"), std::string::npos);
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
