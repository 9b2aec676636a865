#pragma once
// Approximate equality of complex numbers and matrices for assertions:
//   EXPECT_TRUE(approx::ComplexNear(got, want, approx::EachPart(1e-12)));
//   EXPECT_TRUE(approx::RowsNear(m, {{1, 2}, {3, 4}}, approx::Relative(1e-14)));
// A part that is not finite must be matched exactly (a NaN by a NaN), so an
// infinity or a NaN never passes for a finite expected value.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "matrix/Matrix.h"
#include "support/MatrixRows.h"

namespace approx {

struct STolerance {
    bool bRelative;
    double amount;
};

// The real and imaginary parts each within `absolute` of the expected ones.
inline STolerance EachPart(double absolute) {
    return {false, absolute};
}
// The modulus of the difference within `relative` · max(1, |got|, |want|).
inline STolerance Relative(double relative) {
    return {true, relative};
}

inline bool SameNonFinite(double x, double y) {
    return std::isnan(x) ? std::isnan(y) : x == y;
}

inline bool Accepts(const CComplex& got, const CComplex& want, STolerance tolerance) {
    const auto finite = [](const CComplex& z) {
        return std::isfinite(z.m_re) && std::isfinite(z.m_im);
    };
    if (tolerance.bRelative) {
        if (!finite(got) || !finite(want))
            return SameNonFinite(got.m_re, want.m_re) && SameNonFinite(got.m_im, want.m_im);
        const double scale = std::max({1.0, Abs(got), Abs(want)});
        return Abs(got - want) <= tolerance.amount * scale;
    }
    const auto part = [&tolerance](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return SameNonFinite(x, y);
        return std::fabs(x - y) <= tolerance.amount;
    };
    return part(got.m_re, want.m_re) && part(got.m_im, want.m_im);
}

inline std::string Describe(const CComplex& z) {
    std::ostringstream text;
    text.precision(17);
    text << "(" << z.m_re << ", " << z.m_im << ")";
    return text.str();
}

inline std::string Describe(STolerance tolerance) {
    std::ostringstream text;
    text << (tolerance.bRelative ? "relative " : "each part ") << tolerance.amount;
    return text.str();
}

inline testing::AssertionResult ComplexNear(const CComplex& got, const CComplex& want,
                                            STolerance tolerance) {
    if (Accepts(got, want, tolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Describe(got) << ", expected " << Describe(want) << " within " << Describe(tolerance);
}

// Equal sizes and every element near; the message names the first element that
// is not, counting rows and columns from 0.
inline testing::AssertionResult MatrixNear(const CMatrix& got, const CMatrix& want,
                                           STolerance tolerance) {
    if (got.Rows() != want.Rows() || got.Cols() != want.Cols())
        return testing::AssertionFailure() << "size " << got.Rows() << "x" << got.Cols()
                                           << ", expected " << want.Rows() << "x" << want.Cols();
    for (std::uint32_t i = 0; i < want.Rows(); ++i)
        for (std::uint32_t j = 0; j < want.Cols(); ++j) {
            const CComplex g = got.ElementAt(i, j), w = want.ElementAt(i, j);
            if (!Accepts(g, w, tolerance))
                return testing::AssertionFailure()
                       << "element (" << i << "," << j << ") is " << Describe(g) << ", expected "
                       << Describe(w) << " within " << Describe(tolerance);
        }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult RowsNear(const CMatrix& got, const MatrixRows& want,
                                         STolerance tolerance) {
    return MatrixNear(got, FromRows(want), tolerance);
}

} // namespace approx
