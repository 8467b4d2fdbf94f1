// Module life: loading from the trusted folders, the entry-point messages,
// unload refusals and the list of loaded modules.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rx/hostreset.h"
#include "rx/rxapp.h"
#include "rx/rxmodule_impl.h"
#include "ut/acutprint.h"
#include "ut/resbuf.h"
#include "win/filesys.h"
#include "win/folderWatch.h"

namespace {

std::vector<std::unique_ptr<HostModule>>& modules() {
    static std::vector<std::unique_ptr<HostModule>> list;
    return list;
}
std::vector<void*>& appStack() {
    static std::vector<void*> stack;
    return stack;
}
std::vector<std::function<void(void*)>>& goneHooks() {
    static std::vector<std::function<void(void*)>> hooks;
    return hooks;
}
std::wstring& lastError() {
    static std::wstring text;
    return text;
}
uintptr_t g_nextSerial = 1;

// Module names are nearly always plain ASCII, which folds without the
// locale's tables: the suite looks modules up at every part it builds.
wchar_t folded(wchar_t c) {
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}
std::wstring lower(const std::wstring& s) {
    std::wstring out = s;
    for (auto& c : out) c = folded(c);
    return out;
}
bool endsWithArx(const std::wstring_view name) {
    if (name.size() < 4) return false;
    const wchar_t* end = name.data() + name.size() - 4;
    return end[0] == L'.' && folded(end[1]) == L'a' && folded(end[2]) == L'r' && folded(end[3]) == L'x';
}
// "abc", "ABC.arx" and "abc.ARX" all name the file "abc.arx".
std::wstring fileNameOf(const std::wstring& name) { return endsWithArx(name) ? name : name + L".arx"; }

// Whether the name holds a folder separator or a drive's colon.
bool isFullPath(std::wstring_view name) {
    for (wchar_t c : name)
        if (c == L'/' || c == L'\\' || c == L':') return true;
    return false;
}

bool refusedName(const std::wstring& name, std::wstring& why) {
    if (name.empty()) {
        why = L"no module name";
        return true;
    }
    if (isFullPath(name) || name.find(L"..") != std::wstring::npos) {
        why = L"a module is named without folder, drive or \"..\"";
        return true;
    }
    for (wchar_t c : name)
        if (c < 0x20) {
            why = L"the module name holds a control character";
            return true;
        }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The trusted folders: absolute entries of ZARN_HOST_MODULE_PATH only; an
// empty or relative entry would mean the current folder and is skipped. The
// list is split again only when the setting's text changed.
const std::vector<std::string>& trustedFolders() {
    static std::string* splitFrom = new std::string;
    static bool wasSet = false;
    static std::vector<std::string>* out = new std::vector<std::string>;
    const char* setting = std::getenv("ZARN_HOST_MODULE_PATH");
    if ((setting != nullptr) == wasSet && (!setting || *splitFrom == setting)) return *out;
    wasSet = setting != nullptr;
    *splitFrom = setting ? setting : "";
    out->clear();
    if (!setting) return *out;
    const std::string& all = *splitFrom;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string folder = all.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') out->push_back(folder);
        start = end + 1;
    }
    return *out;
}

// What a module folder held when it was last read: its names by their
// lower-case spelling, in the order the folder lists them. The suite asks
// for modules that are not there many times (the graphic module asks for the
// preferences module for every part it builds), so the listing is kept while
// the folder is known not to have changed. A watched folder's listing stands
// while its watch answers the stamp it had when read (see
// win/folderWatch.h): one look at the kernel's queue, however long the path.
// Any other folder's stands while it is the same one with the same
// modification and change times (the change time moves also when someone
// sets the modification time back). Either way a module copied into the
// folder later is found at once.
struct FolderListing {
    uint64_t stamp = 0;  // the watch's stamp; 0 for a folder kept by its times
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{}, changed{};
    std::unordered_map<std::wstring, std::vector<std::string>> byLowerName;
};
std::unordered_map<std::string, FolderListing>& folderListings() {
    static auto* listings = new std::unordered_map<std::string, FolderListing>;
    return *listings;
}
const bool g_resetListings = [] {
    hostAddResetHook(L"module folders", [] {
        folderListings().clear();
        hostForgetFolderWatches();
    });
    return true;
}();

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool readNames(const std::string& folder, FolderListing& listing) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = ::readdir(dir)) listing.byLowerName[lower(hostWiden(e->d_name))].push_back(e->d_name);
    ::closedir(dir);
    return true;
}

// The folder's listing, read again when the folder changed; null when the
// folder cannot be read. A listing that is not kept is made in scratch.
const FolderListing* listingOf(const std::string& folder, FolderListing& scratch) {
    if (const uint64_t stamp = hostFolderStamp(folder)) {
        auto it = folderListings().find(folder);
        if (it != folderListings().end() && it->second.stamp == stamp) return &it->second;
        FolderListing listing;
        if (!readNames(folder, listing)) {
            folderListings().erase(folder);
            return nullptr;
        }
        listing.stamp = stamp;
        FolderListing& kept = folderListings()[folder];
        kept = std::move(listing);
        return &kept;
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        folderListings().erase(folder);
        return nullptr;
    }
    auto it = folderListings().find(folder);
    if (it != folderListings().end() && it->second.stamp == 0 && it->second.device == st.st_dev &&
        it->second.inode == st.st_ino && sameTime(it->second.modified, st.st_mtim) &&
        sameTime(it->second.changed, st.st_ctim))
        return &it->second;
    FolderListing listing;
    if (!readNames(folder, listing)) return nullptr;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.modified = st.st_mtim;
    listing.changed = st.st_ctim;
    // A folder changed within the last moments may change again within the
    // same tick of its clock, which its time would not show: such a listing
    // serves this lookup only.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec - st.st_mtim.tv_sec < 2) {
        folderListings().erase(folder);
        scratch = std::move(listing);
        return &scratch;
    }
    FolderListing& kept = folderListings()[folder];
    kept = std::move(listing);
    return &kept;
}

// The file in the folder, spelled exactly or else matching without regard to
// case; empty when there is none. A name the folder's listing lacks in any
// spelling is not there: a module that is not there costs one look at the
// folder, not one at the file and one at the folder.
std::string findInFolder(const std::string& folder, const std::wstring& fileName, const std::wstring& lowerName) {
    FolderListing scratch;
    const FolderListing* listing = listingOf(folder, scratch);
    const std::vector<std::string>* spellings = nullptr;
    if (listing) {
        auto names = listing->byLowerName.find(lowerName);
        if (names == listing->byLowerName.end()) return std::string();
        spellings = &names->second;
    }
    const std::string exact = folder + "/" + hostNarrow(fileName);
    if (isRegularFile(exact)) return exact;
    if (spellings)
        for (const std::string& name : *spellings) {
            std::string candidate = folder + "/" + name;
            if (isRegularFile(candidate)) return candidate;
        }
    return std::string();
}

// The path with every link resolved (a folder or a file); empty when it does not exist.
std::string realFolder(const std::string& folder) {
    char buf[PATH_MAX];
    return ::realpath(folder.c_str(), buf) ? std::string(buf) : std::string();
}

// The path with every link resolved when it lies inside one of the trusted
// folders (also resolved); empty otherwise.
std::string realPathInTrustedFolder(const std::string& path) {
    std::string real = realFolder(path);
    if (real.empty()) return real;
    for (const std::string& folder : trustedFolders()) {
        std::string base = realFolder(folder);
        if (base.empty()) continue;
        if (base != "/") base += "/";
        if (real.compare(0, base.size(), base) == 0) return real;
    }
    return std::string();
}

// A module named by a full path (the suite's loader names its modules so)
// loads only when the folder holding it is one of the trusted folders
// itself: a path cannot reach code the host would not load by name.
bool resolveFullPath(const std::wstring& name, std::string& path, std::wstring& why) {
    for (wchar_t c : name)
        if (c < 0x20) {
            why = L"the module path holds a control character";
            return false;
        }
    std::wstring spelled = name;
    for (auto& c : spelled)
        if (c == L'\\') c = L'/';
    if (spelled == L".." || spelled.find(L"/../") != std::wstring::npos || spelled.rfind(L"../", 0) == 0 ||
        (spelled.size() >= 3 && spelled.compare(spelled.size() - 3, 3, L"/..") == 0)) {
        why = L"a module path may not climb with \"..\"";
        return false;
    }
    std::string mapped;
    std::wstring mapError;
    if (!hostMapPath(name.c_str(), mapped, &mapError)) {
        why = mapError.empty() ? L"the module path cannot be reached" : mapError;
        return false;
    }
    size_t slash = mapped.rfind('/');
    if (mapped.empty() || mapped[0] != '/' || slash == std::string::npos) {
        why = L"a module path must be a full path";
        return false;
    }
    std::string folder = slash == 0 ? std::string("/") : mapped.substr(0, slash);
    std::wstring file = fileNameOf(hostWiden(mapped.substr(slash + 1)));
    std::string realDir = realFolder(folder);
    bool trusted = false;
    for (const std::string& t : trustedFolders())
        if (!realDir.empty() && realFolder(t) == realDir) trusted = true;
    if (!trusted) {
        why = L"the module's folder is not a trusted module folder";
        return false;
    }
    path = findInFolder(folder, file, lower(file));
    if (path.empty()) {
        why = L"no such module in that folder";
        return false;
    }
    return true;
}

std::wstring baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return hostWiden(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool isRunning(void* appId) {
    for (void* a : appStack())
        if (a == appId) return true;
    return false;
}

int callDllMain(HostModule& m, DWORD reason) {
    if (!m.dllMain) return 1;
    HostAppScope scope(m.appId);
    return m.dllMain(static_cast<HINSTANCE>(m.handle), reason, nullptr);
}

// Lets go of the module's code: hooks, record, dynamic loader.
void dropModule(void* appId) {
    for (auto& hook : goneHooks()) hook(appId);
    auto& list = modules();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->appId != appId) continue;
        void* handle = (*it)->handle;
        list.erase(it);
        if (handle) ::dlclose(handle);
        return;
    }
}

bool fail(const std::wstring& name, std::wstring_view why, bool printit) {
    lastError().assign(why);
    if (printit) acutPrintf(L"\nUnable to load %s: %s.\n", name.c_str(), lastError().c_str());
    return false;
}

bool refuseUnload(const std::wstring& name, const std::wstring& why, bool asCmd) {
    lastError() = why;
    if (asCmd) acutPrintf(L"\nUnable to unload %s: %s.\n", name.c_str(), why.c_str());
    return false;
}

}  // namespace

HostModule* hostFindModuleById(void* appId) {
    if (!appId) return nullptr;
    for (auto& m : modules())
        if (m->appId == appId) return m.get();
    return nullptr;
}

HostModule* hostFindModuleByName(const ACHAR* moduleName) {
    if (!moduleName) return nullptr;
    // The name with ".arx" added when it lacks it, compared without making it.
    const std::wstring_view given(moduleName);
    const bool addArx = !endsWithArx(given);
    const size_t size = given.size() + (addArx ? 4 : 0);
    for (auto& m : modules()) {
        const std::wstring& name = m->fileName;
        if (name.size() != size) continue;
        size_t i = 0;
        while (i < given.size() && folded(name[i]) == folded(given[i])) ++i;
        if (i == given.size() && (!addArx || endsWithArx(name))) return m.get();
    }
    return nullptr;
}

HostModule* hostFindModuleByHandle(void* handle) {
    if (!handle) return nullptr;
    for (auto& m : modules())
        if (m->handle == handle) return m.get();
    return nullptr;
}

void* hostCurrentApp() { return appStack().empty() ? nullptr : appStack().back(); }
HostAppScope::HostAppScope(void* appId) { appStack().push_back(appId); }
HostAppScope::~HostAppScope() { appStack().pop_back(); }

AcRx::AppRetCode hostSendAppMessage(void* appId, AcRx::AppMsgCode msg, void* pkt) {
    HostModule* m = hostFindModuleById(appId);
    if (!m || !m->entry) return AcRx::kRetError;
    AcRxEntryPointFn entry = m->entry;
    HostAppScope scope(appId);
    return entry(msg, pkt);
}

void hostAddModuleGoneHook(std::function<void(void*)> hook) { goneHooks().push_back(std::move(hook)); }

namespace {
// A second load of a module changes nothing; a user who asked for it is told.
bool loadedAlready(const std::wstring& fileName, bool tell) {
    if (tell) acutPrintf(L"\n%s is loaded already.\n", fileName.c_str());
    return true;
}
}  // namespace

bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd) {
    std::wstring name = moduleName ? moduleName : L"";
    std::wstring why;
    std::string path;
    std::wstring fileName;
    if (!name.empty() && isFullPath(name)) {
        if (!resolveFullPath(name, path, why)) return fail(name, why, printit);
        fileName = baseName(path);
        if (const HostModule* loaded = hostFindModuleByName(fileName.c_str()))
            return loadedAlready(loaded->fileName, printit && asCmd);
    } else {
        if (refusedName(name, why)) return fail(name, why, printit);
        fileName = std::move(name);
        if (!endsWithArx(fileName)) fileName += L".arx";
        if (const HostModule* loaded = hostFindModuleByName(fileName.c_str()))
            return loadedAlready(loaded->fileName, printit && asCmd);
        const std::vector<std::string>& folders = trustedFolders();
        const std::wstring lowerName = folders.empty() ? std::wstring() : lower(fileName);
        for (const std::string& folder : folders) {
            path = findInFolder(folder, fileName, lowerName);
            if (!path.empty()) break;
        }
        if (path.empty()) return fail(fileName, L"no such module in the trusted module folders", printit);
    }
    // A link in a trusted folder may point anywhere: what is loaded is the
    // file it resolves to, and that must lie in a trusted folder too.
    std::string real = realPathInTrustedFolder(path);
    if (real.empty())
        return fail(fileName, L"its real path " + hostWiden(realFolder(path)) + L" lies outside the trusted module folders",
                    printit);

    void* handle = ::dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* err = ::dlerror();
        return fail(fileName, hostWiden(err ? err : "the dynamic loader refused it"), printit);
    }
    auto entry = reinterpret_cast<AcRxEntryPointFn>(::dlsym(handle, "acrxEntryPoint"));
    if (!entry) {
        ::dlclose(handle);
        return fail(fileName, L"the module exports no acrxEntryPoint", printit);
    }
    auto record = std::make_unique<HostModule>();
    record->appId = reinterpret_cast<void*>(static_cast<uintptr_t>(0x5A000000u) + (g_nextSerial++ << 4));
    record->fileName = baseName(path);
    record->path = path;
    record->handle = handle;
    record->entry = entry;
    record->dllMain = reinterpret_cast<AcRxDllMainFn>(::dlsym(handle, "DllMain"));
    void* appId = record->appId;
    modules().push_back(std::move(record));
    HostModule& m = *modules().back();

    if (!callDllMain(m, DLL_PROCESS_ATTACH)) {
        callDllMain(m, DLL_PROCESS_DETACH);
        dropModule(appId);
        return fail(fileName, L"its DLL attach failed", printit);
    }
    if (hostSendAppMessage(appId, AcRx::kInitAppMsg, appId) != AcRx::kRetOK) {
        // The module refused to start; it gets no unload message, only its detach.
        if (HostModule* again = hostFindModuleById(appId)) callDllMain(*again, DLL_PROCESS_DETACH);
        dropModule(appId);
        return fail(fileName, L"its initialisation failed", printit);
    }
    lastError().clear();
    if (printit) acutPrintf(L"\n%s loaded.\n", fileName.c_str());
    (void)asCmd;
    return true;
}

bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd) {
    std::wstring name = moduleName ? moduleName : L"";
    std::wstring why;
    if (refusedName(name, why)) return refuseUnload(name, why, asCmd);
    HostModule* m = hostFindModuleByName(name.c_str());
    if (!m) return refuseUnload(name, L"not loaded", asCmd);
    std::wstring fileName = m->fileName;
    void* appId = m->appId;
    if (!m->unlocked) return refuseUnload(fileName, L"the module has not unlocked itself", asCmd);
    if (m->locked) return refuseUnload(fileName, L"the module is locked", asCmd);
    if (isRunning(appId)) return refuseUnload(fileName, L"the module is running", asCmd);
    if (hostSendAppMessage(appId, AcRx::kUnloadAppMsg, appId) != AcRx::kRetOK)
        return refuseUnload(fileName, L"the module refused to unload", asCmd);
    m = hostFindModuleById(appId);  // the message may have changed the list
    if (!m) return true;
    callDllMain(*m, DLL_PROCESS_DETACH);
    dropModule(appId);
    lastError().clear();
    if (asCmd) acutPrintf(L"\n%s unloaded.\n", fileName.c_str());
    return true;
}

void hostUnloadAllModules() {
    while (!modules().empty()) {
        HostModule* m = modules().back().get();
        void* appId = m->appId;
        m->locked = false;
        hostSendAppMessage(appId, AcRx::kUnloadAppMsg, appId);
        if (HostModule* again = hostFindModuleById(appId)) callDllMain(*again, DLL_PROCESS_DETACH);
        if (hostFindModuleById(appId)) dropModule(appId);
    }
}

AcArray<ACHAR*>* acrxLoadedApps() {
    auto* apps = new AcArray<ACHAR*>(static_cast<int>(modules().size()));
    for (auto& m : modules()) {
        size_t n = m->fileName.size() + 1;
        auto* text = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
        if (!text) continue;
        std::wmemcpy(text, m->fileName.c_str(), n);
        apps->append(text);
    }
    return apps;
}

const ACHAR* hostLoadedAppName(int index) {
    const auto& list = modules();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)]->fileName.c_str();
}

void acrxFreeLoadedApps(AcArray<ACHAR*>* apps) {
    if (!apps) return;
    for (ACHAR* text : *apps) std::free(text);
    delete apps;
}

resbuf* acedArxLoaded() {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (auto& m : modules()) {
        resbuf* rb = acutNewRb(RTSTR);
        if (!rb) break;
        rb->resval.rstring = acutNewString(m->fileName.c_str());
        if (tail) tail->rbnext = rb;
        else head = rb;
        tail = rb;
    }
    return head;
}

bool acrxRegisterAppMDIAware(void* appId) {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    m->mdiAware = true;
    return true;
}
bool acrxRegisterAppNotMDIAware(void* appId) {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    m->mdiAware = false;
    return true;
}
bool acrxUnlockApplication(void* appId) {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    m->unlocked = true;
    return true;
}
bool acrxLockApplication(void* appId) {
    HostModule* m = hostFindModuleById(appId);
    if (!m) return false;
    m->unlocked = false;
    return true;
}
bool acrxApplicationIsLocked(const ACHAR* moduleName) {
    HostModule* m = hostFindModuleByName(moduleName);
    return m && (m->locked || !m->unlocked);
}

bool hostIsModuleLoaded(const ACHAR* moduleName) { return hostFindModuleByName(moduleName) != nullptr; }
bool hostIsAppMDIAware(const ACHAR* moduleName) {
    HostModule* m = hostFindModuleByName(moduleName);
    return m && m->mdiAware;
}
bool hostIsAppUnlocked(const ACHAR* moduleName) {
    HostModule* m = hostFindModuleByName(moduleName);
    return m && m->unlocked;
}
void* hostAppId(const ACHAR* moduleName) {
    HostModule* m = hostFindModuleByName(moduleName);
    return m ? m->appId : nullptr;
}
HINSTANCE hostModuleHandle(const ACHAR* moduleName) {
    HostModule* m = hostFindModuleByName(moduleName);
    return m ? static_cast<HINSTANCE>(m->handle) : nullptr;
}
std::wstring hostModuleFile(HINSTANCE module) {
    HostModule* m = hostFindModuleByHandle(module);
    return m ? hostWiden(m->path) : std::wstring();
}
const std::wstring& hostLastModuleError() { return lastError(); }
