// Whole-matrix arithmetic and the column operations the algorithms build on.

#include <algorithm>

#include "matrix/Matrix.h"
#include "matrix/Warnings.h"
#include "platform/Progress.h"

// Adds, subtracts and multiplies matrices in place and works on single columns, with each matrix
// held as a list of row vectors. Sums and differences go row by row through AddToRow and then
// merge the structure flags, so a flag survives when both operands carry it. Products copy the
// left operand, resize the target and let MultiplyInto accumulate into it; the cross-product
// routine at the end chains two of them. Size mismatches are reported as warnings, not returned to
// the caller.
void CMatrix::CombineFlags(const CMatrix& b) {
    m_bReal = m_bReal && b.m_bReal;
    m_bRealKnown = m_bRealKnown && b.m_bRealKnown;
    m_bDiagonal = m_bDiagonal && b.m_bDiagonal;
    m_bUpperHessenberg = m_bUpperHessenberg && b.m_bUpperHessenberg;
}

// A single-element v adds its own element; two rows single at the same index
// stay single.
void CMatrix::AddToRow(std::uint32_t i, const CVector& v, int sign) {
    CVector& row = m_rows[i];
    const std::uint32_t from = v.UsedFrom();
    const std::uint32_t to = std::min(v.UsedTo(), v.GetLength() - 1);
    // Unless both vectors are single at the same index, the row must first cover v's range. A
    // single v then changes one element and returns; other cases fall through to the vector
    // operators.
    if (!v.IsSingle() || !row.IsSingle() || row.SingleIndex() != from) {
        CoverRow(i, from, to);
        if (v.IsSingle()) {
            CComplex& target = row.Data()[from];
            target = sign > 0 ? target + v.Data()[from] : target - v.Data()[from];
            return;
        }
    }
    if (sign > 0)
        row += v;
    else
        row -= v;
}

CMatrix& CMatrix::operator+=(const CMatrix& b) {
    if (m_nRows != b.m_nRows || m_nCols != b.m_nCols) {
        ReportMatrixWarning(EWarning::AddNonconformal);
    } else {
        for (std::uint32_t i = 0; i < m_nRows; ++i) {
            // Rows carry their own lengths, so equal matrix dimensions do not settle it; a
            // mismatched row is reported and left as it was while the others are still added.
            if (m_rows[i].GetLength() != b.m_rows[i].GetLength())
                ReportMatrixWarning(EWarning::AddNonconformal);
            else
                AddToRow(i, b.m_rows[i], +1);
        }
    }
    CombineFlags(b);
    return *this;
}

CMatrix& CMatrix::operator-=(const CMatrix& b) {
    if (m_nRows != b.m_nRows || m_nCols != b.m_nCols) {
        ReportMatrixWarning(EWarning::SubtractNonconformal);
    } else {
        for (std::uint32_t i = 0; i < m_nRows; ++i) {
            if (m_rows[i].GetLength() != b.m_rows[i].GetLength())
                ReportMatrixWarning(EWarning::SubtractNonconformal);
            else
                AddToRow(i, b.m_rows[i], -1);
        }
    }
    CombineFlags(b);
    return *this;
}

namespace {
// out(i, j) = Σ_k t(i, k)·b(k, j) over t's row band, summed in increasing k,
// which is the order the column-by-column inner products take.
void MultiplyInto(CMatrix& out, const CMatrix& t, const CMatrix& b) {
    // Needs b to have at least one row and column, since the unsigned Rows() - 1 and Cols() - 1
    // would wrap at zero. It also adds onto what out holds, so out must start as zeros.
    for (std::uint32_t i = 0; i < t.Rows(); ++i) {
        Progress::Checkpoint(Progress::Fraction(i, t.Rows()), "Matrix product");
        const CVector& tRow = t.Row(i);
        CComplex* target = out.Row(i).Data();
        const std::uint32_t stop = std::min(tRow.Stop(), b.Rows() - 1);
        for (std::uint32_t k = tRow.Start(); k <= stop && k < tRow.GetLength(); ++k) {
            const CComplex factor = tRow.Data()[k];
            const CVector& bRow = b.Row(k);
            // Row k of a diagonal b contributes to column k alone. The bound matters when b is
            // taller than wide: with a 3 x 2 b, k = 2 has no column to go to.
            if (b.IsDiagonal()) {
                if (k < b.Cols()) target[k] += factor * bRow.ElementAt(k);
                continue;
            }
            const std::uint32_t to = std::min(bRow.Stop(), b.Cols() - 1);
            for (std::uint32_t j = bRow.Start(); j <= to; ++j)
                target[j] += factor * bRow.Data()[j];
        }
    }
}
} // namespace

CMatrix& CMatrix::operator*=(const CMatrix& b) {
    // SetSize below would reshape b as well if it were this same object, so squaring works from a
    // copy.
    if (&b == this) return *this *= CMatrix(b);
    if (m_nCols != b.m_nRows) {
        // A 1 x 1 left operand acts as a scalar: times a 3 x 2 matrix it gives 3 x 2. The factor
        // is read before SetSize reshapes the matrix holding it.
        if (m_nRows == 1 && m_nCols == 1) {
            const CComplex s = m_rows[0].ElementAt(0);
            SetSize(b.m_nRows, b.m_nCols, "");
            for (std::uint32_t i = 0; i < m_nRows; ++i)
                m_rows[i] = s * b.m_rows[i];
        } else {
            ReportMatrixWarning(EWarning::MultiplyNonconformal);
        }
        return *this;
    }
    const CMatrix t(*this);
    SetSize(t.m_nRows, b.m_nCols, "");
    // With an empty b there is nothing to sum, and the target keeps the shape just set.
    if (b.m_nRows > 0 && b.m_nCols > 0) MultiplyInto(*this, t, b);
    return *this;
}

CMatrix operator*(const CMatrix& a, const CMatrix& b) {
    CMatrix result(a);
    result.ClearTransposeMark();
    result *= b;
    return result;
}

void CMatrix::ZeroAll() {
    for (CVector& row : m_rows)
        row.Zero();
}

void CMatrix::SwapColumns(std::uint32_t a, std::uint32_t b) {
    if (a >= m_nCols || b >= m_nCols) {
        ReportMatrixWarning(EWarning::IndexOutOfRange);
        return;
    }
    for (CVector& row : m_rows) {
        // The swap needs both positions present in Data(), while a row may store less than its
        // full length, so each row is first expanded through ElementAt.
        CVector full(row.GetLength());
        for (std::uint32_t k = 0; k < row.GetLength(); ++k)
            full.Data()[k] = row.ElementAt(k);
        std::swap(full.Data()[a], full.Data()[b]);
        row = full;
    }
}

void CMatrix::SetColumn(const CVector& v, std::uint32_t j, std::uint32_t count) {
    std::uint32_t n = v.GetLength();
    // A count of 0 means all of v. With 5 elements, count 3 and 4 rows, rows 0 to 2 are written
    // and row 3 keeps its value.
    if (count != 0 && n >= count) n = count;
    if (m_nRows < count) {
        ReportMatrixWarning(EWarning::OversizedVector);
        return;
    }
    n = std::min(n, m_nRows);
    for (std::uint32_t i = 0; i < n; ++i)
        m_rows[i].SetElement(j, v.ElementAt(i));
}

double CMatrix::MaxAbsInColumn(std::uint32_t j, std::uint32_t fromRow) const {
    // Stays 0 when fromRow is past the last row. A NaN modulus is passed over, because std::max
    // keeps its first argument when the comparison is false.
    double largest = 0.0;
    for (std::uint32_t i = fromRow; i < m_nRows; ++i)
        largest = std::max(largest, Abs(m_rows[i].ElementAt(j)));
    return largest;
}

CMatrix CMatrix::ColumnSums(std::uint32_t divisor) const {
    CMatrix sums(1, m_nCols, "");
    // Dividing as double means a zero divisor gives NaN or infinity instead of an integer trap;
    // ColumnMeans passes the row count here.
    const double d = static_cast<double>(divisor);
    for (std::uint32_t j = 0; j < m_nCols; ++j) {
        CComplex sum;
        for (std::uint32_t i = 0; i < m_nRows; ++i)
            sum += m_rows[i].ElementAt(j);
        sums.Row(0).Data()[j] = CComplex(sum.m_re / d, sum.m_im / d);
    }
    return sums;
}

CMatrix CMatrix::ColumnMeans() const {
    return ColumnSums(m_nRows);
}

void CentredCrossProducts(CMatrix& x, CMatrix& next, CMatrix& after) {
    const std::uint32_t n = x.Rows();
    x.MarkTranspose();
    next.TakeFrom(x);
    // Builds n times the centring matrix: n - 1 on the diagonal and -1 elsewhere, so for n = 3 the
    // first row is 2, -1, -1 and sums to zero. The extra factor n is divided out at the end.
    after.SetSize(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            after.Row(i).Data()[j] = CComplex(i == j ? static_cast<double>(n) - 1.0 : -1.0, 0.0);
    // The chain runs in a separate matrix because x is still needed as the last factor; it is
    // overwritten only afterwards.
    CMatrix product(next);
    product *= after;
    product *= x;
    x = product;
    const CComplex divisor(static_cast<double>(n), 0.0);
    for (std::uint32_t i = 0; i < x.Rows(); ++i) {
        CVector& row = x.Row(i);
        for (std::uint32_t k = row.Start(); k <= row.Stop(); ++k)
            row.Data()[k] /= divisor;
    }
}
