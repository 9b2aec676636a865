/*
 * Computes matrix-vector products, triangular solves, a column-sum norm and a pivoted LU
 * factorization, working column by column on the two planes. Products and solves with the matrix
 * itself add multiples of its columns, while the adjoint forms take dot products with them, so
 * both walk contiguous memory. FactorLU must run first for the LU solves: its packed factors and
 * swap list are what SolveLU and SolveLUAdjoint work from. The solves overwrite column 0 of the
 * right-hand side with the solution.
 */
#include "algorithms/DenseOperators.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace denseops {

CDenseMatrix DenseCopy(const CMatrix& m) {
    constexpr std::uint32_t kBlockRows = 16;
    const std::uint32_t rows = m.Rows(), cols = m.Cols();
    CDenseMatrix dense(rows, cols);
    for (std::uint32_t first = 0; first < rows; first += kBlockRows) {
        const std::uint32_t last = std::min(rows, first + kBlockRows);
        for (std::uint32_t i = first; i < last; ++i) {
            const CVector& row = m.Row(i);
            // For an empty row, GetLength() − 1 would wrap to the largest unsigned value.
            if (row.GetLength() == 0) continue;
            const std::uint32_t stop =
                std::min({row.Stop(), row.GetLength() - 1, cols == 0 ? 0 : cols - 1});
            const CComplex* data = row.Data();
            // stop is inclusive and is 0 when there are no columns, so j < cols is what keeps such
            // a matrix from being written.
            for (std::uint32_t j = row.Start(); j <= stop && j < cols; ++j) {
                dense.Re(j)[i] = data[j].m_re;
                dense.Im(j)[i] = data[j].m_im;
            }
        }
    }
    return dense;
}

CDenseMatrix Apply(const CDenseMatrix& a, const CDenseMatrix& x) {
    CDenseMatrix y(a.Rows(), 1);
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        const CComplex factor = x.At(j, 0);
        // Skipping a zero factor saves the column pass, and it also means that an infinity or NaN
        // in that column does not reach y.
        if (factor.m_re == 0.0 && factor.m_im == 0.0) continue;
        dense::Axpy(y.Re(0), y.Im(0), factor, a.Re(j), a.Im(j), a.Rows());
    }
    return y;
}

CDenseMatrix ApplyAdjoint(const CDenseMatrix& a, const CDenseMatrix& x) {
    CDenseMatrix y(a.Cols(), 1);
    for (std::uint32_t j = 0; j < a.Cols(); ++j)
        y.Set(j, 0, dense::DotConj(a.Re(j), a.Im(j), x.Re(0), x.Im(0), a.Rows()));
    return y;
}

namespace {
// y(i) += a·v(i) for i < n, all real.
KORV_WIDE_LOOP void RealAxpy(double* __restrict y, double a, const double* __restrict v,
                             std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i)
        y[i] += a * v[i];
}
// Σ v(i)·x(i) over i < n in four interleaved partial sums, all real.
KORV_WIDE_LOOP double RealDot(const double* __restrict v, const double* __restrict x,
                              std::uint32_t n) {
    double sum[4] = {};
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::uint32_t lane = 0; lane < 4; ++lane)
            sum[lane] += v[i + lane] * x[i + lane];
    for (; i < n; ++i)
        sum[0] += v[i] * x[i];
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}
} // namespace

CDenseMatrix ApplyReal(const CDenseMatrix& a, const CDenseMatrix& x) {
    CDenseMatrix y(a.Rows(), 1);
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        const double re = x.Re(0)[j], im = x.Im(0)[j];
        if (re != 0.0) RealAxpy(y.Re(0), re, a.Re(j), a.Rows());
        if (im != 0.0) RealAxpy(y.Im(0), im, a.Re(j), a.Rows());
    }
    return y;
}

CDenseMatrix ApplyRealTranspose(const CDenseMatrix& a, const CDenseMatrix& x) {
    // One nonzero imaginary part settles the scan. For a real x the second dot product is left
    // out, and y's imaginary plane keeps the zeros it was created with.
    bool bRealInput = true;
    for (std::uint32_t i = 0; i < x.Rows() && bRealInput; ++i)
        bRealInput = x.Im(0)[i] == 0.0;
    CDenseMatrix y(a.Cols(), 1);
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        y.Re(0)[j] = RealDot(a.Re(j), x.Re(0), a.Rows());
        if (!bRealInput) y.Im(0)[j] = RealDot(a.Re(j), x.Im(0), a.Rows());
    }
    return y;
}

CDenseMatrix Difference(const CDenseMatrix& x, const CDenseMatrix& y) {
    CDenseMatrix d(x);
    dense::Axpy(d.Re(0), d.Im(0), CComplex(-1.0, 0.0), y.Re(0), y.Im(0), x.Rows());
    return d;
}

void Solve(const CDenseMatrix& t, ETriangle triangle, CDenseMatrix& b) {
    const std::uint32_t n = t.Cols();
    double* br = b.Re(0);
    double* bi = b.Im(0);
    if (triangle == ETriangle::Upper) {
        // Once x(j) is known, its multiple of column j is taken from the rows above. For rows (2,
        // 1), (0, 4) and b = (4, 8), x(1) = 2 leaves 4 − 2·1 = 2 in row 0, so x(0) = 1.
        for (std::uint32_t j = n; j-- > 0;) {
            const CComplex xj = CComplex(br[j], bi[j]) / t.At(j, j);
            br[j] = xj.m_re;
            bi[j] = xj.m_im;
            dense::Axpy(br, bi, -xj, t.Re(j), t.Im(j), j);
        }
        return;
    }
    for (std::uint32_t j = 0; j < n; ++j) {
        CComplex xj(br[j], bi[j]);
        // UnitLower does not divide, because in packed LU factors the diagonal holds u's entries.
        if (triangle == ETriangle::Lower) xj = xj / t.At(j, j);
        br[j] = xj.m_re;
        bi[j] = xj.m_im;
        dense::Axpy(br + j + 1, bi + j + 1, -xj, t.Re(j) + j + 1, t.Im(j) + j + 1, n - j - 1);
    }
}

void SolveAdjoint(const CDenseMatrix& t, ETriangle triangle, CDenseMatrix& b) {
    const std::uint32_t n = t.Cols();
    double* br = b.Re(0);
    double* bi = b.Im(0);
    if (triangle == ETriangle::Upper) {
        // tᴴ is lower triangular: row i of it is column i of t, conjugated.
        for (std::uint32_t i = 0; i < n; ++i) {
            // The entries before i are already solved, so b holds x there and the right-hand side
            // from i on.
            const CComplex sum = dense::DotConj(t.Re(i), t.Im(i), br, bi, i);
            const CComplex xi = (CComplex(br[i], bi[i]) - sum) / Conj(t.At(i, i));
            br[i] = xi.m_re;
            bi[i] = xi.m_im;
        }
        return;
    }
    // Runs from the last row up, as row i of tᴴ needs the entries below i solved.
    for (std::uint32_t i = n; i-- > 0;) {
        const CComplex sum =
            dense::DotConj(t.Re(i) + i + 1, t.Im(i) + i + 1, br + i + 1, bi + i + 1, n - i - 1);
        CComplex xi = CComplex(br[i], bi[i]) - sum;
        if (triangle == ETriangle::Lower) xi = xi / Conj(t.At(i, i));
        br[i] = xi.m_re;
        bi[i] = xi.m_im;
    }
}

namespace {
// Σ |re(i)| + |im(i)| in four interleaved partial sums added in a fixed order
// (one chain of additions would wait on each).
KORV_WIDE_LOOP double SizeSum(const double* __restrict re, const double* __restrict im,
                              std::uint32_t n) {
    double sum[4] = {};
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::uint32_t lane = 0; lane < 4; ++lane)
            sum[lane] += Size(re[i + lane], im[i + lane]);
    for (; i < n; ++i)
        sum[0] += Size(re[i], im[i]);
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}
} // namespace

double Norm1(const CDenseMatrix& a) {
    double largest = 0.0;
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        const double sum = SizeSum(a.Re(j), a.Im(j), a.Rows());
        if (!(sum <= largest)) largest = sum;
    }
    return largest;
}

namespace {
void SwapRows(CDenseMatrix& a, std::uint32_t r, std::uint32_t s) {
    if (r == s) return;
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        std::swap(a.Re(j)[r], a.Re(j)[s]);
        std::swap(a.Im(j)[r], a.Im(j)[s]);
    }
}
} // namespace

// Right-looking elimination, one column of multipliers and a rank-one update
// per step, the update column by column.
SDenseLU FactorLU(CDenseMatrix a) {
    const std::uint32_t n = a.Cols();
    SDenseLU lu{std::move(a), std::vector<std::uint32_t>(n)};
    CDenseMatrix& f = lu.m_factors;
    for (std::uint32_t k = 0; k < n; ++k) {
        std::uint32_t pivot = k;
        // The strict comparison keeps the topmost of equal moduli.
        for (std::uint32_t i = k + 1; i < n; ++i)
            if (Abs(f.At(i, k)) > Abs(f.At(pivot, k))) pivot = i;
        lu.m_pivots[k] = pivot;
        // Whole rows are exchanged, the earlier multipliers included, so SolveLU can apply all the
        // swaps to b before it solves with l.
        SwapRows(f, k, pivot);
        const CComplex diagonal = f.At(k, k);
        // Barring NaN, a zero pivot means the column is zero from row k down and there is nothing
        // to eliminate; the zero stays on u's diagonal.
        if (diagonal.m_re == 0.0 && diagonal.m_im == 0.0) continue;
        for (std::uint32_t i = k + 1; i < n; ++i)
            f.Set(i, k, f.At(i, k) / diagonal);
        // Takes l(i,k)·u(k,j) from the rest of column j. For rows (1, 2), (3, 4) the swap puts (3,
        // 4) on top, the multiplier is 1/3, and 2 − 4/3 = 2/3 remains.
        for (std::uint32_t j = k + 1; j < n; ++j)
            dense::Axpy(f.Re(j) + k + 1, f.Im(j) + k + 1, -f.At(k, j), f.Re(k) + k + 1,
                        f.Im(k) + k + 1, n - k - 1);
    }
    return lu;
}

void SolveLU(const SDenseLU& lu, CDenseMatrix& b) {
    // m_pivots lists successive exchanges, not a permutation, so they must be replayed in step
    // order.
    for (std::uint32_t k = 0; k < lu.m_pivots.size(); ++k)
        SwapRows(b, k, lu.m_pivots[k]);
    Solve(lu.m_factors, ETriangle::UnitLower, b);
    Solve(lu.m_factors, ETriangle::Upper, b);
}

void SolveLUAdjoint(const SDenseLU& lu, CDenseMatrix& b) {
    // p·a = l·u gives aᴴ = uᴴ·lᴴ·p, hence uᴴ first, then lᴴ, and last the swaps undone from the
    // latest to the earliest.
    SolveAdjoint(lu.m_factors, ETriangle::Upper, b);
    SolveAdjoint(lu.m_factors, ETriangle::UnitLower, b);
    for (std::uint32_t k = static_cast<std::uint32_t>(lu.m_pivots.size()); k-- > 0;)
        SwapRows(b, k, lu.m_pivots[k]);
}

} // namespace denseops
