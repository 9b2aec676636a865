/*
 * Builds seeded random matrices and measures how well computed results fit them.
 * RandomWellConditioned supplies operands, ScaledResidual judges a solution x of a·x = b, and
 * NormInf serves it for the residual as well as for both scaling norms. SameElements compares
 * exactly, with no tolerance. The functions share no state, so they can be called in any order.
 */
#pragma once
// Random test matrices and residual measures.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "matrix/Matrix.h"
#include "support/Approx.h"
#include "support/ComplexPrinter.h"
#include "support/MatrixRows.h"

namespace lineartest {

inline bool SameElements(const CMatrix& a, const CMatrix& b) {
    // Shapes are compared first because the loops index b by a's bounds.
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            if (a.ElementAt(i, j) != b.ElementAt(i, j)) return false;
    return true;
}

// A random matrix made well conditioned by a dominant diagonal of random phase.
inline CMatrix RandomWellConditioned(std::uint32_t rows, std::uint32_t cols, bool bComplex,
                                     unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(rows, cols, "");
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    for (std::uint32_t i = 0; i < rows && i < cols; ++i) {
        const CComplex z = m.Row(i).Data()[i];
        const double scale = 2.0 + std::sqrt(static_cast<double>(cols));
        // The shift follows the sign of the real part, so the two cannot cancel: with 100 columns
        // scale is 12, and a real part of -0.3 becomes -12.3.
        m.Row(i).Data()[i] = CComplex(z.m_re >= 0 ? z.m_re + scale : z.m_re - scale, z.m_im);
    }
    return m;
}

// The largest row sum of moduli.
inline double NormInf(const CMatrix& m) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        double sum = 0.0;
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            sum += Abs(m.ElementAt(i, j));
        largest = std::max(largest, sum);
    }
    return largest;
}

// ‖a·x − b‖ / (‖a‖·‖x‖·n·ε) in the max-norm, computed with plain loops.
inline double ScaledResidual(const CMatrix& a, const CMatrix& x, const CMatrix& b) {
    CMatrix residual(b.Rows(), b.Cols(), "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t c = 0; c < x.Cols(); ++c) {
            // Starting from b and subtracting gives b − a·x; the sign is lost in the moduli that
            // NormInf sums.
            CComplex sum = b.ElementAt(i, c);
            for (std::uint32_t k = 0; k < a.Cols(); ++k)
                sum -= a.ElementAt(i, k) * x.ElementAt(k, c);
            residual.Row(i).Data()[c] = sum;
        }
    const double n = static_cast<double>(a.Rows());
    return NormInf(residual) /
           (NormInf(a) * NormInf(x) * n * std::numeric_limits<double>::epsilon());
}

} // namespace lineartest
