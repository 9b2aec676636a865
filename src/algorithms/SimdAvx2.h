#pragma once
// AVX2 versions of the row kernels in RowKernels.h and ReflectionKernels.h,
// two complex elements per register. Each performs, element by element, the
// operations of its 128-bit counterpart in the same order, so the results are
// the same bits. Call them only where simd::UseAvx2() holds.

#include <cstdint>

#include "matrix/Complex.h"

namespace simd {

// dst[j] += sign·f·src[j] for j = from..to (from <= to).
template <int sign>
void AccumulateScaledAvx2(CComplex* __restrict dst, const CComplex* __restrict src,
                          const CComplex f, std::uint32_t from, std::uint32_t to);

// sums[j] += conj(v)·row[j] for j < count.
void AccumulateConjAvx2(CComplex* sums, const CComplex& v, const CComplex* row,
                        std::uint32_t count);
// sums[j] += conj(v0)·row0[j] + conj(v1)·row1[j], the terms added in that order.
void AccumulateConjPairAvx2(CComplex* sums, const CComplex& v0, const CComplex* row0,
                            const CComplex& v1, const CComplex* row1, std::uint32_t count);
// row[j] −= sums[j]·v for j < count.
void SubtractTimesAvx2(CComplex* row, const CComplex* sums, const CComplex& v, std::uint32_t count);
// row[j] −= t·conj(v[j]) for j < count.
void SubtractTimesConjAvx2(CComplex* row, const CComplex& t, const CComplex* v,
                           std::uint32_t count);

// The two-row step of ReflectionKernels.h's TwoRowStep.
void TwoRowStepAvx2(CComplex* upper, CComplex* lower, const CComplex& h, const CComplex& t,
                    const CComplex& x, const CComplex& y, double beta, std::uint32_t count);

// The sums of cholesky::SumsTimesConj and PairSumsTimesConj for the rows of
// count rounded down to a multiple of four, four per register; each returns
// how many rows it summed.
std::uint32_t SumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                                std::uint32_t terms, CComplex* sums);
std::uint32_t PairSumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count,
                                    const CComplex* h0, const CComplex* h1, std::uint32_t terms,
                                    CComplex* sums0, CComplex* sums1);

} // namespace simd
