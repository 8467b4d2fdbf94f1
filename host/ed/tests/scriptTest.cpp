// The script runner: commands and answers line by line, comments, and the
// exit codes of the host program.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ed/commands.h"
#include "ed/input.h"
#include "ed/script.h"
#include "ed/sysvar.h"
#include "rx/rxapp.h"
#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

class Scripts : public HostFixture {
protected:
    // The handler of RXCMDACTIVE captures a local of its test by reference, so the command must
    // not outlive that test. Removal runs after every test of this fixture, including those that
    // never registered the command, and comes before the base teardown.
    void TearDown() override {
        hostRemoveBuiltinCommand(L"RXCMDACTIVE");
        HostFixture::TearDown();
    }
};

// One row of the table test. The text in what serves twice: as the label of a failure and, through
// paramName, as the test's name.
struct ScriptCase {
    const char* what;
    const wchar_t* script;
    int rc;
    const wchar_t* shows;  // a text the transcript must hold
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.what; }

class ScriptRuns : public Scripts, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptRuns, ExitCodeAndTranscript) {
    const ScriptCase& c = GetParam();
    // The run comes first because it fills the transcript that the next check searches. Both
    // checks are EXPECT, so a wrong exit code does not hide a wrong transcript.
    EXPECT_EQ(hostRunScriptText(c.script), c.rc) << c.what << "\n" << hostNarrow(transcript());
    EXPECT_NE(transcript().find(c.shows), std::wstring::npos) << c.what << "\n" << hostNarrow(transcript());
}

// Each script holds one answer per line, so a row that leaves out or adds an answer shifts all the
// later ones. Names made from what must be unique, or GoogleTest refuses the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRuns,
    ::testing::Values(
        ScriptCase{"empty", L"", kScriptOk, L""},
        ScriptCase{"comments and blank lines", L"; nothing to do\r\n\r\n   ; still nothing\n", kScriptOk, L""},
        ScriptCase{"list modules", L"ARX\n?\n", kScriptOk, L"Loaded modules:\n  (none)"},
        ScriptCase{"load, list, unload",
                   L"; the main job\nARX\nLoad\nrxprobe\nARX\n; a comment between answers\n?\nARX\nUnload\nrxprobe\n",
                   kScriptOk, L"  rxprobe.arx\n"},
        ScriptCase{"module command answers from the script", L"ARXLOAD\nrxprobe\nRXPROBE_ASK\nScript user\n", kScriptOk,
                   L"rxprobe: hello Script user"},
        ScriptCase{"narration told where it stands",
                   L";;\n;; First the modules.\n;; Then nothing.\nARX\n?\n", kScriptOk,
                   L"\n\nFirst the modules.\nThen nothing.\nCommand: ARX\n"},
        ScriptCase{"narration between answers", L"ARX\n;; (the option follows)\n?\n", kScriptOk,
                   L"(the option follows)?\n\nLoaded modules:"},
        ScriptCase{"command line shown", L"arx\n?\n", kScriptOk, L"Command: arx\nEnter an option [?/Load/Unload]: ?\n"},
        ScriptCase{"unknown command", L"ARX\n?\nNOSUCHCOMMAND\nARX\n?\n", kScriptUnknownCommand,
                   L"Unknown command \"NOSUCHCOMMAND\""},
        ScriptCase{"failed load", L"ARXLOAD\nnosuchmodule\n", kScriptCommandFailed, L"Unable to load nosuchmodule.arx"},
        ScriptCase{"refused name", L"ARX\nL\n../rxprobe\n", kScriptCommandFailed, L"Unable to load ../rxprobe"},
        ScriptCase{"failed unload", L"ARXUNLOAD\nrxprobe\n", kScriptCommandFailed, L"Unable to unload rxprobe"},
        ScriptCase{"script ends inside a command", L"ARX\nLoad\n", kScriptCommandFailed, L"*Cancel*"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return paramName(info.param.what); });

TEST_F(Scripts, StopsAtTheFirstFailure) {
    // The load after the bad command is valid, so rxprobe would be loaded if the runner went on.
    EXPECT_EQ(hostRunScriptText(L"NOSUCH\nARXLOAD\nrxprobe\n"), kScriptUnknownCommand);
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
}

TEST_F(Scripts, CmdActiveShowsTheScript) {
    // The same -1 is the fallback of the read below, so it remains if the command never ran or the
    // variable is unknown.
    short seen = -1;
    // The value has to be read inside the handler, while both the command and the script are still
    // active.
    hostRegisterBuiltinCommand(L"RXCMDACTIVE", [&] {
        seen = hostSysVarShort(L"CMDACTIVE", -1);
        return RTNORM;
    });
    EXPECT_EQ(hostRunScriptText(L"RXCMDACTIVE\n"), kScriptOk);
    // The variable adds up bits: 1 for an ordinary command and 4 for a script, so 1 + 4 = 5.
    EXPECT_EQ(seen, 5);  // a command, in a script
}

TEST_F(Scripts, FileScriptsAndUnreadableFiles) {
    std::string path = scratchDir() + "/main.scr";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(path) << "ARX\n?\n";
    EXPECT_EQ(hostRunScriptFile(path), kScriptOk);
    EXPECT_EQ(hostRunScriptFile(scratchDir() + "/missing.scr"), kScriptUnreadable);
    EXPECT_NE(transcript().find(L"Cannot read the script"), std::wstring::npos);
}

TEST_F(Scripts, FilesNoScriptCouldBeAreRefusedBeforeAnyLineRuns) {
    const std::string d = scratchDir();
    // Nothing writes to this pipe, so a plain open for reading would block and hang the test.
    ASSERT_EQ(::mkfifo((d + "/pipe.scr").c_str(), 0600), 0);
    // The link has an ordinary script name but leads to an endless device, so the refusal must
    // rest on the target.
    std::filesystem::create_symlink("/dev/zero", d + "/zero.scr");
    writeFileBytes(d + "/big.scr", "ARX\n?\n");
    // 64 << 20 is 67108864 bytes, so the file is one byte over the limit. It begins with runnable
    // lines, which would show up in the transcript if the size were checked too late.
    ASSERT_EQ(::truncate((d + "/big.scr").c_str(), (off_t(64) << 20) + 1), 0);  // sparse
    const struct {
        std::string path;
        const wchar_t* why;
    } cases[] = {{"/dev/zero", L"not a regular file"},
                 {d + "/zero.scr", L"not a regular file"},
                 {d + "/pipe.scr", L"not a regular file"},
                 {d, L"not a regular file"},
                 {d + "/big.scr", L"more than 64 MB, the most a script may hold"}};
    for (const auto& c : cases) {
        // Without this, the message of an earlier case could satisfy the checks of a later one.
        clearTranscript();
        EXPECT_EQ(hostRunScriptFile(c.path), kScriptUnreadable) << c.path;
        EXPECT_NE(transcript().find(L"Cannot read the script " + hostWiden(c.path) + L": "), std::wstring::npos) << c.path;
        EXPECT_NE(transcript().find(c.why), std::wstring::npos) << hostNarrow(transcript());
        EXPECT_EQ(transcript().find(L"Command:"), std::wstring::npos) << "no line ran";
    }
}

TEST_F(Scripts, BinaryGarbageIsUnknownCommandNotACrash) {
    // The explicit length keeps the embedded zero byte and what follows it; a plain literal would
    // end there.
    std::string garbage("\x01\xff\xfe\x00zz\n\x80\x81", 9);
    std::wstring text = hostWiden(garbage);
    EXPECT_EQ(hostRunScriptText(text), kScriptUnknownCommand);
}

}  // namespace
