#pragma once
// Small measures and products of whole matrices: the trace and the Kronecker product.

#include "matrix/Matrix.h"

// The sum of the diagonal elements (i, i), i < min(rows, cols).
CComplex Trace(const CMatrix& a);

// The Kronecker product: block (i, j) of the result is a(i, j)·b.
CMatrix Kronecker(const CMatrix& a, const CMatrix& b);
