// The words whose row updates run on several threads, at orders 100 to 2048 and a
// given thread count: BM_<word>/korvanel/<order>/threads:<t>. KORV_THREADS sets
// the count of every other benchmark; these set their own and restore it.
// BM_parallel/round_trip/threads:<t> is the cost of one split step doing nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "algorithms/ThreadPool.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

using namespace benchmatrices;

namespace {

// 1, 2, 4, 7 and this machine's core count.
std::vector<int> ThreadCounts() {
    std::vector<int> counts{1, 2, 4, 7};
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (cores > 0 && std::find(counts.begin(), counts.end(), cores) == counts.end()) {
        counts.push_back(cores);
        std::sort(counts.begin(), counts.end());
    }
    return counts;
}

// Sets the thread count for one benchmark run and restores the one before.
class CThreadCount {
public:
    explicit CThreadCount(unsigned count) : m_before(parallel::ThreadCount()) {
        parallel::SetThreadCount(count);
    }
    ~CThreadCount() { parallel::SetThreadCount(m_before); }

private:
    unsigned m_before;
};

// Accepts the eigenvector question, so qr_alg times eigenvalues and eigenvectors.
class CAcceptEverything : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::Yes : EAnswer::OK;
    }
};

template <typename TMessages = CSilentMessageBox>
void Register(const std::string& word, AlgorithmCommand command, bool bTwoOperands, int n) {
    const auto un = static_cast<std::uint32_t>(n);
    const CMatrix a = RandomMatrix(un, un, 4000 + n);
    const CMatrix b = RandomMatrix(un, 1, 5000 + n);
    for (const int threads : ThreadCounts()) {
        const std::string name =
            "BM_" + word + "/korvanel/" + std::to_string(n) + "/threads:" + std::to_string(threads);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& s) {
                                         CThreadCount count(static_cast<unsigned>(threads));
                                         RunWord<TMessages>(s, command, a,
                                                            bTwoOperands ? &b : nullptr);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

const bool registered = [] {
    for (const int n : {100, 150, 300, 600, 1024}) {
        Register("inv", CommandInv, false, n);
        Register("p_pivot", CommandPPivot, true, n);
        Register("c_pivot", CommandCPivot, true, n);
        Register("det", CommandDet, false, n);
        Register("cond", CommandCond, false, n);
        Register("qr_solve", CommandQrSolve, true, n);
        Register("hess", CommandHess, false, n);
    }
    Register<CAcceptEverything>("qr_alg_vectors", CommandQrAlg, false, 320);
    Register("inv", CommandInv, false, 2048);
    Register("p_pivot", CommandPPivot, true, 2048);
    return true;
}();

void BM_RoundTrip(benchmark::State& state) {
    CThreadCount count(static_cast<unsigned>(state.range(0)));
    for (auto _ : state)
        parallel::ForSlices(1024, 1024, [](std::uint32_t begin, std::uint32_t end) {
            benchmark::DoNotOptimize(begin + end);
        });
}
BENCHMARK(BM_RoundTrip)
    ->Name("BM_parallel/round_trip")
    ->ArgName("threads")
    ->Arg(2)
    ->Arg(4)
    ->Arg(16)
    ->UseRealTime();

} // namespace
