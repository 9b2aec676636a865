#pragma once
// Sets the thread count and lowers the parallel thresholds for a scope, so
// small orders split; restores both afterwards.

#include <cstddef>
#include <cstdint>

#include "algorithms/ThreadPool.h"

class CThreadsScope {
public:
    explicit CThreadsScope(unsigned threads)
        : m_threads(parallel::ThreadCount()), m_thresholds(parallel::Thresholds()) {
        parallel::SetThreadCount(threads);
        parallel::SetThresholds({kMinOrder, kWorkPerSlice});
    }
    ~CThreadsScope() {
        parallel::SetThreadCount(m_threads);
        parallel::SetThresholds(m_thresholds);
    }

    // Orders from 64 split, into slices of a few hundred updates.
    static constexpr std::uint32_t kMinOrder = 64;
    static constexpr std::size_t kWorkPerSlice = 256;

private:
    unsigned m_threads;
    parallel::CThresholds m_thresholds;
};
