// OpenBLAS's LAPACK on one thread beside the decomposition words, the limit
// they are measured against: BM_svd/openblas/<order> is zgesdd with thin
// vectors, BM_eigh/openblas/<order> zheevd with vectors, on the same
// matrices as bench_decompositions.cpp.

#include <benchmark/benchmark.h>

#include <complex>
#include <string>
#include <vector>

#include "BenchMatrices.h"

extern "C" {
// Fortran entry point: arguments go by address, and the length of the character argument follows
// the ordinary ones by value, here 1 for the single letter.
void zgesdd_(const char* jobz, const int* m, const int* n, std::complex<double>* a, const int* lda,
             double* s, std::complex<double>* u, const int* ldu, std::complex<double>* vt,
             const int* ldvt, std::complex<double>* work, const int* lwork, double* rwork,
             int* iwork, int* info, std::size_t jobzLength);
// Two character arguments, so two lengths close the list, in the order of jobz and uplo.
void zheevd_(const char* jobz, const char* uplo, const int* n, std::complex<double>* a,
             const int* lda, double* w, std::complex<double>* work, const int* lwork, double* rwork,
             const int* lrwork, int* iwork, const int* liwork, int* info, std::size_t jobzLength,
             std::size_t uploLength);
void openblas_set_num_threads(int count);
}

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {150, 300, 600};

// The workspaces are allocated once, before the loop, with sizes that depend only on n. For n =
// 150, lwork is 22500 + 450 + 9600 = 32550; the 64 * n term is room for blocked steps beyond the n
// * n + 3 * n base.
void RunSvd(benchmark::State& state, const std::vector<std::complex<double>>& a, int n) {
    openblas_set_num_threads(1);
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    std::vector<double> s(static_cast<std::size_t>(n));
    // a is square, so the thin factors are full n by n and n serves as the leading dimension of
    // both.
    std::vector<std::complex<double>> u(nn), vt(nn);
    const int lwork = n * n + 3 * n + 64 * n;
    std::vector<std::complex<double>> work(static_cast<std::size_t>(lwork));
    std::vector<double> rwork(static_cast<std::size_t>(5 * n * n + 7 * n));
    std::vector<int> iwork(static_cast<std::size_t>(8 * n));
    for (auto _ : state) {
        // zgesdd overwrites its input, so each iteration needs a fresh copy; the allocation and
        // copy are part of the measured time.
        std::vector<std::complex<double>> copy = a;
        int info = 0;
        zgesdd_("S", &n, &n, copy.data(), &n, s.data(), u.data(), &n, vt.data(), &n, work.data(),
                &lwork, rwork.data(), iwork.data(), &info, 1);
        benchmark::DoNotOptimize(u.data());
    }
}

// Works like RunSvd, with three workspace lengths passed to the routine. For n = 150 they are
// 32400 complex, 45751 real and 753 integer elements.
void RunEigh(benchmark::State& state, const std::vector<std::complex<double>>& a, int n) {
    openblas_set_num_threads(1);
    std::vector<double> w(static_cast<std::size_t>(n));
    const int lwork = 2 * n + n * n + 64 * n, lrwork = 1 + 5 * n + 2 * n * n, liwork = 3 + 5 * n;
    std::vector<std::complex<double>> work(static_cast<std::size_t>(lwork));
    std::vector<double> rwork(static_cast<std::size_t>(lrwork));
    std::vector<int> iwork(static_cast<std::size_t>(liwork));
    for (auto _ : state) {
        std::vector<std::complex<double>> copy = a;
        int info = 0;
        // "L" makes the routine read the lower triangle only, and "V" makes it replace copy with
        // the eigenvectors, which is why copy is the result kept alive below.
        zheevd_("V", "L", &n, copy.data(), &n, w.data(), work.data(), &lwork, rwork.data(), &lrwork,
                iwork.data(), &liwork, &info, 1, 1);
        benchmark::DoNotOptimize(copy.data());
    }
}

// The initializer runs before main, so the benchmarks are registered by the time main runs them;
// the bool exists only to trigger it.
const bool registered = [] {
    for (const int n : kOrders) {
        const auto un = static_cast<std::uint32_t>(n);
        const std::string suffix = "/" + std::to_string(n);
        const auto general = ColumnMajor(RandomMatrix(un, un, 9000 + n));
        const auto hermitian = ColumnMajor(RandomHermitianPositiveDefinite(un, 9000 + n));
        // The closure holds its own copies of the matrix and n, since the loop's locals are gone
        // when the benchmark runs.
        benchmark::RegisterBenchmark(("BM_svd/openblas" + suffix).c_str(),
                                     [=](benchmark::State& s) { RunSvd(s, general, n); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_eigh/openblas" + suffix).c_str(),
                                     [=](benchmark::State& s) { RunEigh(s, hermitian, n); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
