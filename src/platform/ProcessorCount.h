#pragma once
// How many processors this process may keep busy: the processors of its CPU
// affinity mask, lowered to its cgroup's CPU quota (cgroup v2 cpu.max, or v1
// cpu.cfs_quota_us over cpu.cfs_period_us) when one is set. A container given
// two CPUs of a 64-core machine gets 2, not 64.

#include <optional>
#include <string_view>

namespace processors {

// The processors the process may use now (at least 1).
unsigned Usable();

// The CPUs a cgroup v2 cpu.max text allows ("150000 100000" -> 2, rounded up;
// "max 100000" -> none), or a v1 quota and period (quota -1: none).
std::optional<unsigned> FromCpuMax(std::string_view text);
std::optional<unsigned> FromQuota(long long quota, long long period);

// The least of the affinity count and the quota, at least 1.
unsigned Combine(unsigned affinity, std::optional<unsigned> quota);

} // namespace processors
