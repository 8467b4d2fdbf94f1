#include "win/heapGrowth.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// A drawing file from this size on makes enough objects to pay for it.
constexpr uint64_t kLargeDrawing = 16u << 20;
// The heap then grows 32 MB at a time, so most of each step is advised
// before anything touches it.
constexpr int kGrowthStep = 32 << 20;
constexpr uintptr_t kPage = 4096;
bool g_advising = false;
uintptr_t g_advisedEnd = 0;  // the heap's end when it was last advised

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(::sbrk(0)); }
}  // namespace

void hostExpectHeapGrowth(uint64_t bytes) {
    if (bytes < kLargeDrawing || g_advising) return;
    g_advising = true;
    ::mallopt(M_TOP_PAD, kGrowthStep);
    g_advisedEnd = heapEnd() & ~(kPage - 1);
}

void hostAdviseHeapGrowth() {
    if (!g_advising) return;
    const uintptr_t end = heapEnd();
    if (end <= g_advisedEnd) return;
    // Only a hint: where the system gives no huge pages nothing changes.
    ::madvise(reinterpret_cast<void*>(g_advisedEnd), end - g_advisedEnd, MADV_HUGEPAGE);
    g_advisedEnd = (end + kPage - 1) & ~(kPage - 1);
}
