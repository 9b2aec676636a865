#pragma once
// Inner loops of the Householder reflections on raw row storage. The callers
// make sure that every index they pass lies in the rows' bands.

#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadPool.h"
#include "matrix/Matrix.h"

// Rows this long or longer go to the AVX2 kernels where they are active.
inline bool WideKernels(std::uint32_t count) {
#if defined(__x86_64__)
    return count >= 4 && simd::UseAvx2();
#else
    (void)count;
    return false;
#endif
}

// sums[j] += conj(v)·row[j] for j < count.
inline void AccumulateConj(CComplex* sums, const CComplex& v, const CComplex* row,
                           std::uint32_t count) {
    if (WideKernels(count)) return simd::AccumulateConjAvx2(sums, v, row, count);
    const double vr = v.m_re, vi = v.m_im;
    for (std::uint32_t j = 0; j < count; ++j) {
        const double ar = row[j].m_re, ai = row[j].m_im;
        sums[j].m_re += vr * ar + vi * ai;
        sums[j].m_im += vr * ai - vi * ar;
    }
}

// The same for rows 0..rowCount−1 of rows (with vector entries v), two rows
// per pass over sums; each sum still adds its terms in row order. The rows
// are read from element `offset` on.
inline void AccumulateConjRows(CComplex* sums, const CComplex* v, CComplex* const* rows,
                               std::uint32_t rowCount, std::uint32_t count,
                               std::uint32_t offset = 0) {
    std::uint32_t r = 0;
    for (; r + 1 < rowCount && WideKernels(count); r += 2)
        simd::AccumulateConjPairAvx2(sums, v[r], rows[r] + offset, v[r + 1], rows[r + 1] + offset,
                                     count);
    for (; r + 1 < rowCount; r += 2) {
        const double v0r = v[r].m_re, v0i = v[r].m_im, v1r = v[r + 1].m_re, v1i = v[r + 1].m_im;
        const CComplex* row0 = rows[r] + offset;
        const CComplex* row1 = rows[r + 1] + offset;
        for (std::uint32_t j = 0; j < count; ++j) {
            double re = sums[j].m_re, im = sums[j].m_im;
            re += v0r * row0[j].m_re + v0i * row0[j].m_im;
            im += v0r * row0[j].m_im - v0i * row0[j].m_re;
            re += v1r * row1[j].m_re + v1i * row1[j].m_im;
            im += v1r * row1[j].m_im - v1i * row1[j].m_re;
            sums[j] = CComplex(re, im);
        }
    }
    if (r < rowCount) AccumulateConj(sums, v[r], rows[r] + offset, count);
}

// row[j] −= sums[j]·v for j < count.
inline void SubtractTimes(CComplex* row, const CComplex* sums, const CComplex& v,
                          std::uint32_t count) {
    if (WideKernels(count)) return simd::SubtractTimesAvx2(row, sums, v, count);
    const double vr = v.m_re, vi = v.m_im;
    for (std::uint32_t j = 0; j < count; ++j) {
        const double sr = sums[j].m_re, si = sums[j].m_im;
        row[j].m_re -= sr * vr - si * vi;
        row[j].m_im -= sr * vi + vr * si;
    }
}

// Work space of count elements private to the calling thread.
inline CComplex* ThreadSums(std::uint32_t count) {
    thread_local std::vector<CComplex> sums;
    if (sums.size() < count) sums.resize(count);
    return sums.data();
}

// C := H·C for the columns [c0, c1) of the rows rows[0..rowCount) of C,
// with the sums in slice (c1 − c0 elements of work space).
inline void ReflectColumnSlice(CComplex* slice, const CComplex* v, CComplex* const* rows,
                               std::uint32_t rowCount, double beta, std::uint32_t c0,
                               std::uint32_t c1) {
    for (std::uint32_t j = 0; j < c1 - c0; ++j)
        slice[j] = CComplex();
    AccumulateConjRows(slice, v, rows, rowCount, c1 - c0, c0);
    for (std::uint32_t j = 0; j < c1 - c0; ++j)
        slice[j] = CComplex(beta * slice[j].m_re, beta * slice[j].m_im);
    for (std::uint32_t r = 0; r < rowCount; ++r)
        SubtractTimes(rows[r] + c0, slice, v[r], c1 - c0);
}

// C := H·C for the rows rows[0..rowCount) of C, H = I − β·v·vᴴ, on the columns
// [0, count): s(j) := β·Σ conj(v(r))·C(r,j), then C(r,j) −= s(j)·v(r). The
// columns are independent, so from order `order` on (ThreadPool.h) slices of
// them go to several threads, each column computed as one thread would.
// sums holds count elements of work space.
//
// The rows end where the matrix's rows end and start on a cache line
// (CElementStore), so a split cuts them into chunks of whole lines counted
// from that end: chunk m holds the same columns at every step of a
// factorization and goes to the same thread, whose cache keeps it. A column
// range moving between threads from one step to the next costs more than
// its arithmetic.
inline void ReflectColumnRange(CComplex* sums, const CComplex* v, CComplex* const* rows,
                               std::uint32_t rowCount, double beta, std::uint32_t count,
                               std::uint32_t order) {
    const unsigned slices = parallel::SlicesFor(order, std::size_t{rowCount} * count);
    if (slices <= 1 || parallel::InParallelWork()) {
        std::uint32_t c0 = 0;
#if defined(__x86_64__)
        // Eight columns at a time with their sums in registers: the update
        // pass finds the columns in the cache the summing pass left them in.
        if (simd::UseAvx2()) {
            const simd::CChainLink link{rows, v, rowCount, beta};
            for (; c0 + simd::kChainColumns <= count; c0 += simd::kChainColumns)
                simd::ReflectChainAvx2(&link, 1, c0);
        }
#endif
        if (c0 < count) ReflectColumnSlice(sums, v, rows, rowCount, beta, c0, count);
        return;
    }
    constexpr std::uint32_t kLine = CElementStore::kLineElements;
    // Elements of the last, partly filled line: the rows' length modulo a line.
    const auto tail = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(rows[0] + count) %
                                                 CElementStore::kLineBytes / sizeof(CComplex));
    const std::uint32_t chunkWidth =
        kLine * std::max<std::uint32_t>(2, (order / kLine + 4 * slices - 1) / (4 * slices));
    // Chunk m covers [end − tail − (m+1)·width, end − tail − m·width) ∩ [0, count),
    // chunk 0 also the tail.
    const std::uint32_t body = count > tail ? count - tail : 0;
    const std::uint32_t chunks = std::max<std::uint32_t>(1, (body + chunkWidth - 1) / chunkWidth);
    parallel::ForOwnedPieces(slices, [&](unsigned piece, unsigned pieces) {
        for (std::uint32_t m = piece; m < chunks; m += pieces) {
            const std::uint32_t c1 = m == 0 ? count : body - m * chunkWidth;
            const std::uint32_t c0 = body > (m + 1) * chunkWidth ? body - (m + 1) * chunkWidth : 0;
            // Sums of a thread's own: neighbouring slices of one array would
            // share the line where they meet, written at every row.
            if (c0 < c1) ReflectColumnSlice(ThreadSums(c1 - c0), v, rows, rowCount, beta, c0, c1);
        }
    });
}

// Σ row[j]·v[j] for j < count, with no conjugation.
inline CComplex DotPlain(const CComplex* row, const CComplex* v, std::uint32_t count) {
    double re = 0.0, im = 0.0;
    for (std::uint32_t j = 0; j < count; ++j) {
        re += row[j].m_re * v[j].m_re - row[j].m_im * v[j].m_im;
        im += row[j].m_re * v[j].m_im + v[j].m_re * row[j].m_im;
    }
    return CComplex(re, im);
}

// row[j] −= t·conj(v[j]) for j < count.
inline void SubtractTimesConj(CComplex* row, const CComplex& t, const CComplex* v,
                              std::uint32_t count) {
    if (WideKernels(count)) return simd::SubtractTimesConjAvx2(row, t, v, count);
    const double tr = t.m_re, ti = t.m_im;
    for (std::uint32_t j = 0; j < count; ++j) {
        const double vr = v[j].m_re, vi = v[j].m_im;
        row[j].m_re -= tr * vr + ti * vi;
        row[j].m_im -= ti * vr - tr * vi;
    }
}

// The two-row step of a reflection acting on rows upper and lower, for
// j < count: s := β·(h·upper[j] + t·lower[j]), upper[j] −= s·x, lower[j] −= s·y,
// with the plain product formula (TimesPlain below).
inline void TwoRowStep(CComplex* upper, CComplex* lower, const CComplex& h, const CComplex& t,
                       const CComplex& x, const CComplex& y, double beta, std::uint32_t count) {
    if (WideKernels(count)) return simd::TwoRowStepAvx2(upper, lower, h, t, x, y, beta, count);
    for (std::uint32_t j = 0; j < count; ++j) {
        const CComplex p(h.m_re * upper[j].m_re - h.m_im * upper[j].m_im,
                         h.m_re * upper[j].m_im + upper[j].m_re * h.m_im);
        const CComplex q(t.m_re * lower[j].m_re - t.m_im * lower[j].m_im,
                         t.m_re * lower[j].m_im + lower[j].m_re * t.m_im);
        const CComplex s(beta * (p.m_re + q.m_re), beta * (p.m_im + q.m_im));
        upper[j] -= CComplex(s.m_re * x.m_re - s.m_im * x.m_im, s.m_re * x.m_im + x.m_re * s.m_im);
        lower[j] -= CComplex(s.m_re * y.m_re - s.m_im * y.m_im, s.m_re * y.m_im + y.m_re * s.m_im);
    }
}

// σ0·x/|x| (σ0 when x is zero): the reflection's σ with the phase of the pivot
// x, so that x + σ cannot cancel. For real x the phase is exactly ±1.
// PhaseTimesOf takes |x| already formed.
inline CComplex PhaseTimesOf(double sigma0, const CComplex& x, double modulus) {
    if (modulus == 0.0) return CComplex(sigma0, 0.0);
    return CComplex(sigma0 * (x.m_re / modulus), sigma0 * (x.m_im / modulus));
}

inline CComplex PhaseTimes(double sigma0, const CComplex& x) {
    return PhaseTimesOf(sigma0, x, Abs(x));
}

// z·w with the plain product formula, for the inner loops of the reflections
// (the same bits as CComplex's product but for the sign of a zero part).
inline CComplex TimesPlain(const CComplex& z, const CComplex& w) {
    return CComplex(z.m_re * w.m_re - z.m_im * w.m_im, z.m_re * w.m_im + w.m_re * z.m_im);
}

// Reflection k of R·Q on one row, given pair = row + k: with the plain product
// formula, s := β·(pair[0]·head + pair[1]·tail), then pair[0] −= s·conj(head)
// and pair[1] −= s·conj(tail). The SSE2 form keeps one complex number per
// register and performs the same operations (a − b as a + (−b)).
inline void ReflectRowPair(CComplex* pair, const CComplex& head, const CComplex& tail,
                           double beta) {
#if defined(__SSE2__)
    const __m128d negateLow = _mm_set_pd(0.0, -0.0);
    // z·w for z in a register and w given by its parts broadcast.
    const auto times = [negateLow](__m128d z, __m128d wRe, __m128d wIm) {
        const __m128d swapped = _mm_shuffle_pd(z, z, 1);
        return _mm_add_pd(_mm_mul_pd(z, wRe), _mm_xor_pd(_mm_mul_pd(swapped, wIm), negateLow));
    };
    double* parts = reinterpret_cast<double*>(pair);
    const __m128d upper = _mm_loadu_pd(parts), lower = _mm_loadu_pd(parts + 2);
    const __m128d headRe = _mm_set1_pd(head.m_re), headIm = _mm_set1_pd(head.m_im);
    const __m128d tailRe = _mm_set1_pd(tail.m_re), tailIm = _mm_set1_pd(tail.m_im);
    const __m128d p = _mm_add_pd(times(upper, headRe, headIm), times(lower, tailRe, tailIm));
    const __m128d scaled = _mm_mul_pd(_mm_set1_pd(beta), p);
    const __m128d minusHeadIm = _mm_set1_pd(-head.m_im), minusTailIm = _mm_set1_pd(-tail.m_im);
    _mm_storeu_pd(parts, _mm_sub_pd(upper, times(scaled, headRe, minusHeadIm)));
    _mm_storeu_pd(parts + 2, _mm_sub_pd(lower, times(scaled, tailRe, minusTailIm)));
#else
    const CComplex p = TimesPlain(pair[0], head) + TimesPlain(pair[1], tail);
    const CComplex scaled(beta * p.m_re, beta * p.m_im);
    pair[0] -= TimesPlain(scaled, Conj(head));
    pair[1] -= TimesPlain(scaled, Conj(tail));
#endif
}

// The exponent of a power of two by which to divide values whose largest
// modulus is `largest` so that their squares neither overflow nor underflow;
// 0 inside the range where they do neither (and for 0, infinity and NaN), so
// that ordinary data are not touched at all.
inline int SafeSquaresExponent(double largest) {
    if (!(largest > 0x1p-450 && largest < 0x1p450)) {
        if (largest > 0.0 && std::isfinite(largest)) return std::ilogb(largest);
    }
    return 0;
}

// z·2^exponent, exact while the parts stay normal numbers.
inline CComplex ScaleByPowerOfTwo(const CComplex& z, int exponent) {
    return CComplex(std::ldexp(z.m_re, exponent), std::ldexp(z.m_im, exponent));
}

// The square root of a non-negative sum of squared moduli, taken as the
// principal complex root so that real data keep their values to the last bit.
inline double RootOfSum(double s) {
    return Sqrt(CComplex(s, 0.0)).m_re;
}

// Gives every row whose band or single mode hides part of it a full band,
// holding the elements as they read, so that raw storage can be used.
// bHessenberg accepts the bands of an upper Hessenberg matrix as they are.
void EnsureRowsReadable(CMatrix& a, bool bHessenberg);
