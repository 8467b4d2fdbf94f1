// Module life: loading from trusted folders only, refusals, the order of the
// entry messages and DLL hooks, and the list of loaded modules.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ed/commands.h"
#include "ed/input.h"
#include "rx/rx.h"
#include "testing/hostFixture.h"
#include "testing/paramName.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

// Copies each name before the list is freed, so a result can still be compared after the modules
// in it have left.
std::vector<std::wstring> loadedApps() {
    std::vector<std::wstring> names;
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    for (ACHAR* n : *apps) names.push_back(n);
    acrxFreeLoadedApps(apps);
    return names;
}

// Positions of the texts in the transcript, in order; fails when one is
// missing or out of order.
void expectInOrder(const std::wstring& transcript, const std::vector<std::wstring>& texts) {
    size_t at = 0;
    for (const std::wstring& t : texts) {
        size_t found = transcript.find(t, at);
        ASSERT_NE(found, std::wstring::npos) << "missing or out of order: " << hostNarrow(t) << "\nin:\n"
                                             << hostNarrow(transcript);
        // The next search starts behind this match, so one piece of output cannot satisfy two
        // texts. Other output may stand between them. A failed assertion ends only this helper,
        // not the test that called it.
        at = found + t.size();
    }
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa", at 0 and 2. The text sought
// must not be empty, since an empty match would never move the search forward.
int count(const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class ModuleLife : public HostFixture {};

TEST_F(ModuleLife, LoadAndUnloadSendTheMessagesInOrder) {
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false));
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe.arx"));
    EXPECT_TRUE(hostIsAppMDIAware(L"rxprobe"));
    EXPECT_TRUE(hostIsAppUnlocked(L"RXPROBE.ARX"));  // names match without regard to case
    ASSERT_TRUE(acrxUnloadModule(L"rxprobe.arx"));
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
    // The probe prints DllMain 1 for attach and 0 for detach, message 1 for init and 2 for unload.
    // At unload it prints "app" only if the packet equals the id saved at init, so this also
    // checks that the same id comes back.
    expectInOrder(transcript(), {L"rxprobe: DllMain 1 handle", L"rxprobe: message 1 app",
                                 L"rxprobe: message 2 app", L"rxprobe: DllMain 0 handle"});
    // Init and unload are the only messages a plain load and unload may send. The colon in the
    // text keeps output of rxprobe2 out of the count.
    EXPECT_EQ(count(transcript(), L"rxprobe: message"), 2);
}

TEST_F(ModuleLife, LoadingTwiceKeepsOneModuleAndSendsNoSecondInit) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    ASSERT_TRUE(loadModule(L"RxProbe.arx"));
    EXPECT_EQ(count(transcript(), L"is loaded already"), 0);  // a module's own load is quiet
    // The user who asks for it again is told.
    ASSERT_TRUE(acrxLoadModule(L"RXPROBE", true, true));
    // The text is matched with both line ends, and it must carry the module's stored name, not the
    // RXPROBE that was typed.
    EXPECT_EQ(count(transcript(), L"\nrxprobe.arx is loaded already.\n"), 1);
    EXPECT_EQ(count(transcript(), L"rxprobe: message 1"), 1);
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"rxprobe.arx"});
}

TEST_F(ModuleLife, LoadedAppsAreBareNamesInLoadOrder) {
    // Loaded against alphabetical order, so a sorted list would fail the comparison below.
    ASSERT_TRUE(loadModule(L"rxprobe2"));
    ASSERT_TRUE(loadModule(L"rxprobe"));
    EXPECT_EQ(loadedApps(), (std::vector<std::wstring>{L"rxprobe2.arx", L"rxprobe.arx"}));
    // The same list read in place.
    EXPECT_STREQ(hostLoadedAppName(0), L"rxprobe2.arx");
    EXPECT_STREQ(hostLoadedAppName(1), L"rxprobe.arx");
    EXPECT_EQ(hostLoadedAppName(2), nullptr);
    EXPECT_EQ(hostLoadedAppName(-1), nullptr);
    // The same names as a resbuf chain, in the same order and ended by a null rbnext. The chain
    // belongs to the caller, who releases it with acutRelRb.
    resbuf* chain = acedArxLoaded();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->restype, RTSTR);
    EXPECT_STREQ(chain->resval.rstring, L"rxprobe2.arx");
    ASSERT_NE(chain->rbnext, nullptr);
    EXPECT_STREQ(chain->rbnext->resval.rstring, L"rxprobe.arx");
    EXPECT_EQ(chain->rbnext->rbnext, nullptr);
    acutRelRb(chain);
    ASSERT_TRUE(unloadModule(L"rxprobe2"));
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"rxprobe.arx"});
}

// The reason is shown when a check fails and, through paramName, becomes part of the test's name,
// so each entry needs a different one.
struct RefusedLoad {
    const wchar_t* name;
    const char* why;
};

// GoogleTest finds this by argument type and prints the reason instead of the raw bytes of the
// struct.
void PrintTo(const RefusedLoad& c, std::ostream* os) { *os << c.why; }

class ModuleRefusals : public HostFixture, public ::testing::WithParamInterface<RefusedLoad> {};

TEST_P(ModuleRefusals, NameIsRefusedWithoutTouchingTheLoader) {
    EXPECT_FALSE(acrxLoadModule(GetParam().name, false)) << GetParam().why;
    EXPECT_FALSE(hostLastModuleError().empty());
    EXPECT_TRUE(loadedApps().empty());
    // The probe prints a DllMain line as soon as it is attached, so a transcript without one shows
    // that no probe code ran.
    EXPECT_EQ(transcript().find(L"DllMain"), std::wstring::npos);
}

// Several entries put a folder or drive in front of rxprobe, a module that does exist: a loader
// that merely dropped the prefix would load it and fail the test. The library rxnoentry has an
// ordinary name but exports no acrxEntryPoint.
INSTANTIATE_TEST_SUITE_P(
    BadNames, ModuleRefusals,
    ::testing::Values(RefusedLoad{L"", "empty"}, RefusedLoad{L"../modules/rxprobe", "parent folder"},
                      RefusedLoad{L"modules/rxprobe", "slash"}, RefusedLoad{L"modules\\rxprobe", "backslash"},
                      RefusedLoad{L"C:rxprobe", "drive"}, RefusedLoad{L"rx..probe", "dots"},
                      RefusedLoad{L"/tmp/rxprobe.arx", "absolute path"}, RefusedLoad{L"nosuchmodule", "missing"},
                      RefusedLoad{L"rxnoentry", "no entry point"}),
    [](const ::testing::TestParamInfo<RefusedLoad>& info) { return paramName(info.param.why); });

TEST_F(ModuleLife, NullNameIsRefused) {
    EXPECT_FALSE(acrxLoadModule(nullptr, true));
    EXPECT_FALSE(acrxUnloadModule(nullptr));
}

TEST_F(ModuleLife, OnlyTrustedFoldersAreSearched) {
    namespace fs = std::filesystem;
    fs::path other = fs::path(scratchDir()) / "other";
    fs::create_directories(other);
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", other / "RxProbe.ARX");

    // Neither the current folder nor a relative or empty entry counts.
    fs::path cwd = fs::current_path();
    // The working directory now holds a copy of the module, so a lookup that fell back to it, or
    // took "." or an empty entry as a folder, would succeed where the checks below expect failure.
    fs::current_path(other);
    // Splits at the colons into an empty entry, "." and an absolute folder that this test does not
    // create.
    setEnv("ZARN_HOST_MODULE_PATH", std::string(":.:") + (fs::path(scratchDir()) / "empty").string());
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    setEnv("ZARN_HOST_MODULE_PATH", std::nullopt);
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    // The working directory belongs to the whole process and would carry over into later tests.
    // The checks above use EXPECT, so a failed one still reaches this line. Going back also means
    // that the load below can succeed only through the trusted folder.
    fs::current_path(cwd);

    // A trusted folder is searched, and a name spelled in another case is found.
    setEnv("ZARN_HOST_MODULE_PATH", "/nonexistent:" + other.string());
    // The missing folder in front must be passed over without ending the search.
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"RxProbe.ARX"});
    // The request was "rxprobe", but both the listed name and the path keep the spelling found on
    // disk.
    EXPECT_EQ(hostNarrow(hostModuleFile(hostModuleHandle(L"rxprobe"))), (other / "RxProbe.ARX").string());
}

// A trusted folder is watched for changes; one reached through a link is
// kept by its times instead. Either way a lookup sees the folder as it is.
class ModuleFolderChanges : public HostFixture, public ::testing::WithParamInterface<bool> {};

// Runs one trusted path through a series of changes, each following a failed lookup that the host
// might remember. The copies of rxprobe differ in case, so the loaded name tells which folder
// listing was used: RXPROBE.arx, then RxProbe.ARX, then rxProbe.arx.
TEST_P(ModuleFolderChanges, AModuleCopiedInAfterAFailedLookupIsFound) {
    namespace fs = std::filesystem;
    const bool throughLink = GetParam();
    const fs::path install = fs::path(scratchDir()) / "install";
    const fs::path folder = install / "modules";
    fs::create_directories(folder);
    // A folder last changed long ago, whose listing the host keeps.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // With a link, the host is given "linked" while every change below is made to the real folder
    // behind it, so the link itself never changes.
    const fs::path trusted = throughLink ? fs::path(scratchDir()) / "linked" : folder;
    if (throughLink) fs::create_directory_symlink(folder, trusted);
    setEnv("ZARN_HOST_MODULE_PATH", trusted.string());
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    // The second miss comes when a listing may already be kept, so the load after the copy has to
    // get past a remembered answer.
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    // Spelled in another case, so only the folder's listing can find it.
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", folder / "RXPROBE.arx");
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"RXPROBE.arx"});
    // A folder swapped for another of the same time is read again too.
    ASSERT_TRUE(acrxUnloadModule(L"rxprobe"));
    // One fixed time is put on both the old folder and its replacement, so comparing times cannot
    // tell them apart.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder, when);
    // This miss makes the host look at the folder while it carries that time, before the swap.
    EXPECT_FALSE(acrxLoadModule(L"other", false));
    fs::rename(folder, fs::path(scratchDir()) / "old");
    fs::create_directories(folder);
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", folder / "RxProbe.ARX");
    fs::last_write_time(folder, when);
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"RxProbe.ARX"});
    // A module copied in under its own name, the folder's time set back
    // after it: the lookup that failed before finds it.
    ASSERT_TRUE(acrxUnloadModule(L"rxprobe"));
    EXPECT_FALSE(acrxLoadModule(L"rxprobe2", false));
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe2.arx", folder / "rxprobe2.arx");
    fs::last_write_time(folder, when);
    ASSERT_TRUE(acrxLoadModule(L"rxprobe2", false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"rxprobe2.arx"});
    // The folder above swapped for another whose modules folder holds the
    // module: the folder's own times and watch say nothing of that.
    ASSERT_TRUE(acrxUnloadModule(L"rxprobe2"));
    // With the copy removed, the next lookup is a true miss, and the later load can succeed only
    // from the new folder tree.
    fs::remove(folder / "RxProbe.ARX");
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    fs::rename(install, fs::path(scratchDir()) / "install-old");
    fs::create_directories(folder);
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", folder / "rxProbe.arx");
    fs::last_write_time(folder, when);
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"rxProbe.arx"});
}

INSTANTIATE_TEST_SUITE_P(Folders, ModuleFolderChanges, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThroughALink" : "Watched");
                         });

TEST_F(ModuleLife, ALinkInATrustedFolderMustLeadIntoOne) {
    namespace fs = std::filesystem;
    fs::path trusted = fs::path(scratchDir()) / "trusted";
    fs::path outside = fs::path(scratchDir()) / "downloads";
    fs::create_directories(trusted);
    fs::create_directories(outside);
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", outside / "rxprobe.arx");
    fs::create_symlink(outside / "rxprobe.arx", trusted / "rxprobe.arx");
    setEnv("ZARN_HOST_MODULE_PATH", trusted.string());
    // The link lies in the trusted folder but its file lies in "downloads", which is not on the
    // path yet, so where the link lies is not enough.
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    EXPECT_NE(hostLastModuleError().find(L"outside the trusted module folders"), std::wstring::npos)
        << hostNarrow(hostLastModuleError());
    EXPECT_NE(hostLastModuleError().find(hostWiden((outside / "rxprobe.arx").string())), std::wstring::npos)
        << "the message names where the link leads";
    EXPECT_TRUE(loadedApps().empty());

    // A link from one trusted folder into another is fine, and so is a
    // trusted folder that is itself reached through a link.
    fs::create_symlink(outside, fs::path(scratchDir()) / "linked");
    // Now "linked" leads to "downloads", and the link in "trusted" leads to a file in that same
    // folder. The two match only when both the file and the trusted entry are followed to their
    // real places.
    setEnv("ZARN_HOST_MODULE_PATH", trusted.string() + ":" + (fs::path(scratchDir()) / "linked").string());
    ASSERT_TRUE(acrxLoadModule(L"rxprobe", false)) << hostNarrow(hostLastModuleError());
}

TEST_F(ModuleLife, FailedInitUnloadsAgainWithoutUnloadMessage) {
    // The probe reads its settings while it is being called, so they must be set before the load.
    // With this one it unlocks itself, registers its service and adds its command before it
    // answers kRetError, which leaves real work to undo.
    setEnv("RXPROBE_INIT_FAIL", "1");
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
    expectInOrder(transcript(), {L"rxprobe: DllMain 1", L"rxprobe: message 1 app", L"rxprobe: DllMain 0"});
    EXPECT_EQ(count(transcript(), L"message 2"), 0);
    // Its command group left with it; its service stays, without an owner.
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"RXPROBE_ASK"), nullptr);
    EXPECT_TRUE(acrxServiceIsRegistered(L"RxProbe_Service"));
    // The symbol is exported, yet the lookup answers null: the record lost its owner when the
    // module left, and without an owner there is no library to ask.
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"RxProbe_Service", L"rxprobeAnswer"), nullptr);
}

TEST_F(ModuleLife, FailedDllAttachSendsNoMessage) {
    setEnv("RXPROBE_ATTACH_FAIL", "1");
    EXPECT_FALSE(acrxLoadModule(L"rxprobe", false));
    EXPECT_FALSE(hostIsModuleLoaded(L"rxprobe"));
    // A module that refuses its attach still gets the detach call, but its entry point is never
    // reached.
    expectInOrder(transcript(), {L"rxprobe: DllMain 1", L"rxprobe: DllMain 0"});
    EXPECT_EQ(count(transcript(), L"rxprobe: message"), 0);
}

// The setting is the environment variable to set and also, through paramName, the name of the
// test.
struct UnloadRefusal {
    const char* setting;
    const char* why;
};

void PrintTo(const UnloadRefusal& c, std::ostream* os) { *os << c.setting; }

class UnloadRefusals : public HostFixture, public ::testing::WithParamInterface<UnloadRefusal> {};

TEST_P(UnloadRefusals, ModuleStaysLoaded) {
    setEnv(GetParam().setting, "1");
    ASSERT_TRUE(loadModule(L"rxprobe"));
    EXPECT_FALSE(acrxUnloadModule(L"rxprobe", true)) << GetParam().why;
    EXPECT_TRUE(hostIsModuleLoaded(L"rxprobe"));
    // Detach is checked here rather than message 2, because the probe that refuses to unload does
    // receive that message and answers it with kRetError.
    EXPECT_EQ(count(transcript(), L"DllMain 0"), 0);
    EXPECT_NE(transcript().find(L"Unable to unload rxprobe.arx"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Settings, UnloadRefusals,
                         ::testing::Values(UnloadRefusal{"RXPROBE_KEEP_LOCKED", "never unlocked itself"},
                                           UnloadRefusal{"RXPROBE_UNLOAD_REFUSE", "refuses the unload message"}),
                         [](const ::testing::TestParamInfo<UnloadRefusal>& info) {
                             return paramName(info.param.setting);
                         });

TEST_F(ModuleLife, LockedModuleRefusesUnloadUntilUnlocked) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    void* app = hostAppId(L"rxprobe");
    ASSERT_NE(app, nullptr);
    // The probe unlocked itself during init, so it would unload freely without this lock.
    EXPECT_TRUE(acrxDynamicLinker->lockApplication(app));
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(L"rxprobe.arx"));
    EXPECT_FALSE(acrxUnloadModule(L"rxprobe"));
    // The lock is checked before the module is asked, so a locked module never sees the unload
    // message.
    EXPECT_EQ(count(transcript(), L"message 2"), 0);
    EXPECT_TRUE(acrxDynamicLinker->unlockApplication(app));
    EXPECT_TRUE(acrxUnloadModule(L"rxprobe"));
}

TEST_F(ModuleLife, ForeignApplicationIdsAreRefused) {
    // A valid address that was never handed out as an application id. It has to be turned down by
    // comparing it with the known ids, just as null is below.
    int notAnApp = 0;
    EXPECT_FALSE(acrxUnlockApplication(&notAnApp));
    EXPECT_FALSE(acrxRegisterAppMDIAware(&notAnApp));
    EXPECT_FALSE(acrxDynamicLinker->lockApplication(&notAnApp));
    EXPECT_FALSE(acrxDynamicLinker->unlockApplication(nullptr));
    EXPECT_FALSE(acrxUnloadModule(L"rxprobe"));  // not loaded
}

TEST_F(ModuleLife, CommandsLeftBehindLeaveWithTheModule) {
    setEnv("RXPROBE_LEAVE_COMMANDS", "1");
    ASSERT_TRUE(loadModule(L"rxprobe"));
    // Found in lower case here, while the run of this command in another test uses upper case:
    // command names match without regard to case.
    ASSERT_NE(acedRegCmds()->lookupGlobalCmd(L"rxprobe_ask"), nullptr);
    ASSERT_TRUE(unloadModule(L"rxprobe"));
    EXPECT_EQ(acedRegCmds()->lookupGlobalCmd(L"RXPROBE_ASK"), nullptr);
    // With the command gone, running its name is rejected with RTREJ instead of calling into code
    // that has left.
    EXPECT_EQ(hostRunCommand(L"RXPROBE_ASK"), RTREJ);
}

TEST_F(ModuleLife, ClassesLeftBehindLeaveWithTheModule) {
    setEnv("RXPROBE_LEAVE_CLASS", "1");
    ASSERT_TRUE(loadModule(L"rxprobe"));
    AcRxClass* cls = acrxFindClass(L"rxprobeThing");
    ASSERT_NE(cls, nullptr);
    AcRxObject* made = cls->create();
    ASSERT_NE(made, nullptr);
    // The object must go before the module does, since its destructor is code inside the module.
    delete made;
    ASSERT_TRUE(unloadModule(L"rxprobe"));
    // The descriptor was deleted during the unload, so cls is no longer valid and the class is
    // looked up by name. The dictionary is checked as well, because it mirrors the class table and
    // must drop the entry too.
    EXPECT_EQ(acrxFindClass(L"rxprobeThing"), nullptr);
    EXPECT_FALSE(acrxClassDictionary()->has(L"rxprobeThing"));
    // The host's own classes stay.
    EXPECT_NE(acrxFindClass(L"AcRxDictionary"), nullptr);
}

TEST_F(ModuleLife, ForcedUnloadIgnoresLocksAndRefusals) {
    // One module never unlocks itself, the other refuses the unload message and is locked as well,
    // so each kind of refusal is met.
    setEnv("RXPROBE_KEEP_LOCKED", "1");
    setEnv("RXPROBE2_UNLOAD_REFUSE", "1");
    ASSERT_TRUE(loadModule(L"rxprobe"));
    ASSERT_TRUE(loadModule(L"rxprobe2"));
    acrxDynamicLinker->lockApplication(hostAppId(L"rxprobe2"));
    hostUnloadAllModules();
    EXPECT_TRUE(loadedApps().empty());
    // Modules leave in the reverse of their load order: rxprobe2 came last and goes first. Each
    // still gets message 2, but a kRetError answer no longer keeps it loaded.
    expectInOrder(transcript(), {L"rxprobe2: message 2", L"rxprobe2: DllMain 0", L"rxprobe: message 2",
                                 L"rxprobe: DllMain 0"});
}

TEST_F(ModuleLife, ModuleCommandRunsInsideItsModule) {
    ASSERT_TRUE(loadModule(L"rxprobe"));
    // Queued before the command starts, so the probe's acedGetString finds its answer waiting.
    hostPushInput(L"world");
    EXPECT_EQ(hostRunCommand(L"RXPROBE_ASK"), RTNORM);
    EXPECT_NE(transcript().find(L"rxprobe: hello world"), std::wstring::npos);
}

}  // namespace

// A module named by its full path loads only from a folder that is trusted
// itself; the path may be in Windows form.
TEST_F(ModuleLife, FullPathLoadsOnlyFromATrustedFolder) {
    namespace fs = std::filesystem;
    fs::path trusted = fs::path(scratchDir()) / "trusted";
    fs::path other = fs::path(scratchDir()) / "other";
    fs::create_directories(trusted / "sub");
    fs::create_directories(other);
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", trusted / "rxprobe.arx");
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", other / "rxprobe.arx");
    fs::copy_file(fs::path(ZARN_MODULE_DIR) / "rxprobe.arx", trusted / "sub" / "rxprobe.arx");
    setEnv("ZARN_HOST_MODULE_PATH", trusted.string());

    const std::wstring otherPath = hostWiden(other.string()) + L"\\rxprobe.arx";
    const std::wstring subPath = hostWiden(trusted.string()) + L"\\sub\\rxprobe.arx";
    // Begins with the trusted folder's path but leads out of it: from sub up to trusted, up to the
    // scratch folder, then into other. Comparing the start of the text alone would accept it.
    const std::wstring climbing = hostWiden(trusted.string()) + L"\\sub\\..\\..\\other\\rxprobe.arx";
    // The three full paths name files that exist, so they are refused for their folder and not for
    // a missing file. A trusted folder does not extend its trust to sub, and a relative path with
    // a folder in it is refused too.
    for (const std::wstring& refused : {otherPath, subPath, climbing, std::wstring(L"sub\\rxprobe.arx")}) {
        EXPECT_FALSE(acrxLoadModule(refused.c_str(), false)) << hostNarrow(refused);
        EXPECT_FALSE(hostLastModuleError().empty());
    }
    EXPECT_TRUE(loadedApps().empty());

    // No extension and another case: the last part of a full path is matched as loosely as a bare
    // name.
    const std::wstring good = hostWiden(trusted.string()) + L"\\RXPROBE";
    ASSERT_TRUE(acrxLoadModule(good.c_str(), false)) << hostNarrow(hostLastModuleError());
    EXPECT_EQ(loadedApps(), std::vector<std::wstring>{L"rxprobe.arx"});
    EXPECT_TRUE(acrxLoadModule(good.c_str(), false));  // loaded already
    // The second load answered true without sending another init message.
    EXPECT_EQ(count(transcript(), L"rxprobe: message 1"), 1);
}
