#include <algorithm>
#include <cmath>

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/ReflectionKernels.h"

namespace {

constexpr double kConvergedError = 1e-75;          // the fixed steps' exit threshold
constexpr double kEpsilon = 2.220446049250313e-16; // relative test of the further steps
constexpr unsigned kFurtherSteps = 30;
constexpr double kExceptionalFactor = 0.75;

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
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        HouseholderStepHess(a, k);
        CComplex* upper = a.Row(k).Data();
        CComplex* lower = a.Row(k + 1).Data();
        head[k] = upper[k];
        tail[k] = lower[k];
        const double beta = m_reflectors.Row(k).Data()[1].m_re;
        if (beta == 0.0) continue;
        TwoRowStep(upper + k + 1, lower + k + 1, Conj(head[k]), Conj(tail[k]), head[k], tail[k],
                   beta, n - k - 1);
    }
    m_reflectors.Row(n - 1).Data()[0] = -a.Row(n - 1).Data()[n - 1];
    for (std::uint32_t k = 0; k < n; ++k) {
        a.Row(k).Data()[k] = -m_reflectors.Row(k).Data()[0];
        if (k + 1 < n) a.Row(k + 1).Data()[k] = CComplex();
    }
    const CMatrix& reflectors = m_reflectors;
    // Reflection k changes columns k and k+1 of rows 0..k+1, each row on its
    // own: a row sees the reflections in increasing k, whichever order the rows
    // are taken in. Blocks of rows go through all their reflections at once,
    // so each row is read in order and the rows' updates run side by side.
    constexpr std::uint32_t kBlock = 8;
    CComplex* rows[kBlock];
    for (std::uint32_t first = 0; first < n; first += kBlock) {
        const std::uint32_t count = std::min(kBlock, n - first);
        for (std::uint32_t r = 0; r < count; ++r)
            rows[r] = a.Row(first + r).Data();
        for (std::uint32_t k = first == 0 ? 0 : first - 1; k + 1 < n; ++k) {
            const double beta = reflectors.Row(k).Data()[1].m_re;
            if (beta == 0.0) continue;
            // Row first + r takes part from reflection first + r − 1 on.
            const std::uint32_t active = std::min(count, k + 2 - first);
            for (std::uint32_t r = 0; r < active; ++r)
                ReflectRowPair(rows[r] + k, head[k], tail[k], beta);
        }
    }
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
