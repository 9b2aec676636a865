/*
 * Cuts blocks out of a matrix: Submatrix copies rows a to c and columns b to d into a new matrix,
 * while KeepLeadingBlock shrinks the matrix in place.
 */
#include "matrix/Matrix.h"
#include "matrix/Warnings.h"

CMatrix CMatrix::Submatrix(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::uint32_t d) const {
    CMatrix result;
    if (c < a || d < b || c >= m_nRows || d >= m_nCols) {
        ReportMatrixWarning(EWarning::SubmatrixDimensions);
        // A refused request yields the default 1 x 1 matrix.
        return result;
    }
    result.SetSize(c - a + 1, d - b + 1, m_kind);
    for (std::uint32_t i = 0; i + a <= c; ++i) {
        const CVector& source = m_rows[a + i];
        CVector& target = result.m_rows[i];
        for (std::uint32_t j = 0; j + b <= d; ++j)
            target.SetElement(j, source.ElementAt(b + j));
    }
    return result;
}

void CMatrix::KeepLeadingBlock(std::uint32_t m) {
    if (m == 0 || m > m_nRows || m > m_nCols) return;
    m_rows.resize(m);
    for (CVector& row : m_rows)
        row.KeepLeading(m);
    m_nRows = m_nCols = m;
    m_rowMap.assign(m, 0);
    m_colMap.assign(m, 0);
    InvalidateCaches();
    // The upper Hessenberg mark may stay, because a leading square block keeps that shape.
    m_bDiagonal = false;
}
