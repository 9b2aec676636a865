#pragma once
// The property both text-reader harnesses check: an accepted text gives a
// matrix within the element limit that writes out with 17 digits and reads
// back to the same bits (NaN to some NaN); a refused one says why.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "exchange/MatrixExchange.h"
#include "matrix/ElementLimit.h"

namespace text_fuzz {

inline bool SamePart(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

inline bool SameMatrix(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c) {
            const CComplex x = a.ElementAt(r, c);
            const CComplex y = b.ElementAt(r, c);
            if (!SamePart(x.m_re, y.m_re) || !SamePart(x.m_im, y.m_im)) return false;
        }
    return true;
}

// A real matrix writes no imaginary parts, so a -0 imaginary part may read back as +0.
inline bool SameWritten(const CMatrix& read, const CMatrix& again) {
    if (read.IsReal()) {
        CMatrix real = read;
        for (std::uint32_t r = 0; r < real.Rows(); ++r)
            for (std::uint32_t c = 0; c < real.Cols(); ++c)
                real.SetElement(r, c, CComplex(real.ElementAt(r, c).m_re, 0.0));
        return SameMatrix(real, again);
    }
    return SameMatrix(read, again);
}

inline void Check(std::string_view text, EMatrixFormat readAs, EMatrixFormat writeAs) {
    const CMatrixReadResult read = ReadMatrixText(text, readAs);
    if (!read.m_bOk) {
        if (read.m_error.empty()) __builtin_trap();
        return;
    }
    const CMatrix& m = read.m_matrix;
    // Only a format with a size line keeps a matrix without elements.
    const bool bEmpty = m.Rows() == 0 || m.Cols() == 0;
    if ((bEmpty && !FormatRow(readAs).bKeepsEmptyShape) ||
        !matrixlimit::MatrixFits(m.Rows(), m.Cols()))
        __builtin_trap();
    const CMatrixReadResult again = ReadMatrixText(WriteMatrixText(m, writeAs, 17), writeAs);
    if (!again.m_bOk || !SameWritten(m, again.m_matrix)) __builtin_trap();
}

} // namespace text_fuzz
