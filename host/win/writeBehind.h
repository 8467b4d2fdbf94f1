// Writes the pieces of a file on a thread of its own, in the order they are
// given, so whoever makes the file makes its next piece while the kernel takes
// the last one. A piece is copied into one of a few buffers that go round (a
// maker faster than the disk waits for a free one); the first piece, and any
// too large to copy, is written at once, so a file saved in one piece starts
// no thread (and without a thread to be had, every piece is). Along the way the written bytes are sent towards the disk, so
// the flush at the end has little left to wait for, and the file the new one
// replaces leaves the cache.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class HostWriteBehind {
public:
    explicit HostWriteBehind(int fd) : m_fd(fd) {}
    ~HostWriteBehind() { finish(); }
    HostWriteBehind(const HostWriteBehind&) = delete;
    HostWriteBehind& operator=(const HostWriteBehind&) = delete;

    // Takes the next piece; false once a write failed (this one or one before).
    bool put(std::string_view piece);
    // The file being replaced (fd open to read, or -1): its cached pages are
    // dropped on the thread, so the rename that replaces it has few left to
    // give back. The writer closes fd.
    void dropCacheOf(int fd);
    // Marks the file as failed with this error number, as a write would.
    void failWith(int errorNumber);
    // Waits until every piece is written; false when a write failed.
    bool finish();
    // The error number of the failed write.
    int error() const { return m_error; }

private:
    bool writeNow(std::string_view piece);  // on the caller's thread, with the queue empty
    void run();
    void drained(std::unique_lock<std::mutex>& lock);

    void dropCache();
    bool startThread();  // false when none can be had

    const int m_fd;
    int m_replaced = -1;
    bool m_started = false;   // the first piece went out
    bool m_noThread = false;  // the system gave no thread
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;   // pieces to write, oldest first
    std::vector<std::string> m_spare;  // written buffers, for the next pieces
    size_t m_buffers = 0;              // made so far
    bool m_writing = false;            // the thread holds a piece
    bool m_closing = false;
    bool m_failed = false;
    int m_error = 0;
    size_t m_written = 0, m_synced = 0;  // bytes written, and sent towards the disk
};
