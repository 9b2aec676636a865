#pragma once
// Eigenvalues and eigenvectors of a Hermitian matrix: Householder reduction
// to tridiagonal form, made real by a diagonal of phases, then the implicit
// QL iteration with its rotations accumulated in a real matrix.
// Single-threaded, so its bits never depend on the thread count.

#include <cstdint>
#include <vector>

#include "algorithms/DenseMatrix.h"

// a is square and every |a(i,j) − conj(a(j,i))| (the diagonal's imaginary
// parts twice over) is at most HermitianTolerance(a): Hermitian within rounding.
bool IsHermitianWithinRounding(const CDenseMatrix& a);
// 10·n·ε times the largest modulus of a.
double HermitianTolerance(const CDenseMatrix& a);

struct SHermitianEigen {
    std::vector<double> m_values; // ascending
    CDenseMatrix m_vectors;       // orthonormal columns, column k for value k
    bool m_bConverged = true;     // false: some value did not converge
};

// Of the Hermitian part (a + aᴴ)/2 of the square a.
SHermitianEigen HermitianEigen(const CDenseMatrix& a, bool bVectors);
