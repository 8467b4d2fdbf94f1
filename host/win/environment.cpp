#include "win/environment.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <string_view>

#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/library.h"

namespace {
// Wide copies of values handed out by _wgetenv, kept per name so that a
// pointer stays valid until that variable changes; with the value as the
// environment held it, so that an unchanged value is not widened again (the
// installation folder is asked for at every build of a recess part).
struct WideValue {
    std::string narrow;
    std::wstring wide;
};
std::map<std::wstring, WideValue, std::less<>>& cache() {
    static auto* c = new std::map<std::wstring, WideValue, std::less<>>;
    return *c;
}
bool validName(const wchar_t* name) { return name && *name && !std::wcschr(name, L'='); }
}  // namespace

wchar_t* _wgetenv(const wchar_t* name) {
    if (!validName(name)) return nullptr;
    const char* value = std::getenv(hostNarrow(name).c_str());
    if (!value) return nullptr;
    auto& values = cache();
    auto it = values.find(std::wstring_view(name));
    if (it == values.end()) it = values.emplace(name, WideValue()).first;
    WideValue& slot = it->second;
    if (slot.narrow != value || slot.wide.empty()) {
        slot.narrow = value;
        std::wstring wide = hostWiden(value);
        if (slot.wide != wide) slot.wide = wide;
    }
    return slot.wide.data();
}

int _wputenv_s(const wchar_t* name, const wchar_t* value) {
    // An empty value removes the variable, as in the Windows runtime.
    return SetEnvironmentVariableW(name, value && *value ? value : nullptr) ? 0 : -1;
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    const wchar_t* value = _wgetenv(name);
    if (!value) return 0;
    size_t n = std::wcslen(value);
    // For "abc", a size of 3 answers 4 and copies nothing; a size of 4 copies the text and answers
    // 3.
    if (!buffer || size < n + 1) return static_cast<DWORD>(n + 1);
    std::wmemcpy(buffer, value, n + 1);
    return static_cast<DWORD>(n);
}

BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
    if (!validName(name)) return FALSE;
    std::string n = hostNarrow(name);
    int rc = value ? ::setenv(n.c_str(), hostNarrow(value).c_str(), 1) : ::unsetenv(n.c_str());
    return rc == 0 ? TRUE : FALSE;
}

std::wstring hostProgramName() {
    const char* setting = std::getenv("ZARN_HOST_PROGRAM");
    std::wstring name = setting && *setting ? hostWiden(setting) : L"zarnhost";
    size_t cut = name.find_last_of(L"\\/");
    if (cut != std::wstring::npos) name = name.substr(cut + 1);
    size_t dot = name.rfind(L'.');
    // Only the last extension goes, so "host.v2.exe" gives "host.v2"; a leading dot is part of the
    // name.
    if (dot != std::wstring::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

std::wstring hostResourceModuleFile(HMODULE module);  // library.cpp

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    std::wstring path;
    if (!module) {
        const char* setting = std::getenv("ZARN_HOST_PROGRAM");
        std::wstring name = setting && *setting ? hostWiden(setting) : L"zarnhost";
        bool hasFolder = name.find_first_of(L"\\/") != std::wstring::npos;
        path = hasFolder ? name : name + L".exe";
    } else {
        path = hostModuleFile(module);
        if (path.empty()) path = hostResourceModuleFile(module);
    }
    if (path.empty() || !buffer || size == 0) return 0;
    // Size is at least 1 here, so size - 1 cannot wrap; a size of 4 takes three characters and the
    // terminator.
    size_t n = std::min<size_t>(path.size(), size - 1);
    std::wmemcpy(buffer, path.c_str(), n);
    buffer[n] = 0;
    return static_cast<DWORD>(n);
}
