// The decomposition words against the peer library on one thread, on the
// same dense complex matrices: BM_<word>/korvanel/<order> runs our word on
// operand slots as the evaluator leaves them, BM_<word>/eigen_<level>_<operation>/<order>
// the peer's nearest operation at vector level avx2 or sse2: BDCSVD with thin vectors for svd,
// SelfAdjointEigenSolver with vectors for eigh, MatrixFunctions' exp for expm.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "words/DecompositionCommands.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {150, 300, 600};

void RegisterOurs(const std::string& name, AlgorithmCommand command, const CMatrix& a) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        RunWord(s, command, a, nullptr);
    })->Unit(benchmark::kMillisecond);
}

struct SDecompositionWord {
    const char* name;
    AlgorithmCommand command;
    bool bHermitian; // the operand is Hermitian positive definite
    const char* peerOperation;
    PeerBody SEigenPeers::*peer;
};

constexpr SDecompositionWord kWords[] = {
    {"svd", CommandSvd, false, "bdcsvd", &SEigenPeers::svd},
    {"eigh", CommandEigh, true, "selfadjoint", &SEigenPeers::eigh},
    {"expm", CommandExpm, false, "exp", &SEigenPeers::expm}};

const bool registered = [] {
    for (const SDecompositionWord& word : kWords)
        for (const int n : kOrders) {
            const auto un = static_cast<std::uint32_t>(n);
            const CMatrix a = word.bHermitian ? RandomHermitianPositiveDefinite(un, 9000 + n)
                                              : RandomMatrix(un, un, 9000 + n);
            const std::string name = std::string("BM_") + word.name;
            const std::string suffix = "/" + std::to_string(n);
            RegisterOurs(name + "/korvanel" + suffix, word.command, a);
            RegisterEigenPeer(word.name, word.peerOperation, word.peer, n, a, nullptr,
                              benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
