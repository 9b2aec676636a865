#include "algorithms/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace parallel {

namespace {

unsigned EveryCore() {
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned FromEnvironment() {
    const char* text = std::getenv("KORV_THREADS");
    if (text == nullptr || *text == '\0') return EveryCore();
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (*end != '\0' || count < 1) return EveryCore();         // unreadable: the default
    return static_cast<unsigned>(std::min<long>(count, 1024)); // slices fit in 16 bits
}

// Set on the pool's threads and on a caller while it runs a batch: a slice
// that splits work again runs it on its own thread.
thread_local bool t_bInPool = false;

// Waits a little while on the processor (a step's slices take microseconds)
// before giving it up.
void Pause() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}
constexpr int kSpins = 20000;

// Workers 1..n that each run their slice of every batch; slice 0 runs on the
// caller. A batch is published as one word (number << 16 | slices), so a
// worker always reads the slice count of the batch it sees.
class CPool {
public:
    ~CPool() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    void Run(unsigned slices, const std::function<void(unsigned)>& slice) {
        std::lock_guard<std::mutex> one(m_runMutex); // one batch at a time
        Grow(slices - 1);
        m_pSlice = &slice;
        m_errors.assign(slices, nullptr);
        m_pending.store(slices - 1, std::memory_order_relaxed);
        m_batch += 1;
        m_published.store(m_batch << 16 | slices, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_nSleepers != 0) m_wake.notify_all();
        }
        try {
            slice(0);
        } catch (...) {
            m_errors[0] = std::current_exception();
        }
        for (int spin = 0; m_pending.load(std::memory_order_acquire) != 0; ++spin)
            spin < kSpins ? Pause() : std::this_thread::yield();
        for (const std::exception_ptr& error : m_errors)
            if (error) std::rethrow_exception(error);
    }

private:
    void Grow(unsigned workers) {
        while (m_threads.size() < workers) {
            const auto id = static_cast<unsigned>(m_threads.size()) + 1;
            m_threads.emplace_back([this, id] { Work(id); });
        }
    }

    // The next published batch after seen, or 0 once the pool stops.
    std::uint64_t Await(std::uint64_t seen) {
        for (int spin = 0; spin < kSpins; ++spin) {
            const std::uint64_t word = m_published.load(std::memory_order_acquire);
            if (word != seen) return word;
            Pause();
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_nSleepers;
        m_wake.wait(lock,
                    [&] { return m_bStop || m_published.load(std::memory_order_acquire) != seen; });
        --m_nSleepers;
        return m_bStop ? 0 : m_published.load(std::memory_order_acquire);
    }

    void Work(unsigned id) {
        t_bInPool = true;
        std::uint64_t seen = 0;
        while ((seen = Await(seen)) != 0) {
            if (id >= (seen & 0xFFFF)) continue; // no slice of this batch for us
            try {
                (*m_pSlice)(id);
            } catch (...) {
                m_errors[id] = std::current_exception();
            }
            m_pending.fetch_sub(1, std::memory_order_release);
        }
    }

    std::mutex m_runMutex, m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    const std::function<void(unsigned)>* m_pSlice = nullptr;
    std::vector<std::exception_ptr> m_errors;
    std::atomic<std::uint64_t> m_published{0};
    std::atomic<unsigned> m_pending{0};
    std::uint64_t m_batch = 0;
    unsigned m_nSleepers = 0;
    bool m_bStop = false;
};

unsigned g_threads = FromEnvironment();
CThresholds g_thresholds;

CPool& Pool() {
    static CPool pool;
    return pool;
}

} // namespace

unsigned ThreadCount() {
    return g_threads;
}

void SetThreadCount(unsigned count) {
    g_threads = count == 0 ? EveryCore() : count;
}

CThresholds Thresholds() {
    return g_thresholds;
}

void SetThresholds(const CThresholds& thresholds) {
    g_thresholds = thresholds;
    g_thresholds.workPerSlice = std::max<std::size_t>(1, thresholds.workPerSlice);
}

unsigned SlicesFor(std::uint32_t order, std::size_t work) {
    if (g_threads <= 1 || order < g_thresholds.minOrder) return 1;
    const std::size_t worth = work / g_thresholds.workPerSlice;
    return static_cast<unsigned>(std::clamp<std::size_t>(worth, 1, g_threads));
}

void ForSlices(std::uint32_t count, unsigned slices,
               const std::function<void(std::uint32_t begin, std::uint32_t end)>& body) {
    slices = t_bInPool ? 1 : std::min<unsigned>({slices, g_threads, count});
    if (slices <= 1) {
        if (count != 0) body(0, count);
        return;
    }
    // Slice s covers [s·count/slices, (s+1)·count/slices).
    const auto bound = [&](unsigned s) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) * s / slices);
    };
    t_bInPool = true;
    try {
        Pool().Run(slices, [&](unsigned s) { body(bound(s), bound(s + 1)); });
    } catch (...) {
        t_bInPool = false;
        throw;
    }
    t_bInPool = false;
}

} // namespace parallel
