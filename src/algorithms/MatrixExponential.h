#pragma once
// The matrix exponential by scaling and squaring with a diagonal Padé
// approximant of degree 3, 5, 7, 9 or 13 chosen by the 1-norm (Higham's method
// of 2005). Single-threaded, so its bits never depend on the thread count.

#include "algorithms/DenseMatrix.h"

// exp(a) of the square a.
CDenseMatrix MatrixExponential(const CDenseMatrix& a);

// The largest column sum of moduli.
double OneNorm(const CDenseMatrix& a);

// x := a⁻¹·x by elimination with partial pivoting (a square, destroyed). An
// exactly zero pivot leaves the solution not finite.
void SolveInPlace(CDenseMatrix& a, CDenseMatrix& x);
