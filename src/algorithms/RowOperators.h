#pragma once
// The accuracy figures of the solves that keep their operands as matrix rows
// (the eliminations and substitutions): triangular solves with the triangle
// of a matrix read from its rows, and the componentwise figures of a·x = r
// from the rows of a, each an O(n²) pass with no dense copy of the operand.

#include "algorithms/AccuracyMeasures.h"
#include "algorithms/DenseMatrix.h"
#include "matrix/Matrix.h"

namespace rowops {

// Solves t·x = b, or tᴴ·x = b, in place in the vector b, for the upper (or
// lower) triangle of the rows of t, the rest read as zero. A zero diagonal
// gives infinities or NaN, which the estimates pass on.
void Solve(const CMatrix& t, bool bUpper, CDenseMatrix& b);
void SolveAdjoint(const CMatrix& t, bool bUpper, CDenseMatrix& b);

// q·x and qᴴ·x for the rows of q (zero outside their bands) and a vector x.
CDenseMatrix Apply(const CMatrix& q, const CDenseMatrix& x);
CDenseMatrix ApplyAdjoint(const CMatrix& q, const CDenseMatrix& x);

// accuracy::ComponentwiseSolve for the rows of a and the columns of r and x.
accuracy::SComponentwise ComponentwiseSolve(const CMatrix& a, const CMatrix& r, const CMatrix& x,
                                            const CLinearMap& inverse,
                                            const CLinearMap& inverseAdjoint);

// ‖a·x − r‖₁ and ‖a‖₁ for the rows of a and the vectors x and r, in one pass.
struct SNormwiseResidual {
    double m_residual = 0.0;
    double m_operand = 0.0;
};
SNormwiseResidual NormwiseResidual(const CMatrix& a, const CDenseMatrix& x, const CDenseMatrix& r);

// ‖t⁻¹‖₁ for the upper (or lower) triangle of the rows of t.
double TriangleInverseNorm(const CMatrix& t, bool bUpper);

} // namespace rowops
