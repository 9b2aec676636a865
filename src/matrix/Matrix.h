#pragma once
// The one matrix type of registers, operand slots and intermediate results:
// banded rows, the row and column maps of complete pivoting, interchange
// counters, cached results with their valid flags, realness and structure
// flags, the transpose mark, a caption and a kind.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "matrix/Vector.h"

inline constexpr double kSentinelFresh = -123456789.0; // cache of a default-constructed matrix
inline constexpr double kSentinelAssigned = -123456.0; // cache after sizing, copy or assignment

// Writable elements of a matrix's rows, handed out by CMatrix::ElementsForUpdate:
// a kernel stores into the rows' storage but cannot replace, resize or re-band a row.
class CRowElements {
public:
    CRowElements() = default; // no rows
    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_rows.size()); }
    // Elements 0..Length(i)−1 of row i (i < Count() is the caller's duty).
    CComplex* Data(std::uint32_t i) const { return m_rows[i].Data(); }
    std::uint32_t Length(std::uint32_t i) const { return m_rows[i].GetLength(); }
    const CVector& Row(std::uint32_t i) const { return m_rows[i]; }

private:
    friend class CMatrix;
    explicit CRowElements(std::span<CVector> rows) : m_rows(rows) {}
    std::span<CVector> m_rows;
};

class CMatrix {
public:
    CMatrix();
    CMatrix(std::uint32_t rows, std::uint32_t cols, const std::string& kind = "");
    CMatrix(const CMatrix& src);
    // Stores src, its transpose when src is marked; this matrix ends unmarked,
    // src stays as it was (TakeFrom also clears its mark).
    CMatrix& operator=(const CMatrix& src);
    // Stores src as assignment does, then clears src's transpose mark: the
    // transpose it asked for has been taken.
    CMatrix& TakeFrom(CMatrix& src);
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
        return m_rows[i];
    }
    const CVector& Row(std::uint32_t i) const { return m_rows[i]; }
    // The element storage of every row at once, for kernels that update many
    // rows per step (from several threads, which must not each touch the
    // realness mark through Row()). The rows keep their lengths and bands;
    // the scan of realness no longer holds.
    CRowElements ElementsForUpdate() {
        m_bRealKnown = false;
        return CRowElements({m_rows.data(), m_nRows});
    }
    // Row i (i < m_nRows is the caller's duty) becomes row, a row of this
    // matrix's length: copied as CVector assignment copies (the band's elements,
    // zeros outside it), or the object itself when it is moved in.
    void ReplaceRow(std::uint32_t i, const CVector& row) {
        m_bRealKnown = false;
        m_rows[i] = row;
    }
    void ReplaceRow(std::uint32_t i, CVector&& row) {
        m_bRealKnown = false;
        m_rows[i] = std::move(row);
    }
    // Interchanges swap whole row objects, not elements; a row beyond the matrix
    // swaps nothing. The interchange counter is the caller's (CountRowSwap).
    void SwapRows(std::uint32_t a, std::uint32_t b) {
        if (a < m_nRows && b < m_nRows) std::swap(m_rows[a], m_rows[b]);
    }
    // The rows (each of Cols() elements) replace all rows; the row map restarts.
    void ReplaceRows(std::vector<CVector> rows);
    // Every row keeps the listed columns in their order, with a full band; the
    // column map restarts.
    void SelectColumns(const std::vector<std::uint32_t>& columns);
    // Row i; for a marked matrix the conjugate of column i.
    CVector GetRow(std::uint32_t i) const;
    // Column j of rows 0..last (last < 0: all rows; Hessenberg matrices stop at j+1).
    CVector GetColumn(std::uint32_t j, int last = -1) const;

    // Element (i, j) through the row's band; a row beyond the matrix reads zero with
    // IndexOutOfRange.
    const CComplex& ElementAt(std::uint32_t i, std::uint32_t j) const;
    void SetElement(std::uint32_t i, std::uint32_t j, const CComplex& value);

    // Bands are bookkeeping of known zeros: an operation that stores into a row
    // first widens the row to cover what it stores. A row that changes takes
    // away the diagonal and upper Hessenberg marks, which no longer hold for it.
    void CoverRow(std::uint32_t i, std::uint32_t from, std::uint32_t to) {
        // Inline for the common case of the elimination loops: already covered.
        if (i < m_nRows && !m_rows[i].IsSingle() && m_rows[i].InBand(from) && m_rows[i].InBand(to))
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
    // The shape as the matrix reads: transposed while the transpose mark is
    // pending, so what an assignment from it would store.
    std::uint32_t RowsAsRead() const { return m_bTransposeMark ? m_nCols : m_nRows; }
    std::uint32_t ColsAsRead() const { return m_bTransposeMark ? m_nRows : m_nCols; }

    // Row and column maps of complete pivoting.
    const std::vector<std::uint32_t>& RowMap() const { return m_rowMap; }
    const std::vector<std::uint32_t>& ColMap() const { return m_colMap; }
    void ResetRowMap();
    // Entries beyond the map swap nothing.
    void SwapRowMapEntries(std::uint32_t a, std::uint32_t b);

    // Interchanges made on this matrix by eliminations; only the parity counts.
    std::int32_t RowSwaps() const { return m_nRowSwaps; }
    std::int32_t ColSwaps() const { return m_nColSwaps; }
    void CountRowSwap() { ++m_nRowSwaps; }
    void CountColSwap() { ++m_nColSwaps; }

    // Cached results. The value is what the matrix holds, a placeholder or a
    // stale value when the flag is clear; a setter records a computed value,
    // which holds from then on.
    bool HasDeterminant() const { return m_bDetValid; }
    const CComplex& Determinant() const { return m_det; }
    void SetDeterminant(const CComplex& det) {
        m_det = det;
        m_bDetValid = true;
    }
    bool HasCondition() const { return m_bCondValid; }
    double Condition() const { return m_cond; }
    void SetCondition(double cond) {
        m_cond = cond;
        m_bCondValid = true;
    }
    bool HasNorm1() const { return m_bNorm1Valid; }
    double Norm1() const { return m_norm1; }
    void SetNorm1(double norm) {
        m_norm1 = norm;
        m_bNorm1Valid = true;
    }
    bool HasNorm2() const { return m_bNorm2Valid; }
    double Norm2() const { return m_norm2; }
    void SetNorm2(double norm) {
        m_norm2 = norm;
        m_bNorm2Valid = true;
    }
    bool HasNormMax() const { return m_bNormMaxValid; }
    double NormMax() const { return m_normMax; }
    void SetNormMax(double norm) {
        m_normMax = norm;
        m_bNormMaxValid = true;
    }
    // The five caches, values and flags, as they are now: to put back later
    // onto this matrix or onto an exact copy of it.
    class CCachedResults {
        friend class CMatrix;
        CComplex m_det;
        double m_cond = 0.0, m_norm1 = 0.0, m_norm2 = 0.0, m_normMax = 0.0;
        bool m_bDet = false, m_bCond = false, m_bNorm1 = false, m_bNorm2 = false,
             m_bNormMax = false;
    };
    CCachedResults CachedResults() const;
    void RestoreCachedResults(const CCachedResults& kept);
    // Values no computation vouches for, as a file holds them: kept in the
    // caches with their flags clear, so they are written back as read and
    // never shown as results.
    void KeepUnverifiedResults(const CComplex& det, double cond, double norm1);
    // Clears the five cache flags and the realness scan: the elements changed,
    // so no cached result holds.
    void InvalidateCaches();
    // As InvalidateCaches, and the values return to the placeholders of an
    // assigned matrix, so that none of them is shown any longer.
    void ResetCaches();
    // The condition number and the norms no longer hold; the determinant does.
    void InvalidateNorms() {
        m_bCondValid = m_bNorm1Valid = m_bNorm2Valid = m_bNormMaxValid = false;
    }

    // Every band element has a zero imaginary part; records the scan.
    bool ScanReal();
    // The recorded scan: IsReal() means something only when IsRealKnown().
    bool IsRealKnown() const { return m_bRealKnown; }
    bool IsReal() const { return m_bReal; }
    void ForgetRealness() { m_bRealKnown = false; }
    // The realness flag as a file holds it, unverified: IsReal() reads it,
    // IsRealKnown() stays false.
    void KeepUnverifiedRealness(bool real) {
        m_bReal = real;
        m_bRealKnown = false;
    }
    // This matrix holds what same holds (a kept copy of it): it takes same's scan.
    void TakeScanFrom(const CMatrix& same) {
        m_bRealKnown = same.m_bRealKnown;
        m_bReal = same.m_bReal;
    }

    // Structure known from the kind, or from the Hessenberg reduction.
    bool IsDiagonal() const { return m_bDiagonal; }
    bool IsUpperHessenberg() const { return m_bUpperHessenberg; }
    void MarkUpperHessenberg() { m_bUpperHessenberg = true; }
    // Elements moved: neither structure holds any longer.
    void ForgetStructure() { m_bDiagonal = m_bUpperHessenberg = false; }

    // The next assignment from a marked matrix stores its plain transpose.
    bool IsTransposeMarked() const { return m_bTransposeMark; }
    void MarkTranspose() { m_bTransposeMark = true; }
    void ClearTransposeMark() { m_bTransposeMark = false; }
    // A marked matrix becomes its own transpose, unmarked.
    void CarryOutTransposeMark();

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption) { m_caption = caption; }
    const std::string& Kind() const { return m_kind; }
    // Texts of the last init generator run on this matrix.
    const std::string& InitFormula() const { return m_initFormula; }
    const std::string& InitLower() const { return m_initLower; }
    const std::string& InitUpper() const { return m_initUpper; }
    void SetInitTexts(std::string formula, std::string lower, std::string upper);

    // Every part of the matrix the same, bit for bit: shape, rows (bands and
    // elements), maps, interchange counters, caches with their flags,
    // realness, structure and transpose flags, caption, kind and init texts.
    // Spare storage capacity does not count.
    bool IsIdenticalTo(const CMatrix& other) const;
    // As IsIdenticalTo but perhaps for the recorded realness scan, which a
    // view makes when it shows a matrix: a cache of the elements, not a change.
    bool IsIdenticalButForScan(const CMatrix& other) const;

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
    // This matrix becomes its leading m x m block (0 < m ≤ both dimensions;
    // else nothing changes) without allocating: the rows past m go, the others
    // keep their storage as CVector::KeepLeading leaves it, so each element
    // reads as Submatrix(0, 0, m − 1, m − 1) would give it. The kind stays;
    // the maps restart and the caches, realness scan and diagonal mark no
    // longer hold.
    void KeepLeadingBlock(std::uint32_t m);

private:
    std::vector<CVector> m_rows;
    std::vector<std::uint32_t> m_rowMap;
    std::vector<std::uint32_t> m_colMap;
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

    // Assignment from src without the self case.
    void Assign(const CMatrix& src);
    void SizeFor(std::uint32_t rows, std::uint32_t cols, const std::string& kind,
                 const CMatrix* copySource);
    void WidenRow(std::uint32_t i, std::uint32_t from, std::uint32_t to);
    void CopyFlagsFrom(const CMatrix& src);
    void CopyCachesFrom(const CMatrix& src);
    void CopyElementsFrom(const CMatrix& src);
};

// New matrix A·B of the operands as stored (a transpose mark is not carried
// out); both operands stay as they were.
CMatrix operator*(const CMatrix& a, const CMatrix& b);

// Xᵀ(n·I − J)X / n in x, the centred sums of squares and cross products of its
// columns; next receives Xᵀ and after receives n·I − J.
void CentredCrossProducts(CMatrix& x, CMatrix& next, CMatrix& after);
