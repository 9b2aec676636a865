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

// AccumulateScaledAvx2<-1>, returning the largest re·re + im·im of the
// results from column squareFrom on (0 when none; NaN when one is NaN).
double SubtractScaledMaxSquareAvx2(CComplex* __restrict dst, const CComplex* __restrict src,
                                   const CComplex f, std::uint32_t from, std::uint32_t to,
                                   std::uint32_t squareFrom);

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

// SubtractTimesConjAvx2 with v given as reals[j] = (vr, vr) and
// imags[j] = (vi, vi): the same bits without rearranging v for every row.
void SubtractTimesConjSplitAvx2(CComplex* row, const CComplex& t, const CComplex* reals,
                                const CComplex* imags, std::uint32_t count);

// Rows the row kernels below take at a time (at most).
constexpr std::uint32_t kMostRows = 8;
// SubtractTimesAvx2 on rows[0..rowCount) with factors v[0..rowCount), and
// SubtractTimesConjSplitAvx2 on them with factors t[0..rowCount): the same
// operations on each element, the rows side by side so that each element of
// sums (or of v) is loaded once for all of them.
void SubtractTimesRowsAvx2(CComplex* const* rows, std::uint32_t rowCount, const CComplex* sums,
                           const CComplex* v, std::uint32_t count);
void SubtractTimesConjSplitRowsAvx2(CComplex* const* rows, std::uint32_t rowCount,
                                    const CComplex* t, const CComplex* reals, const CComplex* imags,
                                    std::uint32_t count);

// The two-row step of ReflectionKernels.h's TwoRowStep.
void TwoRowStepAvx2(CComplex* upper, CComplex* lower, const CComplex& h, const CComplex& t,
                    const CComplex& x, const CComplex& y, double beta, std::uint32_t count);

// One Householder reflection H = I − β·v·vᴴ of a chain, on the rows
// rows[0..rowCount) (pointing at column 0 of each). The rows of consecutive
// links are windows of one array of row pointers.
struct CChainLink {
    CComplex* const* rows;
    const CComplex* v;
    std::uint32_t rowCount;
    double beta;
};
// The columns of a chain.
constexpr std::uint32_t kChainColumns = 8;
// links[0], links[1], … applied in turn to columns c0..c0+kChainColumns−1,
// with the operations of AccumulateConjRows, the β scaling and SubtractTimes
// of ReflectionKernels.h on each element, the sums kept in registers: the
// update of one link and the sums of the next share one pass over the rows.
void ReflectChainAvx2(const CChainLink* links, std::uint32_t count, std::uint32_t c0);

// row[j] −= factors[s]·sources[s][j] for s = 0..count−1 in turn, for
// j = from..to, with AccumulateScaledAvx2's operations on each element; the
// elements stay in registers while the steps pass over them.
void SubtractChainAvx2(CComplex* row, const CComplex* const* sources, const CComplex* factors,
                       std::uint32_t count, std::uint32_t from, std::uint32_t to);

// out[r] := Σ_j rows[r][j]·v[j] for the rows r < 4·quads (quads 1 or 2),
// j < count, each row's terms (er·vr − ei·vi, er·vi + vr·ei) added in
// increasing j, one row per lane; two quads keep two chains of additions going.
void DotPlainQuadsAvx2(const CComplex* const* rows, std::uint32_t quads, const CComplex* v,
                       std::uint32_t count, CComplex* out);

// The sums of cholesky::SumsTimesConj and PairSumsTimesConj for the rows of
// count rounded down to a multiple of four, four per register; each returns
// how many rows it summed.
std::uint32_t SumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                                std::uint32_t terms, CComplex* sums);
std::uint32_t PairSumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count,
                                    const CComplex* h0, const CComplex* h1, std::uint32_t terms,
                                    CComplex* sums0, CComplex* sums1);

} // namespace simd
