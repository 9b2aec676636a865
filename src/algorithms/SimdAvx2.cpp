/*
 * Arithmetic on rows of complex numbers: scaled additions, conjugated sums, reflections and
 * elimination chains, two elements per 256-bit register. Many kernels pass ForEachElement a
 * generic lambda that is compiled once for CWide and once for CNarrow, so the pairs and an odd
 * last element go through the same formulas. Kernels over several rows keep factors or running
 * sums in registers, and either finish an odd element with a one-row kernel or return how many
 * rows they completed. No state survives a call. The order of the additions is part of what
 * callers rely on, so regrouping terms changes results.
 */
#include "algorithms/SimdAvx2.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

// AVX2 only: no FMA, so every product is rounded before it is added.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace simd {

namespace {

// Two complex elements per register.
struct CWide {
    using V = __m256d;
    // The casts rely on CComplex being two adjacent doubles, real part first, so a register reads
    // (re0, im0, re1, im1); Swap, Reals, Imags and AddSub depend on that order. Loads are
    // unaligned because kernels may start at an arbitrary column.
    static V Load(const CComplex* p) { return _mm256_loadu_pd(reinterpret_cast<const double*>(p)); }
    static void Store(CComplex* p, V v) { _mm256_storeu_pd(reinterpret_cast<double*>(p), v); }
    static V Set1(double x) { return _mm256_set1_pd(x); }
    static V Pair(double re, double im) { return _mm256_setr_pd(re, im, re, im); }
    static V Swap(V v) { return _mm256_permute_pd(v, 0b0101); }
    static V Reals(V v) { return _mm256_movedup_pd(v); }
    static V Imags(V v) { return _mm256_permute_pd(v, 0b1111); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    // (a.re − b.re, a.im + b.im) per element.
    static V AddSub(V a, V b) { return _mm256_addsub_pd(a, b); }
};

// One complex element per register, for the last element of an odd count.
struct CNarrow {
    using V = __m128d;
    static V Load(const CComplex* p) { return _mm_loadu_pd(reinterpret_cast<const double*>(p)); }
    static void Store(CComplex* p, V v) { _mm_storeu_pd(reinterpret_cast<double*>(p), v); }
    static V Set1(double x) { return _mm_set1_pd(x); }
    static V Pair(double re, double im) { return _mm_setr_pd(re, im); }
    static V Swap(V v) { return _mm_shuffle_pd(v, v, 1); }
    static V Reals(V v) { return _mm_unpacklo_pd(v, v); }
    static V Imags(V v) { return _mm_unpackhi_pd(v, v); }
    static V Add(V a, V b) { return _mm_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V AddSub(V a, V b) { return _mm_addsub_pd(a, b); }
};

// Runs op on pairs of elements j, j+1, then on the last element alone.
template <typename Op> void ForEachElement(std::uint32_t count, Op op) {
    // The lane argument carries no data; its type selects the register width at compile time. A
    // count of 5 calls op with CWide at 0 and 2 and with CNarrow at 4; a count of 0 calls nothing.
    // A wide access for the last odd element would reach past the end of the range.
    std::uint32_t j = 0;
    for (; j + 2 <= count; j += 2)
        op(CWide{}, j);
    if (j < count) op(CNarrow{}, j);
}

} // namespace

namespace {
// f·s for a constant f: (fr·sr + (−fi)·si, fr·si + fi·sr), the imaginary
// factor signed per part.
template <typename L> typename L::V ScaledBy(const CComplex& f, typename L::V s) {
    return L::Add(L::Mul(L::Set1(f.m_re), s), L::Mul(L::Pair(-f.m_im, f.m_im), L::Swap(s)));
}
} // namespace

// Columns from..to are inclusive, so from 3 and to 7 make five elements: two pairs and a single
// one. A from above to + 1 would wrap the unsigned count to a huge value. f is taken by value, so
// writes to dst cannot change it midway.
template <int sign>
void AccumulateScaledAvx2(CComplex* __restrict dst, const CComplex* __restrict src,
                          const CComplex f, std::uint32_t from, std::uint32_t to) {
    CComplex* out = dst + from;
    const CComplex* in = src + from;
    ForEachElement(to - from + 1, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        const auto product = ScaledBy<L>(f, L::Load(in + j));
        const auto d = L::Load(out + j);
        L::Store(out + j, sign < 0 ? L::Sub(d, product) : L::Add(d, product));
    });
}

// The template body is defined in this source file, so other files link against these two
// instantiations; a different sign value would fail at link time.
template void AccumulateScaledAvx2<-1>(CComplex* __restrict, const CComplex* __restrict,
                                       const CComplex, std::uint32_t, std::uint32_t);
template void AccumulateScaledAvx2<+1>(CComplex* __restrict, const CComplex* __restrict,
                                       const CComplex, std::uint32_t, std::uint32_t);

namespace {
// conj(v)·a = (vr·ar + vi·ai, vr·ai − vi·ar), formed with its parts swapped.
template <typename L> typename L::V ConjTimes(const CComplex& v, typename L::V a) {
    // AddSub subtracts in the real position and adds in the imaginary one, the reverse of what a
    // conjugated product needs, hence the detour. For v = (1, 2) and a = (3, 4): (4, 3) and (6, 8)
    // combine to (−2, 11), and the final Swap gives (11, −2).
    return L::Swap(L::AddSub(L::Mul(L::Set1(v.m_re), L::Swap(a)), L::Mul(L::Set1(v.m_im), a)));
}
} // namespace

void AccumulateConjAvx2(CComplex* sums, const CComplex& v, const CComplex* row,
                        std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        L::Store(sums + j, L::Add(L::Load(sums + j), ConjTimes<L>(v, L::Load(row + j))));
    });
}

void AccumulateConjPairAvx2(CComplex* sums, const CComplex& v0, const CComplex* row0,
                            const CComplex& v1, const CComplex* row1, std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // The first product joins the old sum before the second does; the products are not added
        // to each other first. Floating-point addition is not associative, and this grouping gives
        // the bits of two successive AccumulateConjAvx2 calls with half the loads and stores of
        // sums.
        const auto once = L::Add(L::Load(sums + j), ConjTimes<L>(v0, L::Load(row0 + j)));
        L::Store(sums + j, L::Add(once, ConjTimes<L>(v1, L::Load(row1 + j))));
    });
}

void SubtractTimesAvx2(CComplex* row, const CComplex* sums, const CComplex& v,
                       std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // (vr·sr − vi·si, vr·si + vi·sr)
        const auto s = L::Load(sums + j);
        const auto product =
            L::AddSub(L::Mul(L::Set1(v.m_re), s), L::Mul(L::Set1(v.m_im), L::Swap(s)));
        L::Store(row + j, L::Sub(L::Load(row + j), product));
    });
}

void SubtractTimesConjAvx2(CComplex* row, const CComplex& t, const CComplex* v,
                           std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // (tr·vr + ti·vi, ti·vr − tr·vi), formed with its parts swapped.
        const auto x = L::Load(v + j);
        const auto product = L::Swap(L::AddSub(L::Mul(L::Pair(t.m_im, t.m_re), L::Reals(x)),
                                               L::Mul(L::Pair(t.m_re, t.m_im), L::Imags(x))));
        L::Store(row + j, L::Sub(L::Load(row + j), product));
    });
}

// Each entry of reals and imags holds one part of v twice, so a plain load replaces the Reals and
// Imags shuffles. With t = (1, 2) and v[j] = (3, 4): (3, 6) and (−2, −1)·4 = (−8, −4) combine to
// (11, 2), and no final Swap is needed.
void SubtractTimesConjSplitAvx2(CComplex* row, const CComplex& t, const CComplex* reals,
                                const CComplex* imags, std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // (tr·vr − (−ti)·vi, ti·vr + (−tr)·vi): the parts of t·conj(v) to the
        // bit, as x − (−y) is x + y, with no element moved between lanes.
        const auto product = L::AddSub(L::Mul(L::Pair(t.m_re, t.m_im), L::Load(reals + j)),
                                       L::Mul(L::Pair(-t.m_im, -t.m_re), L::Load(imags + j)));
        L::Store(row + j, L::Sub(L::Load(row + j), product));
    });
}

void SubtractTimesRowsAvx2(CComplex* const* rows, std::uint32_t rowCount, const CComplex* sums,
                           const CComplex* v, std::uint32_t count) {
    CWide::V re[kMostRows], im[kMostRows];
    // The register arrays hold kMostRows entries, so rowCount is capped here; rows past the eighth
    // stay unchanged, and a caller with more must come back with the next group.
    const std::uint32_t most = std::min(rowCount, kMostRows);
    for (std::uint32_t r = 0; r < most; ++r) {
        re[r] = CWide::Set1(v[r].m_re);
        im[r] = CWide::Set1(v[r].m_im);
    }
    CComplex* row[kMostRows];
    std::copy(rows, rows + most, row);
    std::uint32_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const auto s = CWide::Load(sums + j);
        const auto swapped = CWide::Swap(s);
        for (std::uint32_t r = 0; r < most; ++r) {
            // (vr·sr − vi·si, vr·si + vi·sr), as SubtractTimesAvx2
            const auto product = CWide::AddSub(CWide::Mul(re[r], s), CWide::Mul(im[r], swapped));
            CWide::Store(row[r] + j, CWide::Sub(CWide::Load(row[r] + j), product));
        }
    }
    // An odd count leaves one element per row; count − j is then 1, so the one-row kernel goes
    // straight to its narrow lane.
    if (j < count)
        for (std::uint32_t r = 0; r < most; ++r)
            SubtractTimesAvx2(row[r] + j, sums + j, v[r], count - j);
}

void SubtractTimesConjSplitRowsAvx2(CComplex* const* rows, std::uint32_t rowCount,
                                    const CComplex* t, const CComplex* reals, const CComplex* imags,
                                    std::uint32_t count) {
    CWide::V first[kMostRows], second[kMostRows];
    const std::uint32_t most = std::min(rowCount, kMostRows);
    for (std::uint32_t r = 0; r < most; ++r) {
        first[r] = CWide::Pair(t[r].m_re, t[r].m_im);
        second[r] = CWide::Pair(-t[r].m_im, -t[r].m_re);
    }
    CComplex* row[kMostRows];
    std::copy(rows, rows + most, row);
    std::uint32_t j = 0;
    for (; j + 2 <= count; j += 2) {
        const auto re = CWide::Load(reals + j), im = CWide::Load(imags + j);
        for (std::uint32_t r = 0; r < most; ++r) {
            // as SubtractTimesConjSplitAvx2
            const auto product = CWide::AddSub(CWide::Mul(first[r], re), CWide::Mul(second[r], im));
            CWide::Store(row[r] + j, CWide::Sub(CWide::Load(row[r] + j), product));
        }
    }
    if (j < count)
        for (std::uint32_t r = 0; r < most; ++r)
            SubtractTimesConjSplitAvx2(row[r] + j, t[r], reals + j, imags + j, count - j);
}

namespace {
// z·w for a constant z: (zr·wr − zi·wi, zr·wi + zi·wr).
template <typename L> typename L::V ConstantTimes(const CComplex& z, typename L::V w) {
    return L::AddSub(L::Mul(L::Set1(z.m_re), w), L::Mul(L::Set1(z.m_im), L::Swap(w)));
}
// s·w for a constant w: (sr·wr − si·wi, sr·wi + si·wr).
template <typename L> typename L::V TimesConstant(typename L::V s, const CComplex& w) {
    return L::AddSub(L::Mul(L::Reals(s), L::Pair(w.m_re, w.m_im)),
                     L::Mul(L::Imags(s), L::Pair(w.m_im, w.m_re)));
}
} // namespace

void TwoRowStepAvx2(CComplex* upper, CComplex* lower, const CComplex& h, const CComplex& t,
                    const CComplex& x, const CComplex& y, double beta, std::uint32_t count) {
    ForEachElement(count, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // Both rows are loaded before either is stored, so s comes from the old values of both. h
        // and t multiply as given, with no conjugation here. With h, t, x, y and beta all 1, the
        // entries (3, 5) give s = 8 and become (−5, −3).
        const auto u = L::Load(upper + j), l = L::Load(lower + j);
        const auto s =
            L::Mul(L::Set1(beta), L::Add(ConstantTimes<L>(h, u), ConstantTimes<L>(t, l)));
        L::Store(upper + j, L::Sub(u, TimesConstant<L>(s, x)));
        L::Store(lower + j, L::Sub(l, TimesConstant<L>(s, y)));
    });
}

namespace {
// Element i of four rows as lanes: real parts in one register, imaginary in
// another, in row order ((g0, g2) and (g1, g3) interleave to (g0, g1, g2, g3)).
struct CQuadLanes {
    __m256d gr, gi;

    CQuadLanes(const CComplex* const* g, std::uint32_t i) {
        // The first argument fills the upper half, so a holds rows 0 and 2 and b rows 1 and 3. The
        // unpacks work within 128-bit halves: pairing rows 0 and 1 instead would yield the lane
        // order 0, 2, 1, 3, and Store would write sums to the wrong rows.
        const __m256d a = _mm256_loadu2_m128d(&g[2][i].m_re, &g[0][i].m_re);
        const __m256d b = _mm256_loadu2_m128d(&g[3][i].m_re, &g[1][i].m_re);
        gr = _mm256_unpacklo_pd(a, b);
        gi = _mm256_unpackhi_pd(a, b);
    }
};

// The sums of four rows against one h, one per lane.
struct CQuadSum {
    __m256d re, im;

    CQuadSum() : re(_mm256_setzero_pd()), im(_mm256_setzero_pd()) {}
    // Adds g·conj(h) in each lane, the conjugation being expressed by the signs. With g = (3, 4)
    // and h = (1, 2) a lane gains 8 + 3 = 11 and 4 − 6 = −2.
    void Add(const CQuadLanes& g, const CComplex& h) {
        const __m256d hr = _mm256_set1_pd(h.m_re), hi = _mm256_set1_pd(h.m_im);
        re = _mm256_add_pd(re, _mm256_add_pd(_mm256_mul_pd(hi, g.gi), _mm256_mul_pd(hr, g.gr)));
        im = _mm256_add_pd(im, _mm256_sub_pd(_mm256_mul_pd(hr, g.gi), _mm256_mul_pd(hi, g.gr)));
    }
    void Store(CComplex* sums) const {
        const __m256d even = _mm256_unpacklo_pd(re, im), odd = _mm256_unpackhi_pd(re, im);
        _mm256_storeu2_m128d(&sums[2].m_re, &sums[0].m_re, even);
        _mm256_storeu2_m128d(&sums[3].m_re, &sums[1].m_re, odd);
    }
};
} // namespace

void DotPlainQuadsAvx2(const CComplex* const* rows, std::uint32_t quads, const CComplex* v,
                       std::uint32_t count, CComplex* out) {
    // The register arrays have room for two quads, and the loops stop there for a larger value of
    // quads. v is used without conjugation, unlike h in CQuadSum::Add. With one quad, out[4] to
    // out[7] are not written.
    constexpr std::uint32_t kMost = 2;
    __m256d re[kMost], im[kMost];
    for (std::uint32_t q = 0; q < kMost; ++q)
        re[q] = im[q] = _mm256_setzero_pd();
    for (std::uint32_t j = 0; j < count; ++j) {
        const __m256d vr = _mm256_set1_pd(v[j].m_re), vi = _mm256_set1_pd(v[j].m_im);
        for (std::uint32_t q = 0; q < quads && q < kMost; ++q) {
            const CQuadLanes g(rows + 4 * q, j);
            // (er·vr − ei·vi, er·vi + vr·ei), added to each row's sums in turn
            re[q] = _mm256_add_pd(re[q],
                                  _mm256_sub_pd(_mm256_mul_pd(g.gr, vr), _mm256_mul_pd(g.gi, vi)));
            im[q] = _mm256_add_pd(im[q],
                                  _mm256_add_pd(_mm256_mul_pd(g.gr, vi), _mm256_mul_pd(vr, g.gi)));
        }
    }
    for (std::uint32_t q = 0; q < quads && q < kMost; ++q) {
        CQuadSum sums;
        sums.re = re[q];
        sums.im = im[q];
        sums.Store(out + 4 * q);
    }
}

// Eight rows at a time as two quads, so two add chains overlap; then a quad.
std::uint32_t SumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count, const CComplex* h,
                                std::uint32_t terms, CComplex* sums) {
    // With count 14 the loop takes rows 0 to 7, the quad step rows 8 to 11, and 12 is returned;
    // the sums of rows 12 and 13 are left unwritten for the caller. Fewer than eight rows remain
    // after the loop, so one quad step is enough.
    std::uint32_t r = 0;
    for (; r + 8 <= count; r += 8) {
        CQuadSum low, high;
        for (std::uint32_t i = 0; i < terms; ++i) {
            low.Add(CQuadLanes(rows + r, i), h[i]);
            high.Add(CQuadLanes(rows + r + 4, i), h[i]);
        }
        low.Store(sums + r);
        high.Store(sums + r + 4);
    }
    if (r + 4 <= count) {
        CQuadSum quad;
        for (std::uint32_t i = 0; i < terms; ++i)
            quad.Add(CQuadLanes(rows + r, i), h[i]);
        quad.Store(sums + r);
        r += 4;
    }
    return r;
}

// Four rows against h0 and h1: four add chains, each element loaded once.
std::uint32_t PairSumsTimesConjAvx2(const CComplex* const* rows, std::uint32_t count,
                                    const CComplex* h0, const CComplex* h1, std::uint32_t terms,
                                    CComplex* sums0, CComplex* sums1) {
    std::uint32_t r = 0;
    for (; r + 4 <= count; r += 4) {
        CQuadSum first, second;
        for (std::uint32_t i = 0; i < terms; ++i) {
            const CQuadLanes g(rows + r, i);
            first.Add(g, h0[i]);
            second.Add(g, h1[i]);
        }
        first.Store(sums0 + r);
        second.Store(sums1 + r);
    }
    return r;
}

namespace {
// The columns of a chain, four registers of two.
constexpr unsigned kChainRegisters = kChainColumns / 2;
using ChainSums = __m256d[kChainRegisters];

// sums += conj(v)·row over the chain's columns of row, row by row as
// AccumulateConjPairAvx2 adds them.
inline void AddConjTimes(ChainSums& sums, const CComplex& v, const CComplex* row) {
    for (unsigned q = 0; q < kChainRegisters; ++q)
        sums[q] = CWide::Add(sums[q], ConjTimes<CWide>(v, CWide::Load(row + 2 * q)));
}
} // namespace

// s holds the sums of the current link for the eight columns, next those of the link after it. The
// first link needs a pass of its own; from then on each row is updated by link i and, if link i +
// 1 covers it, added to next at once. Rows of the following link outside the current window come
// straight from memory. Terms enter next in increasing row order whatever the offset of the
// windows, so rounding matches separate passes.
void ReflectChainAvx2(const CChainLink* links, std::uint32_t count, std::uint32_t c0) {
    using L = CWide;
    ChainSums s, next;
    for (unsigned q = 0; q < kChainRegisters; ++q)
        s[q] = _mm256_setzero_pd();
    // An empty chain must leave here, before links[0] is read.
    if (count == 0) return;
    for (std::uint32_t r = 0; r < links[0].rowCount; ++r)
        AddConjTimes(s, links[0].v[r], links[0].rows[r] + c0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const CChainLink& h = links[i];
        const CChainLink* following = i + 1 < count ? &links[i + 1] : nullptr;
        for (unsigned q = 0; q < kChainRegisters; ++q) {
            s[q] = L::Mul(L::Set1(h.beta), s[q]);
            next[q] = _mm256_setzero_pd();
        }
        // Row r of h is row r − shift of the following link.
        const std::ptrdiff_t shift = following ? following->rows - h.rows : 0;
        // With shift 1 and three rows in each link, rows 1 and 2 of this link are rows 0 and 1 of
        // the following one; row 0 maps to −1 and is skipped, and the following link's row 2 is
        // added after this pass. The pointer difference has a meaning only while both windows lie
        // in one array.
        const auto nextRow = [&](std::ptrdiff_t r) { return r - shift; };
        // A negative shift means the following window starts higher up. This link does not touch
        // those rows, so they can be summed before its update, and they come first in row order.
        if (following)
            for (std::ptrdiff_t r = 0; r < -shift && r < following->rowCount; ++r)
                AddConjTimes(next, following->v[r], following->rows[r] + c0);
        for (std::uint32_t r = 0; r < h.rowCount; ++r) {
            CComplex* row = h.rows[r] + c0;
            const CComplex& v = h.v[r];
            for (unsigned q = 0; q < kChainRegisters; ++q) {
                // row −= s·v: (vr·sr − vi·si, vr·si + vi·sr), as SubtractTimesAvx2
                const auto product = L::AddSub(L::Mul(L::Set1(v.m_re), s[q]),
                                               L::Mul(L::Set1(v.m_im), L::Swap(s[q])));
                L::Store(row + 2 * q, L::Sub(L::Load(row + 2 * q), product));
            }
            // This must come after the stores above: the following reflection acts on rows this
            // one has already changed.
            const std::ptrdiff_t k = nextRow(r);
            if (following && k >= 0 && k < following->rowCount)
                AddConjTimes(next, following->v[k], row);
        }
        // The rows below this link's window. The maximum keeps k at 0 when the following window
        // starts beyond the end of this one and nextRow turns negative.
        if (following)
            for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, nextRow(h.rowCount));
                 k < following->rowCount; ++k)
                AddConjTimes(next, following->v[k], following->rows[k] + c0);
        for (unsigned q = 0; q < kChainRegisters; ++q)
            s[q] = next[q];
    }
}

double SubtractScaledMaxSquareAvx2(CComplex* __restrict dst, const CComplex* __restrict src,
                                   const CComplex f, std::uint32_t from, std::uint32_t to,
                                   std::uint32_t squareFrom) {
    // A maximum alone would lose a NaN: _mm256_max_pd returns its second operand when either is
    // NaN, so the next ordinary square would replace it. The unordered masks remember a NaN in any
    // counted column until the end.
    __m256d largest = _mm256_setzero_pd(), unordered = _mm256_setzero_pd();
    __m128d largestNarrow = _mm_setzero_pd(), unorderedNarrow = _mm_setzero_pd();
    const auto track = [&](auto lane, typename decltype(lane)::V d, std::uint32_t j) {
        using L = decltype(lane);
        // re·re + im·im in both parts, as the scalar formula adds them.
        const auto products = L::Mul(d, d);
        const auto squares = L::Add(products, L::Swap(products));
        if constexpr (std::is_same_v<L, CWide>) {
            // j is the absolute column here. With from 4 and squareFrom 7, the pair 4, 5 is
            // ignored, the pair 6, 7 counts its upper element, and the pair 8, 9 counts whole; the
            // subtraction itself covers all of these columns.
            if (j >= squareFrom) {
                largest = _mm256_max_pd(largest, squares);
                unordered = _mm256_or_pd(unordered, _mm256_cmp_pd(squares, squares, _CMP_UNORD_Q));
            } else if (j + 1 >= squareFrom) {
                // Only the upper element of the pair counts.
                const __m128d upper = _mm256_extractf128_pd(squares, 1);
                largestNarrow = _mm_max_pd(largestNarrow, upper);
                unorderedNarrow = _mm_or_pd(unorderedNarrow, _mm_cmpunord_pd(upper, upper));
            }
        } else if (j >= squareFrom) {
            largestNarrow = _mm_max_pd(largestNarrow, squares);
            unorderedNarrow = _mm_or_pd(unorderedNarrow, _mm_cmpunord_pd(squares, squares));
        }
    };
    CComplex* out = dst + from;
    const CComplex* in = src + from;
    ForEachElement(to - from + 1, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        const auto d = L::Sub(L::Load(out + j), ScaledBy<L>(f, L::Load(in + j)));
        L::Store(out + j, d);
        track(lane, d, from + j);
    });
    const __m128d wide =
        _mm_max_pd(_mm256_castpd256_pd128(largest), _mm256_extractf128_pd(largest, 1));
    const __m128d both = _mm_max_pd(wide, largestNarrow);
    const __m128d nan =
        _mm_or_pd(_mm_or_pd(_mm256_castpd256_pd128(unordered), _mm256_extractf128_pd(unordered, 1)),
                  unorderedNarrow);
    if (_mm_movemask_pd(nan) != 0) return NAN;
    return std::max(_mm_cvtsd_f64(both), _mm_cvtsd_f64(_mm_unpackhi_pd(both, both)));
}

namespace {
// x −= f·u for registers x of two elements each and u from source, the
// product as AccumulateScaledAvx2 forms it.
template <typename L, unsigned kRegisters>
inline void SubtractScaledRegisters(typename L::V (&x)[kRegisters], const CComplex& f,
                                    const CComplex* source) {
    const auto real = L::Set1(f.m_re);
    const auto imag = L::Pair(-f.m_im, f.m_im);
    for (unsigned q = 0; q < kRegisters; ++q) {
        const auto u = L::Load(source + 2 * q);
        x[q] = L::Sub(x[q], L::Add(L::Mul(real, u), L::Mul(imag, L::Swap(u))));
    }
}

// The chain on kRegisters registers of lane L from column j.
template <typename L, unsigned kRegisters>
inline void SubtractChainAt(CComplex* row, const CComplex* const* sources, const CComplex* factors,
                            std::uint32_t count, std::uint32_t j) {
    // The target elements are loaded once, pass through the sources in order, and are stored once
    // at the end. A source overlapping these columns of the row would therefore show its old
    // values throughout, so sources must be separate rows.
    typename L::V x[kRegisters];
    // This is 32 / 16 = 2 elements for CWide and 1 for CNarrow. The narrow branch below updates
    // x[0] alone, so CNarrow has to go with kRegisters 1.
    constexpr unsigned kStep = sizeof(typename L::V) / sizeof(CComplex);
    for (unsigned q = 0; q < kRegisters; ++q)
        x[q] = L::Load(row + j + kStep * q);
    for (std::uint32_t s = 0; s < count; ++s) {
        if constexpr (kStep == 2) {
            SubtractScaledRegisters<L, kRegisters>(x, factors[s], sources[s] + j);
        } else {
            const auto real = L::Set1(factors[s].m_re);
            const auto imag = L::Pair(-factors[s].m_im, factors[s].m_im);
            const auto u = L::Load(sources[s] + j);
            x[0] = L::Sub(x[0], L::Add(L::Mul(real, u), L::Mul(imag, L::Swap(u))));
        }
    }
    for (unsigned q = 0; q < kRegisters; ++q)
        L::Store(row + j + kStep * q, x[q]);
}
} // namespace

void SubtractChainAvx2(CComplex* row, const CComplex* const* sources, const CComplex* factors,
                       std::uint32_t count, std::uint32_t from, std::uint32_t to) {
    // The bound to is inclusive. From 3 to 15, the first loop takes columns 3 to 10, the second
    // the pairs 11, 12 and 13, 14, and the last line column 15. Wider blocks mean fewer passes
    // over the list of sources and factors.
    std::uint32_t j = from;
    for (; j + 8 <= to + 1; j += 8)
        SubtractChainAt<CWide, 4>(row, sources, factors, count, j);
    for (; j + 2 <= to + 1; j += 2)
        SubtractChainAt<CWide, 1>(row, sources, factors, count, j);
    if (j <= to) SubtractChainAt<CNarrow, 1>(row, sources, factors, count, j);
}

} // namespace simd

#pragma GCC pop_options

#endif
