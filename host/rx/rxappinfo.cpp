/*
 * Stores an application's load settings as values under its own registry key and uses them to load
 * a module on demand. Writing, reading and deleting check the application name first, because it
 * becomes part of the key path. Demand loading turns a class's application text into such a name,
 * reads the entry, tests its load reasons and passes the base name of the loader file to
 * acrxLoadModule. Registry handles are closed before the result is judged, so the early returns
 * after that leak nothing.
 */
#include "rx/rxappinfo.h"

#include <cwchar>
#include <vector>

#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/registry.h"

namespace {

std::wstring keyOf(const std::wstring& appName) { return std::wstring(kHostApplicationsKey) + L"\\" + appName; }

// The size is in bytes and includes the terminator: "abc" is stored as (3 + 1) * sizeof(wchar_t),
// which is 16 bytes where wchar_t has 4.
bool setText(HKEY key, const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool getText(HKEY key, const wchar_t* name, std::wstring& value) {
    DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns the type and byte size; a value of another
    // type counts as missing.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
    // The extra zero element ends the text even when the stored value has no terminator.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) != ERROR_SUCCESS)
        return false;
    value.assign(buffer.data());
    return true;
}

// The file's base name: after the last folder separator, before the last dot.
std::wstring baseName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\:");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    // Only the last dot counts: "/apps/zrn.tools.arx" gives "zrn.tools". A name such as ".arx"
    // gives an empty text, which the demand loader refuses.
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// acrxLoadedApps lists bare "name.arx" texts, so the extension is added before comparing; case is
// ignored.
bool isLoaded(const std::wstring& moduleBase) {
    const std::wstring wanted = moduleBase + L".arx";
    bool found = false;
    AcArray<ACHAR*>* apps = acrxLoadedApps();
    for (int i = 0; apps && i < apps->length(); ++i)
        if ((*apps)[i] && wcscasecmp((*apps)[i], wanted.c_str()) == 0) found = true;
    // The list and its texts belong to the caller and are freed here on every path, including a
    // null list.
    acrxFreeLoadedApps(apps);
    return found;
}

}  // namespace

AcadApp::ErrorStatus AcadAppInfo::writeToRegistry(bool, bool) {
    // A backslash separates registry keys, so a name holding one would address a nested key
    // instead of a single entry.
    if (m_appName.empty() || m_appName.find(L'\\') != std::wstring::npos) return AcadApp::eInvalidKey;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyOf(m_appName).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return AcadApp::eRegAccessDenied;
    const DWORD reasons = static_cast<DWORD>(m_reasons);
    const bool ok = setText(key, L"DESCRIPTION", m_appDesc) && setText(key, L"LOADER", m_moduleName) &&
                    RegSetValueExW(key, L"LOADCTRLS", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&reasons),
                                   sizeof(reasons)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok ? AcadApp::eOk : AcadApp::eRegAccessDenied;
}

AcadApp::ErrorStatus AcadAppInfo::readFromRegistry() {
    if (m_appName.empty() || m_appName.find(L'\\') != std::wstring::npos) return AcadApp::eInvalidKey;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyOf(m_appName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return AcadApp::eKeyNotFound;
    std::wstring loader, desc;
    DWORD reasons = 0, type = 0, size = sizeof(reasons);
    // LOADER and LOADCTRLS are both required, and the latter must be a DWORD. The values go into
    // locals, so a failed read leaves the object as it was.
    const bool ok = getText(key, L"LOADER", loader) &&
                    RegQueryValueExW(key, L"LOADCTRLS", nullptr, &type, reinterpret_cast<LPBYTE>(&reasons),
                                     &size) == ERROR_SUCCESS &&
                    type == REG_DWORD;
    // The description is optional: when it is missing, desc stays empty and the read still
    // succeeds.
    getText(key, L"DESCRIPTION", desc);
    RegCloseKey(key);
    if (!ok) return AcadApp::eValueNotFound;
    m_moduleName = loader;
    m_appDesc = desc;
    m_reasons = static_cast<AcadApp::LoadReasons>(reasons);
    return AcadApp::eOk;
}

AcadApp::ErrorStatus AcadAppInfo::delFromRegistry() {
    if (m_appName.empty() || m_appName.find(L'\\') != std::wstring::npos) return AcadApp::eInvalidKey;
    // Whatever the reason a deletion fails, the answer is eKeyNotFound.
    return RegDeleteKeyW(HKEY_CURRENT_USER, keyOf(m_appName).c_str()) == ERROR_SUCCESS ? AcadApp::eOk
                                                                                     : AcadApp::eKeyNotFound;
}

bool hostDemandLoadForClassApp(const ACHAR* classAppName) {
    if (!classAppName || !*classAppName) return false;
    std::wstring app(classAppName);
    const size_t bar = app.find(L'|');
    // The text "ZRN_APP |more" is cut at the bar and then loses its trailing blank, leaving
    // "ZRN_APP" as the key name.
    if (bar != std::wstring::npos) app.erase(bar);
    while (!app.empty() && app.back() == L' ') app.pop_back();
    if (app.empty()) return false;
    AcadAppInfo info;
    info.setAppName(app.c_str());
    if (info.readFromRegistry() != AcadApp::eOk) return false;
    // The proxy bit must be set and the disabled bit clear: reasons 0x09 go on to loading, while
    // 0x08 and 0x11 stop here.
    if (!(info.loadReason() & AcadApp::kOnProxyDetection) || (info.loadReason() & AcadApp::kLoadDisabled))
        return false;
    // Only the base name is taken: the host loads modules from its trusted
    // folders, never from a path a registry entry or a drawing hands it.
    const std::wstring module = baseName(info.moduleName());
    // A module that is already loaded answers false, so true means that this very call loaded it.
    if (module.empty() || isLoaded(module)) return false;
    if (!acrxLoadModule(module.c_str(), false, false)) {
        acutPrintf(L"\nCould not load %ls on demand.\n", module.c_str());
        return false;
    }
    return true;
}
