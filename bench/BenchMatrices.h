#pragma once
// Random dense test matrices for the benchmarks, in our matrix type and as the
// peer library's copy of the same values, so both sides get the same input.

#include <Eigen/Dense>

#include <cstdint>
#include <random>

#include "matrix/Matrix.h"

namespace benchmatrices {

// Uniform parts in [-1, 1), imaginary parts zero unless bComplex.
inline CMatrix RandomMatrix(std::uint32_t rows, std::uint32_t cols, unsigned seed,
                            bool bComplex = true) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(rows, cols, "");
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    return m;
}

// Mᴴ·M + n·I for a random M: Hermitian positive definite.
inline CMatrix RandomHermitianPositiveDefinite(std::uint32_t n, unsigned seed) {
    const CMatrix m = RandomMatrix(n, n, seed);
    CMatrix a(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            CComplex sum(i == j ? static_cast<double>(n) : 0.0, 0.0);
            for (std::uint32_t k = 0; k < n; ++k)
                sum += Conj(m.ElementAt(k, i)) * m.ElementAt(k, j);
            a.Row(i).Data()[j] = sum;
        }
    for (std::uint32_t i = 0; i < n; ++i)
        a.Row(i).Data()[i].m_im = 0.0;
    return a;
}

inline Eigen::MatrixXcd ToEigen(const CMatrix& m) {
    Eigen::MatrixXcd e(m.Rows(), m.Cols());
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            const CComplex& z = m.ElementAt(i, j);
            e(i, j) = {z.m_re, z.m_im};
        }
    return e;
}

} // namespace benchmatrices
