#include "algorithms/ShiftedFactor.h"

#include <algorithm>
#include <utility>

#include "algorithms/RowKernels.h"
#include "matrix/Warnings.h"

using namespace rowkernels;

namespace {
constexpr double kZeroDivisor = 1e-300; // divides for a zero diagonal of U
} // namespace

CShiftedFactor::CShiftedFactor(const CMatrix& a, const CComplex& lambda, double floor)
    : m_n(a.Rows()), m_lu(static_cast<std::size_t>(a.Rows()) * a.Rows()), m_pivotRow(a.Rows()) {
    for (std::uint32_t i = 0; i < m_n; ++i) {
        for (std::uint32_t j = 0; j < m_n; ++j)
            At(i, j) = ElementOf(a, i, j);
        At(i, i) -= lambda;
    }
    for (std::uint32_t k = 0; k < m_n; ++k) {
        std::uint32_t best = k;
        for (std::uint32_t i = k + 1; i < m_n; ++i)
            if (Abs(At(i, k)) > Abs(At(best, k))) best = i;
        m_pivotRow[k] = best;
        if (best != k)
            for (std::uint32_t j = 0; j < m_n; ++j)
                std::swap(At(k, j), At(best, j));
        CComplex& pivot = At(k, k);
        const double modulus = Abs(pivot);
        if (!(modulus >= floor))
            pivot = modulus > 0.0 && std::isfinite(modulus)
                        ? CComplex(pivot.m_re / modulus * floor, pivot.m_im / modulus * floor)
                        : CComplex(floor, 0.0);
        for (std::uint32_t i = k + 1; i < m_n; ++i) {
            if (At(i, k) == 0.0) continue; // the pivot is nonzero: a zero multiplier
            const CComplex f = At(i, k) / pivot;
            At(i, k) = f;
            if (f == 0.0) continue;
            SubtractScaled(&At(i, 0), &At(k, 0), f, k + 1, m_n - 1);
        }
    }
}

// The interchanges exchanged whole rows, multipliers included, so all of them
// come first and then the unit lower triangle.
void CShiftedFactor::Solve(std::vector<CComplex>& x) const {
    for (std::uint32_t k = 0; k < m_n; ++k)
        if (m_pivotRow[k] != k) std::swap(x[k], x[m_pivotRow[k]]);
    for (std::uint32_t i = 1; i < m_n; ++i) {
        CComplex sum = x[i];
        for (std::uint32_t j = 0; j < i; ++j)
            sum -= At(i, j) * x[j];
        x[i] = sum;
    }
    for (std::uint32_t i = m_n; i-- > 0;) {
        CComplex sum = x[i];
        for (std::uint32_t j = i + 1; j < m_n; ++j)
            sum -= At(i, j) * x[j];
        x[i] = sum / At(i, i);
    }
}

bool IsPlainHessenberg(const CMatrix& h) {
    const std::uint32_t n = h.Rows();
    if (h.Cols() != n) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const CVector& row = h.Row(i);
        if (!IsDense(row) || row.GetLength() != n) return false;
        for (std::uint32_t j = 0; j + 1 < i; ++j)
            if (row.Data()[j] != 0.0) return false;
    }
    return true;
}

bool CHessenbergSolve::Solve(const CMatrix& h, const std::vector<CComplex>& diagonal,
                             std::vector<CComplex>& x) {
    m_n = h.Rows();
    m_u.resize(std::size_t{m_n} * (m_n + 1) / 2);
    m_b = x;
    m_warnings.clear();
    if (!Eliminate(h, diagonal)) return false;
    BackSubstitute();
    for (const EWarning warning : m_warnings)
        ReportMatrixWarning(warning);
    x.swap(m_b);
    return true;
}

// The row still to be eliminated sits in U's row k at step k and the next row
// of h, but for its element in column k, in row k+1; after the interchange
// row k holds the pivot row and row k+1 the row it updates. Columns left of k
// are zero in both rows (the elimination zeroed them, h has them zero), so
// they take no part in the zero trimming of the pivot row, and column k of
// the updated row is the eliminated element, which nothing reads again.
bool CHessenbergSolve::Eliminate(const CMatrix& h, const std::vector<CComplex>& diagonal) {
    const std::uint32_t n = m_n;
    if (n == 0) return true;
    CComplex* first = RowOfU(0);
    std::copy(h.Row(0).Data(), h.Row(0).Data() + n, first);
    first[0] = diagonal[0];
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        CComplex* upper = RowOfU(k);
        CComplex* lower = RowOfU(k + 1);
        const CComplex* next = h.Row(k + 1).Data();
        CComplex below = next[k];
        std::copy(next + k + 1, next + n, lower + k + 1);
        lower[k + 1] = diagonal[k + 1];
        if (Abs(below) > Abs(upper[k])) {
            std::swap(below, upper[k]);
            std::swap_ranges(upper + k + 1, upper + n, lower + k + 1);
            std::swap(m_b[k], m_b[k + 1]);
        }
        const CComplex pivot = upper[k];
        // The first zero pivot of the elimination is reported, as the general one does.
        if (pivot == 0.0 && m_warnings.empty()) m_warnings.push_back(EWarning::NearZeroPivot);
        const CComplex f = below / pivot;
        if (SkipsRow(below, f)) continue;
        if (!IsFinite(f)) return false;
        std::uint32_t from = k, to = n - 1;
        TrimZeros(upper, from, to);
        SubtractScaled(lower, upper, f, std::max(from, k + 1), to);
        if (m_b[k] != 0.0) SubtractScaled(&m_b[k + 1], &m_b[k], f, 0, 0);
    }
    return true;
}

// Row i of the solution is (b(i) − Σ U(i,j)·x(j)) / U(i,i), the sum from zero
// in increasing j with the product formula of the row kernels; a zero
// diagonal is divided as 1e-300, the warnings in decreasing row order first.
void CHessenbergSolve::BackSubstitute() {
    const std::uint32_t n = m_n;
    m_diagonal.resize(n);
    for (std::uint32_t i = n; i-- > 0;) {
        m_diagonal[i] = RowOfU(i)[i];
        if (IsExactZero(m_diagonal[i])) {
            m_diagonal[i] = CComplex(kZeroDivisor, 0.0);
            if (i + 1 < n) m_warnings.push_back(EWarning::ZeroDiagonal);
        }
    }
    for (std::uint32_t i = n; i-- > 0;) {
        const CComplex* row = RowOfU(i);
        double re = 0.0, im = 0.0;
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const CComplex& u = row[j];
            const CComplex& x = m_b[j];
            re = re + (u.m_re * x.m_re - u.m_im * x.m_im);
            im = im + (u.m_re * x.m_im + x.m_re * u.m_im);
        }
        m_b[i] = (m_b[i] - CComplex(re, im)) / m_diagonal[i];
    }
}
