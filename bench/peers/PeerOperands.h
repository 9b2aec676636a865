#pragma once
// The peer library's side of the benchmarks. Its operations are built in
// translation units of their own, one per vector level (EigenPeersAvx2.cpp at
// the level of our fastest kernels, EigenPeersSse2.cpp at the baseline), and
// share no types with the rest of the program: operands cross as plain
// column-major arrays and are copied into the peer's matrices before timing.

#include <benchmark/benchmark.h>

#include <complex>
#include <vector>

namespace benchmatrices {

struct SPeerMatrix {
    int rows = 0, cols = 0;
    std::vector<std::complex<double>> data; // column-major
};

// A timed loop of one peer operation on a (and b where it takes one).
using PeerBody = void (*)(benchmark::State&, const SPeerMatrix& a, const SPeerMatrix& b);

// The peer's nearest operation to each word, at one vector level.
struct SEigenPeers {
    const char* level;              // "avx2" or "sse2", as the benchmark names say it
    PeerBody partialPivotSolve;     // PartialPivLU, solve
    PeerBody fullPivotSolve;        // FullPivLU, solve
    PeerBody partialPivotInverse;   // PartialPivLU, inverse
    PeerBody fullPivotInverse;      // FullPivLU, inverse
    PeerBody determinant;           // PartialPivLU, determinant
    PeerBody cholesky;              // LLT
    PeerBody partialPivotCondition; // 1-norms of a and its PartialPivLU inverse
    PeerBody fullPivotCondition;    // 1-norms of a and its FullPivLU inverse
    PeerBody qrSolve;               // HouseholderQR, solve and Q
    PeerBody hessenberg;            // HessenbergDecomposition, H
    PeerBody eigenvalues;           // ComplexEigenSolver without vectors
    PeerBody eigenvectors;          // ComplexEigenSolver with vectors
    PeerBody svd;                   // BDCSVD with thin U and V
    PeerBody eigh;                  // SelfAdjointEigenSolver with vectors
    PeerBody expm;                  // MatrixFunctions' exp
};

// Eigen built with -mavx2 -mno-fma: our kernels' fastest path, two complex
// numbers per register and no fused multiply-add.
const SEigenPeers& EigenPeersAvx2();
// Eigen built for the baseline SSE2, as our KORV_SIMD=sse2 path.
const SEigenPeers& EigenPeersSse2();

} // namespace benchmatrices
