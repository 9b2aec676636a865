#pragma once
// Matrix-vector products and triangular solves on dense work matrices, for the
// accuracy figures: each costs O(n²), so a condition estimate or a residual
// taken from factors already made stays cheap next to the factorization.
// Vectors are n x 1 dense matrices.

#include <cmath>
#include <cstdint>
#include <vector>

#include "algorithms/DenseMatrix.h"
#include "matrix/Matrix.h"

namespace denseops {

// The elements of m as its rows read them (zero outside their bands), as
// CDenseMatrix(m) gives them, copied a block of rows at a time so that the
// column-major writes stay in the cache.
CDenseMatrix DenseCopy(const CMatrix& m);

// a·x, and aᴴ·x.
CDenseMatrix Apply(const CDenseMatrix& a, const CDenseMatrix& x);
CDenseMatrix ApplyAdjoint(const CDenseMatrix& a, const CDenseMatrix& x);
// a·x and aᵀ·x for a real a, its imaginary plane not read (as the moduli of a
// matrix's elements): half the work of Apply and ApplyAdjoint.
CDenseMatrix ApplyReal(const CDenseMatrix& a, const CDenseMatrix& x);
CDenseMatrix ApplyRealTranspose(const CDenseMatrix& a, const CDenseMatrix& x);
// x − y, elementwise (same shapes).
CDenseMatrix Difference(const CDenseMatrix& x, const CDenseMatrix& y);

// The triangle of a square a, the rest read as zero: solves t·x = b (or
// tᴴ·x = b) in place in b. A zero diagonal gives infinities or NaN, which the
// estimates pass on. UnitLower: the lower triangle with ones on its diagonal.
enum class ETriangle : std::uint8_t { Upper, Lower, UnitLower };
void Solve(const CDenseMatrix& t, ETriangle triangle, CDenseMatrix& b);
void SolveAdjoint(const CDenseMatrix& t, ETriangle triangle, CDenseMatrix& b);

// |re| + |im|: within a factor √2 of the modulus, and what the accuracy
// figures measure elements by (a loop of it runs at vector speed, unlike hypot).
inline double Size(double re, double im) {
    return std::fabs(re) + std::fabs(im);
}

// The largest column sum of the elements' sizes; NaN when an element is NaN.
double Norm1(const CDenseMatrix& a);

// p·a = l·u by partial pivoting, in place: l (unit diagonal) below the
// diagonal, u on and above it; m_pivots[k] is the row swapped with row k at step k.
struct SDenseLU {
    CDenseMatrix m_factors;
    std::vector<std::uint32_t> m_pivots;
};
SDenseLU FactorLU(CDenseMatrix a);
// a⁻¹·b and a⁻ᴴ·b through the factors, in place in b.
void SolveLU(const SDenseLU& lu, CDenseMatrix& b);
void SolveLUAdjoint(const SDenseLU& lu, CDenseMatrix& b);

} // namespace denseops
