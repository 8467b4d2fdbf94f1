#include "win/writeBehind.h"
#include "win/threadPlacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Enough that the maker never waits on a thread that is between two writes.
constexpr size_t kBuffers = 3;
// Larger pieces are written at once: copying them would hold them twice.
constexpr size_t kMaxCopied = 8u << 20;
// The written bytes are sent towards the disk in steps of this size (a
// drawing's piece), so the final flush finds at most a step left to write:
// the disk keeps up with the maker, and even a small drawing's flush waits
// for little more than its last piece.
constexpr size_t kSyncStep = 256u << 10;

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void HostWriteBehind::dropCacheOf(int fd) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_replaced >= 0) ::close(m_replaced);
    m_replaced = fd;
}

void HostWriteBehind::dropCache() {
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_replaced;
        m_replaced = -1;
    }
    if (fd < 0) return;
    // Its bytes are on the disk: only the copies in memory go.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void HostWriteBehind::failWith(int errorNumber) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failed) return;
    m_failed = true;
    m_error = errorNumber;
}

void HostWriteBehind::drained(std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [this] { return m_failed || (m_queue.empty() && !m_writing); });
}

bool HostWriteBehind::writeNow(std::string_view piece) {
    bool ok = writeAll(m_fd, piece);
    int err = errno;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ok && !m_failed) {
        m_failed = true;
        m_error = err;
    }
    m_written += piece.size();
    return !m_failed;
}

bool HostWriteBehind::put(std::string_view piece) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_failed || m_closing) return false;
    if (piece.empty()) return true;
    if (!m_started || piece.size() > kMaxCopied || !startThread()) {
        // In its place among the pieces: after those the thread still holds.
        drained(lock);
        if (m_failed) return false;
        m_started = true;
        lock.unlock();
        return writeNow(piece);
    }
    m_changed.wait(lock, [this] { return m_failed || !m_spare.empty() || m_buffers < kBuffers; });
    if (m_failed) return false;
    std::string buffer;
    if (!m_spare.empty()) {
        buffer = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        ++m_buffers;
    }
    lock.unlock();
    buffer.assign(piece.data(), piece.size());
    lock.lock();
    m_queue.push_back(std::move(buffer));
    m_changed.notify_all();
    return !m_failed;
}

bool HostWriteBehind::startThread() {
    if (m_thread.joinable()) return true;
    if (m_noThread) return false;
    try {
        m_thread = std::thread([this, maker = hostCurrentProcessor()] {
            hostKeepOffProcessor(maker);
            run();
        });
    } catch (const std::system_error&) {
        m_noThread = true;  // no thread to be had: each piece is written at once
    }
    return !m_noThread;
}

void HostWriteBehind::run() {
    dropCache();
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty()) return;
        std::string buffer = std::move(m_queue.front());
        m_queue.pop_front();
        const bool skip = m_failed;  // after a failed write the rest is only given back
        m_writing = true;
        lock.unlock();
        bool ok = skip || writeAll(m_fd, buffer);
        int err = errno;
        lock.lock();
        m_writing = false;
        if (!skip && !ok && !m_failed) {
            m_failed = true;
            m_error = err;
        }
        if (!skip && ok) m_written += buffer.size();
        size_t from = m_synced, to = m_written;
        m_spare.push_back(std::move(buffer));
        m_changed.notify_all();
        if (ok && !skip && to - from >= kSyncStep) {
            // The disk starts on these bytes now; errors are the final flush's to tell.
            m_synced = to;
            lock.unlock();
            ::sync_file_range(m_fd, static_cast<off_t>(from), static_cast<off_t>(to - from), SYNC_FILE_RANGE_WRITE);
            lock.lock();
        }
    }
}

bool HostWriteBehind::finish() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_replaced >= 0) ::close(m_replaced);  // no thread ran: the rename gives its pages back
    m_replaced = -1;
    return !m_failed;
}
