#include "algorithms/CholeskyKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"

namespace cholesky {

namespace {

void SumsOneByOne(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                  std::uint32_t last, CComplex* sums) {
    for (std::uint32_t r = 0; r < count; ++r)
        sums[r] = SumTimesConj(rows[r], h, last);
}

#if defined(__SSE2__)
// The sums of two rows, one per lane: real parts in one register, imaginary in another.
struct CPairSum {
    __m128d re = _mm_setzero_pd(), im = _mm_setzero_pd();

    void Add(const CComplex& g0, const CComplex& g1, __m128d hr, __m128d hi) {
        const __m128d a = _mm_loadu_pd(&g0.m_re), b = _mm_loadu_pd(&g1.m_re);
        const __m128d gr = _mm_unpacklo_pd(a, b), gi = _mm_unpackhi_pd(a, b);
        re = _mm_add_pd(re, _mm_add_pd(_mm_mul_pd(hi, gi), _mm_mul_pd(hr, gr)));
        im = _mm_add_pd(im, _mm_sub_pd(_mm_mul_pd(hr, gi), _mm_mul_pd(hi, gr)));
    }
    void Store(CComplex* sums) const {
        _mm_storeu_pd(&sums[0].m_re, _mm_unpacklo_pd(re, im));
        _mm_storeu_pd(&sums[1].m_re, _mm_unpackhi_pd(re, im));
    }
};

// Four rows at a time as two pairs, so two add chains overlap; then a pair; then one.
void SumsSse2(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
              std::uint32_t last, CComplex* sums) {
    std::uint32_t r = 0;
    for (; r + 4 <= count; r += 4) {
        const CComplex *g0 = rows[r], *g1 = rows[r + 1], *g2 = rows[r + 2], *g3 = rows[r + 3];
        CPairSum low, high;
        for (std::uint32_t i = 0; i <= last; ++i) {
            const __m128d hr = _mm_set1_pd(h[i].m_re), hi = _mm_set1_pd(h[i].m_im);
            low.Add(g0[i], g1[i], hr, hi);
            high.Add(g2[i], g3[i], hr, hi);
        }
        low.Store(sums + r);
        high.Store(sums + r + 2);
    }
    if (r + 2 <= count) {
        const CComplex *g0 = rows[r], *g1 = rows[r + 1];
        CPairSum pair;
        for (std::uint32_t i = 0; i <= last; ++i)
            pair.Add(g0[i], g1[i], _mm_set1_pd(h[i].m_re), _mm_set1_pd(h[i].m_im));
        pair.Store(sums + r);
        r += 2;
    }
    SumsOneByOne(rows + r, count - r, h, last, sums + r);
}
#endif

} // namespace

void SumsTimesConj(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                   std::uint32_t last, CComplex* sums) {
    std::uint32_t done = 0;
#if defined(__x86_64__)
    if (count >= 4 && simd::UseAvx2()) done = simd::SumsTimesConjAvx2(rows, count, h, last, sums);
#endif
#if defined(__SSE2__)
    SumsSse2(rows + done, count - done, h, last, sums + done);
#else
    SumsOneByOne(rows + done, count - done, h, last, sums + done);
#endif
}

} // namespace cholesky
