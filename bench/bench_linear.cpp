// The linear-system words against the peer library's factorizations, side by
// side on the same dense complex matrices: BM_<word>/korvanel/<order> runs our
// word on operand slots as the evaluator leaves them, BM_<word>/eigen/<order>
// the peer's nearest operation.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <memory>
#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "words/LinearCommands.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};

double EigenNorm1(const Eigen::MatrixXcd& m) {
    return m.cwiseAbs().colwise().sum().maxCoeff();
}

// The operands of one order, ours and the peer's copies of them.
struct SOperands {
    CMatrix a, b, hpd;
    Eigen::MatrixXcd ea, eb, ehpd;
};

void PeerPartialPivot(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        Eigen::PartialPivLU<Eigen::MatrixXcd> lu(m.ea);
        Eigen::VectorXcd x = lu.solve(m.eb);
        benchmark::DoNotOptimize(x.data());
    }
}

void PeerCompletePivot(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        Eigen::FullPivLU<Eigen::MatrixXcd> lu(m.ea);
        Eigen::VectorXcd x = lu.solve(m.eb);
        benchmark::DoNotOptimize(x.data());
    }
}

void PeerInverse(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        Eigen::MatrixXcd inverse = Eigen::PartialPivLU<Eigen::MatrixXcd>(m.ea).inverse();
        benchmark::DoNotOptimize(inverse.data());
    }
}

void PeerDeterminant(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        std::complex<double> d = Eigen::PartialPivLU<Eigen::MatrixXcd>(m.ea).determinant();
        benchmark::DoNotOptimize(d);
    }
}

void PeerCholesky(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        Eigen::LLT<Eigen::MatrixXcd> llt(m.ehpd);
        benchmark::DoNotOptimize(llt.matrixLLT().data());
    }
}

void PeerCondition(benchmark::State& s, const SOperands& m) {
    for (auto _ : s) {
        const Eigen::MatrixXcd inverse = Eigen::PartialPivLU<Eigen::MatrixXcd>(m.ea).inverse();
        double cond = EigenNorm1(m.ea) * EigenNorm1(inverse);
        benchmark::DoNotOptimize(cond);
    }
}

// A word, the operands it takes and the peer's nearest operation.
struct SLinearWord {
    const char* word;
    AlgorithmCommand command;
    bool bHermitian;     // runs on the Hermitian positive definite matrix instead of a
    bool bRightHandSide; // b is its second operand
    void (*peer)(benchmark::State&, const SOperands&);
};

const SLinearWord kWords[] = {
    {"p_pivot", CommandPPivot, false, true, PeerPartialPivot},
    {"c_pivot", CommandCPivot, false, true, PeerCompletePivot},
    {"inv", CommandInv, false, false, PeerInverse},
    {"det", CommandDet, false, false, PeerDeterminant},
    {"cholesky", CommandCholesky, true, false, PeerCholesky},
    {"cond", CommandCond, false, false, PeerCondition},
};

void Register(const SLinearWord& word, int n) {
    const std::string suffix = "/" + std::to_string(n);
    const auto un = static_cast<std::uint32_t>(n);
    // Shared by both closures, which run after this function has returned.
    const auto m = std::make_shared<SOperands>();
    m->a = RandomMatrix(un, un, 1000 + n);
    m->b = RandomMatrix(un, 1, 2000 + n);
    m->hpd = RandomHermitianPositiveDefinite(un, 3000 + n);
    m->ea = ToEigen(m->a);
    m->eb = ToEigen(m->b);
    m->ehpd = ToEigen(m->hpd);
    const std::string name = std::string("BM_") + word.word;
    benchmark::RegisterBenchmark((name + "/korvanel" + suffix).c_str(),
                                 [m, word](benchmark::State& s) {
                                     RunWord(s, word.command, word.bHermitian ? m->hpd : m->a,
                                             word.bRightHandSide ? &m->b : nullptr);
                                 });
    benchmark::RegisterBenchmark((name + "/eigen" + suffix).c_str(),
                                 [m, word](benchmark::State& s) { word.peer(s, *m); });
}

const bool registered = [] {
    for (const SLinearWord& word : kWords)
        for (const int n : kOrders)
            Register(word, n);
    return true;
}();

// The whole path of one small typed command, on a document without views.
void BM_CommandPPivot2(benchmark::State& state) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    const CMatrix a = RandomMatrix(2, 2, 7, false);
    const CMatrix b = RandomMatrix(2, 1, 8, false);
    for (auto _ : state) {
        doc.U() = a;
        *doc.GetRegister('R') = b;
        doc.EvaluateCommand("p_pivot(U,R)");
        benchmark::DoNotOptimize(doc.U().Row(0).Data());
    }
}
BENCHMARK(BM_CommandPPivot2)->Name("BM_command/p_pivot/2");

} // namespace
