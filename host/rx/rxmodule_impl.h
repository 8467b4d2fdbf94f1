// Inside the run-time layer: the loaded-module records and the "current
// module" whose entry point or command is running (services and commands
// registered now belong to it).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "rx/rxapp.h"

struct HostModule {
    void* appId = nullptr;          // opaque serial handed to the module
    std::wstring fileName;          // "name.arx" as found in the trusted folder
    std::string path;               // the Linux file
    void* handle = nullptr;         // dlopen handle, also the module's HINSTANCE
    AcRxEntryPointFn entry = nullptr;
    AcRxDllMainFn dllMain = nullptr;
    bool unlocked = false;
    bool locked = false;
    bool mdiAware = false;
    // Symbols looked up so far (null for one the module lacks): what a loaded
    // module exports stays as it is until it leaves the process. A module is
    // asked for few names, so they are kept in a list.
    std::vector<std::pair<std::wstring, void*>> symbols;
};

// Null for an id or name that names no loaded module (never dereferences a
// foreign pointer).
HostModule* hostFindModuleById(void* appId);
HostModule* hostFindModuleByName(const ACHAR* moduleName);
HostModule* hostFindModuleByHandle(void* handle);

// The module whose code the host is running now, or null.
void* hostCurrentApp();
class HostAppScope {
public:
    explicit HostAppScope(void* appId);
    ~HostAppScope();
    HostAppScope(const HostAppScope&) = delete;
    HostAppScope& operator=(const HostAppScope&) = delete;
};

// Sends a message to a loaded module's entry point inside its scope.
// kRetError when the id names no loaded module.
AcRx::AppRetCode hostSendAppMessage(void* appId, AcRx::AppMsgCode msg, void* pkt);

// Called right before a module's code leaves the process: whatever still
// points into it (services, commands, reactors) lets go.
void hostAddModuleGoneHook(std::function<void(void* appId)> hook);
