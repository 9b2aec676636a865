#include "algorithms/SimdAvx2.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

// AVX2 only: no FMA, so every product is rounded before it is added.
#pragma GCC push_options
#pragma GCC target("avx2")

namespace simd {

namespace {

// Two complex elements per register.
struct CWide {
    using V = __m256d;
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
    std::uint32_t j = 0;
    for (; j + 2 <= count; j += 2)
        op(CWide{}, j);
    if (j < count) op(CNarrow{}, j);
}

} // namespace

template <int sign>
void AccumulateScaledAvx2(CComplex* __restrict dst, const CComplex* __restrict src,
                          const CComplex f, std::uint32_t from, std::uint32_t to) {
    CComplex* out = dst + from;
    const CComplex* in = src + from;
    ForEachElement(to - from + 1, [&](auto lane, std::uint32_t j) {
        using L = decltype(lane);
        // (fr·sr + (−fi)·si, fr·si + fi·sr), the imaginary factor signed per part
        const auto s = L::Load(in + j);
        const auto product =
            L::Add(L::Mul(L::Set1(f.m_re), s), L::Mul(L::Pair(-f.m_im, f.m_im), L::Swap(s)));
        const auto d = L::Load(out + j);
        L::Store(out + j, sign < 0 ? L::Sub(d, product) : L::Add(d, product));
    });
}

template void AccumulateScaledAvx2<-1>(CComplex* __restrict, const CComplex* __restrict,
                                       const CComplex, std::uint32_t, std::uint32_t);
template void AccumulateScaledAvx2<+1>(CComplex* __restrict, const CComplex* __restrict,
                                       const CComplex, std::uint32_t, std::uint32_t);

namespace {
// conj(v)·a = (vr·ar + vi·ai, vr·ai − vi·ar), formed with its parts swapped.
template <typename L> typename L::V ConjTimes(const CComplex& v, typename L::V a) {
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
        const auto u = L::Load(upper + j), l = L::Load(lower + j);
        const auto s =
            L::Mul(L::Set1(beta), L::Add(ConstantTimes<L>(h, u), ConstantTimes<L>(t, l)));
        L::Store(upper + j, L::Sub(u, TimesConstant<L>(s, x)));
        L::Store(lower + j, L::Sub(l, TimesConstant<L>(s, y)));
    });
}

} // namespace simd

#pragma GCC pop_options

#endif
