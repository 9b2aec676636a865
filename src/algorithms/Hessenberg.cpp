#include <algorithm>
#include <vector>

#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/ReflectionKernels.h"
#include "platform/Progress.h"

namespace {

// Reflection k from column k below the diagonal, scaled by its largest modulus
// `scale`: the column becomes v (v(k+1) includes σ); returns β and sets u := σ·scale.
double MakeColumnReflection(CMatrix& a, std::uint32_t k, double scale, CComplex& u) {
    const std::uint32_t n = a.Cols();
    double s = 0.0;
    for (std::uint32_t i = k + 1; i < n; ++i) {
        CComplex& e = a.Row(i).Data()[k];
        e = CComplex(e.m_re / scale, e.m_im / scale);
        s += e.m_re * e.m_re + e.m_im * e.m_im;
    }
    const double sigma0 = RootOfSum(s);
    CComplex& x = a.Row(k + 1).Data()[k];
    const double modulus = Abs(x);
    const CComplex sigma = PhaseTimes(sigma0, x);
    x += sigma;
    u = CComplex(sigma.m_re * scale, sigma.m_im * scale);
    return 1.0 / (sigma0 * (sigma0 + modulus));
}

// A := H·A on rows and columns k+1..n−1: s(j) := β·Σ conj(v(i))·A(i,j), A(i,j) −= s(j)·v(i).
void ReflectRows(CMatrix& a, std::uint32_t k, double beta, const std::vector<CComplex>& v,
                 std::vector<CComplex>& sums) {
    const std::uint32_t n = a.Cols();
    const std::uint32_t count = n - k - 1;
    sums.assign(count, CComplex());
    std::vector<CComplex*> rows(count);
    for (std::uint32_t i = k + 1; i < n; ++i)
        rows[i - k - 1] = a.Row(i).Data() + k + 1;
    ReflectColumnRange(sums.data(), v.data() + k + 1, rows.data(), count, beta, count, n);
}

constexpr std::uint32_t kSideBySide = 4;

// DotPlain of rows[0..group) with v, the rows' sums side by side, each in
// its own order.
void DotPlainRows(CComplex* const* rows, std::uint32_t group, const CComplex* v,
                  std::uint32_t count, CComplex* out) {
    if (group < kSideBySide) {
        for (std::uint32_t r = 0; r < group; ++r)
            out[r] = DotPlain(rows[r], v, count);
        return;
    }
    double re[kSideBySide] = {}, im[kSideBySide] = {};
    for (std::uint32_t j = 0; j < count; ++j)
        for (std::uint32_t r = 0; r < kSideBySide; ++r) {
            const CComplex& e = rows[r][j];
            re[r] += e.m_re * v[j].m_re - e.m_im * v[j].m_im;
            im[r] += e.m_re * v[j].m_im + v[j].m_re * e.m_im;
        }
    for (std::uint32_t r = 0; r < kSideBySide; ++r)
        out[r] = CComplex(re[r], im[r]);
}

// A := A·H on every row: t(i) := β·Σ_j A(i,j)·v(j), A(i,j) −= t(i)·conj(v(j)).
void ReflectColumns(CMatrix& a, std::uint32_t k, double beta, const std::vector<CComplex>& v) {
    const std::uint32_t n = a.Cols();
    const std::uint32_t count = n - k - 1;
    std::vector<CComplex*> rows(a.Rows());
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        rows[i] = a.Row(i).Data() + k + 1;
    // Rows are independent: slices of them may go to several threads, and
    // within a slice the sums of four rows run side by side.
    parallel::ForRows(
        n, std::size_t{a.Rows()} * count, a.Rows(), [&](std::uint32_t begin, std::uint32_t end) {
            CComplex t[kSideBySide];
            for (std::uint32_t i = begin; i < end; i += kSideBySide) {
                const std::uint32_t group = std::min(kSideBySide, end - i);
                DotPlainRows(rows.data() + i, group, v.data() + k + 1, count, t);
                for (std::uint32_t r = 0; r < group; ++r)
                    SubtractTimesConj(rows[i + r], CComplex(beta * t[r].m_re, beta * t[r].m_im),
                                      v.data() + k + 1, count);
            }
        });
}

} // namespace

void CAlgorithmWorkspace::ReduceToHessenberg(CMatrix& a) {
    const std::uint32_t n = a.Cols();
    m_hessVectors.clear();
    m_hessBeta.clear();
    if (!a.IsSquare()) return; // the commands refuse other shapes before calling
    if (n > 2) {
        EnsureRowsReadable(a, false);
        std::vector<CComplex> v(n);
        m_hessVectors.assign(n - 2, std::vector<CComplex>(n));
        m_hessBeta.assign(n - 2, 0.0);
        for (std::uint32_t k = 0; k + 2 < n; ++k) {
            const double scale = a.MaxAbsInColumn(k, k + 1);
            Progress::Checkpoint(Progress::Fraction(k, n), "Hessenberg reduction");
            CComplex u;
            if (scale != 0.0) {
                const double beta = MakeColumnReflection(a, k, scale, u);
                for (std::uint32_t i = k + 1; i < n; ++i)
                    v[i] = a.Row(i).Data()[k];
                ReflectRows(a, k, beta, v, m_sums);
                ReflectColumns(a, k, beta, v);
                m_hessVectors[k] = v;
                m_hessBeta[k] = beta;
            }
            a.Row(k + 1).Data()[k] = -u;
            a.Row(k + 1).SetBand(k, n - 1);
            for (std::uint32_t i = k + 2; i < a.Rows(); ++i)
                a.Row(i).Data()[k] = CComplex();
        }
    }
    a.m_bUpperHessenberg = true;
}

namespace {

// β·Σ conj(v(i))·x(i) and x(i) −= s·v(i) with the complex operators' products
// (a real product stays real), written out over raw storage.
CComplex ScaledConjDot(const CComplex* v, const CComplex* x, std::uint32_t count, double beta) {
    double re = 0.0, im = 0.0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const double vr = v[i].m_re, vi = -v[i].m_im, xr = x[i].m_re, xi = x[i].m_im;
        const double productRe = vr * xr - vi * xi;
        const double productIm = vr * xi + xr * vi;
        re += productRe;
        im += vi == 0.0 && xi == 0.0 ? 0.0 : productIm;
    }
    return CComplex(beta * re, beta * im);
}

void SubtractProducts(CComplex* x, const CComplex& s, const CComplex* v, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const double vr = v[i].m_re, vi = v[i].m_im;
        const double productRe = s.m_re * vr - s.m_im * vi;
        const double productIm = s.m_re * vi + vr * s.m_im;
        x[i].m_re -= productRe;
        x[i].m_im -= s.m_im == 0.0 && vi == 0.0 ? 0.0 : productIm;
    }
}

} // namespace

// Reflection k acts on entries k+1..n−1: x −= β·(vᴴx)·v.
void CAlgorithmWorkspace::ApplyHessenbergQ(std::vector<CComplex>& x, bool bAdjoint) const {
    const auto count = static_cast<std::uint32_t>(m_hessBeta.size());
    for (std::uint32_t step = 0; step < count; ++step) {
        const std::uint32_t k = bAdjoint ? step : count - 1 - step;
        const double beta = m_hessBeta[k];
        if (beta == 0.0) continue;
        const std::vector<CComplex>& v = m_hessVectors[k];
        const std::size_t end = std::min(x.size(), v.size());
        if (k + 1 >= end) continue;
        const auto length = static_cast<std::uint32_t>(end - k - 1);
        const CComplex s = ScaledConjDot(v.data() + k + 1, x.data() + k + 1, length, beta);
        SubtractProducts(x.data() + k + 1, s, v.data() + k + 1, length);
    }
}
