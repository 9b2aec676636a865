// The partial-pivoting words against OpenBLAS's LU on one thread, on the same
// dense complex matrices as the peer benchmarks: BM_<word>/openblas/<order>.
// zgetrf factors a column-major copy; p_pivot's peer also solves for one
// right-hand side, det's multiplies the diagonal.

#include <benchmark/benchmark.h>

#include <complex>
#include <string>
#include <vector>

#include "BenchMatrices.h"

extern "C" {
void zgetrf_(const int* m, const int* n, std::complex<double>* a, const int* lda, int* ipiv,
             int* info);
void zgetrs_(const char* trans, const int* n, const int* nrhs, const std::complex<double>* a,
             const int* lda, const int* ipiv, std::complex<double>* b, const int* ldb, int* info,
             std::size_t transLength);
void openblas_set_num_threads(int count);
}

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};

// Factors a fresh copy of a each iteration; then solves for b when given,
// else multiplies the diagonal.
void RunLu(benchmark::State& state, const std::vector<std::complex<double>>& a,
           const std::vector<std::complex<double>>* b, int n) {
    openblas_set_num_threads(1);
    std::vector<int> pivots(static_cast<std::size_t>(n));
    for (auto _ : state) {
        std::vector<std::complex<double>> lu = a;
        int info = 0;
        zgetrf_(&n, &n, lu.data(), &n, pivots.data(), &info);
        if (b) {
            std::vector<std::complex<double>> x = *b;
            const int one = 1;
            zgetrs_("N", &n, &one, lu.data(), &n, pivots.data(), x.data(), &n, &info, 1);
            benchmark::DoNotOptimize(x.data());
        } else {
            std::complex<double> det = 1.0;
            for (int i = 0; i < n; ++i)
                det *= pivots[static_cast<std::size_t>(i)] != i + 1
                           ? -lu[static_cast<std::size_t>(i) * n + i]
                           : lu[static_cast<std::size_t>(i) * n + i];
            benchmark::DoNotOptimize(det);
        }
    }
}

const bool registered = [] {
    openblas_set_num_threads(1); // its own threads stay asleep beside ours
    for (const int n : kOrders) {
        const auto un = static_cast<std::uint32_t>(n);
        // The seeds of the Eigen peer benchmarks, so all three see the same matrices.
        const auto a = ColumnMajor(RandomMatrix(un, un, 1000 + n));
        const auto b = ColumnMajor(RandomMatrix(un, 1, 2000 + n));
        const std::string suffix = "/openblas/" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_p_pivot" + suffix).c_str(),
                                     [=](benchmark::State& s) { RunLu(s, a, &b, n); });
        benchmark::RegisterBenchmark(("BM_det" + suffix).c_str(),
                                     [=](benchmark::State& s) { RunLu(s, a, nullptr, n); });
    }
    return true;
}();

} // namespace
