#pragma once
// The singular value decomposition of a complex matrix of any shape, and what
// is built on it: the numerical rank, the pseudo-inverse and the least-squares
// solve. The thin decomposition A = X·Σ·Yᴴ: with k = min(m, n), X is m x k and
// Y is n x k with orthonormal columns and Σ holds the singular values, largest
// first. Householder bidiagonalisation, then the implicit-shift QR iteration
// on the real bidiagonal; single-threaded, so its bits never depend on the
// thread count.

#include <cstdint>
#include <vector>

#include "algorithms/DenseMatrix.h"

struct SSingularValues {
    std::vector<double> m_values; // σ₁ ≥ σ₂ ≥ … ≥ 0
    CDenseMatrix m_left;          // X, m x k (empty when vectors were not asked for)
    CDenseMatrix m_right;         // Y, n x k
    bool m_bConverged = true;     // false: some value did not converge (the rest holds)
};

SSingularValues SingularValueDecomposition(const CDenseMatrix& a, bool bVectors);

// The singular values above it count towards the numerical rank: max(m, n)·ε·σ₁.
double RankTolerance(const std::vector<double>& values, std::uint32_t rows, std::uint32_t cols);
// The number of singular values above RankTolerance.
std::uint32_t NumericalRank(const std::vector<double>& values, std::uint32_t rows,
                            std::uint32_t cols);

// The Moore–Penrose pseudo-inverse Y·Σ⁺·Xᴴ (n x m), the singular values at or
// below RankTolerance counting as zero.
CDenseMatrix PseudoInverse(const SSingularValues& svd, std::uint32_t rows, std::uint32_t cols);

// The least-squares solution of a·x = b of least norm (a is m x n, b m x p),
// through the decomposition of a with the same tolerance; residual receives
// the Frobenius norm of a·x − b.
CDenseMatrix LeastSquares(const CDenseMatrix& a, const SSingularValues& svd, const CDenseMatrix& b,
                          double& residual);

// The Frobenius norm, scaled so that no square over- or underflows.
double FrobeniusNorm(const CDenseMatrix& a);
