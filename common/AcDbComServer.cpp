/*
 * Finds another module's service by module file and service name, and returns a COM interface of
 * an object that the service's factory makes. Both routes load the module when needed, look up the
 * factory symbol, add a dependency on the service, create the object and query it, undoing the
 * dependency if a later step fails. They differ in who keeps that dependency: an AcDbComServer
 * object holds at most one and drops it in its destructor, while loadServiceInterface counts its
 * own in a static map until releaseServiceInterface takes them off.
 */
#include "common/AcDbComServer.h"

#include <cwchar>
#include <cwctype>
#include <map>
#include <string>

#include "common/zarnFolders.h"
#include "rx/rx.h"
#include "ut/acutprint.h"

namespace {

typedef IUnknown* (*FactoryFn)();
const ACHAR* const kDefaultFactory = ACRX_T("CreateInstance");

// The test looks at the bare text, so "a..b.arx" is refused as well, though it names no parent
// folder. It has to pass before modulePath builds a path from the name.
bool isBareName(const ACHAR* name)
{
    if (!name || !*name)
        return false;
    std::wstring text = name;
    return text.find_first_of(L"/\\:") == std::wstring::npos && text.find(L"..") == std::wstring::npos;
}

std::wstring lower(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The service record, or null when the name is not registered.
AcRxService* serviceRecord(const ACHAR* serviceName)
{
    AcRxDictionary* services = acrxServiceDictionary();
    return services && serviceName ? AcRxService::cast(services->at(serviceName)) : nullptr;
}

// Dependencies loadServiceInterface added and releaseServiceInterface has
// not removed yet, by service name.
std::map<std::wstring, int>& loadedDependencies()
{
    static std::map<std::wstring, int> counts;
    return counts;
}

bool hasExtension(const std::wstring& name)
{
    // A leading dot does not count: ".arx" has no extension here, while "tools.arx" has one with
    // its dot at index 5.
    size_t dot = name.find_last_of(L'.');
    return dot != std::wstring::npos && dot > 0;
}

// root\WIN\kind folder\file, only when that file exists; nothing is made.
CString modulePath(const ACHAR* fileName, int kind)
{
    ACHAR path[kZarnPathSize] = {0};
    if (!qbxMakeFilepath(kPlatformWin, kind, nullptr, fileName, path, 1, 0))
        return CString();
    return path;
}

// The provider's answer to the identifier; a provider that throws counts as
// a general failure, so no exception leaves this module.
HRESULT askInterface(IUnknown* object, REFIID iid, void** out)
{
    try {
        return object->QueryInterface(iid, out);
    } catch (...) {
        *out = nullptr;
        return E_FAIL;
    }
}

}  // namespace

AcDbComServer::AcDbComServer()
    : m_factorySymbol(kDefaultFactory), m_kind(kKindSmp), m_loadedHere(0), m_dependencyAdded(false)
{
}

AcDbComServer::~AcDbComServer()
{
    dropDependency();
}

void AcDbComServer::dropDependency()
{
    if (!m_dependencyAdded)
        return;
    // The flag goes first, so a service that is no longer registered also ends the claim and a
    // second call does nothing.
    m_dependencyAdded = false;
    if (AcRxService* record = serviceRecord(m_serviceName))
        record->removeDependency();
}

int AcDbComServer::getInterface(const ACHAR* moduleName, const ACHAR* serviceName, const ACHAR* factorySymbol,
                                int kind, REFIID iid, void** out)
{
    if (out)
        *out = nullptr;
    if (!out || !isBareName(moduleName) || !serviceName || !*serviceName)
        return 0;
    // This has to run before m_serviceName changes, because dropDependency finds the service by
    // the stored name.
    dropDependency();  // a second call through the same object keeps one dependency at most
    m_moduleName = moduleName;
    m_serviceName = serviceName;
    m_kind = kind;
    m_factorySymbol = factorySymbol && *factorySymbol ? factorySymbol : kDefaultFactory;

    // A module that is already loaded skips the file check here; loadServiceInterface wants the
    // file to exist even then.
    if (!isModuleLoaded(moduleName)) {
        std::wstring file = moduleName;
        if (!hasExtension(file))
            file += L".arx";
        CString path = modulePath(file.c_str(), kind);
        if (path.IsEmpty() || !acrxLoadModule(path, true, true))
            return 0;
        m_loadedHere = 1;
    }
    auto factory = reinterpret_cast<FactoryFn>(acrxGetServiceSymbolAddr(m_serviceName, m_factorySymbol));
    if (!factory) {
        acutPrintf(L"\nServiceName = %s: %s function not found( acrxGetServiceSymbolAddr )!",
                   (const wchar_t*)m_serviceName, (const wchar_t*)m_factorySymbol);
        return 0;
    }
    // The dependency is taken before the factory runs, so the service is marked as in use while
    // its code creates the object.
    if (AcRxService* record = serviceRecord(m_serviceName)) {
        record->addDependency();
        m_dependencyAdded = true;
    }
    IUnknown* object = factory();
    if (!object) {
        dropDependency();
        acutPrintf(L"Could not create instance of %s!", (const wchar_t*)m_serviceName);
        return 0;
    }
    HRESULT hr = askInterface(object, iid, out);
    object->Release();  // the interface keeps the object alive
    if (hr == S_OK && *out)
        return 1;
    *out = nullptr;
    dropDependency();
    acutPrintf(L"\nInterface (%s) in module: %s not supported, QueryInterface failed = %ld!",
               (const wchar_t*)guidToString(iid), (const wchar_t*)m_moduleName, static_cast<long>(hr));
    return 0;
}

int AcDbComServer::getInterfaceByDefault(const ACHAR* moduleName, const ACHAR* serviceName, int kind, REFIID iid,
                                         void** out)
{
    // The copy is needed because getInterface assigns m_factorySymbol, and a pointer into that
    // same string would otherwise be the source of the assignment.
    CString symbol = m_factorySymbol;
    return getInterface(moduleName, serviceName, symbol, kind, iid, out);
}

int loadServiceInterface(const ACHAR* moduleName, const ACHAR* serviceName, int forceLoad, int kind, REFIID iid,
                         void** out)
{
    if (out)
        *out = nullptr;
    if (!out || !isBareName(moduleName) || !serviceName || !*serviceName)
        return 3;
    std::wstring file = moduleName;
    if (!hasExtension(file))
        file += L".arx";
    CString path = modulePath(file.c_str(), kind);
    if (path.IsEmpty())
        return 3;
    if ((forceLoad || !isModuleLoaded(file.c_str())) && !acrxLoadModule(path, true, false))
        return 3;
    auto factory = reinterpret_cast<FactoryFn>(acrxGetServiceSymbolAddr(serviceName, kDefaultFactory));
    if (!factory) {
        acutPrintf(L"\nServiceName = %s: CreateInstance not found( acrxGetServiceSymbolAddr )!", serviceName);
        return 3;
    }
    AcRxService* record = serviceRecord(serviceName);
    if (record)
        record->addDependency();
    IUnknown* object = factory();
    if (!object) {
        if (record)
            record->removeDependency();
        acutPrintf(L"Could not create instance of %s!", serviceName);
        return 3;
    }
    HRESULT hr = askInterface(object, iid, out);
    object->Release();
    if (hr != S_OK || !*out) {
        *out = nullptr;
        if (record)
            record->removeDependency();
        acutPrintf(L"\nInterface (%ld) not supported( QueryInterface )!", static_cast<long>(hr));
        return 3;
    }
    // Counted only once everything has succeeded; a service without a record got no dependency, so
    // nothing is counted for it.
    if (record)
        ++loadedDependencies()[lower(serviceName)];
    return 0;
}

void releaseServiceInterface(const ACHAR* moduleName, const ACHAR* serviceName, int kind, void** interfacePointer,
                             int unload)
{
    if (interfacePointer && *interfacePointer && serviceName) {
        if (AcRxService* record = serviceRecord(serviceName)) {
            // A service without an entry gets one with count 0 here, so a release with no matching
            // load leaves the dependencies of others alone.
            int& added = loadedDependencies()[lower(serviceName)];
            if (added > 0) {
                --added;
                record->removeDependency();
            }
            static_cast<IUnknown*>(*interfacePointer)->Release();
        }
    }
    if (interfacePointer)
        *interfacePointer = nullptr;
    // Unloading comes last because the Release above still runs code in the provider's module.
    if (unload && isBareName(moduleName) && isModuleLoaded(moduleName)) {
        std::wstring file = moduleName;
        if (!hasExtension(file))
            file += L".arx";
        // The host unloads by the module's file name.
        if (!modulePath(file.c_str(), kind).IsEmpty())
            acrxUnloadModule(file.c_str(), false);
    }
}

int isModuleLoaded(const ACHAR* moduleName)
{
    if (!moduleName)
        return 0;
    std::wstring name = moduleName;
    size_t n = name.size();
    // An extension is cut only in the form of a dot and three characters: "abc.arx" has length 7,
    // its dot is at index 3, and n becomes 3. A list entry then matches when the same letters are
    // followed by a dot at index 3, so "ABC.dbx" matches and "abcd.arx" does not.
    if (n >= 5 && name[n - 4] == L'.')
        n -= 4;
    std::wstring wanted = lower(name.substr(0, n));
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    int found = 0;
    for (ACHAR* entry : *apps) {
        if (found || !entry)
            continue;
        std::wstring text = entry;
        if (text.size() > n && text[n] == L'.' && lower(text.substr(0, n)) == wanted)
            found = 1;
    }
    acrxFreeLoadedApps(apps);
    return found;
}

CString guidToString(REFIID iid)
{
    CString text;
    // The first two bytes of Data4 form the fourth group and the other six the last one, so
    // IID_IUnknown reads {00000000-0000-0000-C000-000000000046}.
    text.Format(L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(iid.Data1),
                iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4],
                iid.Data4[5], iid.Data4[6], iid.Data4[7]);
    return text;
}
