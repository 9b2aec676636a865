#include "platform/MemoryBudget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::uint64_t PhysicalBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
    // Widening before multiplying avoids overflow where long has 32 bits.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The soft limit of resource, or the largest value when none is set.
std::uint64_t SoftLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// The bytes last read; 0 until read (no machine has none).
std::atomic<std::uint64_t> s_nAvailable{0};

} // namespace

namespace MemoryBudget {

std::uint64_t AvailableBytes() {
    std::uint64_t available = s_nAvailable.load(std::memory_order_relaxed);
    if (available == 0) {
        available = std::max<std::uint64_t>(
            1, std::min({PhysicalBytes(), SoftLimit(RLIMIT_AS), SoftLimit(RLIMIT_DATA)}));
        s_nAvailable.store(available, std::memory_order_relaxed);
    }
    return available;
}

void Refresh() {
    s_nAvailable.store(0, std::memory_order_relaxed);
}

std::uint64_t CommandBytes() {
    // With 16 GiB of physical memory and a 4 GiB address-space limit, this gives 2 GiB.
    return AvailableBytes() / 2;
}

} // namespace MemoryBudget
