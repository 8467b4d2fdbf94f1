// The host's module commands: ARX (with ?, Load and Unload), ARXLOAD and
// ARXUNLOAD.
#include <cwctype>

#include "ed/commands.h"
#include "ed/input.h"
#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"

namespace {

int listModules() {
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    acutPrintf(L"\nLoaded modules:\n");
    if (apps->isEmpty()) acutPrintf(L"  (none)\n");
    for (ACHAR* name : *apps) acutPrintf(L"  %s\n", name);
    // The array came from acrxLoadedApps and is released here, so its names must be printed before
    // this.
    acrxFreeLoadedApps(apps);
    return RTNORM;
}

// Serves both ARXLOAD and the Load option of ARX. An unanswered prompt becomes RTCAN, which
// hostRunCommand reports as cancelled, while a failed load is reported as failed.
int loadNamed() {
    std::wstring name;
    if (hostPromptLine(L"Module to load: ", name) != RTNORM) return RTCAN;
    return acrxLoadModule(name.c_str(), true, true) ? RTNORM : RTERROR;
}

int unloadNamed() {
    std::wstring name;
    if (hostPromptLine(L"Module to unload: ", name) != RTNORM) return RTCAN;
    return acrxUnloadModule(name.c_str(), true) ? RTNORM : RTERROR;
}

int arxCommand() {
    // Must come right before acedGetKword, since it governs the next prompt only. The words after
    // "_" are the global keywords, the spelling compared below.
    acedInitGet(0, L"? Load Unload _ ? Load Unload");
    ACHAR option[32];
    int rc = acedGetKword(L"Enter an option [?/Load/Unload]: ", option, 32);
    // A bare Enter picks nothing and ends the command normally.
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    std::wstring o = option;
    if (o == L"?") return listModules();
    if (o == L"Load") return loadNamed();
    if (o == L"Unload") return unloadNamed();
    return RTERROR;
}

struct ArxCommandsStartup {
    ArxCommandsStartup() {
        hostRegisterBuiltinCommand(L"ARX", arxCommand);
        hostRegisterBuiltinCommand(L"ARXLOAD", loadNamed);
        hostRegisterBuiltinCommand(L"ARXUNLOAD", unloadNamed);
    }
} g_arxCommandsStartup;

}  // namespace
