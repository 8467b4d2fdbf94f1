// The one mapping from Windows-form paths to Linux paths, and the file
// functions on top of it.
#include "win/filesys.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "ut/acutprint.h"

namespace {
// One value per thread, so a failure in one thread does not disturb what another reads through
// GetLastError.
thread_local DWORD g_lastError = 0;

std::wstring lower(const std::wstring& s) {
    std::wstring out = s;
    for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

bool exists(const std::string& p) {
    // lstat looks at the entry itself, so a link whose target is missing still counts as existing.
    // statPath below follows links instead.
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of the folder that matches the component without regard to
// case; empty when none. Exactly one spelling is expected; when several
// exist, the first in name order is taken, so the answer is stable.
std::string matchComponent(const std::string& folder, const std::string& component) {
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return std::string();
    // Both sides are widened before folding, so case is compared by character and not by single
    // UTF-8 bytes.
    std::wstring wanted = lower(hostWiden(component));
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(dir))
        if (lower(hostWiden(e->d_name)) == wanted) matches.push_back(e->d_name);
    ::closedir(dir);
    if (matches.empty()) return std::string();
    std::sort(matches.begin(), matches.end());
    return matches.front();
}
}  // namespace

// Turns the path into a Linux one in stages: slashes, drive letter, a quick try of the exact
// spelling, then a walk by component. Nothing on the path has to exist: a component without a
// match stays as written, which lets callers create new files and folders. On refusal the answer
// is false, out is empty and error, if given, holds the reason.
bool hostMapPath(const ACHAR* pathIn, std::string& out, std::wstring* error) {
    out.clear();
    auto refuse = [&](const std::wstring& why) {
        if (error) *error = why;
        return false;
    };
    if (!pathIn || !*pathIn) return refuse(L"empty path");
    std::wstring path = pathIn;
    // Done before the network test, so "\\server" and "//server" are refused alike.
    for (auto& c : path)
        if (c == L'\\') c = L'/';
    if (path.size() >= 2 && path[0] == L'/' && path[1] == L'/') return refuse(L"network paths are not reached");

    std::string root;  // the folder the rest is relative to; empty for a relative path
    std::wstring rest = path;
    if (path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0])) {
        // "d:" and "D:" read the same setting, ZARN_HOST_DRIVE_D.
        char drive = static_cast<char>(std::towupper(path[0]));
        std::string setting = std::string("ZARN_HOST_DRIVE_") + drive;
        const char* folder = std::getenv(setting.c_str());
        if (!folder || !*folder)
            return refuse(std::wstring(L"drive ") + static_cast<wchar_t>(drive) + L": is not mapped (set " +
                          hostWiden(setting) + L")");
        // Trailing slashes are dropped because the joins below add their own; a lone "/" stays.
        root = folder;
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        rest = path.substr(2);
        if (rest.empty() || rest[0] != L'/') rest = L"/" + rest;  // "D:file" is taken as "D:\file"
    }
    // A mapped drive counts as absolute even if its folder setting is a relative path, so ".."
    // cannot climb out of it.
    bool absolute = !root.empty() || (!path.empty() && path[0] == L'/');

    std::string narrowRest = hostNarrow(rest);
    bool trailingSlash = !narrowRest.empty() && narrowRest.back() == '/';

    // The path as spelled, when it exists, is what the walk below would give
    // (it keeps every exact spelling that exists): one stat instead of one per
    // component and a folder read per miss. Only paths without "." and ".."
    // take this road, since the walk resolves those by name, not as the
    // file system does through links.
    {
        std::string spelled = root;
        bool plain = true;
        size_t k = 0;
        // The bound is inclusive so that the last component, which no slash follows, ends the loop
        // cleanly. Empty components add nothing: "a//b" becomes "a/b".
        while (k <= narrowRest.size()) {
            size_t e = narrowRest.find('/', k);
            if (e == std::string::npos) e = narrowRest.size();
            const size_t len = e - k;
            if (len == 1 && narrowRest[k] == '.') plain = false;
            if (len == 2 && narrowRest[k] == '.' && narrowRest[k + 1] == '.') plain = false;
            if (!plain) break;
            if (len > 0) {
                // Only a relative path starts without a slash: "a/b" stays "a/b", while "/a" gets
                // its slash although spelled is still empty.
                if (!spelled.empty() || absolute) spelled += '/';
                spelled.append(narrowRest, k, len);
            }
            k = e + 1;
        }
        // For "/" alone spelled stays empty, and the walk below supplies the answer.
        if (plain && !spelled.empty() && exists(spelled)) {
            if (trailingSlash && spelled != "/") spelled += '/';
            out = std::move(spelled);
            return true;
        }
    }

    // Walk the components, keeping each exact spelling that exists and else
    // the one entry that matches it without regard to case. As on Windows,
    // ".." never climbs above the drive's (or the file system's) root.
    std::vector<std::string> parts;  // the mapped components below root
    // Gives root plus the first count parts; leaving out the last part gives the folder that holds
    // it.
    auto joined = [&](size_t count) {
        std::string p = root;
        for (size_t k = 0; k < count; ++k) {
            if (!p.empty() || absolute) p += "/";
            p += parts[k];
        }
        return p;
    };
    size_t i = 0;
    while (i <= narrowRest.size()) {
        size_t j = narrowRest.find('/', i);
        if (j == std::string::npos) j = narrowRest.size();
        std::string component = narrowRest.substr(i, j - i);
        i = j + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            // "/a/../../b" gives "/b", since the second ".." has nothing left to remove and is
            // dropped. The relative "a/../../b" gives "../b": there the ".." must be kept, and a
            // later ".." may not cancel it.
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (!absolute) parts.push_back(component);
            continue;
        }
        parts.push_back(component);
        // Earlier parts are already mapped, so the lookup reads the real folder. With
        // "/data/read.me" on disk, "/Data/READ.ME" first becomes "/data" and then "/data/read.me".
        if (!exists(joined(parts.size()))) {
            std::string folder = joined(parts.size() - 1);
            // An empty folder means the root for an absolute path but the current folder for a
            // relative one, and matchComponent would take it for the root in both cases.
            std::string match = matchComponent(folder.empty() ? (absolute ? "/" : ".") : folder, component);
            if (!match.empty()) parts.back() = match;
        }
    }
    std::string mapped = joined(parts.size());
    // Nothing is left of a path such as "a/..", which then means the current folder.
    if (mapped.empty()) mapped = absolute ? "/" : ".";
    if (trailingSlash && mapped != "/") mapped += "/";
    out = mapped;
    return true;
}

std::string hostMapPath(const std::wstring& path) {
    std::string out;
    // An empty result can only mean refusal, because a mapped path has at least "." or "/" in it.
    if (!hostMapPath(path.c_str(), out)) return std::string();
    return out;
}

namespace {
bool statPath(const ACHAR* path, struct stat& st) {
    std::string p;
    if (!hostMapPath(path, p)) return false;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Trailing slashes are gone by now, as stat would fail on a regular file named with one. A
    // link is judged by its target, so a dangling link is reported as absent.
    return ::stat(p.c_str(), &st) == 0;
}
// Sets both errno, for the runtime style functions, and the last error, for the Windows style ones
// built on them.
bool mapOrFail(const wchar_t* path, std::string& out) {
    if (hostMapPath(path, out)) return true;
    errno = ENOENT;
    g_lastError = 3;  // ERROR_PATH_NOT_FOUND
    return false;
}
}  // namespace

bool hostPathExists(const ACHAR* path) {
    struct stat st;
    return statPath(path, st);
}
bool hostIsDirectory(const ACHAR* path) {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}
bool hostIsFile(const ACHAR* path) {
    struct stat st;
    return statPath(path, st) && S_ISREG(st.st_mode);
}

std::wstring hostSystemErrorText(int errorNumber) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return hostWiden(c ? strerror_l(errorNumber, c) : strerror(errorNumber));
}

namespace {
// The descriptor of a regular file, or -1 with the reason; refused tells
// that the file was there but is no regular file.
int openRegular(const std::string& path, uint64_t& size, std::wstring* error, bool& refused) {
    size = 0;
    refused = false;
    const std::wstring shown = hostWiden(path);
    // Non-blocking for the open only: a pipe must not hold the host.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (error) *error = L"cannot open " + shown + L" (" + hostSystemErrorText(errno) + L")";
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refused = true;
        if (error) *error = L"cannot open " + shown + L": it is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

const wchar_t* kindName(HostFileKind kind) {
    switch (kind) {
    case HostFileKind::kList: return L"a list or settings file";
    case HostFileKind::kRegistry: return L"the registry file";
    case HostFileKind::kData: return L"a data file";
    case HostFileKind::kScript: return L"a script";
    }
    return L"a file";
}
}  // namespace

int hostOpenOutsideFile(const std::string& path, uint64_t& size, std::wstring* error) {
    bool refused = false;
    return openRegular(path, size, error, refused);
}

uint64_t hostOutsideFileLimit(HostFileKind kind) {
    return kind == HostFileKind::kList ? uint64_t(1) << 20 : uint64_t(64) << 20;
}

HostFileRead hostReadOutsideFile(const std::string& path, HostFileKind kind, std::string& bytes,
                                 std::wstring* error) {
    bytes.clear();
    const uint64_t limit = hostOutsideFileLimit(kind);
    uint64_t size = 0;
    bool refused = false;
    int fd = openRegular(path, size, error, refused);
    if (fd < 0) return refused ? HostFileRead::kRefused : HostFileRead::kNotOpened;
    auto tooLarge = [&]() {
        ::close(fd);
        bytes.clear();
        bytes.shrink_to_fit();
        if (error)
            *error = hostFormat(L"cannot read %ls: it holds more than %llu MB, the most %ls may hold",
                                hostWiden(path).c_str(), static_cast<unsigned long long>(limit >> 20),
                                kindName(kind));
        return HostFileRead::kRefused;
    };
    if (size > limit) return tooLarge();
    bytes.reserve(static_cast<size_t>(size));
    // A file that grows while it is read is still held to the limit.
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            if (bytes.size() + static_cast<size_t>(n) > limit) return tooLarge();
            bytes.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            bytes.clear();
            if (error) *error = L"cannot read " + hostWiden(path) + L" (" + hostSystemErrorText(err) + L")";
            return HostFileRead::kNotOpened;
        }
        break;
    }
    ::close(fd);
    return HostFileRead::kRead;
}

HostFileRead hostReadOutsideFile(const ACHAR* path, HostFileKind kind, std::string& bytes, std::wstring* error) {
    bytes.clear();
    std::string mapped;
    std::wstring why;
    if (!hostMapPath(path, mapped, &why)) {
        if (error) *error = L"cannot open " + std::wstring(path ? path : L"") + L": " + why;
        return HostFileRead::kNotOpened;
    }
    return hostReadOutsideFile(mapped, kind, bytes, error);
}

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    std::string p;
    if (!mode || !mapOrFail(path, p)) return nullptr;
    std::string m;
    // Keeps only the letters fopen shares with the Windows runtime and stops at the comma before
    // an encoding: "rt, ccs=UTF-8" becomes "r". A mode with none of them, such as "t", ends in
    // EINVAL.
    for (const wchar_t* c = mode; *c && *c != L','; ++c)
        if (*c == L'r' || *c == L'w' || *c == L'a' || *c == L'+' || *c == L'b' || *c == L'x') m += static_cast<char>(*c);
    if (m.empty()) {
        errno = EINVAL;
        return nullptr;
    }
    return std::fopen(p.c_str(), m.c_str());
}

int _wmkdir(const wchar_t* path) {
    std::string p;
    if (!mapOrFail(path, p)) return -1;
    // The process's umask still takes its bits away from 0777.
    return ::mkdir(p.c_str(), 0777) == 0 ? 0 : -1;
}
int _wrmdir(const wchar_t* path) {
    std::string p;
    if (!mapOrFail(path, p)) return -1;
    return ::rmdir(p.c_str()) == 0 ? 0 : -1;
}
int _wremove(const wchar_t* path) {
    std::string p;
    if (!mapOrFail(path, p)) return -1;
    return std::remove(p.c_str()) == 0 ? 0 : -1;
}
int _wunlink(const wchar_t* path) {
    std::string p;
    if (!mapOrFail(path, p)) return -1;
    return ::unlink(p.c_str()) == 0 ? 0 : -1;
}
int _wrename(const wchar_t* oldPath, const wchar_t* newPath) {
    std::string a, b;
    if (!mapOrFail(oldPath, a) || !mapOrFail(newPath, b)) return -1;
    // The runtime's rename does not replace an existing file.
    if (exists(b)) {
        // Checked beforehand because POSIX rename would replace the target without a word.
        errno = EEXIST;
        return -1;
    }
    return std::rename(a.c_str(), b.c_str()) == 0 ? 0 : -1;
}
int _waccess(const wchar_t* path, int mode) {
    std::string p;
    if (!mapOrFail(path, p)) return -1;
    // Mode 0 asks for existence only; 2 adds writing and 4 reading, so 6 asks for both.
    int m = F_OK;
    if (mode & 2) m |= W_OK;
    if (mode & 4) m |= R_OK;
    return ::access(p.c_str(), m) == 0 ? 0 : -1;
}

DWORD GetFileAttributesW(LPCWSTR path) {
    struct stat st;
    if (!statPath(path, st)) {
        g_lastError = 2;  // ERROR_FILE_NOT_FOUND
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    std::string p;
    hostMapPath(path, p);
    if (::access(p.c_str(), W_OK) != 0) a |= FILE_ATTRIBUTE_READONLY;
    return a;
}
BOOL CreateDirectoryW(LPCWSTR path, void*) { return _wmkdir(path) == 0 ? TRUE : FALSE; }
BOOL RemoveDirectoryW(LPCWSTR path) { return _wrmdir(path) == 0 ? TRUE : FALSE; }
BOOL DeleteFileW(LPCWSTR path) { return _wunlink(path) == 0 ? TRUE : FALSE; }
BOOL MoveFileW(LPCWSTR from, LPCWSTR to) { return _wrename(from, to) == 0 ? TRUE : FALSE; }
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
    std::string a, b;
    if (!mapOrFail(from, a) || !mapOrFail(to, b)) return FALSE;
    if (failIfExists && exists(b)) return FALSE;
    uint64_t size = 0;
    int in = hostOpenOutsideFile(a, size);
    if (in < 0) return FALSE;
    std::ofstream out(b, std::ios::binary | std::ios::trunc);
    char buf[65536];
    ssize_t n = 0;
    while (out && (n = ::read(in, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.write(buf, n);
    }
    ::close(in);
    return n == 0 && out.good() ? TRUE : FALSE;
}

namespace {
// A listing taken once by FindFirstFileW; entries created or deleted later do not change what
// FindNextFileW walks through.
struct FindState {
    std::vector<std::pair<std::string, std::string>> entries;  // name, full path
    size_t next = 0;
};
std::map<HANDLE, std::unique_ptr<FindState>>& finds() {
    static auto* f = new std::map<HANDLE, std::unique_ptr<FindState>>;
    return *f;
}
// Handles are running numbers and not pointers to the state, so a closed or unknown handle is
// simply not found in the map.
uintptr_t g_nextFind = 0x7F000000;

void fill(const std::pair<std::string, std::string>& entry, LPWIN32_FIND_DATAW data) {
    *data = WIN32_FIND_DATAW{};
    struct stat st;
    // If the entry has vanished or is a dangling link, attributes and size stay zero and only the
    // name is filled in.
    if (::stat(entry.second.c_str(), &st) == 0) {
        data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
        // The size is split into two 32-bit halves: 5 GiB (5368709120 bytes) gives high 1 and low
        // 1073741824.
        data->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        data->nFileSizeLow = static_cast<DWORD>(st.st_size & 0xFFFFFFFFu);
    }
    std::wstring name = hostWiden(entry.first);
    // Longer names are cut to leave room for the terminator.
    size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    wmemcpy(data->cFileName, name.c_str(), n);
    data->cFileName[n] = 0;
}
}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    std::wstring pat = pattern;
    size_t cut = pat.find_last_of(L"\\/");
    // The separator stays with the folder, so "\*.dxf" searches the root and not an empty path.
    // "D:\Plans\*.DXF" splits into "D:\Plans\" and "*.DXF"; a pattern without a separator searches
    // the current folder.
    std::wstring folderPart = cut == std::wstring::npos ? L"." : pat.substr(0, cut + 1);
    std::wstring namePart = cut == std::wstring::npos ? pat : pat.substr(cut + 1);
    std::string folder;
    if (!hostMapPath(folderPart.c_str(), folder)) return INVALID_HANDLE_VALUE;
    auto state = std::make_unique<FindState>();
    if (DIR* dir = ::opendir(folder.c_str())) {
        // Pattern and names are both lowered, which makes the match ignore case.
        std::string glob = hostNarrow(lower(namePart));
        // On Windows "*.*" also finds names without a dot, which fnmatch would pass over.
        if (glob == "*.*") glob = "*";
        while (dirent* e = ::readdir(dir)) {
            std::string n = e->d_name;
            if (n == "." || n == "..") continue;
            if (::fnmatch(glob.c_str(), hostNarrow(lower(hostWiden(n))).c_str(), 0) == 0)
                state->entries.emplace_back(n, folder + (folder.back() == '/' ? "" : "/") + n);
        }
        ::closedir(dir);
    }
    if (state->entries.empty()) {
        g_lastError = 2;
        return INVALID_HANDLE_VALUE;
    }
    // readdir promises no order; sorting makes the sequence repeatable.
    std::sort(state->entries.begin(), state->entries.end());
    fill(state->entries[0], data);
    // The first entry has just been delivered, so FindNextFileW goes on with the second.
    state->next = 1;
    HANDLE h = reinterpret_cast<HANDLE>(g_nextFind++);
    finds()[h] = std::move(state);
    return h;
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
    auto it = finds().find(find);
    // An unknown handle or null data fails without advancing the search or touching the last
    // error.
    if (it == finds().end() || !data) return FALSE;
    FindState& s = *it->second;
    if (s.next >= s.entries.size()) {
        g_lastError = 18;  // ERROR_NO_MORE_FILES
        return FALSE;
    }
    fill(s.entries[s.next++], data);
    return TRUE;
}

// Erasing the entry also frees its listing; closing the same handle again answers FALSE.
BOOL FindClose(HANDLE find) { return finds().erase(find) ? TRUE : FALSE; }

// Successful calls here do not reset the code, so it tells something only right after a failure
// that sets it.
DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD code) { g_lastError = code; }
