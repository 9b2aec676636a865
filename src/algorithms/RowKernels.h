#pragma once
// Band-aware element access and the row update of elimination, shared by the
// linear-system kernels. Reads outside a row's band give zero; stores outside it
// are discarded, as CVector's own accessors do, but without the range warnings,
// so kernels given mismatched operands never touch memory outside a matrix.

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"
#include "matrix/Matrix.h"

namespace rowkernels {

inline const CComplex& Zero() {
    static const CComplex zero;
    return zero;
}

inline const CComplex& ElementOf(const CVector& row, std::uint32_t j) {
    return row.InBand(j) && j < row.GetLength() ? row.Data()[j] : Zero();
}

inline const CComplex& ElementOf(const CMatrix& m, std::uint32_t i, std::uint32_t j) {
    return i < m.Rows() ? ElementOf(m.Row(i), j) : Zero();
}

inline void Store(CMatrix& m, std::uint32_t i, std::uint32_t j, const CComplex& value) {
    if (i >= m.Rows()) return;
    CVector& row = m.Row(i);
    if (row.InBand(j) && j < row.GetLength()) row.Data()[j] = value;
}

// Product of the diagonal elements (i, i), i < rows, from (1, 0).
inline CComplex DiagonalProduct(const CMatrix& a) {
    CComplex product(1.0, 0.0);
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        product *= ElementOf(a, i, i);
    return product;
}

// The n x n identity with the empty kind (its row map the identity too).
inline CMatrix IdentityMatrix(std::uint32_t n) {
    CMatrix identity(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        identity.Row(i).Data()[i] = CComplex(1.0, 0.0);
    return identity;
}

// z / w for one w and many z, with the same operations as operator/ (so the
// same bits), w's share of them done once.
class CFixedDivisor {
public:
    explicit CFixedDivisor(const CComplex& w) : m_bByReal(std::fabs(w.m_re) >= std::fabs(w.m_im)) {
        m_ratio = m_bByReal ? w.m_im / w.m_re : w.m_re / w.m_im;
        m_denominator = m_bByReal ? w.m_re + w.m_im * m_ratio : w.m_im + w.m_re * m_ratio;
    }
    CComplex Divide(const CComplex& z) const {
        const double r = m_ratio, den = m_denominator;
        if (m_bByReal) return CComplex((z.m_re + z.m_im * r) / den, (z.m_im - z.m_re * r) / den);
        return CComplex((z.m_re * r + z.m_im) / den, (z.m_im * r - z.m_re) / den);
    }

private:
    bool m_bByReal;
    double m_ratio = 0.0;
    double m_denominator = 0.0;
};

// Both parts exactly zero (of either sign).
inline bool IsExactZero(const CComplex& z) {
    return z.m_re == 0.0 && z.m_im == 0.0;
}

// An elimination leaves a row as it is when its element below the pivot is
// exactly zero, or its multiplier is (an underflow). A NaN or infinite
// multiplier of a nonzero element is applied: the row becomes NaN, as it must.
inline bool SkipsRow(const CComplex& element, const CComplex& f) {
    return IsExactZero(element) || IsExactZero(f);
}

// Exactly zero or NaN modulus.
inline bool CountsAsZero(const CComplex& z) {
    if (std::isnan(z.m_re) || std::isnan(z.m_im)) return true;
    return z.m_re == 0.0 && z.m_im == 0.0;
}

// The elements the row operations use: the band, or the single element.
inline void BandOf(const CVector& row, std::uint32_t& from, std::uint32_t& to) {
    if (row.IsSingle()) {
        from = to = row.SingleIndex();
        return;
    }
    from = row.Start();
    to = row.Stop() < row.GetLength() ? row.Stop() : row.GetLength() - 1;
}

// Multiplies the band elements of m by 2^exponent (exact while no result
// leaves the normal range).
inline void ScaleByPowerOfTwo(CMatrix& m, int exponent) {
    if (exponent == 0) return;
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        CVector& row = m.Row(i);
        std::uint32_t from, to;
        BandOf(row, from, to);
        for (std::uint32_t j = from; j <= to; ++j)
            row.Data()[j] = CComplex(std::ldexp(row.Data()[j].m_re, exponent),
                                     std::ldexp(row.Data()[j].m_im, exponent));
    }
}

// dst[j] -= f·src[j] (sign -1) or dst[j] += f·src[j] (sign +1) for j = from..to,
// with CComplex's product formula, so the bits are those of the scalar operators.
// With SSE2 one element is one register: (fr·sr, fr·si) + ((−fi)·si, fi·sr);
// the AVX2 version does the same two elements at a time.
template <int sign>
inline void AccumulateScaled(CComplex* __restrict dst, const CComplex* __restrict src,
                             const CComplex f, std::uint32_t from, std::uint32_t to) {
    if (from > to) return;
#if defined(__x86_64__)
    if (to - from >= 3 && simd::UseAvx2()) {
        simd::AccumulateScaledAvx2<sign>(dst, src, f, from, to);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128d real = _mm_set1_pd(f.m_re);
    // (−fi)·si is −(fi·si) to the bit: the sign of a product is that of its factors.
    const __m128d imag = _mm_set_pd(f.m_im, -f.m_im);
    double* out = reinterpret_cast<double*>(dst + from);
    const double* in = reinterpret_cast<const double*>(src + from);
    for (std::uint32_t j = 0; j <= to - from; ++j, out += 2, in += 2) {
        const __m128d s = _mm_loadu_pd(in);
        const __m128d swapped = _mm_shuffle_pd(s, s, 1);
        const __m128d product = _mm_add_pd(_mm_mul_pd(real, s), _mm_mul_pd(imag, swapped));
        const __m128d d = _mm_loadu_pd(out);
        _mm_storeu_pd(out, sign < 0 ? _mm_sub_pd(d, product) : _mm_add_pd(d, product));
    }
#else
    const double fr = f.m_re, fi = f.m_im;
    for (std::uint32_t j = from; j <= to; ++j) {
        const double sr = src[j].m_re, si = src[j].m_im;
        const double pr = fr * sr - fi * si, pi = fr * si + sr * fi;
        dst[j].m_re = sign < 0 ? dst[j].m_re - pr : dst[j].m_re + pr;
        dst[j].m_im = sign < 0 ? dst[j].m_im - pi : dst[j].m_im + pi;
    }
#endif
}

inline void SubtractScaled(CComplex* __restrict dst, const CComplex* __restrict src,
                           const CComplex f, std::uint32_t from, std::uint32_t to) {
    AccumulateScaled<-1>(dst, src, f, from, to);
}

inline void AddScaled(CComplex* __restrict dst, const CComplex* __restrict src, const CComplex f,
                      std::uint32_t from, std::uint32_t to) {
    AccumulateScaled<+1>(dst, src, f, from, to);
}

// The largest re·re + im·im of data[from..to] (0 when empty; NaN when one is NaN).
inline double MaxSquare(const CComplex* data, std::uint32_t from, std::uint32_t to) {
    double largest = 0.0;
    for (std::uint32_t j = from; j <= to; ++j) {
        const double square = data[j].m_re * data[j].m_re + data[j].m_im * data[j].m_im;
        if (std::isnan(square)) return NAN;
        largest = std::max(largest, square);
    }
    return largest;
}

// SubtractScaled over [from, to], returning MaxSquare of the results from
// column squareFrom on; the AVX2 form finds it as it stores them.
inline double SubtractScaledMaxSquare(CComplex* __restrict dst, const CComplex* __restrict src,
                                      const CComplex f, std::uint32_t from, std::uint32_t to,
                                      std::uint32_t squareFrom) {
#if defined(__x86_64__)
    if (from <= to && to - from >= 3 && simd::UseAvx2())
        return simd::SubtractScaledMaxSquareAvx2(dst, src, f, from, to, squareFrom);
#endif
    SubtractScaled(dst, src, f, from, to);
    return from <= to ? MaxSquare(dst, std::max(from, squareFrom), to) : 0.0;
}

// Whether p[0] or p[1] has a squared modulus re²+im² that is not at most
// threshold (a NaN square counts), computed as the scalar formula computes it.
inline bool EitherSquareAbove(const CComplex* p, double threshold) {
#if defined(__SSE2__)
    const __m128d a = _mm_loadu_pd(&p[0].m_re), b = _mm_loadu_pd(&p[1].m_re);
    const __m128d sa = _mm_mul_pd(a, a), sb = _mm_mul_pd(b, b);
    const __m128d squares = _mm_add_pd(_mm_unpacklo_pd(sa, sb), _mm_unpackhi_pd(sa, sb));
    return _mm_movemask_pd(_mm_cmpnle_pd(squares, _mm_set1_pd(threshold))) != 0;
#else
    return !(p[0].m_re * p[0].m_re + p[0].m_im * p[0].m_im <= threshold) ||
           !(p[1].m_re * p[1].m_re + p[1].m_im * p[1].m_im <= threshold);
#endif
}

// Narrows [from, to] to the span from the first to the last element that is not
// exactly zero (empty: from > to). Subtracting f·0 for a finite f leaves an
// element as it is, so row operations over the narrowed span give the same values.
inline void TrimZeros(const CComplex* data, std::uint32_t& from, std::uint32_t& to) {
    while (from <= to && data[from] == 0.0)
        ++from;
    while (to > from && data[to] == 0.0)
        --to;
}

inline bool IsFinite(const CComplex& z) {
    return std::isfinite(z.m_re) && std::isfinite(z.m_im);
}

// The row has its full band and no single-element mode: Data() is the row.
inline bool IsDense(const CVector& row) {
    return !row.IsSingle() && row.Start() == 0 && row.Stop() + 1 == row.GetLength();
}

} // namespace rowkernels
