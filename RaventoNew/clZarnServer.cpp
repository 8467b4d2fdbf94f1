#include "RaventoNew/clZarnServer.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "rx/rxapp.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"
#include "win/environment.h"

namespace {

// The name part of a module name: "abc.arx" and "abc" search alike.
int searchLength(const CString& moduleName)
{
    int n = moduleName.GetLength();
    // "mrv_gr01.arx" has 12 characters with the dot at index 8, so 8 remain. The minimum of 5
    // leaves at least one character of the name.
    if (n >= 5 && moduleName.GetAt(n - 4) == L'.')
        n -= 4;
    return n;
}

// A module file name is a bare name: folders, drives and ".." would let the
// name decide where the host loads code from.
bool isBareModuleName(const CString& moduleName)
{
    if (moduleName.IsEmpty())
        return false;
    for (const ACHAR* c = moduleName.GetString(); *c; ++c)
        if (*c == L'\\' || *c == L'/' || *c == L':' || (c[0] == L'.' && c[1] == L'.'))
            return false;
    return true;
}

// Module names are nearly always plain ASCII, which folds without the
// locale's tables; every build of a part asks for its modules.
wint_t folded(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wint_t>(c + (L'a' - L'A')) : static_cast<wint_t>(c);
    return std::towlower(static_cast<wint_t>(c));
}

bool matchesModule(const ACHAR* entry, const CString& moduleName, int n)
{
    if (!entry)
        return false;
    const ACHAR* name = moduleName.GetString();
    for (int i = 0; i < n; ++i) {
        if (entry[i] == L'\0' || folded(entry[i]) != folded(name[i]))
            return false;
    }
    return entry[n] == L'.';
}

// The system registry's "ServiceDictionary", which the host hands out
// directly: a lookup of a service comes three times with every object asked.
AcRxService* serviceRecord(const CString& serviceName)
{
    AcRxDictionary* services = acrxServiceDictionary();
    if (!services || serviceName.IsEmpty())
        return nullptr;
    return AcRxService::cast(services->at(serviceName));
}

// Worked out once per process: only the "acad" host unloads what a client
// loaded.
bool hostIsAcad()
{
    static const bool isAcad = [] {
        WCHAR path[MAX_PATH] = {0};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring name(path);
        const size_t slash = name.find_last_of(L"\\/");
        // The folder goes first; otherwise a dot in a folder name could be taken for the extension
        // when the file name has none.
        if (slash != std::wstring::npos)
            name.erase(0, slash + 1);
        const size_t dot = name.rfind(L'.');
        if (dot != std::wstring::npos)
            name.erase(dot);
        return CString(name.c_str()).CompareNoCase(L"acad") == 0;
    }();
    return isAcad;
}

}  // namespace

clZarnServer::clZarnServer(const ACHAR* moduleName, const ACHAR* serviceName)
    : m_moduleName(moduleName ? moduleName : L""), m_serviceName(serviceName ? serviceName : L"")
{
}

clZarnServer::~clZarnServer() = default;

// The host's list of loaded modules is walked in place: a copy of it (as
// acrxLoadedApps makes, a text per module) at every lookup cost more than the
// rest of a preference lookup, and every part the graphic module builds asks.
const ACHAR* clZarnServer::findLoadedModule() const
{
    const int n = searchLength(m_moduleName);
    for (int i = 0; const ACHAR* entry = hostLoadedAppName(i); ++i)
        if (matchesModule(entry, m_moduleName, n))
            return entry;
    return nullptr;
}

bool clZarnServer::isModuleLoaded() const
{
    return findLoadedModule() != nullptr;
}

int clZarnServer::ensureModuleLoaded()
{
    if (!isBareModuleName(m_moduleName)) {
        acutPrintf(L"Not loaded : %s.\n", m_moduleName.GetString());
        return 0;
    }
    if (!isModuleLoaded()) {
        m_loadedHere = true;
        const int n = searchLength(m_moduleName);
        std::wstring fileName;
        fileName.reserve(static_cast<size_t>(n) + 4);
        fileName.append(m_moduleName.GetString(), static_cast<size_t>(n)).append(L".arx");
        if (!acrxLoadModule(fileName.c_str(), false, true))
            acutPrintf(L"Not loaded : %s.\n", fileName.c_str());
    }
    // A provider loaded under another file name is found by its service.
    return serviceRecord(m_serviceName) != nullptr ? 1 : 0;
}

void* clZarnServer::getServiceSymbol(const ACHAR* symbolName)
{
    if (!symbolName || !ensureModuleLoaded())
        return nullptr;
    return acrxGetServiceSymbolAddr(m_serviceName, symbolName);
}

ZarnIUnknown* clZarnServer::createServiceObject()
{
    auto factory = reinterpret_cast<ZarnCreateInstanceFn>(getServiceSymbol(ZARN_CREATE_INSTANCE_SYMBOL));
    if (!factory)
        return nullptr;
    // Taken before the factory runs, so the service is already marked as in use while the object
    // is made; the failure path below takes it back.
    addServiceDependency();
    ZarnIUnknown* object = factory();
    if (!object) {
        removeServiceDependency();
        return nullptr;
    }
    // Only one object is remembered. Release it before creating another, or the first can no
    // longer be released through this client.
    m_pServiceObject = object;
    return object;
}

int clZarnServer::releaseServiceObject()
{
    // The pointer is cleared, so a second release neither releases a deleted
    // object nor takes away another client's dependency.
    if (m_pServiceObject) {
        removeServiceDependency();
        ZarnIUnknown* object = m_pServiceObject;
        m_pServiceObject = nullptr;
        object->Release();
    }
    return 1;
}

void clZarnServer::getServiceInfo(CString& info)
{
    // Uses the same m_pServiceObject as any other creation, so call this only while the client
    // holds no object.
    ZarnIUnknown* object = createServiceObject();
    if (!object)
        return;
    ZarnIUnknown* unknown = nullptr;
    if (object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)) != S_OK || !unknown) {
        releaseServiceObject();
        return;
    }
    // Assigned while the provider's object is still held. Two references exist here, one from the
    // factory and one from QueryInterface, and each is released below.
    info = unknown->getVersionString();
    unknown->Release();
    releaseServiceObject();
}

int clZarnServer::unloadIfLoadedHere()
{
    if (!hostIsAcad())
        return 1;
    const ACHAR* found = findLoadedModule();
    const CString entry = found ? found : L"";
    if (!entry.IsEmpty() && m_loadedHere) {
        acutPrintf(L"unloaded : %s .\n", entry.GetString());
        acrxUnloadModule(entry, false);
    }
    return 1;
}

void clZarnServer::addServiceDependency()
{
    // Does nothing when the service is not registered.
    if (AcRxService* record = serviceRecord(m_serviceName))
        record->addDependency();
}

void clZarnServer::removeServiceDependency()
{
    if (AcRxService* record = serviceRecord(m_serviceName))
        record->removeDependency();
}
