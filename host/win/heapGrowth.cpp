#include "win/heapGrowth.h"
#include "win/threadPlacement.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// A drawing file from this size on makes enough objects to pay for it.
constexpr uint64_t kLargeDrawing = 16u << 20;
// How far the heap grows ahead while a large drawing is read; what is faulted
// in ahead and not yet used stays in the heap, so the step is kept small.
constexpr int kStep = 4 << 20;
constexpr int kDefaultTopPad = 128 << 10;
constexpr uintptr_t kPage = 4096;

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(::sbrk(0)); }
}  // namespace

struct HostHeapGrowth::Ahead {
    std::mutex mutex;
    std::condition_variable wake;
    uintptr_t faulted = 0;  // the heap is faulted in up to here (or is not to be)
    uintptr_t grown = 0;    // the heap's end as last seen by the reading thread
    bool ending = false;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return ending || grown > faulted; });
            if (ending) return;
            const uintptr_t from = faulted, to = grown;
            faulted = to;
            lock.unlock();
            // Faults the pages in as a write would, without writing: what the
            // reading thread put there meanwhile stays as it is.
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
            lock.lock();
        }
    }
};

namespace {
HostHeapGrowth::Ahead* g_ahead = nullptr;  // of the HostHeapGrowth that stands
}

HostHeapGrowth::HostHeapGrowth(uint64_t fileBytes) {
    if (fileBytes < kLargeDrawing || g_ahead) return;
    auto ahead = std::make_unique<Ahead>();
    ahead->faulted = ahead->grown = (heapEnd() + kPage - 1) & ~(kPage - 1);
    try {
        ahead->thread = std::thread([a = ahead.get(), reader = hostCurrentProcessor()] {
            hostKeepOffProcessor(reader);
            a->run();
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the reading faults its pages itself
    }
    ::mallopt(M_TOP_PAD, kStep);
    m_ahead = std::move(ahead);
    g_ahead = m_ahead.get();
}

HostHeapGrowth::~HostHeapGrowth() {
    if (!m_ahead) return;
    g_ahead = nullptr;
    ::mallopt(M_TOP_PAD, kDefaultTopPad);
    {
        std::lock_guard<std::mutex> lock(m_ahead->mutex);
        m_ahead->ending = true;
    }
    m_ahead->wake.notify_one();
    m_ahead->thread.join();
}

void HostHeapGrowth::noteGrowth() {
    Ahead* a = g_ahead;
    if (!a) return;
    const uintptr_t end = heapEnd() & ~(kPage - 1);
    if (end <= a->grown) return;
    {
        std::lock_guard<std::mutex> lock(a->mutex);
        a->grown = end;
    }
    a->wake.notify_one();
}
