/*
 * Supplies test operands and the arithmetic to check results against, using simple loops over a
 * row-major matrix type. Random entries feed the orthonormal construction, and two such factors
 * with chosen values give a matrix whose decomposition is known beforehand. Results come back
 * through the conversions, so residuals are measured with this arithmetic. Shapes are not checked,
 * so callers must pass operands that fit.
 */
#pragma once
// Dense std::complex matrices for the decomposition tests, built and measured
// independently of the kernels: random matrices, random unitary matrices by
// Gram–Schmidt (twice, for orthogonality to rounding), products, adjoints,
// Frobenius norms, and conversion from and to the kernels' work matrix.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "algorithms/DenseMatrix.h"

namespace decomptest {

using Complex = std::complex<double>;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The sized constructor zeroes every entry, which the accumulating product and the identity rely
// on. Indices are widened to size_t before multiplying, so large shapes do not wrap at 32 bits.
// With cols = 4, entry (2, 1) is data[9].
struct Dense {
    std::uint32_t rows = 0, cols = 0;
    std::vector<Complex> data; // row-major
    Dense() = default;
    Dense(std::uint32_t r, std::uint32_t c) : rows(r), cols(c), data(std::size_t{r} * c) {}
    Complex& operator()(std::uint32_t i, std::uint32_t j) {
        return data[std::size_t{i} * cols + j];
    }
    Complex operator()(std::uint32_t i, std::uint32_t j) const {
        return data[std::size_t{i} * cols + j];
    }
};

// The engine is local and seeded per call, so equal arguments repeat the same matrix within a
// build. A complex entry uses two draws, a real one a single draw.
inline Dense Random(std::uint32_t rows, std::uint32_t cols, bool bComplex, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    Dense a(rows, cols);
    for (Complex& z : a.data)
        z = Complex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    return a;
}

// Needs a.cols == b.rows. Each entry sums its terms in ascending k, starting from zero.
inline Dense Product(const Dense& a, const Dense& b) {
    Dense p(a.rows, b.cols);
    for (std::uint32_t i = 0; i < a.rows; ++i)
        for (std::uint32_t k = 0; k < a.cols; ++k)
            for (std::uint32_t j = 0; j < b.cols; ++j)
                p(i, j) += a(i, k) * b(k, j);
    return p;
}

inline Dense Adjoint(const Dense& a) {
    Dense t(a.cols, a.rows);
    for (std::uint32_t i = 0; i < a.rows; ++i)
        for (std::uint32_t j = 0; j < a.cols; ++j)
            t(j, i) = std::conj(a(i, j));
    return t;
}

inline Dense Difference(const Dense& a, const Dense& b) {
    Dense d(a.rows, a.cols);
    for (std::size_t k = 0; k < a.data.size(); ++k)
        d.data[k] = a.data[k] - b.data[k];
    return d;
}

inline double Frobenius(const Dense& a) {
    double sum = 0.0;
    // std::norm is the squared modulus, so 3+4i adds 25 and the root is taken once at the end.
    for (const Complex& z : a.data)
        sum += std::norm(z);
    return std::sqrt(sum);
}

inline Dense Identity(std::uint32_t n) {
    Dense identity(n, n);
    for (std::uint32_t i = 0; i < n; ++i)
        identity(i, i) = 1.0;
    return identity;
}

// ‖QᴴQ − I‖_F.
inline double Departure(const Dense& q) {
    return Frobenius(Difference(Product(Adjoint(q), q), Identity(q.cols)));
}

// A rows x cols matrix with orthonormal columns (cols ≤ rows).
inline Dense RandomOrthonormal(std::uint32_t rows, std::uint32_t cols, bool bComplex,
                               unsigned seed) {
    Dense q = Random(rows, cols, bComplex, seed);
    for (int pass = 0; pass < 2; ++pass)
        for (std::uint32_t j = 0; j < cols; ++j) {
            for (std::uint32_t k = 0; k < j; ++k) {
                // The coefficient is taken from column j as already reduced by the earlier
                // columns, and column k has unit length by now, so no division is needed. The
                // second pass removes the components that rounding left behind in the first.
                Complex dot;
                for (std::uint32_t i = 0; i < rows; ++i)
                    dot += std::conj(q(i, k)) * q(i, j);
                for (std::uint32_t i = 0; i < rows; ++i)
                    q(i, j) -= dot * q(i, k);
            }
            double norm = 0.0;
            for (std::uint32_t i = 0; i < rows; ++i)
                norm += std::norm(q(i, j));
            norm = std::sqrt(norm);
            for (std::uint32_t i = 0; i < rows; ++i)
                q(i, j) /= norm;
        }
    return q;
}

// q·diag(values)·rᴴ.
inline Dense Construct(const Dense& q, const std::vector<double>& values, const Dense& r) {
    // Scaling column j by values[j] replaces a product with the diagonal matrix. There must be a
    // value for each column of q, and r needs as many columns as q: 5 x 3 and 4 x 3 factors give a
    // 5 x 4 result.
    Dense scaled = q;
    for (std::uint32_t i = 0; i < q.rows; ++i)
        for (std::uint32_t j = 0; j < q.cols; ++j)
            scaled(i, j) *= values[j];
    return Product(scaled, Adjoint(r));
}

inline CDenseMatrix ToKernel(const Dense& a) {
    CDenseMatrix m(a.rows, a.cols);
    for (std::uint32_t i = 0; i < a.rows; ++i)
        for (std::uint32_t j = 0; j < a.cols; ++j)
            m.Set(i, j, CComplex(a(i, j).real(), a(i, j).imag()));
    return m;
}

inline Dense FromKernel(const CDenseMatrix& m) {
    Dense a(m.Rows(), m.Cols());
    for (std::uint32_t i = 0; i < a.rows; ++i)
        for (std::uint32_t j = 0; j < a.cols; ++j)
            a(i, j) = Complex(m.At(i, j).m_re, m.At(i, j).m_im);
    return a;
}

// x·diag(values)·yᴴ with x, y and values from a kernel.
inline Dense Rebuild(const CDenseMatrix& x, const std::vector<double>& values,
                     const CDenseMatrix& y) {
    return Construct(FromKernel(x), values, FromKernel(y));
}

} // namespace decomptest
