#include "algorithms/MatrixAlgorithms.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "algorithms/RowKernels.h"
#include "algorithms/ThreadPool.h"
#include "matrix/Warnings.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
constexpr double kZeroDiagonal = 1e-300;

// Swaps columns c1 and c2 of every row, leaving each row with its full band.
void SwapColumnsInPlace(CMatrix& a, std::uint32_t c1, std::uint32_t c2) {
    if (c1 >= a.Cols() || c2 >= a.Cols()) {
        a.SwapColumns(c1, c2); // reports the range warning
        return;
    }
    for (std::uint32_t i = 0; i < a.Rows(); ++i) {
        CVector& row = a.Row(i);
        if (c1 >= row.GetLength() || c2 >= row.GetLength()) continue;
        if (!IsDense(row)) {
            // Widen to the full band with zeros outside the old band first.
            CVector full(row.GetLength());
            for (std::uint32_t k = 0; k < row.GetLength(); ++k)
                full.Data()[k] = row.ElementAt(k);
            row = full;
        }
        std::swap(row.Data()[c1], row.Data()[c2]);
    }
}

// The spans of a pivot row that the updates use: its band, and within it the
// span from the first to the last element that is not exactly zero, which is
// all an update needs while the multiplier is finite.
struct CPivotSpans {
    std::uint32_t from = 1, to = 0, nonzeroFrom = 1, nonzeroTo = 0;
    std::uint32_t Lo(bool bFinite) const { return bFinite ? nonzeroFrom : from; }
    std::uint32_t Hi(bool bFinite) const { return bFinite ? nonzeroTo : to; }
    std::size_t Width() const { return nonzeroTo + 1 - std::min(nonzeroFrom, nonzeroTo + 1); }
};

CPivotSpans SpansOf(const CVector& row) {
    CPivotSpans spans;
    BandOf(row, spans.from, spans.to);
    spans.nonzeroFrom = spans.from;
    spans.nonzeroTo = spans.to;
    TrimZeros(row.Data(), spans.nonzeroFrom, spans.nonzeroTo);
    return spans;
}

// Row i's share of an elimination step, looked up on the calling thread.
struct CRowWork {
    CComplex f;
    CComplex* a = nullptr; // row i of a and of b when updated
    CComplex* b = nullptr;
    CComplex* eliminated = nullptr; // element (i, k) when stored
};

// The multiplier of row i; the rows of a and b that the update writes are
// widened to what it stores first (bSpans: b's pivot row, if b has one).
CRowWork PrepareRow(CMatrix& a, CMatrix& b, std::uint32_t i, std::uint32_t k, const CComplex& pivot,
                    const CPivotSpans& aSpans, const CPivotSpans* bSpans) {
    CRowWork work;
    const CComplex& element = ElementOf(a.Row(i), k);
    work.f = element / pivot;
    if (!SkipsRow(element, work.f)) {
        const bool bFinite = IsFinite(work.f);
        if (a.Row(i).GetLength() == a.Row(k).GetLength()) {
            if (aSpans.Lo(bFinite) <= aSpans.Hi(bFinite))
                a.CoverRow(i, aSpans.Lo(bFinite), aSpans.Hi(bFinite));
            work.a = a.Row(i).Data();
        }
        if (bSpans && i < b.Rows() && b.Row(i).GetLength() == b.Row(k).GetLength()) {
            if (bSpans->Lo(bFinite) <= bSpans->Hi(bFinite))
                b.CoverRow(i, bSpans->Lo(bFinite), bSpans->Hi(bFinite));
            work.b = b.Row(i).Data();
        }
    }
    CVector& row = a.Row(i);
    if (row.InBand(k) && k < row.GetLength()) work.eliminated = row.Data() + k;
    return work;
}

// Partial pivoting's choice: the first of rows k+1..end−1 whose element has a
// larger modulus than best (which starts as element (k, k)) and every row
// before it; k when none has. best ends as the chosen element. Elements the
// screen passes over are never larger.
template <typename Element, typename Screen>
std::uint32_t FirstLargest(std::uint32_t k, std::uint32_t end, CComplex& best, Element element,
                           Screen screenedOut) {
    double bestAbs = Abs(best);
    std::uint32_t bestRow = k;
    for (std::uint32_t i = k + 1; i < end; ++i) {
        const CComplex& candidate = element(i);
        if (screenedOut(candidate)) continue;
        const double modulus = Abs(candidate);
        if (modulus > bestAbs) {
            best = candidate;
            bestAbs = modulus;
            bestRow = i;
        }
    }
    return bestRow;
}

void EnsureLength(std::vector<std::uint32_t>& record, std::size_t size) {
    while (record.size() < size)
        record.push_back(static_cast<std::uint32_t>(record.size()));
}
} // namespace

void CMatrixAlgorithms::ResetPivots(std::uint32_t n) {
    if (m_rowPivot.size() < n) m_rowPivot.resize(n);
    if (m_colPivot.size() < n) m_colPivot.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        m_rowPivot[i] = m_colPivot[i] = i;
    m_bZeroPivotReported = false;
}

bool CMatrixAlgorithms::EliminateNoPivot(CMatrix& a) {
    const std::uint32_t n = a.Rows();
    a.CoverAll(); // the updates fill in beyond narrow bands
    for (std::uint32_t i = 0; i < n; ++i) {
        Progress::Checkpoint(Progress::Fraction(i, n), "LU decomposition");
        const CComplex pivot = ElementOf(a, i, i);
        if (CountsAsZero(pivot)) return false;
        const CVector& pivotRow = a.Row(i);
        std::uint32_t from, to;
        BandOf(pivotRow, from, to);
        from = std::max(from, i + 1);
        to = std::min(to, n - 1);
        // A zero multiplier leaves a row as it is only while the pivot row is
        // finite: 0·∞ is NaN, and the row update must show it.
        bool bSkipZero = true;
        for (std::uint32_t j = from; j <= to && bSkipZero; ++j)
            bSkipZero = IsFinite(pivotRow.Data()[j]);
        for (std::uint32_t c = i + 1; c < n; ++c) {
            CVector& row = a.Row(c);
            const CComplex f = ElementOf(row, i) / pivot;
            if (f != 0.0 || !bSkipZero) {
                const std::uint32_t lo = std::max(from, row.Start());
                const std::uint32_t hi = std::min(to, row.Stop());
                if (lo <= hi) SubtractScaled(row.Data(), pivotRow.Data(), f, lo, hi);
            }
            Store(a, c, i, f);
        }
    }
    return true;
}

void CMatrixAlgorithms::LU_Decomp(CMatrix& a) {
    if (!a.IsSquare()) {
        ReportMatrixWarning(EWarning::LUNotSquare);
        return;
    }
    if (!EliminateNoPivot(a)) {
        ReportMatrixWarning(EWarning::ZeroPivotNoPivoting);
        return;
    }
    if (!a.HasDeterminant()) a.SetDeterminant(DiagonalProduct(a));
}

void CMatrixAlgorithms::NoteZeroPivot(const CComplex& pivot) {
    if (pivot != 0.0 || m_bZeroPivotReported) return;
    m_bZeroPivotReported = true;
    ReportMatrixWarning(EWarning::NearZeroPivot);
}

void CMatrixAlgorithms::findPivot(const CMatrix& a, std::uint32_t k) {
    CComplex best = ElementOf(a, k, k);
    const std::uint32_t row = FirstLargest(
        k, a.Rows(), best, [&](std::uint32_t i) -> const CComplex& { return ElementOf(a, i, k); },
        [](const CComplex&) { return false; });
    RecordRowPivot(k, row, best);
}

void CMatrixAlgorithms::RecordRowPivot(std::uint32_t k, std::uint32_t row, const CComplex& pivot) {
    NoteZeroPivot(pivot);
    EnsureLength(m_rowPivot, std::max(k, row) + 1);
    m_rowPivot[k] = row;
    m_rowPivot[row] = k;
}

// The candidates are compared by squared modulus first; only a candidate that
// comes within a rounding margin of the best (or any candidate while the best's
// square is outside the safe range) is compared by Abs, which decides.
std::uint32_t CMatrixAlgorithms::findCompletePivot(const CMatrix& a, std::uint32_t k) {
    constexpr double kMargin = 1.0 - 1e-13;
    CComplex best = ElementOf(a, k, k);
    double bestAbs = Abs(best);
    std::uint32_t bestRow = k, bestCol = k;
    double threshold = 0.0;
    bool exactOnly = true;
    const auto updateThreshold = [&] {
        const double square = Norm2(best);
        exactOnly = !(square > 1e-290 && square < 1e290);
        threshold = square * kMargin;
    };
    updateThreshold();
    for (std::uint32_t i = k; i < a.Rows(); ++i) {
        const CVector& row = a.Row(i);
        std::uint32_t from, to;
        BandOf(row, from, to);
        from = std::max(from, k);
        to = std::min(to, a.Cols() - 1);
        const CComplex* data = row.Data();
        for (std::uint32_t j = from; j <= to && a.Cols() > 0; ++j) {
            const double square = data[j].m_re * data[j].m_re + data[j].m_im * data[j].m_im;
            if (!exactOnly && square <= threshold) continue;
            const double modulus = Abs(data[j]);
            if (modulus > bestAbs) {
                best = data[j];
                bestAbs = modulus;
                bestRow = i;
                bestCol = j;
                updateThreshold();
            }
        }
    }
    RecordCompletePivot(k, bestRow, bestCol, best);
    return bestRow;
}

void CMatrixAlgorithms::RecordCompletePivot(std::uint32_t k, std::uint32_t row, std::uint32_t col,
                                            const CComplex& pivot) {
    NoteZeroPivot(pivot);
    EnsureLength(m_rowPivot, std::max(k, row) + 1);
    EnsureLength(m_colPivot, std::max(k, col) + 1);
    m_rowPivot[k] = row;
    m_rowPivot[row] = k;
    m_colPivot[k] = col;
    m_colPivot[col] = k;
}

// As findCompletePivot scans, over one row: the squared modulus screens, Abs decides.
CMatrixAlgorithms::CRowCandidate
CMatrixAlgorithms::RowCandidate(const CVector& row, std::uint32_t k, std::uint32_t cols) {
    constexpr double kMargin = 1.0 - 1e-13;
    CRowCandidate best;
    if (cols == 0) return best;
    std::uint32_t from, to;
    BandOf(row, from, to);
    from = std::max(from, k);
    to = std::min(to, cols - 1);
    double threshold = 0.0;
    bool exactOnly = true;
    const CComplex* data = row.Data();
    for (std::uint32_t j = from; j <= to; ++j) {
        // Pairs that cannot hold a larger modulus are passed over two at a time.
        while (!exactOnly && j < to && !EitherSquareAbove(data + j, threshold))
            j += 2;
        if (j > to) break;
        const double square = data[j].m_re * data[j].m_re + data[j].m_im * data[j].m_im;
        if (!exactOnly && square <= threshold) continue;
        const double modulus = Abs(data[j]);
        if (modulus > best.abs) {
            best = {modulus, j, data[j]};
            const double bestSquare = Norm2(data[j]);
            exactOnly = !(bestSquare > 1e-290 && bestSquare < 1e290);
            threshold = bestSquare * kMargin;
        }
    }
    return best;
}

// The first row whose candidate beats (k, k) and every row before it: the
// element findCompletePivot would choose, found without a second pass.
void CMatrixAlgorithms::TakeCompletePivot(const CMatrix& a, std::uint32_t k) {
    if (m_bSquaresOnly) CandidatesFromSquares(a, k);
    CComplex best = ElementOf(a, k, k);
    double bestAbs = Abs(best);
    std::uint32_t bestRow = k, bestCol = k;
    for (std::uint32_t i = k; i < a.Rows() && i < m_candidates.size(); ++i) {
        const CRowCandidate& candidate = m_candidates[i];
        if (candidate.abs > bestAbs) {
            best = candidate.value;
            bestAbs = candidate.abs;
            bestRow = i;
            bestCol = candidate.col;
        }
    }
    RecordCompletePivot(k, bestRow, bestCol, best);
}

// The rows' candidates where the update left only each row's largest square:
// a row whose largest square is not within a margin of the largest of all
// rows holds no element of the largest modulus, so it cannot be chosen; the
// others (and every row while the squares are NaN or outside the range where
// they order the moduli) are searched as RowCandidate searches.
void CMatrixAlgorithms::CandidatesFromSquares(const CMatrix& a, std::uint32_t k) {
    constexpr double kMargin = 1.0 - 1e-10;
    const std::uint32_t rows =
        std::min<std::uint32_t>(a.Rows(), static_cast<std::uint32_t>(m_rowSquares.size()));
    double top = 0.0;
    for (std::uint32_t i = k; i < rows; ++i)
        if (!std::isnan(m_rowSquares[i])) top = std::max(top, m_rowSquares[i]);
    const bool bEveryRow = !(top > 1e-280 && top < 1e280);
    for (std::uint32_t i = k; i < rows; ++i) {
        const double square = m_rowSquares[i];
        if (bEveryRow || std::isnan(square) || square >= top * kMargin)
            m_candidates[i] = RowCandidate(a.Row(i), k, a.Cols());
        else
            m_candidates[i] = CRowCandidate{}; // below every modulus: never chosen
    }
}

// The identity right-hand side is kept as B·P, its columns in the order of
// the row interchanges: then pivot row k is zero right of column k, and the
// update skips those zeros by trimming. Swapping columns moves values only.
void CMatrixAlgorithms::PermuteIdentityColumns(CMatrix& b, std::uint32_t k, std::uint32_t r) {
    if (k >= b.Cols() || r >= b.Cols()) return;
    SwapColumnsInPlace(b, k, r);
    NoteIdentitySwap(k, r);
}

void CMatrixAlgorithms::NoteIdentitySwap(std::uint32_t k, std::uint32_t r) {
    if (m_identitySwaps.size() <= k) m_identitySwaps.resize(k + 1, k);
    m_identitySwaps[k] = r;
}

void CMatrixAlgorithms::EliminateStep(CMatrix& a, CMatrix& b, std::uint32_t k) {
    const std::uint32_t r = k < m_rowPivot.size() ? m_rowPivot[k] : k;
    const std::uint32_t c = k < m_colPivot.size() ? m_colPivot[k] : k;
    const CComplex pivot = ElementOf(a, r, c);
    if (r != k) {
        a.CountRowSwap();
        // Interchanges swap whole row objects, not elements.
        a.SwapRows(k, r);
        b.SwapRows(k, r);
    }
    if (c != k) {
        a.CountColSwap();
        b.SwapRowMapEntries(k, c);
    }
    if (m_bSearchNext) {
        m_candidates.resize(a.Rows());
        m_rowSquares.resize(a.Rows());
    }
    if (m_bSearchNextInColumn) m_columnCandidates.resize(a.Rows());
    if (DenseStepApplies(a, b, k, r, c)) {
        EliminateDenseStep(a, b, k, r, c, pivot);
        return;
    }
    if (r != k && m_bIdentityRhs) PermuteIdentityColumns(b, k, r);
    if (c != k) SwapColumnsInPlace(a, k, c);
    EliminateBandedStep(a, b, k, pivot);
}

// The step on rows of any band: per row the multiplier, the row widened and
// its storage looked up (both change the matrices' marks, so on this thread),
// then the update, which touches row i alone and may run on another thread.
void CMatrixAlgorithms::EliminateBandedStep(CMatrix& a, CMatrix& b, std::uint32_t k,
                                            const CComplex& pivot) {
    if (k >= a.Rows()) return;
    const CVector& pivotRow = a.Row(k);
    const bool bHasPivotRow = k < b.Rows();
    const CPivotSpans aSpans = SpansOf(pivotRow);
    const CPivotSpans bSpans = bHasPivotRow ? SpansOf(b.Row(k)) : CPivotSpans{};
    const CComplex* pivotData = pivotRow.Data();
    const CComplex* pivotRhs = bHasPivotRow ? b.Row(k).Data() : nullptr;
    const CMatrix& eliminated = a;
    m_bSquaresOnly = false;
    const auto apply = [&](std::uint32_t i, const CRowWork& work) {
        const bool bFinite = IsFinite(work.f);
        if (work.a)
            SubtractScaled(work.a, pivotData, work.f, aSpans.Lo(bFinite), aSpans.Hi(bFinite));
        if (work.b)
            SubtractScaled(work.b, pivotRhs, work.f, bSpans.Lo(bFinite), bSpans.Hi(bFinite));
        if (work.eliminated) *work.eliminated = CComplex(0.0, 0.0);
        RecordCandidates(eliminated.Row(i), i, k, a.Cols());
    };
    const std::uint32_t first = k + 1, count = a.Rows() - first;
    const auto prepare = [&](std::uint32_t i) {
        return PrepareRow(a, b, i, k, pivot, aSpans, bHasPivotRow ? &bSpans : nullptr);
    };
    const std::size_t span = aSpans.Width() + bSpans.Width();
    const unsigned slices = parallel::SlicesFor(a.Rows(), std::size_t{count} * span);
    if (slices <= 1) {
        for (std::uint32_t i = first; i < a.Rows(); ++i)
            apply(i, prepare(i));
        return;
    }
    std::vector<CRowWork> rows(count);
    for (std::uint32_t i = first; i < a.Rows(); ++i)
        rows[i - first] = prepare(i);
    parallel::ForSlices(count, slices, [&](std::uint32_t begin, std::uint32_t end) {
        for (std::uint32_t i = first + begin; i < first + end; ++i)
            apply(i, rows[i - first]);
    });
}

void CMatrixAlgorithms::RecordCandidates(const CVector& row, std::uint32_t i, std::uint32_t k,
                                         std::uint32_t cols) {
    if (m_bSearchNext) m_candidates[i] = RowCandidate(row, k + 1, cols);
    if (m_bSearchNextInColumn) m_columnCandidates[i] = ElementOf(row, k + 1);
}

// Every row of both matrices holds all its columns, so no row needs widening
// and the whole step (column swaps, multipliers, updates) can run row by row
// on any thread.
bool CMatrixAlgorithms::DenseStepApplies(const CMatrix& a, const CMatrix& b, std::uint32_t k,
                                         std::uint32_t r, std::uint32_t c) const {
    if (k >= a.Rows() || k >= a.Cols() || c >= a.Cols() || b.Rows() > a.Rows()) return false;
    if (m_bIdentityRhs && r != k && (k >= b.Cols() || r >= b.Cols())) return false;
    // Within one elimination the answer holds from its first step on: dense
    // steps keep every row dense.
    if (m_eDenseRows == EDenseRows::Unknown) return AllRowsDense(a) && AllRowsDense(b);
    return m_eDenseRows == EDenseRows::Yes;
}

bool CMatrixAlgorithms::AllRowsDense(const CMatrix& m) {
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        if (!IsDense(m.Row(i)) || m.Row(i).GetLength() != m.Cols()) return false;
    return true;
}

void CMatrixAlgorithms::NoteDenseRows(const CMatrix& a, const CMatrix& b) {
    m_eDenseRows = AllRowsDense(a) && AllRowsDense(b) ? EDenseRows::Yes : EDenseRows::No;
}

namespace {
// Rows are dealt to the threads in groups of this many.
constexpr std::uint32_t kRowGroup = 4;

// Rows start..rows−1 dealt to the pieces in groups of kRowGroup, the same at
// every step, so each thread keeps updating rows its cache already holds.
// body(group, first, end) takes rows first..end−1 of the group from row group.
template <typename Body>
void DealRowGroups(unsigned slices, std::uint32_t start, std::uint32_t rows, Body body) {
    parallel::ForOwnedPieces(slices, [&](unsigned piece, unsigned pieces) {
        const std::uint32_t stride = kRowGroup * pieces;
        for (std::uint32_t group = start - start % stride + piece * kRowGroup; group < rows;
             group += stride)
            body(group, std::max(group, start), std::min(group + kRowGroup, rows));
    });
}

// One elimination step on dense rows, row by row, each row on any thread: its
// column interchanges, its multiplier and its update by the pivot row (the
// pivot row's interchanges are made on construction).
class CDenseStep {
public:
    CDenseStep(CMatrix& a, CMatrix& b, std::uint32_t k, std::uint32_t r, std::uint32_t c,
               bool bSwapIdentity, const CComplex& pivot)
        : m_a(a.ElementsForUpdate()), m_b(b.Rows() != 0 ? b.ElementsForUpdate() : CRowElements()),
          m_cols(a.Cols()), m_k(k), m_r(r), m_c(c), m_bSwapIdentity(bSwapIdentity),
          m_divisor(pivot) {
        Interchange(k);
        m_aSpans = SpansOf(m_a.Row(k));
        m_pPivotRow = m_a.Data(k);
        m_nRhsRows = m_b.Count();
        m_bHasPivotRhs = k < m_nRhsRows;
        if (m_bHasPivotRhs) {
            m_bSpans = SpansOf(m_b.Row(k));
            m_pPivotRhs = m_b.Data(k);
        }
    }

    bool Interchanges() const { return m_c != m_k || m_bSwapIdentity; }
    // Elements one row's update touches at most.
    std::size_t Work() const { return m_aSpans.Width() + m_bSpans.Width(); }
    const CVector& Row(std::uint32_t i) const { return m_a.Row(i); }

    // Column k with the pivot's column c, and b's identity columns k and r.
    void Interchange(std::uint32_t i) const {
        if (m_c != m_k) std::swap(m_a.Data(i)[m_k], m_a.Data(i)[m_c]);
        if (m_bSwapIdentity && i < m_b.Count()) std::swap(m_b.Data(i)[m_k], m_b.Data(i)[m_r]);
    }
    CComplex Multiplier(std::uint32_t i) const { return m_divisor.Divide(m_a.Data(i)[m_k]); }
    // Row i −= f·pivot row, in a and in b, over the pivot rows' spans that
    // are not exactly zero while f is finite; element (i, k) becomes zero.
    void Update(std::uint32_t i, const CComplex& f) const { UpdateRow(i, f, false); }
    // Update, returning MaxSquare of row i right of column k as it leaves
    // the row (found as the update stores the elements where it covers them).
    double UpdateAndSquare(std::uint32_t i, const CComplex& f) const {
        const double square = UpdateRow(i, f, true);
        if (square >= 0.0 || std::isnan(square)) return square;
        return m_cols > m_k + 1 ? MaxSquare(m_a.Data(i), m_k + 1, m_cols - 1) : 0.0;
    }

private:
    // The update; with bSquare the largest square right of column k where
    // the update covers every such column, else −1.
    double UpdateRow(std::uint32_t i, const CComplex& f, bool bSquare) const {
        CComplex* data = m_a.Data(i);
        double square = -1.0;
        if (!SkipsRow(data[m_k], f)) {
            const bool bFinite = IsFinite(f);
            const std::uint32_t lo = m_aSpans.Lo(bFinite), hi = m_aSpans.Hi(bFinite);
            if (bSquare && bFinite && lo <= m_k + 1 && hi + 1 == m_cols)
                square = SubtractScaledMaxSquare(data, m_pPivotRow, f, lo, hi, m_k + 1);
            else
                SubtractScaled(data, m_pPivotRow, f, lo, hi);
            if (m_bHasPivotRhs && i < m_nRhsRows)
                SubtractScaled(m_b.Data(i), m_pPivotRhs, f, m_bSpans.Lo(bFinite),
                               m_bSpans.Hi(bFinite));
        }
        data[m_k] = CComplex(0.0, 0.0);
        return square;
    }

    CRowElements m_a, m_b;
    std::uint32_t m_cols;
    std::uint32_t m_k, m_r, m_c;
    bool m_bSwapIdentity;
    bool m_bHasPivotRhs = false;
    CFixedDivisor m_divisor;
    CPivotSpans m_aSpans, m_bSpans;
    // Looked up once per step: the pivot rows of a and b, and b's row count.
    const CComplex* m_pPivotRow = nullptr;
    const CComplex* m_pPivotRhs = nullptr;
    std::uint32_t m_nRhsRows = 0;
};
} // namespace

// The step of EliminateStep on dense rows, after the row interchange: the
// column interchanges are carried out by each row's own pass, so rows are
// visited once per step. Rows above the pivot row only take the interchanges.
void CMatrixAlgorithms::EliminateDenseStep(CMatrix& a, CMatrix& b, std::uint32_t k, std::uint32_t r,
                                           std::uint32_t c, const CComplex& pivot) {
    const bool bSwapIdentity = m_bIdentityRhs && r != k;
    if (bSwapIdentity) NoteIdentitySwap(k, r);
    const CDenseStep step(a, b, k, r, c, bSwapIdentity, pivot);
    const std::uint32_t rows = a.Rows(), cols = a.Cols();
    const unsigned slices = parallel::SlicesFor(rows, std::size_t{rows - k - 1} * step.Work());
    const std::uint32_t start = step.Interchanges() ? 0 : k + 1;
    // Complete pivoting wants of each row only the largest square right of
    // column k, found as the update stores the row (TakeCompletePivot).
    m_bSquaresOnly = m_bSearchNext;
    DealRowGroups(slices, start, rows,
                  [&](std::uint32_t group, std::uint32_t first, std::uint32_t end) {
                      // A group's multipliers first: their divisions overlap.
                      CComplex f[kRowGroup];
                      for (std::uint32_t i = first; i < end; ++i) {
                          if (i == k) continue;
                          if (step.Interchanges()) step.Interchange(i);
                          if (i > k) f[i - group] = step.Multiplier(i);
                      }
                      for (std::uint32_t i = std::max(first, k + 1); i < end; ++i) {
                          if (m_bSquaresOnly) {
                              m_rowSquares[i] = step.UpdateAndSquare(i, f[i - group]);
                              continue;
                          }
                          step.Update(i, f[i - group]);
                          RecordCandidates(step.Row(i), i, k, cols);
                      }
                  });
}

// The searches of steps 0..n−2 report exactly zero pivots; a pivot that is
// only tiny next to the largest, or the last pivot, is seen on the diagonal
// the elimination leaves. The test is relative: a well-conditioned matrix of
// tiny or huge elements has pivots of one order and stays silent.
void CMatrixAlgorithms::ReportNearSingular(const CMatrix& a, bool bRelative) {
    constexpr double kEpsilon = 2.220446049250313e-16;
    const std::uint32_t n = std::min(a.Rows(), a.Cols());
    double smallest = INFINITY, largest = 0.0;
    bool bNaN = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double modulus = Abs(ElementOf(a, i, i));
        bNaN = bNaN || std::isnan(modulus);
        smallest = std::min(smallest, modulus);
        largest = std::max(largest, modulus);
    }
    m_lastPivotRatio = n == 0 ? 1.0 : bNaN ? NAN : largest == 0.0 ? 0.0 : smallest / largest;
    const bool bReported = m_bZeroPivotReported;
    m_bZeroPivotReported = false; // the elimination is over
    if (bReported || n == 0) return;
    if (bNaN)
        ReportMatrixWarning(EWarning::NearZeroPivot);
    else if (m_lastPivotRatio <= (bRelative ? n * kEpsilon : 0.0))
        ReportMatrixWarning(EWarning::NearZeroPivot, RcondDetail(m_lastPivotRatio));
}

void CMatrixAlgorithms::EliminatePartial(CMatrix& a, CMatrix& b, bool bNearSingular) {
    const std::uint32_t n = a.Rows();
    const std::int32_t rowSwapsBefore = a.RowSwaps();
    ResetPivots(n);
    CSearchModes modes{*this};
    m_bSearchNextInColumn = true;
    m_columnCandidates.resize(n);
    NoteDenseRows(a, b);
    if (BlockedPartialApplies(a, b)) {
        EliminatePartialBlocked(a, b);
    } else {
        for (std::uint32_t k = 0; k + 1 < n; ++k) {
            if (k == 0)
                findPivot(a, k);
            else
                TakeColumnPivot(a, k);
            Progress::Checkpoint(Progress::Fraction(k, n), "LU decomposition");
            EliminateStep(a, b, k);
        }
    }
    ReportNearSingular(a, bNearSingular);
    CacheDeterminant(a, a.RowSwaps() - rowSwapsBefore);
}

// The pivot findPivot would choose at step k, from the column k elements the
// update pass of step k−1 left for rows k+1.. .
void CMatrixAlgorithms::TakeColumnPivot(const CMatrix& a, std::uint32_t k) {
    constexpr double kMargin = 1.0 - 1e-13;
    CComplex best = ElementOf(a, k, k);
    const std::uint32_t rows =
        std::min<std::uint32_t>(a.Rows(), static_cast<std::uint32_t>(m_columnCandidates.size()));
    // Squared moduli screen the rows: only those within a rounding margin of
    // the largest square are compared by Abs, which decides as findPivot does.
    // NaN, infinite or extreme squares leave every row to Abs.
    double largest = Norm2(best);
    bool bScreen = !std::isnan(largest);
    for (std::uint32_t i = k + 1; i < rows && bScreen; ++i) {
        const double square = Norm2(m_columnCandidates[i]);
        bScreen = !std::isnan(square);
        largest = std::max(largest, square);
    }
    bScreen = bScreen && largest > 1e-290 && largest < 1e290;
    const double threshold = bScreen ? largest * kMargin : -1.0;
    const std::uint32_t row = FirstLargest(
        k, rows, best, [&](std::uint32_t i) -> const CComplex& { return m_columnCandidates[i]; },
        [&](const CComplex& z) { return bScreen && !(Norm2(z) > threshold); });
    RecordRowPivot(k, row, best);
}

// Fills a's determinant cache unless it is set: the diagonal product, negated
// for an odd number of interchanges.
void CMatrixAlgorithms::CacheDeterminant(CMatrix& a, std::int32_t interchanges) {
    if (a.HasDeterminant()) return;
    const CComplex product = DiagonalProduct(a);
    a.SetDeterminant(interchanges % 2 != 0 ? -product : product);
}

void CMatrixAlgorithms::EliminateComplete(CMatrix& a, CMatrix& b, bool bIdentityRhs) {
    const std::uint32_t n = a.Rows();
    const std::int32_t rowSwapsBefore = a.RowSwaps();
    const std::int32_t colSwapsBefore = a.ColSwaps();
    ResetPivots(n);
    CSearchModes modes{*this};
    m_bSearchNext = true;
    m_bIdentityRhs = bIdentityRhs && b.IsSquare() && b.Rows() == n;
    NoteDenseRows(a, b);
    m_identitySwaps.assign(n, 0);
    for (std::uint32_t k = 0; k < n; ++k)
        m_identitySwaps[k] = k;
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        if (k == 0)
            findCompletePivot(a, k);
        else
            TakeCompletePivot(a, k);
        Progress::Checkpoint(Progress::Fraction(k, n), "LU decomposition");
        EliminateStep(a, b, k);
    }
    // Back from pivot order: the column swaps undone, the last first.
    if (m_bIdentityRhs)
        for (std::uint32_t k = n; k-- > 0;)
            if (m_identitySwaps[k] != k) SwapColumnsInPlace(b, k, m_identitySwaps[k]);
    ReportNearSingular(a);
    CacheDeterminant(a, (a.RowSwaps() - rowSwapsBefore) + (a.ColSwaps() - colSwapsBefore));
}

namespace {
// Diagonal element (i, i) of u, replaced by (1e-300, 0) when it is exactly
// zero, with ZeroDiagonal when asked. A small nonzero diagonal is divided by as
// it is: a well-conditioned matrix of tiny elements is no singular one; a NaN
// one too, since no replacement would make its row's NaN finite.
CComplex ZeroCheckedDiagonal(CMatrix& u, std::uint32_t i, bool bWarn) {
    if (IsExactZero(ElementOf(u, i, i))) {
        Store(u, i, i, CComplex(kZeroDiagonal, 0.0));
        if (bWarn) ReportMatrixWarning(EWarning::ZeroDiagonal);
    }
    return ElementOf(u, i, i);
}

// Columns c0..c1−1 of the solution, rows n−1 down to 0: row i is
// (b_i − Σ_j u(i,j)·x_j) / u(i,i), summed in increasing j into storage of this
// call's own (a shared array would have threads writing the same cache lines
// where their slices meet).
void SolveColumns(const CMatrix& u, const std::vector<CComplex*>& x,
                  const std::vector<CComplex>& diagonals, std::uint32_t c0, std::uint32_t c1) {
    const auto n = static_cast<std::uint32_t>(x.size());
    std::vector<CComplex> sum(c1 - c0);
    for (std::uint32_t i = n; i-- > 0;) {
        std::fill(sum.begin(), sum.end(), CComplex());
        const CVector& uRow = u.Row(i);
        std::uint32_t from, to;
        BandOf(uRow, from, to);
        from = std::max(from, i + 1);
        to = std::min(to, n - 1);
        for (std::uint32_t j = from; j <= to; ++j)
            AddScaled(sum.data(), x[j] + c0, uRow.Data()[j], 0, c1 - c0 - 1);
        for (std::uint32_t c = c0; c < c1; ++c)
            x[i][c] = (x[i][c] - sum[c - c0]) / diagonals[i];
    }
}

// The columns of the solution are independent: blocks of them, each split
// over the threads in pieces wide enough for the vector kernels, with a
// checkpoint after each block on this thread.
void SolveInColumnBlocks(const CMatrix& u, const std::vector<CComplex*>& x,
                         const std::vector<CComplex>& diagonals, std::uint32_t cols) {
    const auto n = static_cast<std::uint32_t>(x.size());
    constexpr std::uint32_t kPiece = 32;
    const std::uint32_t block = std::max(256u, 4 * kPiece * parallel::ThreadCount());
    for (std::uint32_t c = 0; c < cols; c += block) {
        const std::uint32_t width = std::min(block, cols - c);
        // One piece per thread: every piece costs the same, and wider pieces
        // give the vector kernels longer runs.
        const unsigned slices = parallel::SlicesFor(n, std::size_t{n} * n / 2 * width);
        const std::uint32_t piece = std::max(kPiece, (width + slices - 1) / slices);
        parallel::ForSlices(
            width, slices,
            [&](std::uint32_t c0, std::uint32_t c1) {
                SolveColumns(u, x, diagonals, c + c0, c + c1);
            },
            piece);
        // Between blocks only, and never inside a split (an eigenvector solve).
        if (c + width < cols && !parallel::InParallelWork())
            Progress::Checkpoint(Progress::Fraction(c + width, cols), "Back substitution");
    }
}

bool RowsDense(const CMatrix& b) {
    for (std::uint32_t i = 0; i < b.Rows(); ++i)
        if (!IsDense(b.Row(i)) || b.Row(i).GetLength() != b.Cols()) return false;
    return true;
}
} // namespace

// Row-oriented when every row of b is dense and b has u's row count: row i of the
// solution is (b_i - Σ_j u(i,j)·x_j) / u(i,i), each element summed in increasing j
// as the column-by-column form sums it.
void CMatrixAlgorithms::BackSubstitute(CMatrix& u, CMatrix& b) {
    const std::uint32_t n = u.Rows();
    if (n == 0 || b.Cols() == 0 || b.IsEmpty()) return;
    u.CoverAll(); // a replaced diagonal may lie outside its row's band
    b.CoverAll();
    if (b.Rows() != n || !RowsDense(b)) {
        BackSubstituteByColumns(u, b);
        return;
    }
    const std::uint32_t cols = b.Cols();
    // The diagonals first: their zero checks warn in row order, on this thread.
    std::vector<CComplex> diagonals(n);
    for (std::uint32_t i = n; i-- > 0;)
        diagonals[i] = ZeroCheckedDiagonal(u, i, i + 1 < n);
    // The rows' storage is looked up here: handing it out changes b's marks.
    const CRowElements rows = b.ElementsForUpdate();
    std::vector<CComplex*> x(n);
    for (std::uint32_t i = 0; i < n; ++i)
        x[i] = rows.Data(i);
    const CMatrix& triangle = u;
    if (cols == 1)
        BackSubstituteColumn(triangle, x, diagonals);
    else
        SolveInColumnBlocks(triangle, x, diagonals, cols);
}

// One right-hand side: its elements gathered in one array, so the sums run
// over consecutive memory. Each term and sum is the one AddScaled forms for a
// single element: (ur·xr + (−ui)·xi, ur·xi + ui·xr), added in increasing j.
void CMatrixAlgorithms::BackSubstituteColumn(const CMatrix& u, const std::vector<CComplex*>& x,
                                             const std::vector<CComplex>& diagonals) {
    const auto n = static_cast<std::uint32_t>(x.size());
    m_scratch.resize(n);
    CComplex* column = m_scratch.data();
    for (std::uint32_t i = 0; i < n; ++i)
        column[i] = x[i][0];
    for (std::uint32_t i = n; i-- > 0;) {
        const CVector& uRow = u.Row(i);
        std::uint32_t from, to;
        BandOf(uRow, from, to);
        from = std::max(from, i + 1);
        to = std::min(to, n - 1);
        const CComplex* row = uRow.Data();
        double re = 0.0, im = 0.0;
        for (std::uint32_t j = from; j <= to; ++j) {
            const double ur = row[j].m_re, ui = row[j].m_im;
            const double xr = column[j].m_re, xi = column[j].m_im;
            re += ur * xr + -ui * xi;
            im += ur * xi + ui * xr;
        }
        column[i] = (column[i] - CComplex(re, im)) / diagonals[i];
        x[i][0] = column[i];
    }
}

void CMatrixAlgorithms::BackSubstituteByColumns(CMatrix& u, CMatrix& b) {
    const std::uint32_t n = u.Rows();
    m_scratch.resize(std::max(n, b.Rows()));
    CComplex* x = m_scratch.data();
    for (std::uint32_t c = 0; c < b.Cols(); ++c) {
        if (!parallel::InParallelWork())
            Progress::Checkpoint(Progress::Fraction(c, b.Cols()), "Back substitution");
        for (std::uint32_t r = 0; r < m_scratch.size(); ++r)
            x[r] = ElementOf(b, r, c);
        for (std::uint32_t i = n; i-- > 0;) {
            const CComplex diagonal = ZeroCheckedDiagonal(u, i, i + 1 < n);
            CComplex sum;
            const CVector& uRow = u.Row(i);
            for (std::uint32_t j = i + 1; j < n; ++j)
                sum += ElementOf(uRow, j) * x[j];
            x[i] = (x[i] - sum) / diagonal;
        }
        for (std::uint32_t r = 0; r < b.Rows(); ++r)
            Store(b, r, c, x[r]);
    }
}

void CMatrixAlgorithms::UnscrambleRows(CMatrix& x) {
    const std::uint32_t n = x.Rows();
    if (n <= 1) return;
    std::vector<bool> seen(n, false);
    bool bPermutation = x.RowMap().size() >= n;
    for (std::uint32_t i = 0; i < n && bPermutation; ++i) {
        const std::uint32_t target = x.RowMap()[i];
        bPermutation = target < n && !seen[target];
        if (bPermutation) seen[target] = true;
    }
    if (bPermutation) {
        // Row i moves to row map[i]: follow each cycle, moving row objects.
        std::vector<CVector> moved(n);
        for (std::uint32_t i = 0; i < n; ++i)
            moved[x.RowMap()[i]] = std::move(x.Row(i));
        for (std::uint32_t i = 0; i < n; ++i)
            x.ReplaceRow(i, std::move(moved[i]));
        return;
    }
    // A map that is no permutation (or names rows beyond the matrix): copy the
    // rows it names, leaving the others as they were.
    std::vector<CVector> copy;
    for (std::uint32_t i = 0; i < n; ++i)
        copy.push_back(x.Row(i));
    for (std::uint32_t i = 0; i < n && i < x.RowMap().size(); ++i)
        if (x.RowMap()[i] < n) x.ReplaceRow(x.RowMap()[i], copy[i]);
}

CMatrix CMatrixAlgorithms::Inverse(const CMatrix& a) {
    CMatrix work(a);
    if (!work.IsSquare()) return work;
    const std::uint32_t n = work.Rows();
    CMatrix identity = IdentityMatrix(n);
    EliminateComplete(work, identity, true);
    BackSubstitute(work, identity);
    UnscrambleRows(identity);
    return identity;
}

namespace {
// The rows of a matrix as it reads: a marked matrix reads transposed, each
// row formed once.
class CRowsAsRead {
public:
    explicit CRowsAsRead(const CMatrix& m) : m_matrix(m) {}
    // Elements of row i from here on, until the next call.
    void Select(std::uint32_t i) {
        if (m_matrix.IsTransposeMarked())
            m_formed = m_matrix.GetRow(i);
        else
            m_plain = &m_matrix.Row(i);
    }
    CComplex operator[](std::uint32_t j) const {
        if (m_matrix.IsTransposeMarked()) return m_formed.ElementAt(j);
        return ElementOf(*m_plain, j);
    }

private:
    const CMatrix& m_matrix;
    const CVector* m_plain = nullptr;
    CVector m_formed;
};
} // namespace

CMatrix CMatrixAlgorithms::JoinHorizontal(const CMatrix& a, const CMatrix& b) {
    const std::uint32_t rows = std::min(a.RowsAsRead(), b.RowsAsRead());
    const std::uint32_t aCols = a.ColsAsRead(), bCols = b.ColsAsRead();
    CMatrix joined(rows, aCols + bCols, "");
    CRowsAsRead aRows(a), bRows(b);
    for (std::uint32_t i = 0; i < rows; ++i) {
        Progress::Checkpoint(Progress::Fraction(i, rows), "Join");
        CComplex* target = joined.Row(i).Data();
        aRows.Select(i);
        bRows.Select(i);
        for (std::uint32_t j = 0; j < aCols; ++j)
            target[j] = aRows[j];
        for (std::uint32_t j = 0; j < bCols; ++j)
            target[aCols + j] = bRows[j];
    }
    return joined;
}

CMatrix CMatrixAlgorithms::JoinVertical(const CMatrix& a, const CMatrix& b) {
    const std::uint32_t aRows = a.RowsAsRead(), bRows = b.RowsAsRead();
    const std::uint32_t cols = std::min(a.ColsAsRead(), b.ColsAsRead());
    CMatrix joined(aRows + bRows, cols, "");
    CRowsAsRead upper(a), lower(b);
    for (std::uint32_t i = 0; i < aRows + bRows; ++i) {
        Progress::Checkpoint(Progress::Fraction(i, aRows + bRows), "Join");
        CComplex* target = joined.Row(i).Data();
        CRowsAsRead& source = i < aRows ? upper : lower;
        source.Select(i < aRows ? i : i - aRows);
        for (std::uint32_t j = 0; j < cols; ++j)
            target[j] = source[j];
    }
    return joined;
}
