#include "win/folderWatch.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace {

// Every folder on a watched path is watched for the same events: a kernel
// watch is one per folder and its mask is replaced by each add, and folders
// share paths. IN_DONT_FOLLOW with IN_ONLYDIR refuses a link, so each
// component is known to be the folder itself.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// Events that say the watched folder itself is gone, moved or unwatched.
constexpr uint32_t kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// File systems whose every change passes through this kernel, so that a
// watch sees it. A network share may be changed from another machine unseen.
bool changesPassHere(const std::string& path) {
    struct statfs fs;
    if (::statfs(path.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// The folders from the root down to the folder ("/", "/a", "/a/b"); empty
// when the path is not plain: relative, with an empty, "." or ".."
// component, or ending in a slash.
std::vector<std::string> pathFolders(const std::string& folder) {
    std::vector<std::string> out;
    if (folder.empty() || folder[0] != '/') return out;
    out.push_back("/");
    size_t start = 1;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        const std::string part = folder.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return {};
        out.push_back(folder.substr(0, end));
        start = end + 1;
        if (end + 1 == folder.size()) return {};  // a trailing slash
    }
    return out;
}

// What a watch is for: the folder itself (child empty), or a folder on its
// path, where only the entry named child leads on to it.
struct Interest {
    std::string folder;
    std::string child;
};

struct Watches {
    int queue = -1;   // the inotify queue
    int mounts = -1;  // the mount table, which polls as changed at a mount or unmount
    int ready = -1;   // an epoll set of both: one look answers for the two
    bool forked = false;
    // No queue could be had (no /proc, no descriptors left): the callers
    // look for themselves, without a try at every lookup, until a reset.
    bool unavailable = false;
    uint64_t nextStamp = 1;
    // Watched folders and their stamps; 0 for one that cannot be watched.
    std::unordered_map<std::string, uint64_t> stamps;
    std::unordered_map<int, std::vector<Interest>> byWatch;

    bool open() {
        if (forked) {
            // A child shares the parent's queue: what it reads the parent
            // would miss. It starts its own.
            close();
            forked = false;
            unavailable = false;
        }
        if (queue >= 0) return true;
        if (unavailable) return false;
        queue = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        mounts = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        ready = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event queueEvents{}, mountEvents{};
        queueEvents.events = EPOLLIN;
        queueEvents.data.fd = queue;
        mountEvents.events = EPOLLPRI;
        mountEvents.data.fd = mounts;
        if (queue < 0 || mounts < 0 || ready < 0 || ::epoll_ctl(ready, EPOLL_CTL_ADD, queue, &queueEvents) != 0 ||
            ::epoll_ctl(ready, EPOLL_CTL_ADD, mounts, &mountEvents) != 0) {
            close();
            unavailable = true;
            return false;
        }
        return true;
    }
    void close() {
        for (int fd : {queue, mounts, ready})
            if (fd >= 0) ::close(fd);
        queue = mounts = ready = -1;
        stamps.clear();
        byWatch.clear();
    }
    void forgetAll() {
        stamps.clear();
        byWatch.clear();
    }
    void forget(const std::string& folder) {
        stamps.erase(folder);
        for (auto& [wd, interests] : byWatch)
            for (size_t i = interests.size(); i-- > 0;)
                if (interests[i].folder == folder) interests.erase(interests.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Applies what the queue holds; every folder an event may concern loses
    // its stamp.
    void readEvents() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(queue, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0 && errno != EAGAIN) forgetAll();
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                apply(*event);
            }
        }
    }
    void apply(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            forgetAll();
            return;
        }
        auto it = byWatch.find(event.wd);
        if (it == byWatch.end()) return;
        const bool self = (event.mask & kSelfEvents) != 0;
        const std::string name = event.len ? std::string(event.name) : std::string();
        std::vector<std::string> changed;
        for (const Interest& interest : it->second)
            if (self || interest.child.empty() || interest.child == name) changed.push_back(interest.folder);
        // The kernel may hand a removed watch's number to a new one.
        if (event.mask & IN_IGNORED) byWatch.erase(it);
        for (const std::string& folder : changed) forget(folder);
    }

    // One look at the queue and the mount table.
    void look() {
        epoll_event events[2];
        const int n = ::epoll_wait(ready, events, 2, 0);
        if (n == 0) return;
        if (n < 0) {
            close();  // whatever happened, no stamp is known to hold
            return;
        }
        bool queued = false;
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd == mounts) forgetAll();
            if (events[i].data.fd == queue) queued = true;
        }
        if (queued) readEvents();
    }

    // Watches the folder and each folder above it, from the root down, before
    // anyone reads it: a change after its parent's watch is in the queue.
    uint64_t watch(const std::string& folder) {
        const std::vector<std::string> path = pathFolders(folder);
        bool ok = !path.empty();
        for (size_t i = 0; i < path.size(); ++i) {
            const int wd = changesPassHere(path[i]) ? ::inotify_add_watch(queue, path[i].c_str(), kWatchMask) : -1;
            if (wd < 0) {
                ok = false;
                break;
            }
            std::string child;
            if (i + 1 < path.size()) {
                const size_t from = path[i].size() == 1 ? 1 : path[i].size() + 1;
                child = path[i + 1].substr(from);
            }
            byWatch[wd].push_back({folder, child});
        }
        if (!ok) {
            forget(folder);
            stamps[folder] = 0;
            return 0;
        }
        const uint64_t stamp = nextStamp++;
        stamps[folder] = stamp;
        return stamp;
    }
};

Watches& watches() {
    static auto* w = [] {
        auto* made = new Watches;
        ::pthread_atfork(nullptr, nullptr, [] { watches().forked = true; });
        return made;
    }();
    return *w;
}

}  // namespace

uint64_t hostFolderStamp(const std::string& folder) {
    Watches& w = watches();
    if (!w.open()) return 0;
    w.look();
    if (w.queue < 0 && !w.open()) return 0;
    auto it = w.stamps.find(folder);
    if (it != w.stamps.end()) return it->second;
    return w.watch(folder);
}

void hostForgetFolderWatches() {
    watches().close();
    watches().unavailable = false;
}
