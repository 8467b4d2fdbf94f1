// Heap growth while a large drawing is read: the part of the heap grown after
// the reader expected it asks for huge pages; a small drawing changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "win/heapGrowth.h"

namespace {

// The VmFlags of the mapping holding the address, from /proc/self/smaps.
std::string flagsOfMappingAt(uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return std::string();
}

TEST(HeapGrowth, TheHeapGrownWhileALargeDrawingIsReadAsksForHugePages) {
    hostExpectHeapGrowth(1u << 20);  // a small drawing: nothing is advised
    const uintptr_t before = reinterpret_cast<uintptr_t>(::sbrk(0));
    hostExpectHeapGrowth(uint64_t(1) << 30);
    std::vector<std::unique_ptr<char[]>> objects;
    for (int i = 0; i < 200000; ++i) objects.emplace_back(new char[200]);
    hostAdviseHeapGrowth();
    const uintptr_t after = reinterpret_cast<uintptr_t>(::sbrk(0));
    if (after <= before + 4096) GTEST_SKIP() << "this allocator does not grow the heap (a sanitizer's)";
    EXPECT_EQ(flagsOfMappingAt(before - 1).find(" hg"), std::string::npos) << "the heap before was advised";
    EXPECT_NE(flagsOfMappingAt(after - 1).find(" hg"), std::string::npos) << flagsOfMappingAt(after - 1);
}

}  // namespace
