#include "win/safeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <string_view>

#include "rx/hostreset.h"
#include "ut/acutprint.h"
#include "win/filesys.h"
#include "win/writeBehind.h"

namespace {

// Name pattern: a dot, the target's name, this mark and the suffix. tempPrefix, removeStaleTemps
// and hostIsSaveTempName must agree on it.
const char* const kTempMark = ".zarn-tmp-";
constexpr size_t kSuffixLength = 12;

struct TestHooks {
    HostSaveStep step = HostSaveStep::Create;
    int error = 0;
    std::deque<std::string> suffixes;
};
TestHooks& hooks() {
    static auto* h = new TestHooks;
    return *h;
}
// Registered during static initialisation, so a reset also disarms a fault that no save has
// reached.
const bool g_resetHook = [] {
    hostAddResetHook(L"savefile", [] { hooks() = TestHooks(); });
    return true;
}();

// The injected failure of this step, once.
bool injected(HostSaveStep step) {
    TestHooks& h = hooks();
    if (!h.error || h.step != step) return false;
    // Sets errno as a failing system call would, so callers report injected and real errors
    // through the same code.
    errno = h.error;
    h.error = 0;
    return true;
}

std::wstring reason(int err) { return hostSystemErrorText(err); }

std::string randomSuffix() {
    TestHooks& h = hooks();
    if (!h.suffixes.empty()) {
        std::string s = h.suffixes.front();
        h.suffixes.pop_front();
        return s;
    }
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[kSuffixLength];
    size_t got = 0;
    while (got < sizeof raw) {
        // May deliver fewer bytes than asked for or be interrupted by a signal, hence the loop.
        ssize_t n = getrandom(raw + got, sizeof raw - got, 0);
        if (n > 0) got += static_cast<size_t>(n);
        else if (errno != EINTR) break;
    }
    if (got < sizeof raw) {
        // No kernel randomness: still unpredictable enough to an outsider
        // (clock and address), and O_EXCL keeps a guessed name harmless.
        uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     reinterpret_cast<uintptr_t>(&got) ^ (static_cast<uint64_t>(::getpid()) << 32);
        for (size_t i = got; i < sizeof raw; ++i) {
            x ^= x << 13; x ^= x >> 7; x ^= x << 17;
            raw[i] = static_cast<unsigned char>(x);
        }
    }
    std::string s;
    // The byte 200 gives 200 % 36 = 20, the letter u.
    for (unsigned char b : raw) s += digits[b % 36];
    return s;
}

std::string tempPrefix(const std::string& base) { return "." + base + kTempMark; }

// Temporary files of this target that no running save holds (each save keeps
// its file locked until it is renamed) were left by a crashed save.
void removeStaleTemps(int dirfd, const std::string& base) {
    // closedir closes the descriptor it was given, so the scan needs its own; the caller goes on
    // using dirfd.
    int scan = ::dup(dirfd);
    if (scan < 0) return;
    DIR* dir = ::fdopendir(scan);
    if (!dir) {
        ::close(scan);
        return;
    }
    std::string prefix = tempPrefix(base);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // The exact length keeps longer names with the same beginning out of the cleanup.
        if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        int fd = ::openat(dirfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;  // a link or something that is not ours to open
        struct stat st;
        // The non-blocking lock fails while a running save holds its file, which is then left
        // alone.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirfd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The file the save replaces, opened to read, when it is large enough that
// giving back its cached pages at the rename would hold the save up (from a
// megabyte on, about a millisecond); -1 for a small one, or one that is not
// the file looked at.
int openReplaced(int dirfd, const std::string& base, const struct stat& looked) {
    constexpr off_t kLarge = 1 << 20;
    if (looked.st_size < kLarge) return -1;
    int fd = ::openat(dirfd, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != looked.st_ino || st.st_dev != looked.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool hostIsSaveTempName(const std::string& fileName) {
    // The last mark counts, as the target's own name may contain one. For ".a.zarn-tmp-" and 12
    // more characters, mark is 2 and the length 2 + 10 + 12 = 24. A mark above 1 means that a
    // target name stands before it.
    size_t mark = fileName.rfind(kTempMark);
    return !fileName.empty() && fileName[0] == '.' && mark != std::string::npos && mark > 1 &&
           fileName.size() == mark + std::strlen(kTempMark) + kSuffixLength;
}

bool hostSaveFileAtomically(const std::string& path, const std::string& bytes, std::wstring* error) {
    return hostSaveFileStreamed(
        path, [&](const std::function<bool(std::string_view)>& sink) { return sink(bytes); }, error);
}

bool hostSaveFileStreamed(const std::string& path,
                          const std::function<bool(const std::function<bool(std::string_view)>& sink)>& produce,
                          std::wstring* error) {
    std::wstring why;
    auto fail = [&](const std::wstring& text) {
        if (error) *error = text;
        return false;
    };
    const std::wstring shown = hostWiden(path);
    size_t cut = path.rfind('/');
    std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
    std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
    if (base.empty() || base == "." || base == "..") return fail(L"cannot write " + shown + L": not a file name");

    // The folder is opened once and every step is taken relative to it, so
    // the folder cannot be swapped for another between the steps.
    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return fail(L"cannot write " + shown + L": the folder cannot be opened (" + reason(errno) + L")");

    struct stat target;
    bool existed = ::fstatat(dirfd, base.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existed && errno != ENOENT) {
        int err = errno;
        ::close(dirfd);
        return fail(L"cannot write " + shown + L": " + reason(err));
    }
    if (existed && S_ISLNK(target.st_mode)) {
        ::close(dirfd);
        return fail(L"cannot write " + shown + L": it is a symbolic link, which a save does not replace");
    }
    if (existed && !S_ISREG(target.st_mode)) {
        ::close(dirfd);
        return fail(L"cannot write " + shown + L": it is not a regular file");
    }

    removeStaleTemps(dirfd, base);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = tempPrefix(base) + randomSuffix();
        if (injected(HostSaveStep::Create)) break;
        // Created here, by this call, or not at all: never an existing file
        // and never through a link someone planted under the name.
        fd = ::openat(dirfd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      existed ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int err = errno;
        ::close(dirfd);
        return fail(L"cannot write " + shown + L": no temporary file can be made beside it (" + reason(err) + L")");
    }
    ::flock(fd, LOCK_EX);  // tells a later save that this file is not left over
    if (existed) ::fchmod(fd, target.st_mode & 07777);

    // The writes go out behind the producer, which makes the next piece meanwhile.
    HostWriteBehind out(fd);
    if (existed) out.dropCacheOf(openReplaced(dirfd, base, target));
    const std::function<bool(std::string_view)> sink = [&](std::string_view piece) {
        if (injected(HostSaveStep::Write)) out.failWith(errno);
        return out.put(piece);
    };
    bool produced = produce(sink);
    const bool writeFailed = !out.finish();
    const int writeError = out.error();
    if (!produced && !writeFailed) {
        // The producer failed on its own: it tells why.
        ::unlinkat(dirfd, temp.c_str(), 0);
        ::close(fd);
        ::close(dirfd);
        if (error) error->clear();
        return false;
    }
    bool ok = !writeFailed;
    if (!ok) why = L"writing failed (" + reason(writeError) + L")";
    if (ok && (injected(HostSaveStep::Sync) || ::fsync(fd) != 0)) {
        ok = false;
        why = L"flushing to the disk failed (" + reason(errno) + L")";
    }
    if (ok && (injected(HostSaveStep::Rename) || ::renameat(dirfd, temp.c_str(), dirfd, base.c_str()) != 0)) {
        ok = false;
        why = L"the file could not be replaced (" + reason(errno) + L")";
    }
    if (!ok) ::unlinkat(dirfd, temp.c_str(), 0);
    else ::fsync(dirfd);  // the rename itself reaches the disk
    ::close(fd);
    ::close(dirfd);
    if (!ok) return fail(L"cannot write " + shown + L": " + why + L"; the file is unchanged");
    return true;
}

bool hostSaveFile(const ACHAR* path, const std::string& bytes, std::wstring* error) {
    std::string mapped;
    std::wstring why;
    if (!hostMapPath(path, mapped, &why)) {
        if (error) *error = L"cannot write " + std::wstring(path ? path : L"") + L": " + why;
        return false;
    }
    return hostSaveFileAtomically(mapped, bytes, error);
}

void hostInjectSaveFault(HostSaveStep step, int errorNumber) {
    // Stays armed until a save reaches this step; an error number of 0 disarms it.
    hooks().step = step;
    hooks().error = errorNumber;
}

void hostSetNextSaveTempSuffixes(const std::vector<std::string>& suffixes) {
    // Replaces suffixes not yet used. They are taken in order, one per attempt, and random ones
    // follow once they run out.
    hooks().suffixes.assign(suffixes.begin(), suffixes.end());
}
