/*
 * Takes the smaller of two limits, the scheduler's affinity mask and the cgroup's CPU quota.
 * Usable reads both afresh on each call, as nothing is cached. A quota that is missing, unlimited
 * or malformed becomes nullopt, and Combine then lets the affinity count decide alone.
 */
#include "platform/ProcessorCount.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

namespace processors {

namespace {

unsigned AffinityCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    // sched_getaffinity fails when the kernel's mask is wider than cpu_set_t, so the online count
    // stands in.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1u;
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// A missing file reads as an empty line without digits and gives -1, which FromQuota takes as no
// quota.
long long NumberIn(const char* path) {
    const std::string text = FirstLine(path);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : -1;
}

// The quota of the process's own cgroup (v2), else of the v1 cpu controller.
std::optional<unsigned> CgroupQuota() {
    const std::string v2 = FirstLine("/sys/fs/cgroup/cpu.max");
    // Any v2 text decides alone: after "max 100000" the v1 files are not tried.
    if (!v2.empty()) return FromCpuMax(v2);
    return FromQuota(NumberIn("/sys/fs/cgroup/cpu/cpu.cfs_quota_us"),
                     NumberIn("/sys/fs/cgroup/cpu/cpu.cfs_period_us"));
}

} // namespace

std::optional<unsigned> FromQuota(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    // Adding period - 1 rounds up: 250000 over 100000 gives 349999 / 100000 = 3.
    return static_cast<unsigned>(std::max<long long>(1, (quota + period - 1) / period));
}

std::optional<unsigned> FromCpuMax(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view quota = text.substr(0, blank), period = text.substr(blank + 1);
    long long q = 0, p = 0;
    // The word "max" has no digits, so parsing fails here and means no limit.
    if (std::from_chars(quota.data(), quota.data() + quota.size(), q).ec != std::errc()) return {};
    if (std::from_chars(period.data(), period.data() + period.size(), p).ec != std::errc())
        return {};
    return FromQuota(q, p);
}

unsigned Combine(unsigned affinity, std::optional<unsigned> quota) {
    const unsigned usable = quota ? std::min(affinity, *quota) : affinity;
    return std::max(1u, usable);
}

unsigned Usable() {
    return Combine(AffinityCount(), CgroupQuota());
}

} // namespace processors
