#pragma once
// The backward errors and condition estimates of the accuracy figures, from
// the operands as given and the results and factors a word made. Every figure
// costs O(n²) per vector it touches: residuals are never formed as whole
// matrices but estimated through products (NormEstimate), and conditions come
// from solves with the factors already made, never from a new factorization.
// Norms are 1-norms.

#include <vector>

#include "algorithms/DenseMatrix.h"
#include "algorithms/DenseOperators.h"
#include "algorithms/NormEstimate.h"

namespace accuracy {

// ‖a·x − r‖ / (‖a‖·‖x‖ + ‖r‖) for the solution x of a·x = r.
double SolveBackwardError(const CDenseMatrix& a, const CDenseMatrix& r, const CDenseMatrix& x);
// ‖a·x − I‖ / (‖a‖·‖x‖) for the inverse x of a, the residual seen along two
// fixed probes.
double InverseBackwardError(const CDenseMatrix& a, const CDenseMatrix& x);
// ‖a − f‖ / ‖a‖ for factors whose product f applies as product (and its adjoint).
double FactorBackwardError(const CDenseMatrix& a, const CLinearMap& product,
                           const CLinearMap& productAdjoint);
// The largest ‖a·v − λ·v‖ / (‖a‖·‖v‖) over the columns v of vectors and their values.
double EigenpairBackwardError(const CDenseMatrix& a, const std::vector<CComplex>& values,
                              const CDenseMatrix& vectors);

} // namespace accuracy

namespace accuracy {

// The componentwise figures of a solve a·x = r (the measure that holds when
// rows or columns are scaled or graded): the backward error, the largest
// |a·x − r|ᵢ / (|a|·|x| + |r|)ᵢ, and the condition ‖ |a⁻¹|·(|a|·|x| + |r|) ‖∞
// / ‖x‖∞, each the largest over the columns; inverse and inverseAdjoint apply
// a⁻¹ and a⁻ᴴ through the factors.
struct SComponentwise {
    double m_condition = 1.0;
    double m_backwardError = 0.0;
};
SComponentwise ComponentwiseSolve(const CDenseMatrix& a, const CDenseMatrix& r,
                                  const CDenseMatrix& x, const CLinearMap& inverse,
                                  const CLinearMap& inverseAdjoint);

} // namespace accuracy
