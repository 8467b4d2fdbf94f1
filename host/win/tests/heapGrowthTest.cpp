// Heap growth while a large drawing is read: the heap grown ahead of what the
// objects take is faulted in by the growth's own thread, and what the reading
// thread wrote meanwhile stays as written.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "win/heapGrowth.h"

namespace {

constexpr uintptr_t kPage = 4096;

uintptr_t heapEnd() { return reinterpret_cast<uintptr_t>(::sbrk(0)); }

// Whether every page from one address to another is in memory.
bool resident(uintptr_t from, uintptr_t to) {
    from &= ~(kPage - 1);
    if (to <= from) return true;
    std::vector<unsigned char> pages((to - from + kPage - 1) / kPage);
    if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return false;
    for (unsigned char p : pages)
        if (!(p & 1)) return false;
    return true;
}

TEST(HeapGrowth, TheHeapGrownAheadOfALargeDrawingsObjectsIsFaultedInAndKeepsWhatTheyHold) {
    HostHeapGrowth small(1u << 20);  // a small drawing changes nothing
    const uintptr_t start = heapEnd();
    HostHeapGrowth large(uint64_t(1) << 30);
    std::vector<std::unique_ptr<unsigned char[]>> objects;
    for (int i = 0; i < 100000; ++i) {
        objects.emplace_back(new unsigned char[200]);
        memset(objects.back().get(), i & 0xff, 200);
        HostHeapGrowth::noteGrowth();
    }
    if (heapEnd() <= start + kPage) GTEST_SKIP() << "this allocator does not grow the heap (a sanitizer's)";
    // Beyond the last object lies room the reading thread has not touched.
    const uintptr_t used = reinterpret_cast<uintptr_t>(objects.back().get()) + 200 + kPage;
    const uintptr_t end = heapEnd() & ~(kPage - 1);
    ASSERT_LT(used, end) << "the heap grows no room ahead";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!resident(used, end) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(resident(used, end));
    for (int i = 0; i < 100000; ++i) {
        const unsigned char* o = objects[static_cast<size_t>(i)].get();
        ASSERT_TRUE(o[0] == (i & 0xff) && o[199] == (i & 0xff)) << "object " << i << " changed";
    }
}

}  // namespace
