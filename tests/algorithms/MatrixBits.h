#pragma once
// Every bit of a matrix as it reads, so tests can compare runs under settings
// that must not change a result.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "matrix/Matrix.h"

namespace matrixbits {

// A part's bits, every NaN as one: which NaN an operation on two NaNs yields
// depends on the compiler's operand order, and no display or file shows it.
inline void AppendPart(std::vector<unsigned char>& bits, double part) {
    if (std::isnan(part)) part = std::numeric_limits<double>::quiet_NaN();
    const auto* p = reinterpret_cast<const unsigned char*>(&part);
    bits.insert(bits.end(), p, p + sizeof part);
}

// Every bit of the matrix as it reads: shape, then each element's parts.
inline std::vector<unsigned char> Bits(const CMatrix& m) {
    std::vector<unsigned char> bits(sizeof(std::uint32_t) * 2);
    const std::uint32_t shape[2] = {m.Rows(), m.Cols()};
    std::memcpy(bits.data(), shape, sizeof shape);
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            const CComplex z = m.ElementAt(i, j);
            AppendPart(bits, z.m_re);
            AppendPart(bits, z.m_im);
        }
    return bits;
}

} // namespace matrixbits
