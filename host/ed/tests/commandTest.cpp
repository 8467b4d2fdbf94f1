// The command stack, built-in commands, the command loop with its editor
// notifications, and commands run from code.
#include <string>
#include <vector>

#include "db/dbentity.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ed/input.h"
#include "ed/sysvar.h"
#include "gi/gihostdraw.h"
#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"

namespace {

// Records every command notification as "<kind> <name>".
class RecordingReactor : public AcEditorReactor {
public:
    // g_log points here during a test, so what a command logs stands in order among the
    // notifications.
    std::vector<std::wstring> seen;
    void commandWillStart(const ACHAR* c) override { seen.push_back(std::wstring(L"start ") + c); }
    void commandEnded(const ACHAR* c) override { seen.push_back(std::wstring(L"ended ") + c); }
    void commandCancelled(const ACHAR* c) override { seen.push_back(std::wstring(L"cancelled ") + c); }
    void commandFailed(const ACHAR* c) override { seen.push_back(std::wstring(L"failed ") + c); }
    void unknownCommand(const ACHAR* c, AcDbVoidPtrArray*) override { seen.push_back(std::wstring(L"unknown ") + c); }
    void endDeepClone(AcDbIdMapping& m) override { seen.push_back(hostFormat(L"endDeepClone %p", &m)); }
    void beginDeepClone(AcDbDatabase* to, AcDbIdMapping&) override { seen.push_back(hostFormat(L"beginDeepClone %p", to)); }
};

// A command function takes no arguments, so it reaches the current test through these globals.
// Null outside a test, which is why askTwice checks it.
std::vector<std::wstring>* g_log = nullptr;
short g_cmdActiveSeen = -1;
void noteCmdActive() { g_cmdActiveSeen = hostSysVarShort(L"CMDACTIVE", -1); }
// Leaves at the first prompt that fails, so a "sum" entry proves that both answers arrived.
void askTwice() {
    int a = 0, b = 0;
    if (acedGetInt(L"First: ", &a) != RTNORM) return;
    if (acedGetInt(L"Second: ", &b) != RTNORM) return;
    if (g_log) g_log->push_back(hostFormat(L"sum %d", a + b));
}
void emptyCommand() {}

class Commands : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Attached after the base set-up, so the log holds nothing from the reset.
        acedEditor->addReactor(&reactor);
        g_log = &reactor.seen;
    }
    void TearDown() override {
        // The reactor is a member of the fixture, so it is detached, and g_log cleared, before it
        // is destroyed. Groups a test never made are removed too; those results are ignored.
        acedEditor->removeReactor(&reactor);
        g_log = nullptr;
        acedRegCmds()->removeGroup(L"RXTEST");
        acedRegCmds()->removeGroup(L"RXTEST2");
        hostRemoveBuiltinCommand(L"RXBUILTIN");
        HostFixture::TearDown();
    }
    RecordingReactor reactor;
};

TEST_F(Commands, GroupsAndLookups) {
    AcEdCommand* cmd = nullptr;
    EXPECT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_SUM", L"RX_SUMME", ACRX_CMD_MODAL, askTwice, nullptr, -1,
                                        nullptr, &cmd),
              Acad::eOk);
    ASSERT_NE(cmd, nullptr);
    // Names compare without regard to case, so this is the same command in the same group.
    EXPECT_EQ(acedRegCmds()->addCommand(L"rxtest", L"rx_sum", L"x", 0, askTwice), Acad::eDuplicateKey);
    EXPECT_EQ(acedRegCmds()->addCommand(L"RXTEST", nullptr, nullptr, 0, askTwice), Acad::eInvalidInput);
    EXPECT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_NULL", L"RX_NULL", 0, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"rx_sum"), cmd);
    EXPECT_EQ(acedRegCmds()->lookupLocalCmd(L"RX_SUMME"), cmd);
    // The local name is not found among the global ones; the two lookups are separate.
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"RX_SUMME"), nullptr);
    EXPECT_STREQ(cmd->groupName(), L"RXTEST");
    EXPECT_EQ(cmd->functionAddr(), &askTwice);
    // The newest group is searched first.
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST2", L"RX_SUM", L"RX_SUM", 0, emptyCommand), Acad::eOk);
    EXPECT_STREQ(acedRegCmds()->lookupGlobalCmd(L"RX_SUM")->groupName(), L"RXTEST2");
    EXPECT_EQ(acedRegCmds()->removeGroup(L"rxtest2"), Acad::eOk);
    EXPECT_EQ(acedRegCmds()->removeGroup(L"RXTEST2"), Acad::eKeyNotFound);
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"RX_SUM"), cmd);
    EXPECT_EQ(acedRegCmds()->removeCmd(L"RXTEST", L"RX_SUM"), Acad::eOk);
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"RX_SUM"), nullptr);
}

// How a command ends and what the reactors hear.
struct RunCase {
    const char* what;
    // The first item is the command name; the rest are the answers to its prompts.
    std::vector<std::wstring> input;
    int rc;
    // The reactor's whole log in order, with the command's own "sum" line.
    std::vector<std::wstring> seen;
};

// GoogleTest finds this by argument lookup and prints the label instead of the bytes of the
// struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }

class CommandRuns : public Commands, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CommandRuns, NotifiesTheEditor) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_SUM", L"RX_SUM", 0, askTwice), Acad::eOk);
    // One built-in for three endings: no input gives RTCAN, "fail" gives RTERROR, another answer
    // gives RTNORM.
    hostRegisterBuiltinCommand(L"RXBUILTIN", [] {
        std::wstring answer;
        if (hostPromptLine(L"Answer: ", answer) != RTNORM) return RTCAN;
        return answer == L"fail" ? RTERROR : RTNORM;
    });
    const RunCase& c = GetParam();
    std::wstring name = c.input.front();
    // Queued before the run, because the prompts read the queue while the command runs.
    for (size_t i = 1; i < c.input.size(); ++i) hostPushInput(c.input[i]);
    EXPECT_EQ(hostRunCommand(name), c.rc) << c.what;
    EXPECT_EQ(reactor.seen, c.seen) << c.what;
}

// In "input runs dry" the 2 answers the first prompt and the second finds nothing. askTwice
// returns no code, so the RTCAN has to come from the host noting the failed prompt. "._RX_SUM" is
// unknown although RX_SUM is registered, because the dot limits the search to built-ins. The
// reactors hear names in capitals without their prefix, and a blank line as an empty name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRuns,
    ::testing::Values(
        RunCase{"module command", {L"rx_sum", L"2", L"3"}, RTNORM, {L"start RX_SUM", L"sum 5", L"ended RX_SUM"}},
        RunCase{"global prefix", {L"_RX_SUM", L"1", L"1"}, RTNORM, {L"start RX_SUM", L"sum 2", L"ended RX_SUM"}},
        RunCase{"input runs dry", {L"RX_SUM", L"2"}, RTCAN, {L"start RX_SUM", L"cancelled RX_SUM"}},
        RunCase{"built-in", {L"rxbuiltin", L"ok"}, RTNORM, {L"start RXBUILTIN", L"ended RXBUILTIN"}},
        RunCase{"built-in fails", {L"RXBUILTIN", L"fail"}, RTERROR, {L"start RXBUILTIN", L"failed RXBUILTIN"}},
        RunCase{"built-in only", {L"._RX_SUM"}, RTREJ, {L"unknown RX_SUM"}},
        RunCase{"unknown", {L"NOSUCH"}, RTREJ, {L"unknown NOSUCH"}},
        RunCase{"empty", {L"  "}, RTREJ, {L"unknown "}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return paramName(info.param.what); });

TEST_F(Commands, CmdActiveInsideACommand) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_NOTE", L"RX_NOTE", 0, noteCmdActive), Acad::eOk);
    // -1 is no value the variable takes here, so it shows whether the command ran.
    g_cmdActiveSeen = -1;
    EXPECT_EQ(hostRunCommand(L"RX_NOTE"), RTNORM);
    EXPECT_EQ(g_cmdActiveSeen, 1);
    EXPECT_EQ(hostSysVarShort(L"CMDACTIVE", -1), 0);
}

void runTransparentInside() {
    // A transparent command started while this one runs.
    hostRunCommand(L"'RX_NOTE");
}

TEST_F(Commands, CmdActiveBitsForTransparentCommandsAndDialogs) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_NOTE", L"RX_NOTE", ACRX_CMD_TRANSPARENT, noteCmdActive),
              Acad::eOk);
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_OUTER", L"RX_OUTER", 0, runTransparentInside), Acad::eOk);
    g_cmdActiveSeen = -1;
    EXPECT_EQ(hostRunCommand(L"RX_OUTER"), RTNORM);
    EXPECT_EQ(g_cmdActiveSeen, 3);  // a command and a transparent one
    // With no command running the dialog counts alone, hence 8; inside RX_OUTER the command's 1
    // and the transparent command's 2 made 3. The flag is set back so that the later runs do not
    // see a dialog.
    hostSetDialogActive(true);
    EXPECT_EQ(hostSysVarShort(L"CMDACTIVE", -1), 8);
    hostSetDialogActive(false);
    // A modal command may not run transparently inside another.
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_MODAL", L"RX_MODAL", 0, emptyCommand), Acad::eOk);
    reactor.seen.clear();
    EXPECT_EQ(hostRunCommand(L"'RX_MODAL"), RTNORM);  // nothing runs yet: allowed
    // Registered again without ACRX_CMD_TRANSPARENT, so the same call inside RX_OUTER is now
    // refused. The old one must go first, as a duplicate name would be rejected.
    ASSERT_EQ(acedRegCmds()->removeCmd(L"RXTEST", L"RX_NOTE"), Acad::eOk);
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_NOTE", L"RX_NOTE", 0, emptyCommand), Acad::eOk);
    reactor.seen.clear();
    EXPECT_EQ(hostRunCommand(L"RX_OUTER"), RTNORM);
    // The refused inner command sends no notification, and RX_OUTER still ends normally.
    EXPECT_EQ(reactor.seen, (std::vector<std::wstring>{L"start RX_OUTER", L"ended RX_OUTER"}));
    EXPECT_NE(transcript().find(L"may not be invoked transparently"), std::wstring::npos);
}

TEST_F(Commands, CommandFromCodeAnswersFromItsArgumentsOnly) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_SUM", L"RX_SUM", 0, askTwice), Acad::eOk);
    hostPushInput(L"100");  // the script's next line: never taken by the command
    EXPECT_EQ(acedCommandS(RTSTR, L"._RX_SUM", RTNONE), RTREJ);  // '.' asks for a built-in
    // A number and a text both serve as answers: 4 + 5 gives "sum 9".
    EXPECT_EQ(acedCommandS(RTSTR, L"RX_SUM", RTSHORT, 4, RTSTR, L"5", RTNONE), RTNORM);
    // One answer for two prompts: the second cancels rather than take the 100 waiting in the
    // queue.
    EXPECT_EQ(acedCommand(RTSTR, L"RX_SUM", RTSHORT, 4, RTNONE), RTCAN);
    resbuf* chain = acutBuildList(RTSTR, L"RX_SUM", RTSTR, L"7", RTSTR, L"8", 0);
    EXPECT_EQ(acedCmdS(chain), RTNORM);
    // The chain still belongs to the caller after acedCmdS and is released here.
    acutRelRb(chain);
    EXPECT_EQ(reactor.seen, (std::vector<std::wstring>{L"unknown RX_SUM", L"start RX_SUM", L"sum 9", L"ended RX_SUM",
                                                       L"start RX_SUM", L"cancelled RX_SUM", L"start RX_SUM", L"sum 15",
                                                       L"ended RX_SUM"}));
    std::wstring line;
    // The queued line survived all the runs, the cancelled one included.
    ASSERT_TRUE(hostPopInput(line));
    EXPECT_EQ(line, L"100");
}

TEST_F(Commands, CommandFromCodeRefusesMalformedChains) {
    EXPECT_EQ(acedCmd(nullptr), RTERROR);
    // The chain must begin with the command name as a text.
    resbuf* noName = acutBuildList(RTSHORT, 3, 0);
    EXPECT_EQ(acedCmdS(noName), RTERROR);
    acutRelRb(noName);
    // RX_SUM is not registered in this test, yet no "unknown" is recorded: the chain is refused
    // before the name is looked up.
    EXPECT_EQ(acedCommand(RTSTR, L"RX_SUM", 4711 /* no such type */, RTNONE), RTERROR);
    EXPECT_TRUE(reactor.seen.empty());
}

TEST_F(Commands, CmdEchoOffHidesPromptsOfCommandsFromCode) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_SUM", L"RX_SUM", 0, askTwice), Acad::eOk);
    ASSERT_EQ(acedCommandS(RTSTR, L"RX_SUM", RTSTR, L"1", RTSTR, L"2", RTNONE), RTNORM);
    // With echo on, the prompt and the answer taken from code share a transcript line.
    EXPECT_NE(transcript().find(L"First: 1"), std::wstring::npos);
    clearTranscript();
    resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    // Not put back here; the reset hook of the variables restores the default.
    ASSERT_EQ(acedSetVar(L"cmdecho", &off), RTNORM);
    ASSERT_EQ(acedCommandS(RTSTR, L"RX_SUM", RTSTR, L"1", RTSTR, L"2", RTNONE), RTNORM);
    EXPECT_EQ(transcript().find(L"First:"), std::wstring::npos);
}

// A reactor that leaves the editor while it is notified, and one deleted while attached.
class LeavingReactor : public AcEditorReactor {
public:
    AcEditorReactor* other = nullptr;
    int calls = 0;
    void commandWillStart(const ACHAR*) override {
        // Removes itself and the reactor behind it while the host is still going through the list,
        // the case in which a plain loop would use a stale position.
        ++calls;
        acedEditor->removeReactor(this);
        if (other) acedEditor->removeReactor(other);
    }
};

TEST_F(Commands, ReactorsMayLeaveDuringANotification) {
    LeavingReactor leaving;
    RecordingReactor skipped;
    leaving.other = &skipped;
    acedEditor->addReactor(&leaving);
    // The second add must not count: one removal has to detach the reactor fully.
    acedEditor->addReactor(&leaving);  // once only
    acedEditor->addReactor(&skipped);
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_EMPTY", L"RX_EMPTY", 0, emptyCommand), Acad::eOk);
    EXPECT_EQ(hostRunCommand(L"RX_EMPTY"), RTNORM);
    EXPECT_EQ(leaving.calls, 1);
    // Removed before its turn came, so it must miss even the start of this command.
    EXPECT_TRUE(skipped.seen.empty());
    EXPECT_FALSE(acedEditor->hasReactor(&leaving));
    {
        // Destroyed while still attached; the run after this block would reach a dead object
        // unless destruction detaches it.
        RecordingReactor shortLived;
        acedEditor->addReactor(&shortLived);
        EXPECT_TRUE(acedEditor->hasReactor(&shortLived));
    }
    EXPECT_EQ(hostRunCommand(L"RX_EMPTY"), RTNORM);  // the deleted one is not called
}

// An entity that tries to run a command while it draws itself.
class CommandingEntity : public AcDbEntity {
public:
    // Starts as a value that is not RTERROR, so the refusal seen below must come from the draw
    // call.
    int answer = 0;
protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override {
        // Elsewhere a dotted name without such a built-in gives RTREJ. RTERROR here shows that the
        // refusal comes before the lookup.
        answer = acedCommand(RTSTR, L"._RX_EMPTY", RTNONE);
        return Adesk::kTrue;
    }
};

TEST_F(Commands, NoCommandRunsWhereNoneMay) {
    ASSERT_EQ(acedRegCmds()->addCommand(L"RXTEST", L"RX_EMPTY", L"RX_EMPTY", 0, emptyCommand), Acad::eOk);
    {
        HostNoCommandScope outer(L"an undo");
        {
            // The innermost reason is the one reported; when this scope ends, the outer one
            // applies again.
            HostNoCommandScope inner(L"a drawing read");
            EXPECT_EQ(hostRunCommand(L"RX_EMPTY"), RTERROR);
            EXPECT_NE(transcript().find(L"during a drawing read"), std::wstring::npos);
        }
        EXPECT_STREQ(hostNoCommandReason(), L"an undo");
        EXPECT_EQ(acedCommand(RTSTR, L"RX_EMPTY", RTNONE), RTERROR);
    }
    EXPECT_EQ(hostNoCommandReason(), nullptr);
    // Refused before anything happens: no notification at all.
    EXPECT_TRUE(reactor.seen.empty());

    CommandingEntity drawn;
    GiRecorder recorder;
    // No scope is opened by the test here: drawing by itself must bar commands, and the run below
    // shows that the bar ends with it.
    hostDrawEntity(&drawn, recorder);
    EXPECT_EQ(drawn.answer, RTERROR);
    EXPECT_TRUE(reactor.seen.empty());
    EXPECT_EQ(hostRunCommand(L"RX_EMPTY"), RTNORM);
}

TEST_F(Commands, DatabaseFiresDeepCloneNotifications) {
    // The recording reactor formats addresses and reads nothing behind them, so zeroed storage is
    // enough. The database pointer lies 32 bytes in, so the two addresses differ.
    alignas(16) unsigned char mappingStorage[64] = {};
    auto& mapping = *reinterpret_cast<AcDbIdMapping*>(mappingStorage);
    auto* to = reinterpret_cast<AcDbDatabase*>(mappingStorage + 32);
    hostFireBeginDeepClone(to, mapping);
    Acad::ErrorStatus es = Acad::eOk;
    hostFireBeginDeepCloneXlation(mapping, &es);
    hostFireAbortDeepClone(mapping);
    hostFireEndDeepClone(mapping);
    // The recorder overrides just the begin and end callbacks, so the translation and abort calls
    // leave no entry.
    EXPECT_EQ(reactor.seen, (std::vector<std::wstring>{hostFormat(L"beginDeepClone %p", to),
                                                       hostFormat(L"endDeepClone %p", &mapping)}));
}

}  // namespace
