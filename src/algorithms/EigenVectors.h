#pragma once
// Approximate eigenvectors by inverse iteration, one eigenvalue at a time.

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/MatrixAlgorithms.h"
#include "matrix/Matrix.h"

// Elimination of [a | b] with row interchanges to upper triangular a: the pivot
// record becomes the identity over a's rows, then findPivot and EliminateStep
// run for every column but the last (NearZeroPivot at an exactly zero pivot).
// The detail of the near-zero-pivot warning for a defective matrix, whose
// repeated eigenvalue has fewer independent eigenvectors than its multiplicity.
inline constexpr const char* kDependentEigenvectors =
    "eigenvectors dependent (repeated eigenvalue)";

void FactorWithRowPivoting(CMatrixAlgorithms& algorithms, CMatrix& a, CMatrix& b);

// Column k of vectors := the solution x of (input − λI)·x = z for λ = s(k,k),
// with z = 1e-80 in every component, found as Q·(H − λI)⁻¹·Qᴴ·z through the
// reduction input = Q·H·Qᴴ (hessenberg is H, reduction holds Q) in O(n²);
// refined by further solves until ‖input·x − λ·x‖ <= n·ε·‖input‖ (or as near
// as they come), normalised to 2-norm 1 over the components not below 1e-18 of
// the largest (smaller ones become zero). Within a cluster of equal or nearly
// equal eigenvalues each later vector is found orthogonal to the earlier ones
// where the matrix has such eigenvectors; where it has not (a defective
// matrix) the vectors stay, with one NearZeroPivot saying they are dependent.
// last (n x 1) ends with the last eigenvector. vectors and last are
// re-dimensioned here.
void ApproximateEigenvectors(const CMatrix& input, const CMatrix& hessenberg,
                             const CAlgorithmWorkspace& reduction, const CMatrix& s,
                             CMatrix& vectors, CMatrix& last);
