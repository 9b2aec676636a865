#include <algorithm>
#include <cmath>

#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
// Largest part modulus of the iterate; NaN or infinity when one part is.
double LargestPart(const std::vector<CComplex>& v) {
    double largest = 0.0;
    for (const CComplex& z : v) {
        const double part = std::max(std::fabs(z.m_re), std::fabs(z.m_im));
        if (!(part <= largest)) largest = part;
    }
    return largest;
}

// Multiplies the iterate by a power of two that brings its largest part to
// [1, 2), so the next product cannot overflow for any matrix a double holds.
// Scaling by 2^k is exact, so the later ratios and the normalised vector are
// the same as without it.
void Rescale(std::vector<CComplex>& v) {
    const double largest = LargestPart(v);
    if (!std::isfinite(largest) || largest == 0.0) return;
    const int exponent = std::ilogb(largest);
    if (exponent == 0) return;
    for (CComplex& z : v) {
        z.m_re = std::ldexp(z.m_re, -exponent);
        z.m_im = std::ldexp(z.m_im, -exponent);
    }
}

// out = m·v, element i summed over m's row band in increasing k from zero, as the
// matrix product sums it.
void MultiplyVector(const CMatrix& m, const std::vector<CComplex>& v, std::vector<CComplex>& out) {
    out.assign(m.Rows(), CComplex());
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        const CVector& row = m.Row(i);
        const std::uint32_t stop = std::min<std::uint32_t>(row.Stop(), v.size() - 1);
        CComplex sum;
        for (std::uint32_t k = row.Start(); k <= stop && k < row.GetLength(); ++k)
            sum += row.Data()[k] * v[k];
        out[i] = sum;
    }
}
} // namespace

void CMatrixAlgorithms::PowerMethod(CMatrix& a, CMatrix& v) {
    const std::uint32_t n = a.Cols();
    const std::uint32_t r = a.Rows();
    std::vector<CComplex> iterate(n, CComplex(1.0, 0.0));
    if (v.Rows() == n && v.Cols() == 1) {
        for (std::uint32_t i = 0; i < n; ++i)
            iterate[i] = ElementOf(v, i, 0);
    }
    a.ClearTransposeMark();
    if (n == 0 || r != n) return; // the products need a square matrix
    // A·A·v is applied as A·(A·v): the square of a matrix above 1e154 overflows.
    std::vector<CComplex> next;
    Rescale(iterate);
    for (std::uint32_t step = 0; step < 2 * n + 2; ++step) {
        Progress::Checkpoint(Progress::Fraction(step, 2.0 * n + 2.0), "Power method");
        MultiplyVector(a, iterate, next);
        iterate.swap(next);
        Rescale(iterate);
    }
    std::vector<CComplex> w;
    MultiplyVector(a, iterate, w);
    a.SetSize(r, 1, "");
    double largest = Abs(iterate[0]);
    for (std::uint32_t j = 0; j < r; ++j) {
        if (Abs(iterate[j]) > largest) largest = Abs(iterate[j]);
        a.Row(j).Data()[0] = w[j] / iterate[j];
    }
    v.SetSize(n, 1, "");
    for (std::uint32_t j = 0; j < n; ++j)
        v.Row(j).Data()[0] = CComplex(iterate[j].m_re / largest, iterate[j].m_im / largest);
}
