#include <algorithm>
#include <cmath>

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/ReflectionKernels.h"
#include "algorithms/SimdPath.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr double kConvergedError = 1e-75;          // the fixed steps' exit threshold
constexpr double kEpsilon = 2.220446049250313e-16; // relative test of the further steps
constexpr unsigned kFurtherSteps = 30;
constexpr double kExceptionalFactor = 0.75;

// Reflection k changes columns k and k+1 of rows 0..k+1, each row on its own:
// a row sees the reflections in increasing k, whichever order the rows are
// taken in. Blocks of rows go through all their reflections at once, so each
// row is read in order and the rows' updates run side by side.
constexpr std::uint32_t kBlock = 8;

// The reflections of the step in R·Q for the rows of one block: rows[r] is
// row first + r, which takes part from reflection first + r − 1 on.
void ReflectBlock(CComplex* const* rows, std::uint32_t count, std::uint32_t first, std::uint32_t n,
                  const CComplex* head, const CComplex* tail, const CMatrix& reflectors) {
    for (std::uint32_t k = first == 0 ? 0 : first - 1; k + 1 < n; ++k) {
        const double beta = reflectors.Row(k).Data()[1].m_re;
        if (beta == 0.0) continue;
        const std::uint32_t active = std::min(count, k + 2 - first);
        for (std::uint32_t r = 0; r < active; ++r)
            ReflectRowPair(rows[r] + k, head[k], tail[k], beta);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// ReflectBlock with a row's pair (k, k+1) in one 256-bit register: the same
// products and sums per element as ReflectRowPair (its SSE2 form), the two
// products of the sum brought together by exchanging the register's halves.
// Element k+1 of a row, which the next reflection reads as its element k,
// stays in a register (carry) until then: reloading it from an overlapping
// wider load of what was just stored would stall.
__attribute__((target("avx2"))) void ReflectBlockAvx2(CComplex* const* rows, std::uint32_t count,
                                                      std::uint32_t first, std::uint32_t n,
                                                      const CComplex* head, const CComplex* tail,
                                                      const CMatrix& reflectors) {
    if (n < 2) return;
    const __m256d negateReal = _mm256_setr_pd(-0.0, 0.0, -0.0, 0.0);
    __m128d carry[kBlock];
    const auto parts = [&](std::uint32_t r, std::uint32_t j) {
        return reinterpret_cast<double*>(rows[r] + j);
    };
    for (std::uint32_t k = first == 0 ? 0 : first - 1; k + 1 < n; ++k) {
        const std::uint32_t active = std::min(count, k + 2 - first);
        // Row first + r joins at reflection first + r − 1 (rows 0 and 1 at 0).
        for (std::uint32_t r = 0; r < active; ++r)
            if (first + r == k + 1 || (k == 0 && first + r == 0))
                carry[r] = _mm_loadu_pd(parts(r, k));
        const double beta = reflectors.Row(k).Data()[1].m_re;
        if (beta == 0.0) {
            for (std::uint32_t r = 0; r < active; ++r) {
                _mm_storeu_pd(parts(r, k), carry[r]);
                carry[r] = _mm_loadu_pd(parts(r, k + 1));
            }
            continue;
        }
        const CComplex h = head[k], t = tail[k];
        const __m256d factorRe = _mm256_setr_pd(h.m_re, h.m_re, t.m_re, t.m_re);
        const __m256d factorIm = _mm256_setr_pd(h.m_im, h.m_im, t.m_im, t.m_im);
        const __m256d conjIm = _mm256_setr_pd(-h.m_im, -h.m_im, -t.m_im, -t.m_im);
        const __m256d scale = _mm256_set1_pd(beta);
        for (std::uint32_t r = 0; r < active; ++r) {
            const __m256d z = _mm256_insertf128_pd(_mm256_castpd128_pd256(carry[r]),
                                                   _mm_loadu_pd(parts(r, k + 1)), 1);
            const __m256d products = _mm256_add_pd(
                _mm256_mul_pd(z, factorRe),
                _mm256_xor_pd(_mm256_mul_pd(_mm256_permute_pd(z, 0b0101), factorIm), negateReal));
            const __m256d sum =
                _mm256_add_pd(products, _mm256_permute2f128_pd(products, products, 1));
            const __m256d scaled = _mm256_mul_pd(scale, sum);
            const __m256d update = _mm256_add_pd(
                _mm256_mul_pd(scaled, factorRe),
                _mm256_xor_pd(_mm256_mul_pd(_mm256_permute_pd(scaled, 0b0101), conjIm),
                              negateReal));
            const __m256d result = _mm256_sub_pd(z, update);
            _mm_storeu_pd(parts(r, k), _mm256_castpd256_pd128(result));
            carry[r] = _mm256_extractf128_pd(result, 1);
        }
    }
    for (std::uint32_t r = 0; r < count; ++r)
        _mm_storeu_pd(parts(r, n - 1), carry[r]);
}
#endif

// a := R·Q from the factored step: reflection k with vector (head[k], tail[k])
// and β in reflectors(k, 1).
void FormRQ(CMatrix& a, const CComplex* head, const CComplex* tail, const CMatrix& reflectors) {
    const std::uint32_t n = a.Rows();
    CComplex* rows[kBlock];
    for (std::uint32_t first = 0; first < n; first += kBlock) {
        const std::uint32_t count = std::min(kBlock, n - first);
        for (std::uint32_t r = 0; r < count; ++r)
            rows[r] = a.Row(first + r).Data();
#if defined(__x86_64__) && defined(__GNUC__)
        if (simd::UseAvx2()) {
            ReflectBlockAvx2(rows, count, first, n, head, tail, reflectors);
            continue;
        }
#endif
        ReflectBlock(rows, count, first, n, head, tail, reflectors);
    }
}

} // namespace

// A block whose squares would overflow or underflow is scaled by a power of
// two near its largest modulus first; scaling by 2^k is exact, so the shift is
// the unscaled one wherever that one is finite.
void CAlgorithmWorkspace::ComputeShift(const CMatrix& a, std::uint32_t m) {
    if (m == 0 || m >= a.Rows()) return;
    CComplex p = a.ElementAt(m - 1, m - 1), b = a.ElementAt(m - 1, m);
    CComplex c = a.ElementAt(m, m - 1), d = a.ElementAt(m, m);
    const double largest = std::max(std::max(Abs(p), Abs(b)), std::max(Abs(c), Abs(d)));
    const int exponent = SafeSquaresExponent(largest);
    if (exponent != 0)
        for (CComplex* z : {&p, &b, &c, &d})
            *z = ScaleByPowerOfTwo(*z, -exponent);
    const CComplex s = Sqrt((p - d) * (p - d) + CComplex(4.0, 0.0) * b * c);
    const CComplex two(2.0, 0.0);
    const CComplex lambda1 = ((d + p) + s) / two;
    const CComplex lambda2 = ((d + p) - s) / two;
    const CComplex nearer = Abs(d - lambda2) < Abs(d - lambda1) ? lambda2 : lambda1;
    m_shift = exponent == 0 ? nearer : ScaleByPowerOfTwo(nearer, exponent);
}

void CAlgorithmWorkspace::ShiftDiagonal(CMatrix& a, int sign) {
    for (std::uint32_t i = 0; i < a.Rows() && i < a.Cols(); ++i) {
        a.CoverRow(i, i, i); // a band that leaves out the diagonal takes it in
        const CComplex& e = a.ElementAt(i, i);
        a.SetElement(i, i, sign < 0 ? e - m_shift : e + m_shift);
    }
}

// Factors the shifted block in place with two-row reflections, turns it into
// R, then forms R·Q by applying the same reflections to the columns of R:
// reflection k touches columns k and k+1 of rows 0..k+1 only, so the whole
// step costs O(n²).
void CAlgorithmWorkspace::HessenbergQRStep(CMatrix& a) {
    const std::uint32_t n = a.Rows();
    EnsureRowsReadable(a, true);
    ResetReflectors(n);
    m_sums.assign(2 * static_cast<std::size_t>(n), CComplex());
    CComplex* head = m_sums.data(); // v(k) of reflection k
    CComplex* tail = head + n;      // v(k+1) of reflection k
    // Reflection k+1 is formed as soon as column k+1 has taken reflection k,
    // before the rest of the rows do: its chain of divisions and roots then
    // runs while the processor updates the rows, not after.
    if (n > 1) HouseholderStepHess(a, 0);
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        CComplex* upper = a.Row(k).Data();
        CComplex* lower = a.Row(k + 1).Data();
        head[k] = upper[k];
        tail[k] = lower[k];
        const double beta = m_reflectors.Row(k).Data()[1].m_re;
        const auto reflect = [&](std::uint32_t from, std::uint32_t to) {
            if (beta != 0.0 && from < to)
                TwoRowStep(upper + from, lower + from, Conj(head[k]), Conj(tail[k]), head[k],
                           tail[k], beta, to - from);
        };
        reflect(k + 1, k + 2);
        if (k + 2 < n) HouseholderStepHess(a, k + 1);
        reflect(k + 2, n);
    }
    m_reflectors.Row(n - 1).Data()[0] = -a.Row(n - 1).Data()[n - 1];
    for (std::uint32_t k = 0; k < n; ++k) {
        a.Row(k).Data()[k] = -m_reflectors.Row(k).Data()[0];
        if (k + 1 < n) a.Row(k + 1).Data()[k] = CComplex();
    }
    FormRQ(a, head, tail, m_reflectors);
}

bool CAlgorithmWorkspace::Converged(const CMatrix& a, std::uint32_t m) {
    const double below = Abs(a.ElementAt(m, m - 1));
    if (std::isnan(below)) return true; // further steps cannot repair a NaN
    return below <= kEpsilon * (Abs(a.ElementAt(m - 1, m - 1)) + Abs(a.ElementAt(m, m)));
}

void CAlgorithmWorkspace::QRIterate(CMatrix& a, unsigned maxSteps) {
    const std::uint32_t n = a.Rows();
    if (n < 2 || !a.IsSquare() || maxSteps == 0) return;
    const std::uint32_t m = n - 1;
    for (unsigned step = 0; step < maxSteps; ++step) {
        ComputeShift(a, m);
        ShiftDiagonal(a, -1);
        HessenbergQRStep(a);
        // a is still shifted, so the denominator is the unshifted diagonal entry.
        const double err = Abs(a.ElementAt(m, m - 1)) / Abs(a.ElementAt(m - 1, m - 1) + m_shift);
        if (!(err >= kConvergedError)) break;
        if (step < maxSteps - 1) ShiftDiagonal(a, +1);
    }
    ShiftDiagonal(a, +1);
    // Six steps leave some blocks unconverged; further complete steps finish
    // them, two with an exceptional shift so that a block on which the shifted
    // step stands still (a cyclic permutation) starts to move.
    for (unsigned further = 1; further <= kFurtherSteps && !Converged(a, m); ++further) {
        if (further == 10 || further == 20) {
            const CComplex c = a.ElementAt(m, m - 1);
            m_shift = a.ElementAt(m, m) +
                      CComplex(kExceptionalFactor * (std::fabs(c.m_re) + std::fabs(c.m_im)), 0.0);
        } else {
            ComputeShift(a, m);
        }
        ShiftDiagonal(a, -1);
        HessenbergQRStep(a);
        ShiftDiagonal(a, +1);
    }
}
