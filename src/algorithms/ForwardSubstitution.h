#pragma once
// Forward substitution with a lower triangular matrix.

#include "matrix/Matrix.h"

// Solves l·X = b column by column in b (l square, its lower triangle read);
// a zero (or NaN) diagonal element of l stops each column there with
// ZeroDiagonal, leaving the rest of it at the right-hand side.
void ForwardSubstitute(const CMatrix& l, CMatrix& b);
