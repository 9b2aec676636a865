// The QR and eigenvalue words against the peer library, side by side on the
// same dense complex matrices: BM_<word>/korvanel/<order> runs our word on
// operand slots as the evaluator leaves them, BM_<word>/eigen/<order> the
// peer's nearest operation. BM_qr_alg_growth shows how qr_alg's time grows
// as the order doubles; BM_qr_alg_vectors times it with the eigenvectors.

#include <benchmark/benchmark.h>

#include <Eigen/Eigenvalues>
#include <Eigen/QR>

#include <array>
#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "words/EigenCommands.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};
constexpr int kGrowthOrders[] = {20, 40, 80, 160};
constexpr int kVectorOrders[] = {40, 80, 160, 320, 512};

// Declines the eigenvector question, so qr_alg times its eigenvalue stage only.
class CDeclineEverything : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::No : EAnswer::OK;
    }
};

// Accepts the eigenvector question, so qr_alg times eigenvalues and eigenvectors.
class CAcceptEverything : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::Yes : EAnswer::OK;
    }
};

template <typename TMessages = CDeclineEverything>
void RegisterOurs(const std::string& name, AlgorithmCommand command, const CMatrix& left,
                  const CMatrix* right) {
    const CMatrix* rightCopy = right ? new CMatrix(*right) : nullptr; // lives as long as the run
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        RunWord<TMessages>(s, command, left, rightCopy);
    })->Unit(benchmark::kMicrosecond);
}

template <typename Body> void RegisterPeer(const std::string& name, Body body) {
    benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMicrosecond);
}

void PeerQrSolve(benchmark::State& s, const Eigen::MatrixXcd& ea, const Eigen::MatrixXcd& eb) {
    for (auto _ : s) {
        // Our word also leaves Q in a register, so the peer forms Q too.
        Eigen::HouseholderQR<Eigen::MatrixXcd> qr(ea);
        Eigen::VectorXcd x = qr.solve(eb);
        Eigen::MatrixXcd q = qr.householderQ();
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(q.data());
    }
}

void PeerHessenberg(benchmark::State& s, const Eigen::MatrixXcd& ea, const Eigen::MatrixXcd&) {
    for (auto _ : s) {
        Eigen::HessenbergDecomposition<Eigen::MatrixXcd> hd(ea);
        Eigen::MatrixXcd h = hd.matrixH();
        benchmark::DoNotOptimize(h.data());
    }
}

void PeerEigenvalues(benchmark::State& s, const Eigen::MatrixXcd& ea, const Eigen::MatrixXcd&) {
    for (auto _ : s) {
        Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(ea, false);
        benchmark::DoNotOptimize(solver.eigenvalues().data());
    }
}

void PeerEigenvectors(benchmark::State& s, const Eigen::MatrixXcd& ea, const Eigen::MatrixXcd&) {
    for (auto _ : s) {
        Eigen::ComplexEigenSolver<Eigen::MatrixXcd> solver(ea, true);
        benchmark::DoNotOptimize(solver.eigenvectors().data());
    }
}

// A benchmark name, our word with its operands and answer to the eigenvector
// question, and the peer's nearest operation.
struct SEigenWord {
    const char* name;
    AlgorithmCommand command;
    bool bRightHandSide; // b is its second operand
    bool bVectors;       // the eigenvector question is answered yes
    void (*peer)(benchmark::State&, const Eigen::MatrixXcd&, const Eigen::MatrixXcd&);
};

constexpr SEigenWord kQrSolve{"qr_solve", CommandQrSolve, true, false, PeerQrSolve};
constexpr SEigenWord kHess{"hess", CommandHess, false, false, PeerHessenberg};
constexpr SEigenWord kQrAlg{"qr_alg", CommandQrAlg, false, false, PeerEigenvalues};
constexpr SEigenWord kQrAlgGrowth{"qr_alg_growth", CommandQrAlg, false, false, PeerEigenvalues};
constexpr SEigenWord kQrAlgVectors{"qr_alg_vectors", CommandQrAlg, false, true, PeerEigenvectors};

void Register(const SEigenWord& word, int n) {
    const std::string suffix = "/" + std::to_string(n);
    const auto un = static_cast<std::uint32_t>(n);
    const CMatrix a = RandomMatrix(un, un, 7000 + n);
    const CMatrix b = RandomMatrix(un, 1, 8000 + n);
    const Eigen::MatrixXcd ea = ToEigen(a), eb = ToEigen(b);
    const std::string name = std::string("BM_") + word.name;
    const CMatrix* right = word.bRightHandSide ? &b : nullptr;
    if (word.bVectors)
        RegisterOurs<CAcceptEverything>(name + "/korvanel" + suffix, word.command, a, right);
    else
        RegisterOurs(name + "/korvanel" + suffix, word.command, a, right);
    const auto peer = word.peer;
    RegisterPeer(name + "/eigen" + suffix, [=](benchmark::State& s) { peer(s, ea, eb); });
}

const bool registered = [] {
    for (const SEigenWord& word : {kQrSolve, kHess, kQrAlg})
        for (const int n : kOrders)
            Register(word, n);
    for (const int n : kGrowthOrders)
        Register(kQrAlgGrowth, n);
    for (const int n : kVectorOrders)
        Register(kQrAlgVectors, n);
    return true;
}();

} // namespace
