// The decomposition words against the peer library on one thread, on the
// same dense complex matrices: BM_<word>/korvanel/<order> runs our word on
// operand slots as the evaluator leaves them, BM_<word>/eigen/<order> the
// peer's nearest operation: BDCSVD with thin vectors for svd,
// SelfAdjointEigenSolver with vectors for eigh, MatrixFunctions' exp for expm.

#include <benchmark/benchmark.h>

#include <Eigen/Eigenvalues>
#include <Eigen/SVD>
#include <unsupported/Eigen/MatrixFunctions>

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

template <typename Body> void RegisterPeer(const std::string& name, Body body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMillisecond);
}

void PeerSvd(benchmark::State& s, const Eigen::MatrixXcd& ea) {
    for (auto _ : s) {
        Eigen::BDCSVD<Eigen::MatrixXcd> svd(ea, Eigen::ComputeThinU | Eigen::ComputeThinV);
        benchmark::DoNotOptimize(svd.matrixU().data());
        benchmark::DoNotOptimize(svd.matrixV().data());
    }
}

void PeerEigh(benchmark::State& s, const Eigen::MatrixXcd& ea) {
    for (auto _ : s) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXcd> solver(ea, Eigen::ComputeEigenvectors);
        benchmark::DoNotOptimize(solver.eigenvectors().data());
    }
}

void PeerExpm(benchmark::State& s, const Eigen::MatrixXcd& ea) {
    for (auto _ : s) {
        Eigen::MatrixXcd e = ea.exp();
        benchmark::DoNotOptimize(e.data());
    }
}

struct SDecompositionWord {
    const char* name;
    AlgorithmCommand command;
    bool bHermitian; // the operand is Hermitian positive definite
    void (*peer)(benchmark::State&, const Eigen::MatrixXcd&);
};

constexpr SDecompositionWord kWords[] = {{"svd", CommandSvd, false, PeerSvd},
                                         {"eigh", CommandEigh, true, PeerEigh},
                                         {"expm", CommandExpm, false, PeerExpm}};

const bool registered = [] {
    for (const SDecompositionWord& word : kWords)
        for (const int n : kOrders) {
            const auto un = static_cast<std::uint32_t>(n);
            const CMatrix a = word.bHermitian ? RandomHermitianPositiveDefinite(un, 9000 + n)
                                              : RandomMatrix(un, un, 9000 + n);
            const Eigen::MatrixXcd ea = ToEigen(a);
            const std::string name = std::string("BM_") + word.name;
            const std::string suffix = "/" + std::to_string(n);
            RegisterOurs(name + "/korvanel" + suffix, word.command, a);
            const auto peer = word.peer;
            RegisterPeer(name + "/eigen" + suffix, [=](benchmark::State& s) { peer(s, ea); });
        }
    return true;
}();

} // namespace
