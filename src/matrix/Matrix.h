#pragma once
// The one matrix type of registers, operand slots and intermediate results:
// banded rows, the row and column maps of complete pivoting, interchange
// counters, cached results with their valid flags, realness and structure
// flags, the transpose mark, a caption and a kind.

#include <cstdint>
#include <string>
#include <vector>

#include "matrix/Vector.h"

inline constexpr double kSentinelFresh = -123456789.0; // cache of a default-constructed matrix
inline constexpr double kSentinelAssigned = -123456.0; // cache after sizing, copy or assignment

class CMatrix {
public:
    CMatrix();
    CMatrix(std::uint32_t rows, std::uint32_t cols, const std::string& kind = "");
    CMatrix(const CMatrix& src);
    CMatrix& operator=(const CMatrix& src);
    CMatrix(CMatrix&&) noexcept = default;
    CMatrix& operator=(CMatrix&&) noexcept = default;
    ~CMatrix() = default;

    void SetSize(std::uint32_t rows, std::uint32_t cols, const std::string& kind = "");
    // Assignment steps without re-dimensioning; the caller has sized this matrix
    // (transposed when src is marked) and clears both marks afterwards.
    void CopyContents(const CMatrix& src);

    // Row i itself (i < m_nRows is the caller's duty). The caller may store into
    // it, so the recorded realness scan no longer holds.
    CVector& Row(std::uint32_t i) {
        m_bRealKnown = false;
        return m_pRows[i];
    }
    const CVector& Row(std::uint32_t i) const { return m_pRows[i]; }
    // Row i; for a marked matrix the conjugate of column i.
    CVector GetRow(std::uint32_t i) const;
    // Column j of rows 0..last (last < 0: all rows; Hessenberg matrices stop at j+1).
    CVector GetColumn(std::uint32_t j, int last = -1) const;

    // Element (i, j) through the row's band; a row beyond the matrix reads zero with warning 1.
    const CComplex& ElementAt(std::uint32_t i, std::uint32_t j) const;
    void SetElement(std::uint32_t i, std::uint32_t j, const CComplex& value);

    // Bands are bookkeeping of known zeros: an operation that stores into a row
    // first widens the row to cover what it stores. A row that changes takes
    // away the diagonal and upper Hessenberg marks, which no longer hold for it.
    void CoverRow(std::uint32_t i, std::uint32_t from, std::uint32_t to) {
        // Inline for the common case of the elimination loops: already covered.
        if (i < m_nRows && !m_pRows[i].IsSingle() && m_pRows[i].InBand(from) &&
            m_pRows[i].InBand(to))
            return;
        WidenRow(i, from, to);
    }
    // Every row covers all its columns.
    void CoverAll();
    // Row i += v (sign > 0) or −= v, row i first covering what v contributes, so
    // that the sum has the union of both bands. The lengths must match.
    void AddToRow(std::uint32_t i, const CVector& v, int sign);

    std::uint32_t Rows() const { return m_nRows; }
    std::uint32_t Cols() const { return m_nCols; }
    bool IsSquare() const { return m_nRows == m_nCols; }
    bool IsEmpty() const { return m_nRows == 0 || m_nCols == 0; }

    // Clears the five cache flags and the realness scan: the elements changed,
    // so no cached result holds.
    void InvalidateCaches();
    // Every band element has a zero imaginary part; records the scan in m_bRealKnown.
    bool ScanReal();

    // Arithmetic (no conjugation anywhere).
    CMatrix& operator+=(const CMatrix& b);
    CMatrix& operator-=(const CMatrix& b);
    CMatrix& operator*=(const CMatrix& b);
    void CombineFlags(const CMatrix& b);
    void ZeroAll();
    void SwapColumns(std::uint32_t a, std::uint32_t b);
    void SetColumn(const CVector& v, std::uint32_t j, std::uint32_t count = 0);
    double MaxAbsInColumn(std::uint32_t j, std::uint32_t fromRow) const;
    CMatrix ColumnSums(std::uint32_t divisor) const;
    CMatrix ColumnMeans() const;
    CMatrix Submatrix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) const;

    std::vector<CVector> m_pRows;
    std::vector<std::uint32_t> m_pRowMap;
    std::vector<std::uint32_t> m_pColMap;
    std::int32_t m_nRowSwaps = 0;
    std::int32_t m_nColSwaps = 0;
    CComplex m_det{kSentinelFresh, 0.0};
    double m_cond = kSentinelFresh;
    double m_norm1 = kSentinelFresh;
    double m_norm2 = 0.0;
    double m_normMax = 0.0;
    bool m_bDetValid = false;
    bool m_bCondValid = false;
    bool m_bNorm1Valid = false;
    bool m_bNorm2Valid = false;
    bool m_bNormMaxValid = false;
    bool m_bRealKnown = false;
    bool m_bReal = false;
    bool m_bDiagonal = false;
    bool m_bUpperHessenberg = false;
    bool m_bTransposeMark = false;
    std::string m_caption;
    std::string m_initFormula;
    std::string m_initLower;
    std::string m_initUpper;
    std::string m_kind;
    std::uint32_t m_nRows = 1;
    std::uint32_t m_nCols = 1;

private:
    void WidenRow(std::uint32_t i, std::uint32_t from, std::uint32_t to);
    void CopyFlagsFrom(const CMatrix& src);
    void CopyCachesFrom(const CMatrix& src);
    void CopyElementsFrom(const CMatrix& src);
};

// New matrix A·B; the transpose marks of both operands are cleared first.
CMatrix operator*(CMatrix& a, CMatrix& b);

// Xᵀ(n·I − J)X / n in x, the centred sums of squares and cross products of its
// columns; next receives Xᵀ and after receives n·I − J.
void CentredCrossProducts(CMatrix& x, CMatrix& next, CMatrix& after);
