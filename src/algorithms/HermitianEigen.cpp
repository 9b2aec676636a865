#include "algorithms/HermitianEigen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "algorithms/BidiagonalQR.h"
#include "algorithms/DenseLanes.h"
#include "algorithms/SimdPath.h"
#include "platform/Progress.h"

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The lower triangle of (a + aᴴ)/2 with a real diagonal; the upper is not read again.
CDenseMatrix HermitianPart(const CDenseMatrix& a) {
    const std::uint32_t n = a.Rows();
    CDenseMatrix h(n, n);
    for (std::uint32_t j = 0; j < n; ++j) {
        h.Re(j)[j] = a.Re(j)[j];
        for (std::uint32_t i = j + 1; i < n; ++i)
            h.Set(i, j, CComplex(0.5 * (a.Re(j)[i] + a.Re(i)[j]), 0.5 * (a.Im(j)[i] - a.Im(i)[j])));
    }
    return h;
}

// p(i) += c(i)·a for i < n, and the result Σ conj(c(i))·v(i), in one pass
// over the column c (its partial sums in four interleaved lanes).
[[gnu::always_inline]] inline CComplex UpdateAndDotLanes(double* pr, double* pi, const CComplex& a,
                                                         const double* cr, const double* ci,
                                                         const double* vr, const double* vi,
                                                         std::uint32_t n) {
    using lanes::At;
    lanes::V4 re = {0.0, 0.0, 0.0, 0.0}, im = {0.0, 0.0, 0.0, 0.0};
    const double ar = a.m_re, ai = a.m_im;
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const lanes::V4 xr = At(cr + i), xi = At(ci + i), yr = At(vr + i), yi = At(vi + i);
        At(pr + i) = At(pr + i) + (ar * xr - ai * xi);
        At(pi + i) = At(pi + i) + (ar * xi + ai * xr);
        re += xr * yr + xi * yi;
        im += xr * yi - xi * yr;
    }
    for (std::uint32_t lane = 0; i < n; ++i, ++lane) {
        pr[i] += ar * cr[i] - ai * ci[i];
        pi[i] += ar * ci[i] + ai * cr[i];
        re[lane] += cr[i] * vr[i] + ci[i] * vi[i];
        im[lane] += cr[i] * vi[i] - ci[i] * vr[i];
    }
    return CComplex((re[0] + re[1]) + (re[2] + re[3]), (im[0] + im[1]) + (im[2] + im[3]));
}

__attribute__((target("avx2"))) CComplex UpdateAndDotAvx2(double* pr, double* pi, const CComplex& a,
                                                          const double* cr, const double* ci,
                                                          const double* vr, const double* vi,
                                                          std::uint32_t n) {
    return UpdateAndDotLanes(pr, pi, a, cr, ci, vr, vi, n);
}

CComplex UpdateAndDotBase(double* pr, double* pi, const CComplex& a, const double* cr,
                          const double* ci, const double* vr, const double* vi, std::uint32_t n) {
    return UpdateAndDotLanes(pr, pi, a, cr, ci, vr, vi, n);
}

CComplex UpdateAndDot(double* pr, double* pi, const CComplex& a, const double* cr, const double* ci,
                      const double* vr, const double* vi, std::uint32_t n) {
    return simd::UseAvx2() ? UpdateAndDotAvx2(pr, pi, a, cr, ci, vr, vi, n)
                           : UpdateAndDotBase(pr, pi, a, cr, ci, vr, vi, n);
}

// c(i) := (c(i) + a·x(i)) + b·y(i) for i < n, one pass over c.
[[gnu::always_inline]] inline void Rank2Lanes(double* cr, double* ci, const CComplex& a,
                                              const double* xr, const double* xi, const CComplex& b,
                                              const double* yr, const double* yi, std::uint32_t n) {
    using lanes::At;
    const double ar = a.m_re, ai = a.m_im, br = b.m_re, bi = b.m_im;
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const lanes::V4 pr = At(xr + i), pi = At(xi + i), qr = At(yr + i), qi = At(yi + i);
        const lanes::V4 re = At(cr + i) + (ar * pr - ai * pi);
        const lanes::V4 im = At(ci + i) + (ar * pi + ai * pr);
        At(cr + i) = re + (br * qr - bi * qi);
        At(ci + i) = im + (br * qi + bi * qr);
    }
    for (; i < n; ++i) {
        const double re = cr[i] + (ar * xr[i] - ai * xi[i]);
        const double im = ci[i] + (ar * xi[i] + ai * xr[i]);
        cr[i] = re + (br * yr[i] - bi * yi[i]);
        ci[i] = im + (br * yi[i] + bi * yr[i]);
    }
}

__attribute__((target("avx2"))) void Rank2Avx2(double* cr, double* ci, const CComplex& a,
                                               const double* xr, const double* xi,
                                               const CComplex& b, const double* yr,
                                               const double* yi, std::uint32_t n) {
    Rank2Lanes(cr, ci, a, xr, xi, b, yr, yi, n);
}

void Rank2Base(double* cr, double* ci, const CComplex& a, const double* xr, const double* xi,
               const CComplex& b, const double* yr, const double* yi, std::uint32_t n) {
    Rank2Lanes(cr, ci, a, xr, xi, b, yr, yi, n);
}

void Rank2Column(double* cr, double* ci, const CComplex& a, const double* xr, const double* xi,
                 const CComplex& b, const double* yr, const double* yi, std::uint32_t n) {
    if (simd::UseAvx2())
        Rank2Avx2(cr, ci, a, xr, xi, b, yr, yi, n);
    else
        Rank2Base(cr, ci, a, xr, xi, b, yr, yi, n);
}

// Column j of the Hermitian trailing block A22 = rows and columns first.. of
// h, read from its lower triangle, adds its part of p := A22·v: below the
// diagonal an update, above it (its conjugate) a dot product. The columns
// taken in ascending order give the whole product.
void HermitianColumn(const CDenseMatrix& h, std::uint32_t first, std::uint32_t j, const double* vr,
                     const double* vi, std::vector<double>& pr, std::vector<double>& pi) {
    const std::uint32_t count = h.Rows() - first;
    const double* cr = h.Re(first + j) + first;
    const double* ci = h.Im(first + j) + first;
    const CComplex vj(vr[j], vi[j]);
    pr[j] += cr[j] * vj.m_re;
    pi[j] += cr[j] * vj.m_im;
    const std::uint32_t below = count - j - 1;
    if (below == 0) return;
    const CComplex upper = UpdateAndDot(pr.data() + j + 1, pi.data() + j + 1, vj, cr + j + 1,
                                        ci + j + 1, vr + j + 1, vi + j + 1, below);
    pr[j] += upper.m_re;
    pi[j] += upper.m_im;
}

struct STridiagonal {
    std::vector<double> m_d;
    std::vector<CComplex> m_e; // m_e[k] = T(k+1, k)
};

// The reflection of step k from column k's rows k+1..; false (and the
// column's vector zero) when there is nothing to reflect.
bool PrepareReflector(CDenseMatrix& h, std::uint32_t k, STridiagonal& t) {
    const std::uint32_t first = k + 1, count = h.Rows() - first;
    double* vr = h.Re(k) + first;
    double* vi = h.Im(k) + first;
    const dense::SReflector reflector =
        count >= 2 ? dense::MakeReflector(vr, vi, count) : dense::SReflector();
    if (reflector.m_beta == 0.0) {
        t.m_e[k] = h.At(first, k);
        std::fill(vr, vr + count, 0.0);
        std::fill(vi, vi + count, 0.0);
        return false;
    }
    t.m_e[k] = reflector.m_alpha;
    return true;
}

// h = Q·T·Qᴴ; reflection k (rows k+1..) stays in column k of h below the
// subdiagonal. Step k forms A22 := H·A22·H = A22 − v·wᴴ − w·vᴴ with p = A22·v
// and w = p − (vᴴp/2)·v; its first column done, the next step's reflection
// is made, and each later column, once updated, adds its part of the next
// step's product at once: one pass over the trailing block per step.
STridiagonal Tridiagonalize(CDenseMatrix& h) {
    const std::uint32_t n = h.Rows();
    STridiagonal t;
    t.m_d.resize(n);
    t.m_e.assign(n, CComplex());
    std::vector<double> pr, pi, nextRe, nextIm;
    bool bActive = n >= 2 && PrepareReflector(h, 0, t);
    if (bActive) {
        pr.assign(n - 1, 0.0);
        pi.assign(n - 1, 0.0);
        for (std::uint32_t j = 0; j + 1 < n; ++j)
            HermitianColumn(h, 1, j, h.Re(0) + 1, h.Im(0) + 1, pr, pi);
    }
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        Progress::Checkpoint(Progress::Fraction(k, n), "tridiagonal reduction");
        const std::uint32_t first = k + 1, count = n - first;
        const bool bNext = first + 1 < n; // a step k+1 follows
        if (!bActive) {
            bActive = bNext && PrepareReflector(h, first, t);
            if (bActive) {
                pr.assign(count - 1, 0.0);
                pi.assign(count - 1, 0.0);
                for (std::uint32_t j = 0; j + 1 < count; ++j)
                    HermitianColumn(h, first + 1, j, h.Re(first) + first + 1,
                                    h.Im(first) + first + 1, pr, pi);
            }
            continue;
        }
        const double* vr = h.Re(k) + first;
        const double* vi = h.Im(k) + first;
        const double half = 0.5 * dense::DotConj(vr, vi, pr.data(), pi.data(), count).m_re;
        dense::Axpy(pr.data(), pi.data(), CComplex(-half, 0.0), vr, vi, count);
        bool bNextActive = false;
        for (std::uint32_t j = 0; j < count; ++j) {
            double* cr = h.Re(first + j) + first + j;
            double* ci = h.Im(first + j) + first + j;
            Rank2Column(cr, ci, CComplex(-pr[j], pi[j]), vr + j, vi + j, CComplex(-vr[j], vi[j]),
                        pr.data() + j, pi.data() + j, count - j);
            if (j == 0) {
                bNextActive = bNext && PrepareReflector(h, first, t);
                nextRe.assign(count - 1, 0.0);
                nextIm.assign(count - 1, 0.0);
            } else if (bNextActive) {
                HermitianColumn(h, first + 1, j - 1, h.Re(first) + first + 1,
                                h.Im(first) + first + 1, nextRe, nextIm);
            }
        }
        pr.swap(nextRe);
        pi.swap(nextIm);
        bActive = bNextActive;
    }
    for (std::uint32_t k = 0; k < n; ++k)
        t.m_d[k] = h.Re(k)[k];
    return t;
}

} // namespace

double HermitianTolerance(const CDenseMatrix& a) {
    return 10.0 * static_cast<double>(a.Rows()) * kEpsilon * a.MaxModulus();
}

bool IsHermitianWithinRounding(const CDenseMatrix& a) {
    if (a.Rows() != a.Cols()) return false;
    const double tolerance = HermitianTolerance(a);
    if (!std::isfinite(tolerance)) return false;
    for (std::uint32_t j = 0; j < a.Cols(); ++j)
        for (std::uint32_t i = j; i < a.Rows(); ++i) {
            const CComplex difference = a.At(i, j) - Conj(a.At(j, i));
            if (!(Abs(difference) <= tolerance)) return false;
        }
    return true;
}

namespace {
// T = D·R·Dᴴ with R real: δ(k+1) = δ(k)·phase(e(k)) makes each subdiagonal
// |e(k)|. Returns R's subdiagonal; delta receives D's diagonal.
std::vector<double> RealSubdiagonal(const STridiagonal& t, std::vector<CComplex>& delta) {
    const auto n = static_cast<std::uint32_t>(t.m_d.size());
    delta.assign(n, CComplex(1.0, 0.0));
    std::vector<double> e(n, 0.0);
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        const double modulus = Abs(t.m_e[k]);
        e[k] = modulus;
        delta[k + 1] = modulus == 0.0
                           ? delta[k]
                           : delta[k] * CComplex(t.m_e[k].m_re / modulus, t.m_e[k].m_im / modulus);
    }
    return e;
}

// X = Q·D·Z with Z's columns in the given order: the phases on Z's rows, then
// the reflections that h holds below its subdiagonal, from the last.
CDenseMatrix BackTransform(const CDenseMatrix& h, const std::vector<double>& z,
                           const std::vector<std::uint32_t>& order,
                           const std::vector<CComplex>& delta) {
    const auto n = static_cast<std::uint32_t>(delta.size());
    CDenseMatrix x(n, n);
    for (std::uint32_t j = 0; j < n; ++j) {
        const double* column = z.data() + std::size_t{order[j]} * n;
        for (std::uint32_t i = 0; i < n; ++i) {
            x.Re(j)[i] = delta[i].m_re * column[i];
            x.Im(j)[i] = delta[i].m_im * column[i];
        }
    }
    std::vector<dense::SReflection> reflections;
    for (std::uint32_t k = n >= 2 ? n - 2 : 0; k-- > 0;) {
        const double* vr = h.Re(k) + k + 1;
        const double* vi = h.Im(k) + k + 1;
        if (vr[0] != 0.0 || vi[0] != 0.0) reflections.push_back({k + 1, vr, vi, n - k - 1});
    }
    dense::ReflectAll(x, reflections);
    return x;
}
} // namespace

SHermitianEigen HermitianEigen(const CDenseMatrix& a, bool bVectors) {
    const std::uint32_t n = a.Rows();
    CDenseMatrix h = HermitianPart(a);
    const int exponent = NearPowerOfTwo(h.MaxModulus());
    h.ScaleByPowerOfTwo(-exponent);
    STridiagonal t = Tridiagonalize(h);
    std::vector<CComplex> delta;
    std::vector<double> e = RealSubdiagonal(t, delta);
    std::vector<double> z;
    if (bVectors) {
        z.assign(std::size_t{n} * n, 0.0);
        for (std::uint32_t i = 0; i < n; ++i)
            z[std::size_t{i} * n + i] = 1.0;
    }
    SHermitianEigen eigen;
    eigen.m_bConverged = TridiagonalQL(t.m_d, e, bVectors ? z.data() : nullptr);
    const std::vector<std::uint32_t> order = SortedOrder(t.m_d, false);
    eigen.m_values.resize(n);
    for (std::uint32_t k = 0; k < n; ++k)
        eigen.m_values[k] = std::ldexp(t.m_d[order[k]], exponent);
    if (bVectors) eigen.m_vectors = BackTransform(h, z, order, delta);
    return eigen;
}
