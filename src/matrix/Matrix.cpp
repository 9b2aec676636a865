/*
 * Keeps a complex matrix as a vector of banded rows with index maps, cached results and marks, and
 * moves all of these between matrices. Assignment sizes the target, then copies flags, elements
 * and caches in that order, since sizing resets the flags and the element copy may correct one. A
 * pending transpose mark is carried out by assignment but merely copied by the copy constructor,
 * and CarryOutTransposeMark is built on that difference. Storing an element or replacing rows or
 * columns drops the realness scan, while the cached results stay until a caller invalidates them.
 */
#include "matrix/Matrix.h"

#include <cstring>

#include "matrix/Warnings.h"

// The row vector and both maps need one entry from the start, to match the initial m_nRows and
// m_nCols of 1.
CMatrix::CMatrix() : m_rows(1), m_rowMap(1, 0), m_colMap(1, 0) {}

CMatrix::CMatrix(std::uint32_t rows, std::uint32_t cols, const std::string& kind)
    : m_det(kSentinelAssigned, 0.0), m_cond(kSentinelAssigned), m_norm1(kSentinelAssigned) {
    SetSize(rows, cols, kind);
}

// Elements are copied as stored and the transpose mark comes along still pending: a copy of a
// marked 2 x 3 matrix is again a marked 2 x 3 matrix.
CMatrix::CMatrix(const CMatrix& src)
    : m_det(kSentinelAssigned, 0.0), m_cond(kSentinelAssigned), m_norm1(kSentinelAssigned) {
    SetSize(src.m_nRows, src.m_nCols, src.m_kind);
    m_nRowSwaps = src.m_nRowSwaps;
    m_nColSwaps = src.m_nColSwaps;
    m_caption = src.m_caption;
    // This must follow SetSize, which derives the structure marks from the kind alone; a matrix
    // marked through MarkUpperHessenberg need not have such a kind.
    CopyFlagsFrom(src);
    m_rowMap = src.m_rowMap;
    m_colMap = src.m_colMap;
    for (std::uint32_t i = 0; i < m_nRows; ++i)
        m_rows[i] = src.m_rows[i];
    CopyCachesFrom(src);
}

void CMatrix::SetSize(std::uint32_t rows, std::uint32_t cols, const std::string& kind) {
    SizeFor(rows, cols, kind, nullptr);
}

// SetSize; with copySource, the rows whose copy from the same row of it will
// leave them exactly as from a freshly sized row keep their storage unsized
// (long, full-length rows of a matrix not of the diagonal kind: such a copy
// takes the source row's band and length and reuses storage of that length).
void CMatrix::SizeFor(std::uint32_t rows, std::uint32_t cols, const std::string& kind,
                      const CMatrix* copySource) {
    // The row's own length is not tested here, because the sizing loop below resizes a kept row
    // that does not fit. With cols 300, a qualifying old row of length 300 is left alone, while
    // one of length 500 is kept and then resized.
    const auto keeps = [&](std::uint32_t i) {
        if (copySource == nullptr || kind == "diagonal" || cols <= 200) return false;
        const CVector& from = copySource->m_rows[i];
        return i < m_rows.size() && m_rows[i].Capacity() > 200 && m_rows[i].SingleIndex() == 0 &&
               !from.IsSingle() && from.GetLength() == cols;
    };
    std::vector<CVector> kept(rows);
    for (std::uint32_t i = 0; i < rows; ++i)
        if (keeps(i)) kept[i] = std::move(m_rows[i]);
    m_rows = std::move(kept);
    m_kind = kind;
    m_rowMap.assign(rows, 0);
    m_colMap.assign(cols, 0);
    m_bDetValid = m_bCondValid = m_bNorm1Valid = m_bNorm2Valid = m_bNormMaxValid = false;
    m_bRealKnown = m_bReal = m_bTransposeMark = false;
    m_bDiagonal = kind == "diagonal";
    m_bUpperHessenberg = kind == "upperhess" || kind == "upperhessenberg";
    m_nRows = rows;
    m_nCols = cols;
    for (std::uint32_t i = 0; i < rows; ++i) {
        CVector& row = m_rows[i];
        const bool bSized = row.Capacity() <= 200 || row.GetLength() != cols;
        if (bSized) row.Resize(cols, 0);
        if (m_bDiagonal) row.SetSingle(i);
        if (m_bUpperHessenberg) {
            // An upper Hessenberg row starts one column left of the diagonal: with 5 columns, row
            // 3 has the band 2..4. Row 6 would start at column 5, past the last one, and only
            // raises the warning. Zero columns are tested first because cols - 1 would wrap
            // around.
            const std::uint32_t start = i == 0 ? 0 : i - 1;
            if (cols == 0 || cols - 1 < start)
                ReportMatrixWarning(EWarning::InvalidBand);
            else if (bSized)
                row.SetBand(start, cols - 1);
        }
        m_rowMap[i] = i;
    }
    for (std::uint32_t j = 0; j < cols; ++j)
        m_colMap[j] = j;
}

void CMatrix::CopyFlagsFrom(const CMatrix& src) {
    m_bDetValid = src.m_bDetValid;
    m_bCondValid = src.m_bCondValid;
    m_bNorm1Valid = src.m_bNorm1Valid;
    m_bNorm2Valid = src.m_bNorm2Valid;
    m_bNormMaxValid = src.m_bNormMaxValid;
    m_bRealKnown = src.m_bRealKnown;
    m_bReal = src.m_bReal;
    m_bDiagonal = src.m_bDiagonal;
    m_bUpperHessenberg = src.m_bUpperHessenberg;
    m_bTransposeMark = src.m_bTransposeMark;
}

// Where a flag of src is clear, its value is not taken over: the determinant, condition and 1-norm
// become placeholders, while the other two norms keep what this matrix held.
void CMatrix::CopyCachesFrom(const CMatrix& src) {
    m_det = CComplex(kSentinelAssigned, 0.0);
    m_cond = m_norm1 = kSentinelAssigned;
    if (src.m_bDetValid) m_det = src.m_det;
    if (src.m_bCondValid) m_cond = src.m_cond;
    if (src.m_bNorm1Valid) m_norm1 = src.m_norm1;
    if (src.m_bNorm2Valid) m_norm2 = src.m_norm2;
    if (src.m_bNormMaxValid) m_normMax = src.m_normMax;
}

// Copies the elements and maps, transposing when src is marked. The transpose
// takes every element of each column, so a banded source transposes correctly.
void CMatrix::CopyElementsFrom(const CMatrix& src) {
    if (src.m_bTransposeMark) {
        for (std::uint32_t i = 0; i < src.m_nCols && i < m_nRows; ++i) {
            // Row i of the transpose is column i of src, so it takes that column's map entry.
            if (i < m_rowMap.size()) m_rowMap[i] = src.m_colMap[i];
            CVector& row = m_rows[i];
            row.Resize(src.m_nRows, 0);
            for (std::uint32_t r = 0; r < src.m_nRows; ++r)
                row.Data()[r] = src.m_rows[r].ElementAt(i);
        }
        for (std::uint32_t i = 0; i < src.m_nRows && i < m_colMap.size(); ++i)
            m_colMap[i] = src.m_rowMap[i];
        // A transposed upper Hessenberg matrix is lower Hessenberg.
        m_bUpperHessenberg = false;
        // The diagonal mark stays as copied, since the transpose of a diagonal matrix is diagonal.
        return;
    }
    // Both matrices' bounds are tested because CopyContents does not size the target; surplus
    // source rows and map entries are dropped.
    for (std::uint32_t j = 0; j < src.m_nCols && j < m_colMap.size(); ++j)
        m_colMap[j] = src.m_colMap[j];
    for (std::uint32_t i = 0; i < src.m_nRows && i < m_nRows; ++i) {
        m_rowMap[i] = src.m_rowMap[i];
        m_rows[i] = src.m_rows[i];
    }
}

CMatrix& CMatrix::operator=(const CMatrix& src) {
    // Assign cannot serve for self-assignment: its sizing would discard the elements it is about
    // to read.
    if (this == &src)
        CarryOutTransposeMark();
    else
        Assign(src);
    return *this;
}

CMatrix& CMatrix::TakeFrom(CMatrix& src) {
    *this = std::as_const(src);
    src.m_bTransposeMark = false;
    return *this;
}

void CMatrix::CarryOutTransposeMark() {
    if (!m_bTransposeMark) return;
    // The copy keeps the mark, which sends Assign into its transposing branch, and holds the
    // elements while this matrix is resized.
    const CMatrix marked(*this);
    Assign(marked);
}

void CMatrix::Assign(const CMatrix& src) {
    // A transposed result loses its kind; otherwise this matrix keeps its own kind, not that of
    // src. Only the plain copy can reuse row storage, since SizeFor pairs rows of equal index.
    if (src.m_bTransposeMark)
        SetSize(src.m_nCols, src.m_nRows, "");
    else
        SizeFor(src.m_nRows, src.m_nCols, std::string(m_kind), &src);
    m_nRowSwaps = src.m_nRowSwaps;
    m_nColSwaps = src.m_nColSwaps;
    m_caption = src.m_caption;
    CopyFlagsFrom(src);
    CopyElementsFrom(src);
    CopyCachesFrom(src);
    // CopyFlagsFrom brought the mark along. Left set, it would make the next assignment from this
    // matrix transpose the elements a second time.
    m_bTransposeMark = false;
}

void CMatrix::CopyContents(const CMatrix& src) {
    m_nRowSwaps = src.m_nRowSwaps;
    m_nColSwaps = src.m_nColSwaps;
    m_caption = src.m_caption;
    CopyFlagsFrom(src);
    CopyElementsFrom(src);
    m_bTransposeMark = src.m_bTransposeMark;
    CopyCachesFrom(src);
}

CVector CMatrix::GetRow(std::uint32_t i) const {
    if (m_bTransposeMark) return GetColumn(i, -1).Conjugate();
    return m_rows[i];
}

CVector CMatrix::GetColumn(std::uint32_t j, int last) const {
    if (m_nRows == 0) return CVector();
    // A non-negative last is taken modulo the row count: with 5 rows, 7 means row 2.
    std::uint32_t lastRow = last < 0 ? m_nRows - 1 : static_cast<std::uint32_t>(last) % m_nRows;
    // Elements below the subdiagonal are zero, so the column is cut short: with 5 rows, column 1
    // comes back with 3 elements. Callers must go by its length, not by the row count.
    if (m_bUpperHessenberg && j < lastRow) lastRow = j + 1;
    CVector column(lastRow + 1);
    // When j lies past lastRow, the single index would not fit into the column, so the general
    // loop below fills it instead.
    if (m_bDiagonal && j < lastRow + 1) {
        column.SetSingle(j);
        column.Data()[j] = m_rows[j].ElementAt(j);
        return column;
    }
    for (std::uint32_t i = 0; i <= lastRow; ++i)
        column.Data()[i] = m_rows[i].ElementAt(j);
    return column;
}

const CComplex& CMatrix::ElementAt(std::uint32_t i, std::uint32_t j) const {
    // The result is a reference, so this zero has to outlive the call.
    static const CComplex zero;
    if (i >= m_nRows) {
        ReportMatrixWarning(EWarning::IndexOutOfRange);
        return zero;
    }
    return m_rows[i].ElementAt(j);
}

void CMatrix::SetElement(std::uint32_t i, std::uint32_t j, const CComplex& value) {
    if (i >= m_nRows) {
        ReportMatrixWarning(EWarning::IndexOutOfRange);
        return;
    }
    // Only the realness scan is dropped; the cached results and structure marks are left for the
    // caller to invalidate.
    m_bRealKnown = false;
    m_rows[i].SetElement(j, value);
}

void CMatrix::WidenRow(std::uint32_t i, std::uint32_t from, std::uint32_t to) {
    if (i >= m_nRows || !m_rows[i].Cover(from, to)) return;
    m_bDiagonal = m_bUpperHessenberg = false;
}

void CMatrix::CoverAll() {
    for (std::uint32_t i = 0; i < m_nRows; ++i) {
        const std::uint32_t length = m_rows[i].GetLength();
        // An empty row is skipped because length - 1 would wrap around.
        if (length != 0) CoverRow(i, 0, length - 1);
    }
}

// Values are taken even where their flag is clear, because IsIdenticalButForScan compares stale
// values and placeholders too.
CMatrix::CCachedResults CMatrix::CachedResults() const {
    CCachedResults kept;
    kept.m_det = m_det;
    kept.m_cond = m_cond;
    kept.m_norm1 = m_norm1;
    kept.m_norm2 = m_norm2;
    kept.m_normMax = m_normMax;
    kept.m_bDet = m_bDetValid;
    kept.m_bCond = m_bCondValid;
    kept.m_bNorm1 = m_bNorm1Valid;
    kept.m_bNorm2 = m_bNorm2Valid;
    kept.m_bNormMax = m_bNormMaxValid;
    return kept;
}

void CMatrix::RestoreCachedResults(const CCachedResults& kept) {
    m_det = kept.m_det;
    m_cond = kept.m_cond;
    m_norm1 = kept.m_norm1;
    m_norm2 = kept.m_norm2;
    m_normMax = kept.m_normMax;
    m_bDetValid = kept.m_bDet;
    m_bCondValid = kept.m_bCond;
    m_bNorm1Valid = kept.m_bNorm1;
    m_bNorm2Valid = kept.m_bNorm2;
    m_bNormMaxValid = kept.m_bNormMax;
}

void CMatrix::KeepUnverifiedResults(const CComplex& det, double cond, double norm1) {
    m_det = det;
    m_cond = cond;
    m_norm1 = norm1;
    m_bDetValid = m_bCondValid = m_bNorm1Valid = false;
}

void CMatrix::InvalidateCaches() {
    m_bDetValid = m_bCondValid = m_bNorm1Valid = m_bNorm2Valid = m_bNormMaxValid = false;
    m_bRealKnown = false;
}

void CMatrix::ResetCaches() {
    InvalidateCaches();
    m_det = CComplex(kSentinelAssigned, 0.0);
    m_cond = m_norm1 = kSentinelAssigned;
    // Zero is the placeholder of these two, as in their field initialisers.
    m_norm2 = m_normMax = 0.0;
}

void CMatrix::ReplaceRows(std::vector<CVector> rows) {
    m_bRealKnown = false;
    m_rows = std::move(rows);
    // The count comes from m_rows because the parameter has been moved from.
    m_nRows = static_cast<std::uint32_t>(m_rows.size());
    // The resize comes first, since ResetRowMap walks the map's own size.
    m_rowMap.resize(m_nRows);
    ResetRowMap();
}

void CMatrix::SelectColumns(const std::vector<std::uint32_t>& columns) {
    const auto count = static_cast<std::uint32_t>(columns.size());
    for (std::uint32_t i = 0; i < m_nRows; ++i) {
        // A separate row is built because the list may reorder or repeat columns: with {2, 0},
        // writing in place would overwrite element 0 before it is read.
        CVector row(count);
        for (std::uint32_t c = 0; c < count; ++c)
            row.Data()[c] = m_rows[i].ElementAt(columns[c]);
        m_rows[i] = row;
    }
    m_bRealKnown = false;
    m_nCols = count;
    m_colMap.resize(count);
    for (std::uint32_t c = 0; c < count; ++c)
        m_colMap[c] = c;
}

void CMatrix::ResetRowMap() {
    for (std::uint32_t i = 0; i < m_rowMap.size(); ++i)
        m_rowMap[i] = i;
}

void CMatrix::SwapRowMapEntries(std::uint32_t a, std::uint32_t b) {
    // SwapRows leaves the map alone, so a caller that tracks its interchanges has to make both
    // calls.
    if (a < m_rowMap.size() && b < m_rowMap.size()) std::swap(m_rowMap[a], m_rowMap[b]);
}

void CMatrix::SetInitTexts(std::string formula, std::string lower, std::string upper) {
    m_initFormula = std::move(formula);
    m_initLower = std::move(lower);
    m_initUpper = std::move(upper);
}

bool CMatrix::ScanReal() {
    // A matrix without rows counts as real, and so does a negative zero imaginary part; a NaN does
    // not.
    bool real = true;
    for (std::uint32_t i = 0; i < m_nRows && real; ++i) {
        const CVector& row = m_rows[i];
        if (row.IsSingle()) {
            real = row.Data()[row.SingleIndex()].m_im == 0.0;
            continue;
        }
        // Elements outside the band are known zeros and need no look. The length test keeps an
        // empty row from being read.
        for (std::uint32_t k = row.Start(); k <= row.Stop() && k < row.GetLength(); ++k)
            if (row.Data()[k].m_im != 0.0) {
                real = false;
                break;
            }
    }
    m_bRealKnown = true;
    m_bReal = real;
    return real;
}

namespace {
bool SameBits(double a, double b) {
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to the same NaN.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

bool CMatrix::IsIdenticalButForScan(const CMatrix& other) const {
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols || m_rowMap != other.m_rowMap ||
        m_colMap != other.m_colMap || m_nRowSwaps != other.m_nRowSwaps ||
        m_nColSwaps != other.m_nColSwaps)
        return false;
    const bool sameCaches =
        SameBits(m_det.m_re, other.m_det.m_re) && SameBits(m_det.m_im, other.m_det.m_im) &&
        SameBits(m_cond, other.m_cond) && SameBits(m_norm1, other.m_norm1) &&
        SameBits(m_norm2, other.m_norm2) && SameBits(m_normMax, other.m_normMax);
    const bool sameFlags =
        m_bDetValid == other.m_bDetValid && m_bCondValid == other.m_bCondValid &&
        m_bNorm1Valid == other.m_bNorm1Valid && m_bNorm2Valid == other.m_bNorm2Valid &&
        m_bNormMaxValid == other.m_bNormMaxValid && m_bDiagonal == other.m_bDiagonal &&
        m_bUpperHessenberg == other.m_bUpperHessenberg &&
        m_bTransposeMark == other.m_bTransposeMark;
    const bool sameTexts = m_caption == other.m_caption && m_kind == other.m_kind &&
                           m_initFormula == other.m_initFormula &&
                           m_initLower == other.m_initLower && m_initUpper == other.m_initUpper;
    // The row vectors' sizes must agree before the loop, which indexes both with the same i.
    if (!sameCaches || !sameFlags || !sameTexts || m_rows.size() != other.m_rows.size())
        return false;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i].IsIdenticalTo(other.m_rows[i])) return false;
    return true;
}

bool CMatrix::IsIdenticalTo(const CMatrix& other) const {
    return m_bRealKnown == other.m_bRealKnown && m_bReal == other.m_bReal &&
           IsIdenticalButForScan(other);
}
