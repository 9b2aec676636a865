#pragma once
// The pieces of the 2-norm estimate: the power method on Xᴴ·X.

#include "algorithms/MatrixAlgorithms.h"
#include "matrix/Matrix.h"

// Conjugates the elements with a nonzero imaginary part, so real matrices stay bit-for-bit.
void ConjugateInPlace(CMatrix& m);

// The largest modulus of the elements; NaN when one is NaN.
double MaxModulus(const CMatrix& m);

// The power method on a copy of m (Hermitian, positive semidefinite) from the
// start vector v: the estimate where the final iterate is largest, the one
// component that follows the dominant eigenvector (component 0 may be zero in
// it), and into rayleigh the quotient vᴴ·m·v / vᴴ·v of the final vector, which
// is never above m's dominant eigenvalue (both NaN when the iterate vanished).
double DominantEstimate(CMatrixAlgorithms& algorithms, const CMatrix& m, CMatrix& a, CMatrix& v,
                        double& rayleigh);
