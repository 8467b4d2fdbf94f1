#include "win/heapGrowth.h"
#include "win/threadPlacement.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// A drawing file from this size on makes enough objects to pay for it.
constexpr uint64_t kLargeDrawing = 16u << 20;
// How far the heap grows at a time while a large drawing is read (its pages
// cost nothing until they are touched), how far ahead of the newest object
// its pages are faulted in, and the least step the faulting thread is woken
// for. What is faulted in ahead and not yet used stays in the heap, so the
// lead is small; the thread keeps well ahead of it all the same, as it
// faults pages many times faster than the reading fills them.
constexpr int kStep = 4 << 20;
constexpr uintptr_t kLead = 2 << 20;
constexpr uintptr_t kWakeStep = 512 << 10;
constexpr int kDefaultTopPad = 128 << 10;
constexpr uintptr_t kPage = 4096;

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(::sbrk(0)); }
}  // namespace

struct HostHeapGrowth::Ahead {
    std::mutex mutex;
    std::condition_variable wake;
    uintptr_t faulted = 0;  // the heap is faulted in up to here (or is not to be)
    uintptr_t grown = 0;    // where the reading thread wants it faulted in up to
    // The reading thread's own: the file's size, the heap's start when the
    // reading began, the newest object seen, and what it last asked for.
    uint64_t fileBytes = 0;
    uintptr_t base = 0, newest = 0, asked = 0;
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
    ahead->fileBytes = fileBytes;
    ahead->faulted = ahead->grown = ahead->asked = ahead->base = (heapEnd() + kPage - 1) & ~(kPage - 1);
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

void HostHeapGrowth::noteGrowth(const void* made, uint64_t bytesRead) {
    Ahead* a = g_ahead;
    const uintptr_t at = reinterpret_cast<uintptr_t>(made);
    if (!a || at <= a->newest) return;
    const uintptr_t end = heapEnd() & ~(kPage - 1);
    // An object below the reading's start, or mapped on its own above the
    // heap, says nothing of the heap's newest part.
    if (at < a->base || at >= end) return;
    a->newest = at;
    if (std::min(end, (at + kLead) & ~(kPage - 1)) < a->asked + kWakeStep) return;
    // What the rest of the file will take, at the rate of what was read:
    // pages faulted in beyond it would stay unused.
    uintptr_t lead = kLead;
    if (bytesRead > 0) {
        const uint64_t left = bytesRead < a->fileBytes ? a->fileBytes - bytesRead : 0;
        const double need = static_cast<double>(at - a->base) * static_cast<double>(left) / static_cast<double>(bytesRead);
        if (need < static_cast<double>(kLead - kWakeStep)) lead = static_cast<uintptr_t>(need) + kWakeStep;
    }
    const uintptr_t want = std::min(end, (at + lead) & ~(kPage - 1));
    if (want < a->asked + kWakeStep) return;
    a->asked = want;
    {
        std::lock_guard<std::mutex> lock(a->mutex);
        a->grown = want;
    }
    a->wake.notify_one();
}
