// Heap growth while a large drawing is read: the heap just ahead of the newest
// object is faulted in by the growth's own thread (no more of the step the
// heap grew, and near the file's end no more than the rest of it will take),
// and what the reading thread wrote meanwhile stays as written.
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

// How many of the pages from one address to another are in memory.
size_t residentPages(uintptr_t from, uintptr_t to) {
    from &= ~(kPage - 1);
    if (to <= from) return 0;
    std::vector<unsigned char> pages((to - from + kPage - 1) / kPage);
    if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char p : pages) n += p & 1;
    return n;
}
bool resident(uintptr_t from, uintptr_t to) {
    return to <= from || residentPages(from, to) == (to - (from & ~(kPage - 1)) + kPage - 1) / kPage;
}

TEST(HeapGrowth, TheHeapJustAheadOfALargeDrawingsNewestObjectIsFaultedInAndNoFurther) {
    HostHeapGrowth small(1u << 20);  // a small drawing changes nothing
    const uintptr_t start = heapEnd();
    const uint64_t fileBytes = uint64_t(1) << 30;
    HostHeapGrowth large(fileBytes);
    std::vector<std::unique_ptr<unsigned char[]>> objects;
    objects.reserve(600000);
    auto make = [&objects](uint64_t bytesRead) {
        const int i = static_cast<int>(objects.size());
        objects.emplace_back(new unsigned char[200]);
        memset(objects.back().get(), i & 0xff, 200);
        HostHeapGrowth::noteGrowth(objects.back().get(), bytesRead);
    };
    for (int i = 0; i < 100000; ++i) make(0);
    if (heapEnd() <= start + kPage) GTEST_SKIP() << "this allocator does not grow the heap (a sanitizer's)";
    // On until the heap has just grown a step: megabytes of room lie ahead.
    auto newest = [&objects] { return reinterpret_cast<uintptr_t>(objects.back().get()); };
    auto onToAStep = [&](uint64_t bytesRead) {
        const uintptr_t from = heapEnd();
        while ((heapEnd() == from || heapEnd() < newest() + (3u << 20)) && objects.size() < objects.capacity())
            make(bytesRead);
    };
    onToAStep(0);
    uintptr_t used = newest() + 200 + kPage;
    const uintptr_t end = heapEnd() & ~(kPage - 1);
    ASSERT_LT(used + (2u << 20), end) << "the heap grows no room ahead";
    // Just ahead of the newest object the pages come in ...
    const uintptr_t lead = used + (512u << 10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!resident(used, lead) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(resident(used, lead));
    // ... and the rest of the step stays out of memory until objects come near.
    EXPECT_EQ(residentPages(used + (2u << 20), end), 0u);

    // At the file's end the objects still to come take little: what lies
    // beyond that stays out of memory too.
    onToAStep(fileBytes);
    used = newest() + 200 + kPage;
    ASSERT_LT(used + (2u << 20), heapEnd());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(residentPages(used + (1u << 20), heapEnd() & ~(kPage - 1)), 0u);
    for (size_t i = 0; i < objects.size(); ++i) {
        const unsigned char* o = objects[i].get();
        ASSERT_TRUE(o[0] == static_cast<unsigned char>(i) && o[199] == static_cast<unsigned char>(i)) << "object " << i << " changed";
    }
}

}  // namespace
