#include <algorithm>
#include <cmath>

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/BlockedReflections.h"
#include "algorithms/BlockedUpdates.h"
#include "algorithms/ReflectionKernels.h"
#include "platform/Progress.h"

namespace {

bool RowReadable(const CVector& row, std::uint32_t start) {
    return !row.IsSingle() && row.Start() <= start && row.Stop() + 1 == row.GetLength();
}

void StoreReflection(CMatrix& reflectors, std::uint32_t k, const CComplex& sigma, double beta) {
    if (k >= reflectors.Rows() || reflectors.Cols() < 2) return;
    CComplex* row = reflectors.Row(k).Data();
    row[0] = sigma;
    row[1] = CComplex(beta, 0.0);
}

} // namespace

void EnsureRowsReadable(CMatrix& a, bool bHessenberg) {
    for (std::uint32_t i = 0; i < a.Rows(); ++i) {
        CVector& row = a.Row(i);
        const std::uint32_t start = bHessenberg && i > 0 ? i - 1 : 0;
        if (RowReadable(row, start)) continue;
        CVector full(row.GetLength());
        for (std::uint32_t j = 0; j < row.GetLength(); ++j)
            full.Data()[j] = row.ElementAt(j);
        row = full;
    }
}

void CAlgorithmWorkspace::ResetReflectors(std::uint32_t n) {
    if (m_reflectors.Rows() != n || m_reflectors.Cols() != 2) {
        m_reflectors.SetSize(n, 2, "");
        return;
    }
    for (std::uint32_t k = 0; k < n; ++k)
        m_reflectors.Row(k).Zero();
}

void CAlgorithmWorkspace::HouseholderQR(const CMatrix& a, CMatrix& b, bool bHessenberg) {
    CMatrix w(a);
    const bool augmented = !(b.Rows() == 1 && b.Cols() == 1);
    FactorInPlace(w, augmented ? &b : nullptr, bHessenberg);
    m_factored = std::move(w);
}

void CAlgorithmWorkspace::FactorInPlace(CMatrix& w, CMatrix* b, bool bHessenberg) {
    const std::uint32_t m = w.Rows(), n = w.Cols();
    ResetReflectors(n);
    if (b != nullptr && b->Rows() != m) b = nullptr; // an unfit right-hand side is left alone
    // Without a right-hand side an upper Hessenberg reflection touches rows k and k+1 only.
    const bool twoRows = bHessenberg && b == nullptr;
    m_bHessenbergFactor = twoRows;
    EnsureRowsReadable(w, twoRows);
    if (b != nullptr) EnsureRowsReadable(*b, false);
    if (!twoRows && blocking::StepsPerBlock() > 1) {
        FactorBlocked(w, b);
        return;
    }
    for (std::uint32_t k = 0; k < n; ++k) {
        Progress::Checkpoint(Progress::Fraction(k, n), "QR factorization");
        if (k == n - 1 && m == n) {
            // The last column of a square matrix needs no reflection: R(k,k) = W(k,k).
            m_reflectors.Row(k).Data()[0] = -w.Row(k).Data()[k];
            break;
        }
        if (k >= m) break; // more columns than rows: no row is left to reflect
        if (bHessenberg)
            HouseholderStepHess(w, k);
        else
            HouseholderStep(w, k);
        // A zero column (zero σ and β) needs no reflection; the factorization goes on.
        if (m_reflectors.Row(k).Data()[1].m_re == 0.0) continue;
        const std::uint32_t lastRow = twoRows ? std::min(k + 1, m - 1) : m - 1;
        ApplyReflection(w, b, k, lastRow);
    }
}

// The loop of FactorInPlace with the reflections of a block of columns
// applied to the columns right of the block and to b once the block is
// factored: a column of the block receives each reflection as it is made.
void CAlgorithmWorkspace::FactorBlocked(CMatrix& w, CMatrix* b) {
    const std::uint32_t m = w.Rows(), n = w.Cols();
    const std::uint32_t steps = blocking::StepsPerBlock();
    const std::uint32_t order = std::max(m, n);
    std::vector<CComplex*> rowsW(m), rowsB(b != nullptr ? m : 0);
    for (std::uint32_t i = 0; i < m; ++i) {
        rowsW[i] = w.Row(i).Data();
        if (b != nullptr) rowsB[i] = b->Row(i).Data();
    }
    std::vector<std::vector<CComplex>> vectors(steps);
    std::vector<reflections::CReflection> blockW, blockB;
    m_sums.resize(steps);
    bool bDone = false;
    for (std::uint32_t k0 = 0; k0 < n && !bDone; k0 += steps) {
        const std::uint32_t k1 = std::min(n, k0 + steps);
        blockW.clear();
        blockB.clear();
        for (std::uint32_t k = k0; k < k1 && !bDone; ++k) {
            Progress::Checkpoint(Progress::Fraction(k, n), "QR factorization");
            bDone = k >= m || (k == n - 1 && m == n);
            if (bDone) {
                // The last column of a square matrix needs no reflection: R(k,k) = W(k,k).
                if (k < m) m_reflectors.Row(k).Data()[0] = -w.Row(k).Data()[k];
                break;
            }
            HouseholderStep(w, k);
            const double beta = m_reflectors.Row(k).Data()[1].m_re;
            if (beta == 0.0) continue; // a zero column needs no reflection
            std::vector<CComplex>& v = vectors[k - k0];
            v.resize(m - k);
            for (std::uint32_t r = 0; r < m - k; ++r)
                v[r] = w.Row(k + r).Data()[k];
            const reflections::CReflection h{rowsW.data() + k, v.data(), m - k, beta, k + 1};
            if (k + 1 < k1)
                ReflectColumnSlice(m_sums.data(), h.v, h.rows, h.rowCount, beta, k + 1, k1);
            blockW.push_back(h);
            if (b != nullptr) blockB.push_back({rowsB.data() + k, v.data(), m - k, beta, 0});
        }
        reflections::ApplyBlock(blockW, k1, n, order);
        if (b != nullptr) reflections::ApplyBlock(blockB, 0, b->Cols(), order);
    }
}

// C := H·C for the columns of w right of k and all columns of b, as
// s := β·Σ conj(v(i))·C(i,j), then C(i,j) −= s·v(i), over rows k..lastRow.
void CAlgorithmWorkspace::ApplyReflection(CMatrix& w, CMatrix* b, std::uint32_t k,
                                          std::uint32_t lastRow) {
    const std::uint32_t wCount = w.Cols() - k - 1;
    const std::uint32_t bCount = b != nullptr ? b->Cols() : 0;
    const std::uint32_t rowCount = lastRow - k + 1;
    const double beta = m_reflectors.Row(k).Data()[1].m_re;
    m_sums.assign(wCount + bCount, CComplex());
    m_vector.resize(rowCount);
    m_rowsW.resize(rowCount);
    m_rowsB.resize(rowCount);
    for (std::uint32_t r = 0; r < rowCount; ++r) {
        m_vector[r] = w.Row(k + r).Data()[k];
        m_rowsW[r] = w.Row(k + r).Data() + k + 1;
        m_rowsB[r] = bCount != 0 ? b->Row(k + r).Data() : nullptr;
    }
    CComplex* sums = m_sums.data();
    const std::uint32_t order = std::max(w.Rows(), w.Cols());
    ReflectColumnRange(sums, m_vector.data(), m_rowsW.data(), rowCount, beta, wCount, order);
    if (bCount != 0)
        ReflectColumnRange(sums + wCount, m_vector.data(), m_rowsB.data(), rowCount, beta, bCount,
                           order);
}

void CAlgorithmWorkspace::HouseholderStep(CMatrix& w, std::uint32_t k) {
    const std::uint32_t m = w.Rows();
    double scale = 0.0;
    for (std::uint32_t i = k; i < m; ++i)
        scale = std::max(scale, Abs(w.ElementAt(i, k)));
    if (scale == 0.0 || k >= m) {
        StoreReflection(m_reflectors, k, CComplex(), 0.0);
        return;
    }
    double s = 0.0;
    for (std::uint32_t i = k; i < m; ++i) {
        const CComplex& e = w.ElementAt(i, k);
        const CComplex x(e.m_re / scale, e.m_im / scale);
        w.SetElement(i, k, x);
        s += x.m_re * x.m_re + x.m_im * x.m_im;
    }
    const double sigma0 = RootOfSum(s);
    const CComplex x = w.ElementAt(k, k);
    const CComplex sigma = PhaseTimes(sigma0, x);
    w.SetElement(k, k, x + sigma);
    const double beta = 1.0 / (sigma0 * (sigma0 + Abs(x)));
    StoreReflection(m_reflectors, k, CComplex(sigma.m_re * scale, sigma.m_im * scale), beta);
}

// Entries whose squares would overflow or underflow are scaled by a power of
// two near their larger modulus first; the scaled entries stay as the vector
// (β scaled to match). Scaling by 2^k is exact, so the reflection is the
// unscaled one wherever that one is finite.
void CAlgorithmWorkspace::HouseholderStepHess(CMatrix& w, std::uint32_t k) {
    const CComplex x0 = w.ElementAt(k, k);
    const CComplex y0 = k + 1 < w.Rows() ? w.ElementAt(k + 1, k) : CComplex();
    const double largest = std::max(Abs(x0), Abs(y0));
    if (largest == 0.0) {
        StoreReflection(m_reflectors, k, CComplex(), 0.0);
        return;
    }
    const int exponent = SafeSquaresExponent(largest);
    const CComplex x = exponent == 0 ? x0 : ScaleByPowerOfTwo(x0, -exponent);
    const CComplex y = exponent == 0 ? y0 : ScaleByPowerOfTwo(y0, -exponent);
    const double sigma0 =
        RootOfSum(x.m_re * x.m_re + x.m_im * x.m_im + (y.m_re * y.m_re + y.m_im * y.m_im));
    const CComplex sigma = PhaseTimes(sigma0, x);
    w.SetElement(k, k, x + sigma);
    if (k + 1 < w.Rows()) w.SetElement(k + 1, k, y);
    StoreReflection(m_reflectors, k, exponent == 0 ? sigma : ScaleByPowerOfTwo(sigma, exponent),
                    1.0 / (sigma0 * (sigma0 + Abs(x))));
}

void CAlgorithmWorkspace::BuildR() {
    const std::uint32_t p = m_factored.Rows();
    const std::uint32_t cols = std::min(p, m_factored.Cols());
    m_R.SetSize(p, p, "upperhessenberg");
    EnsureRowsReadable(m_factored, true); // the part right of the diagonal is read raw
    for (std::uint32_t i = 0; i < p; ++i) {
        CComplex* row = m_R.Row(i).Data();
        if (i < m_reflectors.Rows()) row[i] = -m_reflectors.ElementAt(i, 0);
        if (i + 1 < cols)
            std::copy(m_factored.Row(i).Data() + i + 1, m_factored.Row(i).Data() + cols,
                      row + i + 1);
    }
}

// Accumulates Q = H(0)·H(1)⋯ backwards: H(k) meets a product that is the
// identity in its first k rows and columns, so it touches rows and columns k..
void CAlgorithmWorkspace::BuildQ() {
    const std::uint32_t p = m_factored.Cols();
    const std::uint32_t rows = std::min(m_factored.Rows(), p);
    CMatrix q(p, p, "");
    for (std::uint32_t i = 0; i < p; ++i)
        q.Row(i).Data()[i] = CComplex(1.0, 0.0);
    EnsureRowsReadable(m_factored, m_bHessenbergFactor);
    if (!m_bHessenbergFactor && blocking::StepsPerBlock() > 1) {
        AccumulateQBlocked(q, rows);
        m_Q = std::move(q);
        return;
    }
    for (std::uint32_t k = rows >= 2 ? rows - 1 : 0; k-- > 0;) {
        Progress::Checkpoint(Progress::Fraction(rows - 1 - k, rows), "Q of the QR factorization");
        const double beta = m_reflectors.ElementAt(k, 1).m_re;
        if (beta == 0.0) continue;
        const std::uint32_t last = m_bHessenbergFactor ? std::min(k + 1, rows - 1) : rows - 1;
        const std::uint32_t count = p - k;
        const std::uint32_t rowCount = last - k + 1;
        m_sums.assign(count, CComplex());
        m_vector.resize(rowCount);
        m_rowsW.resize(rowCount);
        for (std::uint32_t r = 0; r < rowCount; ++r) {
            m_vector[r] = m_factored.Row(k + r).Data()[k];
            m_rowsW[r] = q.Row(k + r).Data() + k;
        }
        ReflectColumnRange(m_sums.data(), m_vector.data(), m_rowsW.data(), rowCount, beta, count,
                           p);
    }
    m_Q = std::move(q);
}

// BuildQ's product by blocks of reflections, the last block first; within a
// block each column receives the reflections from the last to the first.
void CAlgorithmWorkspace::AccumulateQBlocked(CMatrix& q, std::uint32_t rows) {
    const std::uint32_t p = q.Cols();
    const std::uint32_t steps = blocking::StepsPerBlock();
    std::vector<CComplex*> rowsQ(p);
    for (std::uint32_t i = 0; i < p; ++i)
        rowsQ[i] = q.Row(i).Data();
    std::vector<std::vector<CComplex>> vectors(steps);
    std::vector<reflections::CReflection> block;
    for (std::uint32_t high = rows >= 2 ? rows - 1 : 0; high > 0;) {
        const std::uint32_t low = high > steps ? high - steps : 0;
        block.clear();
        for (std::uint32_t k = high; k-- > low;) {
            const double beta = m_reflectors.ElementAt(k, 1).m_re;
            if (beta == 0.0) continue;
            std::vector<CComplex>& v = vectors[k - low];
            v.resize(rows - k);
            for (std::uint32_t r = 0; r < rows - k; ++r)
                v[r] = m_factored.Row(k + r).Data()[k];
            block.push_back({rowsQ.data() + k, v.data(), rows - k, beta, k});
        }
        reflections::ApplyBlock(block, low, p, p);
        high = low;
    }
}
