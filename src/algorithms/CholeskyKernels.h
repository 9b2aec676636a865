#pragma once
// The dot products of the Cholesky factorization: for many rows g against one
// row h, Σ g[i]·conj(h[i]) over i = 0..last. Each sum is formed in increasing i
// with CComplex's product formula, one add chain per sum as the scalar loop
// forms it; the kernels only run the chains of several rows side by side, one
// row per vector lane, so the sums are the scalar loop's bits on either path.
// They write each term as hi·gi + hr·gr and hr·gi − hi·gr: a − b·(−c) is
// a + b·c exactly, and the compiler folds the scalar loop to that form too, so a
// NaN from one NaN operand keeps its sign; which of two NaNs survives follows
// operand order, which no display or file format distinguishes.

#include <cstdint>

#include "matrix/Complex.h"

namespace cholesky {

// Σ g[i]·conj(h[i]) for i = 0..last, summed in increasing i.
inline CComplex SumTimesConj(const CComplex* g, const CComplex* h, std::uint32_t last) {
    double re = 0.0, im = 0.0;
    for (std::uint32_t i = 0; i <= last; ++i) {
        // g·conj(h) with CComplex's product formula.
        re += g[i].m_re * h[i].m_re - g[i].m_im * -h[i].m_im;
        im += g[i].m_re * -h[i].m_im + h[i].m_re * g[i].m_im;
    }
    return CComplex(re, im);
}

// sums[r] = SumTimesConj(rows[r], h, last) for r < count.
void SumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                   std::uint32_t last, CComplex* sums);

} // namespace cholesky
