// The processors a process may use: the affinity mask lowered to the cgroup's
// CPU quota, read from the texts the kernel writes.

#include <gtest/gtest.h>

#include <sched.h>

#include "platform/ProcessorCount.h"

namespace {

TEST(ProcessorCount, QuotaTextsGiveWholeProcessorsRoundedUp) {
    struct SCase {
        const char* text;
        std::optional<unsigned> cpus;
    };
    const SCase cases[] = {
        {"max 100000", std::nullopt}, {"200000 100000", 2u},       {"150000 100000", 2u},
        {"50000 100000", 1u},         {"100000 100000", 1u},       {"", std::nullopt},
        {"garbage", std::nullopt},    {"-1 100000", std::nullopt},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(processors::FromCpuMax(c.text), c.cpus) << c.text;
    EXPECT_EQ(processors::FromQuota(-1, 100000), std::nullopt); // cgroup v1: no quota
    EXPECT_EQ(processors::FromQuota(300000, 100000), 3u);
}

TEST(ProcessorCount, TheLeastOfAffinityAndQuotaAndNeverZero) {
    EXPECT_EQ(processors::Combine(64, 2u), 2u);
    EXPECT_EQ(processors::Combine(4, 16u), 4u);
    EXPECT_EQ(processors::Combine(8, std::nullopt), 8u);
    EXPECT_EQ(processors::Combine(0, std::nullopt), 1u);
}

// Usable follows the affinity mask as it is when asked.
TEST(ProcessorCount, UsableFollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(processors::Usable(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_GE(processors::Usable(), 1u);
}

} // namespace
