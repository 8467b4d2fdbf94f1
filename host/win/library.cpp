// Resource modules loaded by path.
#include "win/library.h"

#include <dlfcn.h>

#include <cwctype>
#include <map>

#include "rx/rxapp.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {
// The dynamic loader gives the same handle for an object that is already loaded, so the count
// tracks how many loads still await their FreeLibrary.
struct Loaded {
    std::string path;
    int count = 0;
};
std::map<void*, Loaded>& loaded() {
    // Allocated once and not destroyed, so the table stays usable while other static objects are
    // torn down at exit.
    static auto* l = new std::map<void*, Loaded>;
    return *l;
}
std::wstring lowerName(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
    for (auto& c : name) c = static_cast<wchar_t>(std::towlower(c));
    return name;
}
}  // namespace

std::wstring hostResourceModuleFile(HMODULE module) {
    auto it = loaded().find(module);
    return it == loaded().end() ? std::wstring() : hostWiden(it->second.path);
}

HMODULE LoadLibraryExW(LPCWSTR path, HANDLE, DWORD) {
    std::string p;
    if (!path || !hostMapPath(path, p) || !hostIsFile(path)) {
        SetLastError(2);  // ERROR_FILE_NOT_FOUND
        return nullptr;
    }
    // A name without folder would make the dynamic loader search its own
    // path; a resource module is always named by its file.
    if (p.find('/') == std::string::npos) p = "./" + p;
    void* handle = ::dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(126);  // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    // A first load creates the entry with count 0 and raises it to 1; a second load of the same
    // object finds it and makes 2.
    Loaded& entry = loaded()[handle];
    entry.path = p;
    ++entry.count;
    return static_cast<HMODULE>(handle);
}

HMODULE LoadLibraryW(LPCWSTR path) { return LoadLibraryExW(path, nullptr, 0); }

BOOL FreeLibrary(HMODULE module) {
    auto it = loaded().find(module);
    if (it == loaded().end()) return FALSE;
    // The entry goes with the last release, but dlclose runs on each call, because each successful
    // dlopen added a reference of its own.
    if (--it->second.count == 0) loaded().erase(it);
    ::dlclose(module);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) return nullptr;
    // A handle from neither table is refused here, before dlsym would have to interpret a foreign
    // pointer.
    if (loaded().count(module) == 0 && hostModuleFile(module).empty()) return nullptr;
    return ::dlsym(module, name);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return nullptr;
    // A folder in the name is dropped before comparing, so "sub\\Res.so" looks for "res.so".
    std::wstring wanted = lowerName(name);
    for (auto& entry : loaded())
        if (lowerName(hostWiden(entry.second.path)) == wanted) return static_cast<HMODULE>(entry.first);
    std::wstring bare = wanted;
    if (hostIsModuleLoaded(bare.c_str())) return hostModuleHandle(bare.c_str());
    return nullptr;
}
