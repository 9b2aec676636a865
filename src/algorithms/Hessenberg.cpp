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
// Rows whose sums ReflectColumns forms together.
constexpr std::uint32_t kGroup = 2 * kSideBySide;

// DotPlain of four rows with v, their sums side by side, each in its own order.
void DotPlainQuad(CComplex* const* rows, const CComplex* v, std::uint32_t count, CComplex* out) {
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

// DotPlain of rows[0..group) with v: four rows side by side (with AVX2 up to
// eight), the rows left over one by one; each row's sum in its own order.
void DotPlainRows(CComplex* const* rows, std::uint32_t group, const CComplex* v,
                  std::uint32_t count, CComplex* out) {
    std::uint32_t r = 0;
#if defined(__x86_64__)
    if (WideKernels(count))
        while (r + kSideBySide <= group) {
            const std::uint32_t quads = group - r >= 2 * kSideBySide ? 2 : 1;
            simd::DotPlainQuadsAvx2(rows + r, quads, v, count, out + r);
            r += quads * kSideBySide;
        }
#endif
    for (; r + kSideBySide <= group; r += kSideBySide)
        DotPlainQuad(rows + r, v, count, out + r);
    for (; r < group; ++r)
        out[r] = DotPlain(rows[r], v, count);
}

// A := A·H on every row: t(i) := β·Σ_j A(i,j)·v(j), A(i,j) −= t(i)·conj(v(j)).
void ReflectColumns(CMatrix& a, std::uint32_t k, double beta, const std::vector<CComplex>& v) {
    const std::uint32_t n = a.Cols();
    const std::uint32_t count = n - k - 1;
    std::vector<CComplex*> rows(a.Rows());
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        rows[i] = a.Row(i).Data() + k + 1;
    const CComplex* tail = v.data() + k + 1;
    // With AVX2 the parts of v spread over both lanes once for all rows.
    std::vector<CComplex> reals, imags;
    const bool bSplit = WideKernels(count);
    if (bSplit) {
        reals.resize(count);
        imags.resize(count);
        for (std::uint32_t j = 0; j < count; ++j) {
            reals[j] = CComplex(tail[j].m_re, tail[j].m_re);
            imags[j] = CComplex(tail[j].m_im, tail[j].m_im);
        }
    }
    const auto update = [&](CComplex* row, const CComplex& t) {
#if defined(__x86_64__)
        if (bSplit)
            return simd::SubtractTimesConjSplitAvx2(row, t, reals.data(), imags.data(), count);
#endif
        SubtractTimesConj(row, t, tail, count);
    };
    // Rows are independent: slices of them may go to several threads, and
    // within a slice the sums of four rows run side by side.
    parallel::ForRows(n, std::size_t{a.Rows()} * count, a.Rows(),
                      [&](std::uint32_t begin, std::uint32_t end) {
                          CComplex t[kGroup];
                          for (std::uint32_t i = begin; i < end; i += kGroup) {
                              const std::uint32_t group = std::min(kGroup, end - i);
                              DotPlainRows(rows.data() + i, group, tail, count, t);
                              for (std::uint32_t r = 0; r < group; ++r)
                                  update(rows[i + r], CComplex(beta * t[r].m_re, beta * t[r].m_im));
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
    a.MarkUpperHessenberg();
}

namespace {

// sum += conj(v)·x and x −= s·v with the complex operators' products (a real
// product stays real), written out.
inline void AddConjProduct(double& re, double& im, const CComplex& v, const CComplex& x) {
    const double vr = v.m_re, vi = -v.m_im;
    const double productRe = vr * x.m_re - vi * x.m_im;
    const double productIm = vr * x.m_im + x.m_re * vi;
    re += productRe;
    im += vi == 0.0 && x.m_im == 0.0 ? 0.0 : productIm;
}

inline void SubtractProduct(CComplex& x, const CComplex& s, const CComplex& v) {
    const double productRe = s.m_re * v.m_re - s.m_im * v.m_im;
    const double productIm = s.m_re * v.m_im + v.m_re * s.m_im;
    x.m_re -= productRe;
    x.m_im -= s.m_im == 0.0 && v.m_im == 0.0 ? 0.0 : productIm;
}

// One reflection x −= s·v over [from, end), s = β·Σ conj(v(i))·x(i) over [from, end).
struct SReflection {
    const CComplex* v = nullptr;
    double beta = 0.0;
    std::uint32_t from = 0, end = 0;
};

} // namespace

// Reflection k acts on entries k+1..n−1: x −= β·(vᴴx)·v. The update of one
// reflection and the sum of the next run in one pass over x: the sum takes
// each entry once the update has changed it (or, for entries the update does
// not touch, as it is), in increasing order, as the separate passes would.
void CAlgorithmWorkspace::ApplyHessenbergQ(std::vector<CComplex>& x, bool bAdjoint) const {
    const auto count = static_cast<std::uint32_t>(m_hessBeta.size());
    std::uint32_t step = 0;
    // The next reflection, in the order applied, that changes anything.
    const auto next = [&](SReflection& r) {
        for (; step < count; ++step) {
            const std::uint32_t k = bAdjoint ? step : count - 1 - step;
            const std::vector<CComplex>& v = m_hessVectors[k];
            const auto end = static_cast<std::uint32_t>(std::min(x.size(), v.size()));
            if (m_hessBeta[k] == 0.0 || k + 1 >= end) continue;
            r = {v.data(), m_hessBeta[k], k + 1, end};
            ++step;
            return true;
        }
        return false;
    };
    CComplex* data = x.data();
    SReflection current, following;
    if (!next(current)) return;
    double re = 0.0, im = 0.0;
    for (std::uint32_t i = current.from; i < current.end; ++i)
        AddConjProduct(re, im, current.v[i], data[i]);
    CComplex s(current.beta * re, current.beta * im);
    while (next(following)) {
        re = im = 0.0;
        const std::uint32_t both = std::max(current.from, following.from);
        const std::uint32_t stop = std::min(current.end, following.end);
        for (std::uint32_t i = following.from; i < current.from && i < following.end; ++i)
            AddConjProduct(re, im, following.v[i], data[i]);
        for (std::uint32_t i = current.from; i < following.from && i < current.end; ++i)
            SubtractProduct(data[i], s, current.v[i]);
        for (std::uint32_t i = both; i < stop; ++i) {
            SubtractProduct(data[i], s, current.v[i]);
            AddConjProduct(re, im, following.v[i], data[i]);
        }
        for (std::uint32_t i = std::max(both, stop); i < current.end; ++i)
            SubtractProduct(data[i], s, current.v[i]);
        for (std::uint32_t i = std::max(both, stop); i < following.end; ++i)
            AddConjProduct(re, im, following.v[i], data[i]);
        current = following;
        s = CComplex(current.beta * re, current.beta * im);
    }
    for (std::uint32_t i = current.from; i < current.end; ++i)
        SubtractProduct(data[i], s, current.v[i]);
}
