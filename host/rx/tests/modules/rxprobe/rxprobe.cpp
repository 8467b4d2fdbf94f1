// A module for the run-time layer's tests. It reports every call the host
// makes into it on the command line ("<name>: ..."), and the test steers it
// through environment settings named "<NAME>_...":
//   _ATTACH_FAIL     the DLL attach answers 0
//   _INIT_FAIL       the init message answers kRetError (after registering its service)
//   _KEEP_LOCKED     it never calls acrxUnlockApplication
//   _UNLOAD_REFUSE   the unload message answers kRetError
//   _LEAVE_COMMANDS  it does not remove its command group at unload
//   _LEAVE_CLASS     it registers a class with a constructor and never deletes it
// The same source builds rxprobe and rxprobe2; both register "RxProbe_Service".
#include <cstdlib>
#include <string>

#include "ed/commands.h"
#include "ed/input.h"
#include "rx/rx.h"
#include "ut/acutprint.h"

namespace {
void* g_app = nullptr;
AcRxObject* g_service = nullptr;

bool setting(const char* what) {
    std::string name = std::string(PROBE_ENV) + what;
    return std::getenv(name.c_str()) != nullptr;
}

void askCommand() {
    ACHAR answer[64];
    if (acedGetString(0, L"Name: ", answer, 64) == RTNORM) acutPrintf(L"%hs: hello %s\n", PROBE_NAME, answer);
}

class ProbeThing : public AcRxObject {};
AcRxObject* makeProbeThing() { return new ProbeThing; }

// Not exported: the host must not find it.
extern "C" int probeHidden() { return 7; }
}  // namespace

ACRX_EXPORT_C int rxprobeAnswer() { return PROBE_ANSWER; }

ACRX_EXPORT_C int DllMain(HINSTANCE module, DWORD reason, void*) {
    acutPrintf(L"%hs: DllMain %u %hs\n", PROBE_NAME, static_cast<unsigned>(reason), module ? "handle" : "null");
    if (reason == DLL_PROCESS_ATTACH && setting("_ATTACH_FAIL")) return 0;
    return 1;
}

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    const char* packet = pkt == nullptr ? "null" : pkt == g_app ? "app" : pkt == g_service ? "own" : "other";
    if (msg == AcRx::kInitAppMsg) packet = pkt ? "app" : "null";
    acutPrintf(L"%hs: message %d %hs\n", PROBE_NAME, static_cast<int>(msg), packet);
    switch (msg) {
    case AcRx::kInitAppMsg:
        g_app = pkt;
        if (!setting("_KEEP_LOCKED")) acrxUnlockApplication(pkt);
        acrxRegisterAppMDIAware(pkt);
        g_service = acrxRegisterService(L"RxProbe_Service");
        acedRegCmds()->addCommand(PROBE_GROUP, PROBE_COMMAND, PROBE_COMMAND, ACRX_CMD_MODAL, askCommand);
        if (setting("_LEAVE_CLASS")) newAcRxClass(PROBE_CLASS, L"AcRxObject", 0, &makeProbeThing);
        if (setting("_INIT_FAIL")) return AcRx::kRetError;
        break;
    case AcRx::kUnloadAppMsg:
        if (setting("_UNLOAD_REFUSE")) return AcRx::kRetError;
        if (!setting("_LEAVE_COMMANDS")) acedRegCmds()->removeGroup(PROBE_GROUP);
        break;
    case AcRx::kDependencyMsg:
        if (pkt == g_service) acrxDynamicLinker->lockApplication(g_app);
        break;
    case AcRx::kNoDependencyMsg:
        if (pkt == g_service) acrxDynamicLinker->unlockApplication(g_app);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
