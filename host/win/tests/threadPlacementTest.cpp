// A helper thread kept off its starter's processor runs elsewhere, and a
// thread allowed only one processor is left where it is.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>

#include "win/threadPlacement.h"

namespace {

// A failed query counts as 0, so the first test is then skipped too.
int allowedCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::pthread_getaffinity_np(::pthread_self(), sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

TEST(ThreadPlacement, AHelperKeptOffItsStartersProcessorRunsElsewhere) {
    if (allowedCount() < 2) GTEST_SKIP() << "one processor only";
    const int starter = hostCurrentProcessor();
    ASSERT_GE(starter, 0);
    int ran = -1, allowedAfter = 0;
    std::thread([&] {
        hostKeepOffProcessor(starter);
        ran = hostCurrentProcessor();
        allowedAfter = allowedCount();
    }).join();
    EXPECT_NE(ran, starter);
    // The helper inherited its starter's mask and narrowed only its own copy: with 8 processors
    // allowed here, it has 7.
    EXPECT_EQ(allowedAfter, allowedCount() - 1);
}

TEST(ThreadPlacement, AThreadWithOneProcessorOrNoneNamedStaysAsItIs) {
    // On a thread of its own, because the one-processor mask set below would otherwise stay on the
    // test's thread.
    std::thread([] {
        const int before = allowedCount();
        hostKeepOffProcessor(-1);
        EXPECT_EQ(allowedCount(), before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(hostCurrentProcessor(), &one);
        ASSERT_EQ(::pthread_setaffinity_np(::pthread_self(), sizeof one, &one), 0);
        // The mask's count of 1 is below 2, so this call returns before it clears the bit.
        hostKeepOffProcessor(hostCurrentProcessor());
        EXPECT_EQ(allowedCount(), 1);
    }).join();
}

}  // namespace
