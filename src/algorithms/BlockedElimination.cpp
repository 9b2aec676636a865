// Partial-pivoting elimination by blocks of steps (blocking::StepsPerBlock).
// A block's steps are carried out on its own columns (the panel) at once, so
// that each pivot is chosen from a column as the unblocked elimination leaves
// it; each row below keeps its multipliers where the eliminated elements
// were, and the block's updates reach the columns right of the panel in one
// pass per row at the end of the block, while the row sits in the cache.
// Every element receives the updates of its steps in the order of the steps,
// over the spans the unblocked dense step uses, each rounded as there, so the
// results are the same bits. A step the blocked form cannot take as the
// unblocked one would (a zero, infinite or NaN pivot or multiplier, whose
// update covers whole rows) ends the block, and the rest of the elimination
// runs unblocked.

#include <algorithm>
#include <cstdint>

#include <algorithm>

#include "algorithms/BlockedUpdates.h"
#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadPool.h"
#include "platform/Progress.h"

using namespace rowkernels;

// Each step whose multiplier (stored at the step's column) is not zero, over
// the columns from `from` up to its pivot row's last nonzero one. With AVX2
// the columns all of them reach take the steps in registers, the rest one
// step at a time.
void CMatrixAlgorithms::ApplyDelayed(CComplex* row, std::uint32_t k0,
                                     const std::vector<CBlockPivot>& pivots, std::uint32_t from) {
    const CComplex* sources[kMaxBlockSteps];
    CComplex factors[kMaxBlockSteps];
    std::uint32_t tos[kMaxBlockSteps];
    std::uint32_t count = 0, common = UINT32_MAX;
    for (std::uint32_t s = 0; s < pivots.size(); ++s) {
        const CComplex f = row[k0 + s];
        if (IsExactZero(f) || pivots[s].to < from) continue;
        sources[count] = pivots[s].row;
        factors[count] = f;
        tos[count] = pivots[s].to;
        common = std::min(common, pivots[s].to);
        ++count;
    }
    std::uint32_t next = from; // the first column not yet updated
#if defined(__x86_64__)
    if (count != 0 && common >= from + 3 && simd::UseAvx2()) {
        simd::SubtractChainAvx2(row, sources, factors, count, from, common);
        next = common + 1;
    }
#endif
    for (std::uint32_t s = 0; s < count; ++s)
        if (next <= tos[s]) SubtractScaled(row, sources[s], factors[s], next, tos[s]);
}

bool CMatrixAlgorithms::BlockedPartialApplies(const CMatrix& a, const CMatrix& b) const {
    return blocking::StepsPerBlock() > 1 && a.IsSquare() && m_eDenseRows == EDenseRows::Yes &&
           b.Rows() <= a.Rows() && !m_bSearchNext && !m_bIdentityRhs;
}

void CMatrixAlgorithms::EliminatePartialBlocked(CMatrix& a, CMatrix& b) {
    const std::uint32_t n = a.Rows();
    const std::uint32_t steps = std::min(kMaxBlockSteps, blocking::StepsPerBlock());
    std::vector<CBlockPivot> pivots;
    std::vector<CComplex> multipliers(n);
    for (std::uint32_t k0 = 0; k0 + 1 < n;) {
        const std::uint32_t k1 = std::min(n - 1, k0 + steps);
        pivots.clear();
        std::uint32_t k = k0;
        bool bUnblocked = false;
        for (; k < k1; ++k) {
            if (k == 0)
                findPivot(a, k);
            else
                TakeColumnPivot(a, k);
            Progress::Checkpoint(Progress::Fraction(k, n), "LU decomposition");
            if (!TakePanelStep(a, b, k, k0, k1, pivots, multipliers)) {
                bUnblocked = true;
                break;
            }
        }
        FinishBlock(a, k0, k, k1, pivots);
        if (bUnblocked) {
            // Step k as the unblocked elimination takes it, and all after it.
            EliminateStep(a, b, k);
            for (++k; k + 1 < n; ++k) {
                TakeColumnPivot(a, k);
                Progress::Checkpoint(Progress::Fraction(k, n), "LU decomposition");
                EliminateStep(a, b, k);
            }
            return;
        }
        k0 = k1;
    }
}

// Step k of the block [k0, k1) with the pivot recorded for it: false, with
// nothing changed, when a multiplier or the pivot is not finite or the pivot
// is zero. Else the interchange, the pivot row brought up to date (the
// block's earlier steps on its columns right of the panel), and for every
// row below the multiplier stored at column k and the update of the panel's
// columns and of b.
bool CMatrixAlgorithms::TakePanelStep(CMatrix& a, CMatrix& b, std::uint32_t k, std::uint32_t k0,
                                      std::uint32_t k1, std::vector<CBlockPivot>& pivots,
                                      std::vector<CComplex>& f) {
    const std::uint32_t n = a.Rows();
    const std::uint32_t r = m_rowPivot[k];
    const CComplex pivot = ElementOf(a, r, k);
    if (CountsAsZero(pivot) || !IsFinite(pivot)) return false;
    const CFixedDivisor divisor(pivot);
    // The multipliers of the rows as they will stand after the interchange.
    for (std::uint32_t i = k; i < n; ++i) {
        if (i == r) continue;
        f[i == k ? r : i] = divisor.Divide(a.Row(i).Data()[k]);
        if (!IsFinite(f[i == k ? r : i])) return false;
    }
    if (r != k) {
        a.CountRowSwap();
        a.SwapRows(k, r);
        b.SwapRows(k, r);
    }
    CVector* aRows = &a.Row(0);
    CComplex* pivotRow = aRows[k].Data();
    ApplyDelayed(pivotRow, k0, pivots, k1);
    for (std::uint32_t s = k0; s < k; ++s)
        pivotRow[s] = CComplex(0.0, 0.0);
    std::uint32_t to = n - 1;
    while (to > k && pivotRow[to] == 0.0)
        --to;
    pivots.push_back({pivotRow, to});
    const std::uint32_t bCount = b.Rows();
    std::uint32_t bFrom = 0, bTo = 0;
    const CComplex* pivotRhs = nullptr;
    if (k < bCount && b.Row(k).GetLength() != 0) {
        pivotRhs = b.Row(k).Data();
        bTo = b.Row(k).GetLength() - 1;
        TrimZeros(pivotRhs, bFrom, bTo);
    }
    const std::uint32_t panelTo = std::min(to, k1 - 1);
    for (std::uint32_t i = k + 1; i < n; ++i) {
        CComplex* data = aRows[i].Data();
        if (!SkipsRow(data[k], f[i])) {
            if (k + 1 <= panelTo) SubtractScaled(data, pivotRow, f[i], k + 1, panelTo);
            if (pivotRhs && i < bCount) SubtractScaled(b.Row(i).Data(), pivotRhs, f[i], bFrom, bTo);
            data[k] = f[i];
        } else {
            data[k] = CComplex(0.0, 0.0);
        }
        if (k + 1 < k1) m_columnCandidates[i] = data[k + 1];
    }
    return true;
}

// The block's steps k0..end−1 on the columns from k1 on of every row below
// them (rows split over the threads), their multipliers cleared, and the
// candidates of step `end` recorded.
void CMatrixAlgorithms::FinishBlock(CMatrix& a, std::uint32_t k0, std::uint32_t end,
                                    std::uint32_t k1, const std::vector<CBlockPivot>& pivots) {
    const std::uint32_t n = a.Rows();
    if (end >= n) return;
    CVector* aRows = &a.Row(0);
    const auto finish = [&](std::uint32_t i) {
        CComplex* data = aRows[i].Data();
        ApplyDelayed(data, k0, pivots, k1);
        for (std::uint32_t s = k0; s < end; ++s)
            data[s] = CComplex(0.0, 0.0);
        m_columnCandidates[i] = data[end];
    };
    const std::uint32_t count = n - end;
    const std::size_t work = std::size_t{count} * pivots.size() * (n - std::min(n, k1));
    parallel::ForSlices(count, parallel::SlicesFor(n, work),
                        [&](std::uint32_t begin, std::uint32_t last) {
                            for (std::uint32_t i = end + begin; i < end + last; ++i)
                                finish(i);
                        });
}
