#pragma once
// The dot products of the Cholesky factorization: for many rows g against one
// row h (or two), Σ g[i]·conj(h[i]) over i < terms. Each sum is formed in
// increasing i with CComplex's product formula, one add chain per sum as the
// scalar loop forms it; the kernels only run the chains of several rows side by
// side, one row per vector lane, so the sums are the scalar loop's bits on
// either path. A sum may stop and go on later with AddTimesConj: the chain is
// the same.
// The kernels write each term as hi·gi + hr·gr and hr·gi − hi·gr: a − b·(−c)
// is a + b·c exactly, and the compiler folds the scalar loop to that form too,
// so a NaN from one NaN operand keeps its sign; which of two NaNs survives
// follows operand order, which no display or file format distinguishes.

#include <cstdint>

#include "matrix/Complex.h"

namespace cholesky {

// sum += g·conj(h) with CComplex's product formula.
inline void AddTimesConj(CComplex& sum, const CComplex& g, const CComplex& h) {
    sum.m_re += g.m_re * h.m_re - g.m_im * -h.m_im;
    sum.m_im += g.m_re * -h.m_im + h.m_re * g.m_im;
}

// Σ g[i]·conj(h[i]) for i < terms, summed in increasing i from (0, 0).
inline CComplex SumTimesConj(const CComplex* g, const CComplex* h, std::uint32_t terms) {
    CComplex sum(0.0, 0.0);
    for (std::uint32_t i = 0; i < terms; ++i)
        AddTimesConj(sum, g[i], h[i]);
    return sum;
}

// sums[r] = SumTimesConj(rows[r], h, terms) for r < count.
void SumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                   std::uint32_t terms, CComplex* sums);

// The sums against h0 and against h1 at once, each row element read once for both.
void PairSumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h0,
                       const CComplex* h1, std::uint32_t terms, CComplex* sums0, CComplex* sums1);

} // namespace cholesky
