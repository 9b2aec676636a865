/*
 * Sums products of row elements with the conjugates of one or two fixed rows, for many rows at
 * once. The two public functions hand the leading rows to the AVX2 kernels when there are at least
 * four rows and the processor path allows it, then pass the remainder to SSE2 code, or to a scalar
 * loop where SSE2 is missing. Vector lanes hold different rows, not different terms of one row, so
 * each sum still adds its terms one after another in increasing index. Results overwrite the
 * output arrays.
 */
#include "algorithms/CholeskyKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"

namespace cholesky {

namespace {

void SumsOneByOne(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                  std::uint32_t terms, CComplex* sums) {
    for (std::uint32_t r = 0; r < count; ++r)
        sums[r] = SumTimesConj(rows[r], h, terms);
}

#if defined(__SSE2__)
// Element i of two rows as lanes: real parts in one register, imaginary in another.
struct CPairLanes {
    __m128d gr, gi;

    // Each load takes two doubles from m_re on, so m_im must directly follow m_re in CComplex.
    // Unaligned loads are used, so rows need no 16-byte alignment.
    CPairLanes(const CComplex& g0, const CComplex& g1) {
        const __m128d a = _mm_loadu_pd(&g0.m_re), b = _mm_loadu_pd(&g1.m_re);
        gr = _mm_unpacklo_pd(a, b);
        gi = _mm_unpackhi_pd(a, b);
    }
};

// The sums of two rows against one h, one per lane.
struct CPairSum {
    __m128d re = _mm_setzero_pd(), im = _mm_setzero_pd();

    // Adds g·conj(h), whose parts are hr·gr + hi·gi and hr·gi - hi·gr. For g = 1+2i and h = 3+4i
    // that is 11+2i. The two products are combined before they join the sum; regrouping them would
    // change the rounding.
    void Add(const CPairLanes& g, const CComplex& h) {
        const __m128d hr = _mm_set1_pd(h.m_re), hi = _mm_set1_pd(h.m_im);
        re = _mm_add_pd(re, _mm_add_pd(_mm_mul_pd(hi, g.gi), _mm_mul_pd(hr, g.gr)));
        im = _mm_add_pd(im, _mm_sub_pd(_mm_mul_pd(hr, g.gi), _mm_mul_pd(hi, g.gr)));
    }
    // Turns the lanes back into one complex number per row, the reverse of the unpacking in
    // CPairLanes.
    void Store(CComplex* sums) const {
        _mm_storeu_pd(&sums[0].m_re, _mm_unpacklo_pd(re, im));
        _mm_storeu_pd(&sums[1].m_re, _mm_unpackhi_pd(re, im));
    }
};

// Four rows at a time as two pairs, so two add chains overlap; then a pair; then one.
void SumsSse2(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
              std::uint32_t terms, CComplex* sums) {
    std::uint32_t r = 0;
    for (; r + 4 <= count; r += 4) {
        const CComplex *g0 = rows[r], *g1 = rows[r + 1], *g2 = rows[r + 2], *g3 = rows[r + 3];
        CPairSum low, high;
        for (std::uint32_t i = 0; i < terms; ++i) {
            low.Add(CPairLanes(g0[i], g1[i]), h[i]);
            high.Add(CPairLanes(g2[i], g3[i]), h[i]);
        }
        low.Store(sums + r);
        high.Store(sums + r + 2);
    }
    // At most three rows are left here. With seven rows, four go through the loop above, two
    // through this pair and one through the scalar call.
    if (r + 2 <= count) {
        const CComplex *g0 = rows[r], *g1 = rows[r + 1];
        CPairSum pair;
        for (std::uint32_t i = 0; i < terms; ++i)
            pair.Add(CPairLanes(g0[i], g1[i]), h[i]);
        pair.Store(sums + r);
        r += 2;
    }
    SumsOneByOne(rows + r, count - r, h, terms, sums + r);
}

// Two rows against h0 and h1: four add chains, each element loaded once.
void PairSumsSse2(const CComplex* const* rows, std::uint32_t count, const CComplex* h0,
                  const CComplex* h1, std::uint32_t terms, CComplex* sums0, CComplex* sums1) {
    // With terms 0, as for the first column of a factorization, the inner loop is skipped and
    // zeros are stored for each pair.
    std::uint32_t r = 0;
    for (; r + 2 <= count; r += 2) {
        const CComplex *g0 = rows[r], *g1 = rows[r + 1];
        CPairSum first, second;
        for (std::uint32_t i = 0; i < terms; ++i) {
            const CPairLanes g(g0[i], g1[i]);
            first.Add(g, h0[i]);
            second.Add(g, h1[i]);
        }
        first.Store(sums0 + r);
        second.Store(sums1 + r);
    }
    // An odd last row has no partner, so it is summed separately against h0 and h1.
    SumsOneByOne(rows + r, count - r, h0, terms, sums0 + r);
    SumsOneByOne(rows + r, count - r, h1, terms, sums1 + r);
}
#endif

} // namespace

void SumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                   std::uint32_t terms, CComplex* sums) {
    std::uint32_t done = 0;
#if defined(__x86_64__)
    // done counts the leading rows already finished; the code below starts at that offset, and
    // takes all rows when it is 0.
    if (count >= 4 && simd::UseAvx2()) done = simd::SumsTimesConjAvx2(rows, count, h, terms, sums);
#endif
#if defined(__SSE2__)
    SumsSse2(rows + done, count - done, h, terms, sums + done);
#else
    SumsOneByOne(rows + done, count - done, h, terms, sums + done);
#endif
}

void PairSumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h0,
                       const CComplex* h1, std::uint32_t terms, CComplex* sums0, CComplex* sums1) {
    std::uint32_t done = 0;
#if defined(__x86_64__)
    if (count >= 4 && simd::UseAvx2())
        done = simd::PairSumsTimesConjAvx2(rows, count, h0, h1, terms, sums0, sums1);
#endif
#if defined(__SSE2__)
    // Both output arrays advance by the same offset as rows, keeping entry r of each tied to row
    // r.
    PairSumsSse2(rows + done, count - done, h0, h1, terms, sums0 + done, sums1 + done);
#else
    SumsOneByOne(rows + done, count - done, h0, terms, sums0 + done);
    SumsOneByOne(rows + done, count - done, h1, terms, sums1 + done);
#endif
}

} // namespace cholesky
