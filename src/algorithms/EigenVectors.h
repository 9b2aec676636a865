#pragma once
// Approximate eigenvectors by one inverse-iteration solve per eigenvalue.

#include "algorithms/MatrixAlgorithms.h"
#include "matrix/Matrix.h"

// Elimination of [a | b] with row interchanges to upper triangular a: the pivot
// record becomes the identity over a's rows, then findPivot and EliminateStep
// run for every column but the last (warning 12 at an exactly zero pivot).
void FactorWithRowPivoting(CMatrixAlgorithms& algorithms, CMatrix& a, CMatrix& b);

// Column k of vectors := the solution x of (input − λI)·x = z for λ = s(k,k),
// normalised to 2-norm 1 over the components not below 1e-18 of the largest
// (smaller ones become zero); last (n x 1) holds the right-hand side and ends
// with the last eigenvector. vectors and last are re-dimensioned here.
void ApproximateEigenvectors(const CMatrix& input, const CMatrix& s, CMatrix& vectors,
                             CMatrix& last);
