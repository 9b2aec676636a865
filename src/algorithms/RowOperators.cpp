/*
 * Solves triangles, multiplies vectors and measures residuals and inverse norms straight from
 * matrix rows, touching only the stored band of each row. BandOf narrows a row to its usable
 * columns, and callers hand the range to the row loops only when it is not empty. Vectors are
 * column 0 of a CDenseMatrix, with real and imaginary parts in separate arrays. The forward and
 * adjoint solves pair up as the two maps that EstimateNorm1 works from, so no inverse is ever
 * formed; ComponentwiseSolve takes such a pair from its caller instead.
 */
#include "algorithms/RowOperators.h"

#include <algorithm>
#include <vector>

#include "algorithms/DenseOperators.h"

namespace rowops {

namespace {

// The columns of row i that hold stored elements: [from, to], empty when from > to.
struct SBand {
    std::uint32_t from, to;
};
SBand BandOf(const CVector& row, std::uint32_t cols) {
    // Tested first because both lengths are unsigned: 0 - 1 would wrap to the largest value and
    // the minimum below would no longer limit anything.
    if (row.GetLength() == 0 || cols == 0) return {1, 0};
    // A band 2..9 of a row of length 10 gives [2, 5] for cols = 6, and [2, 1], which is empty, for
    // cols = 2.
    return {row.Start(), std::min({row.Stop(), row.GetLength() - 1, cols - 1})};
}

CComplex At(const CDenseMatrix& b, std::uint32_t i) {
    return CComplex(b.Re(0)[i], b.Im(0)[i]);
}
void Put(CDenseMatrix& b, std::uint32_t i, const CComplex& z) {
    b.Re(0)[i] = z.m_re;
    b.Im(0)[i] = z.m_im;
}
CComplex Diagonal(const CVector& row, std::uint32_t i, std::uint32_t cols) {
    // An index outside the band is answered with zero and never read from the row; the solves then
    // divide by that zero.
    const SBand band = BandOf(row, cols);
    return i >= band.from && i <= band.to ? row.Data()[i] : CComplex();
}

// Σ a(j)·x(j) over j in [from, to], in eight interleaved partial sums added
// in a fixed order (independent chains of additions run at full speed).
KORV_WIDE_LOOP CComplex RowDot(const CComplex* __restrict a, const double* __restrict xr,
                               const double* __restrict xi, std::uint32_t from, std::uint32_t to) {
    constexpr std::size_t kLanes = 8;
    double re[kLanes] = {}, im[kLanes] = {};
    // Needs from <= to: a range such as [5, 2] would wrap to an enormous count. Widening before
    // the subtraction keeps the + 1 from overflowing 32 bits.
    const std::size_t count = std::size_t{to} - from + 1;
    a += from;
    xr += from;
    xi += from;
    std::size_t j = 0;
    // With 19 elements this takes j = 0 and j = 8, sixteen in all, and leaves three to the loop
    // below.
    for (; j + kLanes <= count; j += kLanes)
        for (std::size_t k = 0; k < kLanes; ++k) {
            re[k] += a[j + k].m_re * xr[j + k] - a[j + k].m_im * xi[j + k];
            im[k] += a[j + k].m_re * xi[j + k] + a[j + k].m_im * xr[j + k];
        }
    // The remainder goes into lane 0, so a range shorter than eight is summed plainly from left to
    // right.
    for (; j < count; ++j) {
        re[0] += a[j].m_re * xr[j] - a[j].m_im * xi[j];
        im[0] += a[j].m_re * xi[j] + a[j].m_im * xr[j];
    }
    // The grouping is part of the result: adding the lanes in another order can change the last
    // bits.
    return CComplex(((re[0] + re[1]) + (re[2] + re[3])) + ((re[4] + re[5]) + (re[6] + re[7])),
                    ((im[0] + im[1]) + (im[2] + im[3])) + ((im[4] + im[5]) + (im[6] + im[7])));
}

// Σ |a(j)|·s(j) over j in [from, to], sizes as |re| + |im|, the same way.
KORV_WIDE_LOOP double RowScale(const CComplex* __restrict a, const double* __restrict s,
                               std::uint32_t from, std::uint32_t to) {
    constexpr std::size_t kLanes = 8;
    double sum[kLanes] = {};
    const std::size_t count = std::size_t{to} - from + 1;
    a += from;
    s += from;
    std::size_t j = 0;
    for (; j + kLanes <= count; j += kLanes)
        for (std::size_t k = 0; k < kLanes; ++k)
            sum[k] += denseops::Size(a[j + k].m_re, a[j + k].m_im) * s[j + k];
    for (; j < count; ++j)
        sum[0] += denseops::Size(a[j].m_re, a[j].m_im) * s[j];
    return ((sum[0] + sum[1]) + (sum[2] + sum[3])) + ((sum[4] + sum[5]) + (sum[6] + sum[7]));
}

// sums(j) += |a(j)| for j in [from, to].
KORV_WIDE_LOOP void AddSizes(double* __restrict sums, const CComplex* __restrict a,
                             std::uint32_t from, std::uint32_t to) {
    // Adds to what sums already holds, so calling it once per row builds up column sums; it has
    // the same need for from <= to as RowDot.
    const std::size_t count = std::size_t{to} - from + 1;
    a += from;
    sums += from;
    for (std::size_t j = 0; j < count; ++j)
        sums[j] += denseops::Size(a[j].m_re, a[j].m_im);
}

// b(j) −= conj(a(j))·x for j in [from, to]; x by value, so that the stores to
// b cannot be taken as changing it.
KORV_WIDE_LOOP void SubtractConjugateScaled(double* __restrict br, double* __restrict bi,
                                            const CComplex* __restrict a, CComplex x,
                                            std::uint32_t from, std::uint32_t to) {
    const double xr = x.m_re, xi = x.m_im;
    const std::size_t count = std::size_t{to} - from + 1;
    br += from;
    bi += from;
    a += from;
    for (std::size_t j = 0; j < count; ++j) {
        // conj(a)·x written out: for a = 1 + 2i and x = 3 + 4i the parts are 3 + 8 = 11 and 4 − 6
        // = −2.
        br[j] -= a[j].m_re * xr + a[j].m_im * xi;
        bi[j] -= a[j].m_re * xi - a[j].m_im * xr;
    }
}

} // namespace

void Solve(const CMatrix& t, bool bUpper, CDenseMatrix& b) {
    const std::uint32_t n = std::min(t.Rows(), b.Rows());
    for (std::uint32_t step = 0; step < n; ++step) {
        // Upper triangles go from the last row up, lower ones from the first down, so the entries
        // of b that a row needs have already been overwritten with the solution.
        const std::uint32_t i = bUpper ? n - 1 - step : step;
        const CVector& row = t.Row(i);
        const SBand band = BandOf(row, n);
        // The solved part of the row: right of the diagonal (upper) or left of it.
        const std::uint32_t from = bUpper ? std::max(band.from, i + 1) : band.from;
        // For row 0 of a lower triangle i - 1 would wrap, so 0 stands in; that range would take in
        // the diagonal itself, which is why the next test also asks for i > 0.
        const std::uint32_t to = bUpper ? band.to : std::min(band.to, i == 0 ? 0 : i - 1);
        CComplex sum;
        if (from <= to && (bUpper || i > 0)) sum = RowDot(row.Data(), b.Re(0), b.Im(0), from, to);
        Put(b, i, (At(b, i) - sum) / Diagonal(row, i, n));
    }
}

void SolveAdjoint(const CMatrix& t, bool bUpper, CDenseMatrix& b) {
    // tᴴ has the other triangle: row i of t is column i of tᴴ, conjugated, so
    // each solved x(i) is taken off the rest of b along row i.
    const std::uint32_t n = std::min(t.Rows(), b.Rows());
    for (std::uint32_t step = 0; step < n; ++step) {
        // The opposite order to Solve, since the adjoint of an upper triangle is a lower one.
        const std::uint32_t i = bUpper ? step : n - 1 - step;
        const CVector& row = t.Row(i);
        const SBand band = BandOf(row, n);
        const CComplex x = At(b, i) / Conj(Diagonal(row, i, n));
        Put(b, i, x);
        // Only the columns not yet solved are updated; reaching column i or an earlier one would
        // spoil a finished entry.
        const std::uint32_t from = bUpper ? std::max(band.from, i + 1) : band.from;
        const std::uint32_t to = bUpper ? band.to : std::min(band.to, i == 0 ? 0 : i - 1);
        if (from > to || (!bUpper && i == 0)) continue;
        SubtractConjugateScaled(b.Re(0), b.Im(0), row.Data(), x, from, to);
    }
}

CDenseMatrix Apply(const CMatrix& q, const CDenseMatrix& x) {
    // Columns of q with no matching entry in x are left out, which keeps RowDot inside x's arrays.
    const std::uint32_t cols = std::min(q.Cols(), x.Rows());
    CDenseMatrix y(q.Rows(), 1);
    for (std::uint32_t i = 0; i < q.Rows(); ++i) {
        const CVector& row = q.Row(i);
        const SBand band = BandOf(row, cols);
        if (band.from <= band.to)
            Put(y, i, RowDot(row.Data(), x.Re(0), x.Im(0), band.from, band.to));
    }
    return y;
}

CDenseMatrix ApplyAdjoint(const CMatrix& q, const CDenseMatrix& x) {
    // qᴴ·x = Σ conj(row i)·x(i), each row taken in once.
    CDenseMatrix y(q.Cols(), 1);
    const std::uint32_t rows = std::min(q.Rows(), x.Rows());
    for (std::uint32_t i = 0; i < rows; ++i) {
        const CVector& row = q.Row(i);
        const SBand band = BandOf(row, q.Cols());
        // The kernel subtracts, so passing −x(i) makes it add conj(row i)·x(i) to y, which has to
        // start as zeros.
        if (band.from <= band.to)
            SubtractConjugateScaled(y.Re(0), y.Im(0), row.Data(), -At(x, i), band.from, band.to);
    }
    return y;
}

accuracy::SComponentwise ComponentwiseSolve(const CMatrix& a, const CMatrix& r, const CMatrix& x,
                                            const CLinearMap& inverse,
                                            const CLinearMap& inverseAdjoint) {
    const std::uint32_t n = a.Rows(), cols = a.Cols();
    accuracy::SComponentwise figures;
    std::vector<double> xr(cols), xi(cols), xs(cols), scale(n);
    for (std::uint32_t c = 0; c < x.Cols(); ++c) {
        double largest = 0.0;
        for (std::uint32_t j = 0; j < cols; ++j) {
            // Rows that x lacks count as zero, so xr, xi and xs are filled afresh for each column.
            const CComplex z = j < x.Rows() ? x.ElementAt(j, c) : CComplex();
            xr[j] = z.m_re;
            xi[j] = z.m_im;
            xs[j] = denseops::Size(z.m_re, z.m_im);
            largest = std::max(largest, xs[j]);
        }
        // One pass over the rows: the residual a·x − r and the scale |a|·|x| + |r|.
        for (std::uint32_t i = 0; i < n; ++i) {
            const CComplex ri = r.ElementAt(i, c);
            const CVector& row = a.Row(i);
            const SBand band = BandOf(row, cols);
            CComplex product;
            double size = denseops::Size(ri.m_re, ri.m_im);
            if (band.from <= band.to) {
                product = RowDot(row.Data(), xr.data(), xi.data(), band.from, band.to);
                size += RowScale(row.Data(), xs.data(), band.from, band.to);
            }
            scale[i] = size;
            const CComplex difference = product - ri;
            const double residual = denseops::Size(difference.m_re, difference.m_im);
            // An exact row gives 0 without dividing, which avoids 0/0 when the row's scale is zero
            // too. With a = 2, x = 1.5 and r = 2.5 the residual is 0.5, the scale 3 + 2.5 = 5.5
            // and the ratio about 0.09.
            const double ratio = residual == 0.0 ? 0.0 : residual / size;
            if (!(ratio <= figures.m_backwardError)) figures.m_backwardError = ratio;
        }
        // ‖ |a⁻¹|·w ‖∞ = ‖diag(w)·a⁻ᴴ‖₁ with w the scale.
        const auto weighted = [&](CDenseMatrix z) {
            // z may have at most n rows, the length of scale. The weights are those of the current
            // column, so the maps are built anew in each pass.
            for (std::uint32_t i = 0; i < z.Rows(); ++i) {
                z.Re(0)[i] *= scale[i];
                z.Im(0)[i] *= scale[i];
            }
            return z;
        };
        const CLinearMap map = [&](const CDenseMatrix& z) { return weighted(inverseAdjoint(z)); };
        // The weights are real, so the adjoint of diag(w)·a⁻ᴴ is a⁻¹·diag(w): here they go on
        // before the inverse, in the other map after it.
        const CLinearMap adjoint = [&](const CDenseMatrix& z) { return inverse(weighted(z)); };
        const double norm = EstimateNorm1(n, map, adjoint);
        // When x and r are both zero the scale, and with it the norm, is zero; the condition is
        // then 1 instead of 0/0.
        const double condition = norm == 0.0 ? 1.0 : norm / largest;
        if (!(condition <= figures.m_condition)) figures.m_condition = condition;
    }
    return figures;
}

SNormwiseResidual NormwiseResidual(const CMatrix& a, const CDenseMatrix& x, const CDenseMatrix& r) {
    const std::uint32_t cols = std::min(a.Cols(), x.Rows());
    std::vector<double> columnSums(cols, 0.0);
    SNormwiseResidual norms;
    for (std::uint32_t i = 0; i < a.Rows(); ++i) {
        const CVector& row = a.Row(i);
        const SBand band = BandOf(row, cols);
        CComplex product;
        if (band.from <= band.to) {
            product = RowDot(row.Data(), x.Re(0), x.Im(0), band.from, band.to);
            // The column sums grow in the same pass as the residual, over the first cols columns
            // of a only.
            AddSizes(columnSums.data(), row.Data(), band.from, band.to);
        }
        const CComplex difference = product - At(r, i);
        norms.m_residual += denseops::Size(difference.m_re, difference.m_im);
    }
    // For rows (1, −2) and (3, 4) the column sums are 4 and 6, and m_operand ends as 6.
    for (const double sum : columnSums)
        if (!(sum <= norms.m_operand)) norms.m_operand = sum;
    return norms;
}

double TriangleInverseNorm(const CMatrix& t, bool bUpper) {
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        // Solve overwrites its right-hand side, so it works on a copy and the estimator's vector
        // stays as it was.
        CDenseMatrix y(z);
        Solve(t, bUpper, y);
        return y;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        SolveAdjoint(t, bUpper, y);
        return y;
    };
    return EstimateNorm1(t.Rows(), inverse, adjoint);
}

} // namespace rowops
