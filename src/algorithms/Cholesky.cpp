#include <vector>

#include "algorithms/CholeskyKernels.h"
#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "algorithms/ThreadPool.h"
#include "matrix/Warnings.h"
#include "platform/Progress.h"

using namespace rowkernels;

namespace {
constexpr std::size_t kDoubtLimit = 2;

// The sums Σ g_j[i]·conj(g_k[i]), i = 0..k, of column k for the rows j below it,
// each summed in increasing i. Columns go in pairs: on the first of a pair one
// pass over the rows sums both columns' terms i < k, each element read once;
// each column then adds its remaining terms in order, so every sum is the chain
// the plain loop forms. The last term of each sum multiplies the diagonal just
// stored by the row's element k, still zero, as the plain loop does. Rows are
// split over the threads from the pool's order on, each sum on one thread.
class CColumnSums {
public:
    explicit CColumnSums(const std::vector<CComplex*>& rows)
        : m_rows(rows), m_sums(rows.size()), m_nextColumn(rows.size()) {}

    // Call for k = 0, 1, 2, ... in turn, once g_k[k] is stored.
    void Compute(std::uint32_t k) {
        if (!Paired(k))
            Alone(k);
        else if (k % 2 == 0)
            FirstOfPair(k);
        else
            SecondOfPair(k);
    }
    const CComplex& Below(std::uint32_t j) const { return m_sums[j]; }

private:
    std::uint32_t Order() const { return static_cast<std::uint32_t>(m_rows.size()); }
    // Columns 2m and 2m+1 pair when rows lie below both.
    bool Paired(std::uint32_t k) const { return k - k % 2 + 2 < Order(); }

    void Alone(std::uint32_t k) {
        Sweep(k, k + 1, [&](std::uint32_t begin, std::uint32_t count) {
            cholesky::SumsTimesConj(&m_rows[begin], count, m_rows[k], k + 1, &m_sums[begin]);
        });
    }
    // Row k+1 sums alone; the rows below it take terms i < k for both columns.
    void FirstOfPair(std::uint32_t k) {
        Sweep(k + 1, 2 * k, [&](std::uint32_t begin, std::uint32_t count) {
            cholesky::PairSumsTimesConj(&m_rows[begin], count, m_rows[k], m_rows[k + 1], k,
                                        &m_sums[begin], &m_nextColumn[begin]);
        });
        m_sums[k + 1] = cholesky::SumTimesConj(m_rows[k + 1], m_rows[k], k + 1);
        for (std::uint32_t j = k + 2; j < Order(); ++j)
            cholesky::AddTimesConj(m_sums[j], m_rows[j][k], m_rows[k][k]);
    }
    // Terms k-1 (stored with column k-1) and k finish the sums begun there.
    void SecondOfPair(std::uint32_t k) {
        for (std::uint32_t j = k + 1; j < Order(); ++j) {
            m_sums[j] = m_nextColumn[j];
            cholesky::AddTimesConj(m_sums[j], m_rows[j][k - 1], m_rows[k][k - 1]);
            cholesky::AddTimesConj(m_sums[j], m_rows[j][k], m_rows[k][k]);
        }
    }
    // body(begin, count) on the rows after `last`, `terms` products per row.
    template <typename Body> void Sweep(std::uint32_t last, std::size_t terms, Body body) {
        const std::uint32_t below = Order() - last - 1;
        parallel::ForRows(
            Order(), below * terms, below,
            [&](std::uint32_t begin, std::uint32_t end) { body(last + 1 + begin, end - begin); },
            8);
    }

    const std::vector<CComplex*>& m_rows;
    std::vector<CComplex> m_sums, m_nextColumn;
};
} // namespace

// Only the diagonal and lower triangle of a enter the factor; the upper triangle
// is read for the symmetry test alone. Both tests share one limit of two doubts.
CMatrix CMatrixAlgorithms::choleskyDecomp(const CMatrix& a, std::vector<ECholeskyDoubt>* pDoubts,
                                          bool* pFactored) {
    bool bUnused = false;
    bool& bFactored = pFactored ? *pFactored : bUnused;
    bFactored = false;
    if (!a.IsSquare()) {
        ReportMatrixWarning(EWarning::CholeskyNotSquare);
        return CMatrix(0, 0, "");
    }
    const std::uint32_t n = a.Rows();
    CMatrix g(n, n, "");
    std::vector<CComplex*> rows(n);
    for (std::uint32_t j = 0; j < n; ++j)
        rows[j] = g.Row(j).Data();
    CColumnSums sums(rows);
    std::vector<ECholeskyDoubt> unused;
    std::vector<ECholeskyDoubt>& doubts = pDoubts ? *pDoubts : unused;
    doubts.clear();
    bool bPositive = true;
    const auto doubt = [&](ECholeskyDoubt what) {
        if (doubts.size() < kDoubtLimit) doubts.push_back(what);
    };
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex akk = ElementOf(a, k, k);
        Progress::Checkpoint(Progress::Fraction(k, n), "Cholesky factorization");
        if (akk == 0.0) return g;
        CComplex* gk = rows[k];
        const CComplex diagonal = Sqrt(akk - cholesky::SumTimesConj(gk, gk, k + 1));
        gk[k] = diagonal;
        const CComplex inverse = CComplex(1.0, 0.0) / diagonal;
        if (diagonal.m_im != 0.0) doubt(ECholeskyDoubt::NotPositiveDefinite);
        bPositive = bPositive && diagonal.m_im == 0.0 && diagonal.m_re > 0.0;
        sums.Compute(k);
        for (std::uint32_t j = k + 1; j < n; ++j) {
            const CComplex ajk = ElementOf(a, j, k);
            if (ajk != Conj(ElementOf(a, k, j))) doubt(ECholeskyDoubt::NotHermitian);
            rows[j][k] = (ajk - sums.Below(j)) * inverse;
        }
    }
    bFactored = bPositive;
    return g;
}
