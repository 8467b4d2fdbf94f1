// clZarnServer: reaches another module's service object, or a plain function
// it exports, through the host's service dictionary. One client serves one
// call sequence on its caller's stack:
//
//   clZarnServer server(L"mrv_prefer01", L"mrv_Prefer_Service");
//   if (ZarnIUnknown* object = server.createServiceObject()) {
//       IPrefer3* prefer = nullptr;
//       if (object->QueryInterface(IID_IPrefer3, (void**)&prefer) == S_OK) {
//           ... call the slot ...
//           prefer->Release();
//       }
//       server.releaseServiceObject();
//   }
#pragma once
#include "RaventoNew/ZarnIUnknown.h"
#include "mfc/cstring.h"

class clZarnServer {
public:
    // The module name is a file name without folder; an extension of four
    // characters (".arx") may be given and is ignored when searching.
    clZarnServer(const ACHAR* moduleName, const ACHAR* serviceName);
    // Frees the names only: the caller releases the object itself.
    virtual ~clZarnServer();

    clZarnServer(const clZarnServer&) = delete;
    clZarnServer& operator=(const clZarnServer&) = delete;

    // Loads the module by its bare file name when no loaded module matches;
    // 1 when the service name is registered afterwards, whoever registered it.
    int ensureModuleLoaded();
    // The symbol of the service's module, or null.
    void* getServiceSymbol(const ACHAR* symbolName);
    // A new service object (count 1) with a dependency held on the service,
    // or null (no dependency is left behind then).
    ZarnIUnknown* createServiceObject();
    // Removes the dependency and releases the object; answers 1.
    int releaseServiceObject();
    // The provider's version text; the string is unchanged when none comes.
    void getServiceInfo(CString& info);
    // In the "acad" host only: unloads the module when this client loaded it.
    int unloadIfLoadedHere();
    void addServiceDependency();
    void removeServiceDependency();

    const CString& moduleName() const { return m_moduleName; }
    const CString& serviceName() const { return m_serviceName; }
    bool loadedHere() const { return m_loadedHere; }

private:
    // The loaded module matching the module name ("name.arx" as the host
    // lists it), or null; the host's text, valid until the next load or unload.
    const ACHAR* findLoadedModule() const;
    bool isModuleLoaded() const;

    CString m_moduleName;
    CString m_serviceName;
    ZarnIUnknown* m_pServiceObject = nullptr;
    bool m_loadedHere = false;
};
