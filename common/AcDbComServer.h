// A second way to reach another module's service object: the provider is
// found by its module file below the installation folder (root\WIN\kind
// folder\module), and the caller gets an interface pointer rather than the
// service object. Failures are reported on the command line.
//
// Module names are bare file names: a name with a folder, a drive or ".."
// is refused. A module file is looked up, never made: the path must name an
// existing file, and the host loads it only from its trusted module folders.
// A dependency is removed only by whoever added it.
#pragma once
#include "mfc/cstring.h"
#include "win/com.h"

class AcDbComServer {
public:
    // Symbol "CreateInstance", no names, kind 4 (SMP), not loaded here.
    AcDbComServer();
    // Removes the dependency this object added, when the service is still
    // registered; releases nothing.
    virtual ~AcDbComServer();

    AcDbComServer(const AcDbComServer&) = delete;
    AcDbComServer& operator=(const AcDbComServer&) = delete;

    // 1 with the interface in out, else 0 with null. A null or empty factory
    // symbol means "CreateInstance". The dependency on the service stays
    // until this object goes away.
    int getInterface(const ACHAR* moduleName, const ACHAR* serviceName, const ACHAR* factorySymbol, int kind,
                     REFIID iid, void** out);
    // getInterface with the object's current factory symbol.
    int getInterfaceByDefault(const ACHAR* moduleName, const ACHAR* serviceName, int kind, REFIID iid, void** out);

    const CString& factorySymbol() const { return m_factorySymbol; }
    int kind() const { return m_kind; }
    int loadedHere() const { return m_loadedHere; }

private:
    void dropDependency();
    CString m_factorySymbol;
    CString m_moduleName;
    CString m_serviceName;
    int m_kind;
    int m_loadedHere;
    bool m_dependencyAdded;
};

// 0 with the interface in out; 3 (and null) on any failure. A name without
// an extension gets ".arx"; the file must exist under root\WIN\kind folder.
// The dependency added on success is removed by releaseServiceInterface.
int loadServiceInterface(const ACHAR* moduleName, const ACHAR* serviceName, int forceLoad, int kind, REFIID iid,
                         void** out);
// Releases the interface and the dependency loadServiceInterface added, and
// with unload set unloads the module; the pointer is null afterwards.
void releaseServiceInterface(const ACHAR* moduleName, const ACHAR* serviceName, int kind, void** interfacePointer,
                             int unload);
// 1 when a module of that name is loaded (an extension of four characters
// is ignored, names compared without regard to case), else 0.
int isModuleLoaded(const ACHAR* moduleName);
// The identifier in its registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
CString guidToString(REFIID iid);
