#pragma once
// A matrix from literal rows, for test fixtures and tables of cases.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

using MatrixRows = std::vector<std::vector<CComplex>>;

// Every row must be as long as the first; no rows give an empty matrix.
inline CMatrix FromRows(const MatrixRows& rows) {
    const auto nRows = static_cast<std::uint32_t>(rows.size());
    const auto nCols = static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size());
    CMatrix m(nRows, nCols, "");
    for (std::uint32_t i = 0; i < nRows; ++i)
        for (std::uint32_t j = 0; j < nCols; ++j)
            m.SetElement(i, j, rows[i][j]);
    return m;
}
