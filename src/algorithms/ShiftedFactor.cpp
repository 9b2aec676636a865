#include "algorithms/ShiftedFactor.h"

#include <utility>

#include "algorithms/RowKernels.h"

using namespace rowkernels;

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
