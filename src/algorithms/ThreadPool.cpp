#include "algorithms/ThreadPool.h"

#include "platform/ProcessorCount.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace parallel {

namespace {

constexpr unsigned kMaxThreads = 1024;
constexpr unsigned kOwnedPiecesPerThread = 4;

// The processors the process may use: its affinity mask and its cgroup's quota.
unsigned EveryCore() {
    return std::clamp(processors::Usable(), 1u, kMaxThreads);
}

unsigned FromEnvironment() {
    const char* text = std::getenv("KORV_THREADS");
    if (text == nullptr || *text == '\0') return EveryCore();
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (*end != '\0' || count < 1) return EveryCore();                // unreadable: the default
    return static_cast<unsigned>(std::min<long>(count, kMaxThreads)); // beyond any machine here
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

// Workers that, with the caller, take the pieces of each batch one at a time
// until none is left: a worker the system has put aside takes none and holds
// nobody up. A batch is published as one word (number << 32 | pieces); a
// piece is claimed by advancing the claim word (number << 32 | next piece)
// only while it still names the batch, so no piece runs twice or late.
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

    // bOwned: piece s is meant for thread s mod (workers + 1) (the caller is
    // thread 0); a piece is taken by another thread only once its owner is
    // late to start it.
    void Run(unsigned workers, unsigned pieces, const std::function<void(unsigned)>& piece,
             bool bOwned = false) {
        std::lock_guard<std::mutex> one(m_runMutex); // one batch at a time
        Grow(workers);
        m_pPiece = &piece;
        m_ownedThreads.store(workers + 1, std::memory_order_relaxed);
        m_errors.assign(pieces, nullptr);
        m_done.store(0, std::memory_order_relaxed);
        m_ownedClaims.store(0, std::memory_order_relaxed);
        ++m_batch;
        m_claim.store(m_batch << 32, std::memory_order_relaxed);
        const std::uint64_t word = m_batch << 32 | (bOwned ? kOwnedBit : 0) | pieces;
        m_published.store(word, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_nSleepers != 0) m_wake.notify_all();
        }
        Take(word, 0);
        for (int spin = 0; m_done.load(std::memory_order_acquire) != pieces; ++spin)
            spin < kSpins ? Pause() : std::this_thread::yield();
        for (const std::exception_ptr& error : m_errors)
            if (error) std::rethrow_exception(error);
    }

private:
    void Grow(unsigned workers) {
        while (m_threads.size() < workers) {
            const auto self = static_cast<unsigned>(m_threads.size() + 1);
            m_threads.emplace_back([this, self] { Work(self); });
        }
    }

    // A published word is batch << 32 | owned bit | pieces.
    static constexpr std::uint64_t kOwnedBit = 0x80000000u;
    static constexpr std::uint64_t kPiecesMask = 0x7FFFFFFFu;

    void Take(std::uint64_t word, unsigned self) {
        if (word & kOwnedBit)
            TakeOwnedPieces(word, self);
        else
            TakePieces(word);
    }

    void RunPiece(unsigned index) {
        try {
            (*m_pPiece)(index);
        } catch (...) {
            m_errors[index] = std::current_exception();
        }
        m_done.fetch_add(1, std::memory_order_release);
    }

    // The owner's pieces first (piece s belongs to thread s mod threads), then
    // any piece nobody has started.
    void TakeOwnedPieces(std::uint64_t word, unsigned self) {
        const std::uint64_t batch = word >> 32;
        const auto pieces = static_cast<unsigned>(word & kPiecesMask);
        const unsigned threads = m_ownedThreads;
        if (self >= threads) return; // no piece of its own: stays out of the way
        for (unsigned index = self; index < pieces; index += threads)
            TryOwnedPiece(index, batch);
        // The others' pieces are looked at only while some are unclaimed: one
        // shared count instead of every piece's slot.
        for (unsigned s = 1; s < pieces; ++s) {
            if (m_ownedClaims.load(std::memory_order_acquire) >= pieces) return;
            TryOwnedPiece((self + s) % pieces, batch);
        }
    }

    void TryOwnedPiece(unsigned index, std::uint64_t batch) {
        std::uint64_t seen = m_owners[index].batch.load(std::memory_order_acquire);
        if (seen >= batch) return;
        if (m_owners[index].batch.compare_exchange_strong(seen, batch, std::memory_order_acq_rel)) {
            m_ownedClaims.fetch_add(1, std::memory_order_acq_rel);
            RunPiece(index);
        }
    }

    // Runs pieces of the batch `word` names while any is left unclaimed.
    void TakePieces(std::uint64_t word) {
        const std::uint64_t batch = word >> 32;
        const auto pieces = static_cast<unsigned>(word & 0xFFFFFFFF);
        std::uint64_t claim = m_claim.load(std::memory_order_acquire);
        for (;;) {
            if (claim >> 32 != batch || (claim & 0xFFFFFFFF) >= pieces) return;
            if (!m_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel))
                continue; // claim now holds the current word
            RunPiece(static_cast<unsigned>(claim & 0xFFFFFFFF));
            claim = m_claim.load(std::memory_order_acquire);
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

    void Work(unsigned self) {
        t_bInPool = true;
        std::uint64_t seen = 0;
        while ((seen = Await(seen)) != 0)
            Take(seen, self);
    }

    // The batch that last claimed piece s of an owned batch.
    struct alignas(64) COwnerSlot {
        std::atomic<std::uint64_t> batch{0};
    };

    std::mutex m_runMutex, m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    const std::function<void(unsigned)>* m_pPiece = nullptr;
    std::vector<std::exception_ptr> m_errors;
    std::atomic<std::uint64_t> m_published{0};
    alignas(64) std::atomic<std::uint64_t> m_claim{0};
    alignas(64) std::atomic<unsigned> m_done{0};
    // One slot per possible thread, never reallocated, as a late thread may
    // still look at them.
    std::vector<COwnerSlot> m_owners = std::vector<COwnerSlot>(kMaxThreads * kOwnedPiecesPerThread);
    std::atomic<unsigned> m_ownedThreads{1};
    alignas(64) std::atomic<unsigned> m_ownedClaims{0}; // pieces of the owned batch claimed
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

// Runs a batch on the pool with the caller as one of `slices` threads, marked
// as in parallel work meanwhile (also when a piece throws).
void RunBatch(unsigned slices, unsigned pieces, const std::function<void(unsigned)>& piece,
              bool bOwned) {
    struct CInPool {
        CInPool() { t_bInPool = true; }
        ~CInPool() { t_bInPool = false; }
    } inPool;
    Pool().Run(slices - 1, pieces, piece, bOwned);
}

} // namespace

unsigned ThreadCount() {
    return g_threads;
}

void SetThreadCount(unsigned count) {
    g_threads = count == 0 ? EveryCore() : std::min(count, kMaxThreads);
}

CThresholds Thresholds() {
    return g_thresholds;
}

void SetThresholds(const CThresholds& thresholds) {
    g_thresholds = thresholds;
    g_thresholds.workPerSlice = std::max<std::size_t>(1, thresholds.workPerSlice);
}

bool InParallelWork() {
    return t_bInPool;
}

unsigned SlicesFor(std::uint32_t order, std::size_t work) {
    if (g_threads <= 1 || order < g_thresholds.minOrder) return 1;
    const std::size_t worth = work / g_thresholds.workPerSlice;
    return static_cast<unsigned>(std::clamp<std::size_t>(worth, 1, g_threads));
}

void ForSlices(std::uint32_t count, unsigned slices,
               const std::function<void(std::uint32_t begin, std::uint32_t end)>& body,
               std::uint32_t minPiece) {
    const std::uint32_t most = std::max<std::uint32_t>(1, count / std::max(1u, minPiece));
    slices = t_bInPool ? 1 : std::min<unsigned>({slices, g_threads, most});
    if (slices <= 1) {
        if (count != 0) body(0, count);
        return;
    }
    // A few pieces per thread, so that threads the system delays take fewer.
    constexpr unsigned kPiecesPerThread = 4;
    const unsigned pieces = std::min<unsigned>(most, slices * kPiecesPerThread);
    // Piece s covers [s·count/pieces, (s+1)·count/pieces).
    const auto bound = [&](unsigned s) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(count) * s / pieces);
    };
    RunBatch(
        slices, pieces, [&](unsigned s) { body(bound(s), bound(s + 1)); }, false);
}

void ForOwnedPieces(unsigned slices,
                    const std::function<void(unsigned piece, unsigned pieces)>& body) {
    slices = t_bInPool ? 1 : std::min(slices, g_threads);
    if (slices <= 1) {
        body(0, 1);
        return;
    }
    const unsigned pieces = slices * kOwnedPiecesPerThread;
    RunBatch(
        slices, pieces, [&](unsigned s) { body(s, pieces); }, true);
}

} // namespace parallel
