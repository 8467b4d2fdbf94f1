// Module life: the entry-point messages, loading and unloading modules, and
// the calls a module makes about itself while it is loaded.
#pragma once
#include <string>
#include "ut/acarray.h"
#include "ut/adesk.h"
#include "win/wintypes.h"

namespace AcRx {
// Messages the host sends to a module's acrxEntryPoint.
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,       // packet: the module's application id
    kUnloadAppMsg = 2,     // packet: the module's application id
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,   // packet: the service record that gained its first dependency
    kNoDependencyMsg = 11, // packet: the service record that lost its last dependency
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};
enum AppRetCode {
    kRetOK = 0,
    kRetError = 3,
};
}  // namespace AcRx

// What a module exports (see cmake/ArxModule.cmake). DllMain is optional; it
// runs right after the dynamic load (DLL_PROCESS_ATTACH) and right before the
// unload (DLL_PROCESS_DETACH); an attach answer of 0 refuses the load.
typedef AcRx::AppRetCode (*AcRxEntryPointFn)(AcRx::AppMsgCode msg, void* pkt);
typedef int (*AcRxDllMainFn)(HINSTANCE module, DWORD reason, void* reserved);

// Loads "<name>.arx" (the ".arx" may be given) from the trusted module folders
// of the setting ZARN_HOST_MODULE_PATH (colon-separated), never from the
// current folder or a drawing's folder. A name holding '/', '\\', ':' or ".."
// is refused. A module already loaded answers true. printit prints the
// outcome on the command line; asCmd marks a load the user asked for.
ARXHOST_API bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd = false);
// Sends kUnloadAppMsg and unloads. Refused (false) when the module is not
// loaded, has not called acrxUnlockApplication, is locked by the dynamic
// linker, or answers the unload message with kRetError.
ARXHOST_API bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd = false);
// The loaded modules as bare "name.arx" texts in load order. Each text is
// allocated with malloc (free it with free()); delete the array.
ARXHOST_API AcArray<ACHAR*>* acrxLoadedApps();
// Frees what acrxLoadedApps answered (texts and array); null is allowed.
ARXHOST_API void acrxFreeLoadedApps(AcArray<ACHAR*>* apps);
// Not a host feature: the text acrxLoadedApps would list at the position,
// or null past the last, without copying anything. It stays valid until the
// next load or unload. The service client asks at every lookup of a service.
ARXHOST_API const ACHAR* hostLoadedAppName(int index);
// The loaded modules as a chain of RTSTR "name.arx" items (null when none);
// the caller frees it with acutRelRb.
struct resbuf;
ARXHOST_API resbuf* acedArxLoaded();

// Calls a module makes with its own application id (the kInitAppMsg packet).
// An unknown id answers false.
ARXHOST_API bool acrxRegisterAppMDIAware(void* appId);
ARXHOST_API bool acrxRegisterAppNotMDIAware(void* appId);
ARXHOST_API bool acrxUnlockApplication(void* appId);
ARXHOST_API bool acrxLockApplication(void* appId);
ARXHOST_API bool acrxApplicationIsLocked(const ACHAR* moduleName);

// Host-side questions about loaded modules (for tests, the host program and
// the platform layer itself).
ARXHOST_API bool hostIsModuleLoaded(const ACHAR* moduleName);
ARXHOST_API bool hostIsAppMDIAware(const ACHAR* moduleName);
ARXHOST_API bool hostIsAppUnlocked(const ACHAR* moduleName);
// The application id and the dynamic-loader handle (the module's HINSTANCE)
// of a loaded module, or null.
ARXHOST_API void* hostAppId(const ACHAR* moduleName);
ARXHOST_API HINSTANCE hostModuleHandle(const ACHAR* moduleName);
// The Linux file a loaded module came from, empty when none.
ARXHOST_API std::wstring hostModuleFile(HINSTANCE module);
// The reason the last load or unload was refused, for messages and tests.
ARXHOST_API const std::wstring& hostLastModuleError();

// Not a host feature: unloads every module, newest first, ignoring locks and
// refusals (each still gets kUnloadAppMsg and its DLL detach). The test
// fixture's tear-down and the host program's exit use it.
ARXHOST_API void hostUnloadAllModules();
