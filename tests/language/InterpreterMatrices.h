#pragma once
// Small helpers of the interpreter tests: matrices from rows of numbers and an
// element-by-element comparison that reports the first difference.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "matrix/Matrix.h"

using MatrixRows = std::vector<std::vector<CComplex>>;

inline CMatrix MakeMatrix(const MatrixRows& rows) {
    const auto nRows = static_cast<std::uint32_t>(rows.size());
    const auto nCols = static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size());
    CMatrix m(nRows, nCols);
    for (std::uint32_t r = 0; r < nRows; ++r)
        for (std::uint32_t c = 0; c < nCols; ++c)
            m.SetElement(r, c, rows[r][c]);
    return m;
}

// Equal dimensions and elements within tolerance (relative to the larger modulus, at least 1).
inline testing::AssertionResult SameMatrix(const CMatrix& actual, const MatrixRows& expected,
                                           double tolerance = 0.0) {
    const CMatrix want = MakeMatrix(expected);
    if (actual.Rows() != want.Rows() || actual.Cols() != want.Cols())
        return testing::AssertionFailure() << "size " << actual.Rows() << "x" << actual.Cols()
                                           << ", expected " << want.Rows() << "x" << want.Cols();
    for (std::uint32_t r = 0; r < want.Rows(); ++r)
        for (std::uint32_t c = 0; c < want.Cols(); ++c) {
            const CComplex a = actual.Row(r).ElementAt(c);
            const CComplex e = want.Row(r).ElementAt(c);
            const double scale = std::max({1.0, Abs(a), Abs(e)});
            if (Abs(a - e) > tolerance * scale)
                return testing::AssertionFailure()
                       << "element (" << r + 1 << "," << c + 1 << ") is (" << a.m_re << ", "
                       << a.m_im << "), expected (" << e.m_re << ", " << e.m_im << ")";
        }
    return testing::AssertionSuccess();
}

inline bool AnyCacheValid(const CMatrix& m) {
    return m.HasDeterminant() || m.HasCondition() || m.HasNorm1() || m.HasNorm2() || m.HasNormMax();
}

inline void MarkAllCachesValid(CMatrix& m) {
    m.SetDeterminant(m.Determinant());
    m.SetCondition(m.Condition());
    m.SetNorm1(m.Norm1());
    m.SetNorm2(m.Norm2());
    m.SetNormMax(m.NormMax());
}
