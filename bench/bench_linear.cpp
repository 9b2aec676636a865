// The linear-system words against the peer library's factorizations, side by
// side on the same dense complex matrices: BM_<word>/korvanel/<order> runs our
// word on operand slots as the evaluator leaves them, BM_<word>/eigen/<order>
// the peer's nearest operation.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "algorithms/LinearCommands.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};

double EigenNorm1(const Eigen::MatrixXcd& m) {
    return m.cwiseAbs().colwise().sum().maxCoeff();
}

void Register(const std::string& word, int n) {
    const std::string suffix = "/" + std::to_string(n);
    const auto un = static_cast<std::uint32_t>(n);
    const CMatrix a = RandomMatrix(un, un, 1000 + n);
    const CMatrix b = RandomMatrix(un, 1, 2000 + n);
    const CMatrix hpd = RandomHermitianPositiveDefinite(un, 3000 + n);
    const Eigen::MatrixXcd ea = ToEigen(a), eb = ToEigen(b), ehpd = ToEigen(hpd);
    const auto ours = [&](AlgorithmCommand command, const CMatrix& left, const CMatrix* right) {
        // The closure keeps its own copies: the matrices here are gone when it runs.
        const bool bTwo = right != nullptr;
        const CMatrix rightCopy = bTwo ? *right : CMatrix();
        benchmark::RegisterBenchmark(
            ("BM_" + word + "/korvanel" + suffix).c_str(),
            [=](benchmark::State& s) { RunWord(s, command, left, bTwo ? &rightCopy : nullptr); });
    };
    const auto peer = [&](auto body) {
        benchmark::RegisterBenchmark(("BM_" + word + "/eigen" + suffix).c_str(), body);
    };
    if (word == "p_pivot") {
        ours(CommandPPivot, a, &b);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                Eigen::PartialPivLU<Eigen::MatrixXcd> lu(ea);
                Eigen::VectorXcd x = lu.solve(eb);
                benchmark::DoNotOptimize(x.data());
            }
        });
    } else if (word == "c_pivot") {
        ours(CommandCPivot, a, &b);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                Eigen::FullPivLU<Eigen::MatrixXcd> lu(ea);
                Eigen::VectorXcd x = lu.solve(eb);
                benchmark::DoNotOptimize(x.data());
            }
        });
    } else if (word == "inv") {
        ours(CommandInv, a, nullptr);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                Eigen::MatrixXcd inverse = Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).inverse();
                benchmark::DoNotOptimize(inverse.data());
            }
        });
    } else if (word == "det") {
        ours(CommandDet, a, nullptr);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                std::complex<double> d = Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).determinant();
                benchmark::DoNotOptimize(d);
            }
        });
    } else if (word == "cholesky") {
        ours(CommandCholesky, hpd, nullptr);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                Eigen::LLT<Eigen::MatrixXcd> llt(ehpd);
                benchmark::DoNotOptimize(llt.matrixLLT().data());
            }
        });
    } else if (word == "cond") {
        ours(CommandCond, a, nullptr);
        peer([=](benchmark::State& s) {
            for (auto _ : s) {
                const Eigen::MatrixXcd inverse =
                    Eigen::PartialPivLU<Eigen::MatrixXcd>(ea).inverse();
                double cond = EigenNorm1(ea) * EigenNorm1(inverse);
                benchmark::DoNotOptimize(cond);
            }
        });
    }
}

const bool registered = [] {
    for (const char* word : {"p_pivot", "c_pivot", "inv", "det", "cholesky", "cond"})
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
