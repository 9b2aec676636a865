/*
 * Singular value decomposition of complex dense matrices, with rank, pseudoinverse and least
 * squares built on it, and a scaled Frobenius norm. A wide matrix is replaced by its adjoint, and
 * the entries are scaled by a power of two. Reflections then reduce the matrix to bidiagonal form,
 * unit phases make that form real, and a real solver finds the values. The vectors come from
 * taking the solver's real matrices back through the phases and the stored reflections.
 * PseudoInverse and LeastSquares need a decomposition computed with vectors, and cut it off at the
 * numerical rank.
 */
#include "algorithms/SingularValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "algorithms/BidiagonalQR.h"
#include "platform/Progress.h"

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// Zero gets phase 1, so nothing is divided by zero and the phase matrices stay unitary. (3, 4)
// gives (0.6, 0.8).
CComplex PhaseOf(const CComplex& z) {
    const double modulus = Abs(z);
    return modulus == 0.0 ? CComplex(1.0, 0.0) : CComplex(z.m_re / modulus, z.m_im / modulus);
}

// W = Q_L·B·Q_Rᴴ with B upper bidiagonal (diagonal d, superdiagonal e), for
// W with at least as many rows as columns. The left reflections stay in W's
// columns from the diagonal down, the right ones in rightVectors (reflection
// k acts on columns k+1..; an empty entry for none).
struct SBidiagonal {
    std::vector<CComplex> m_d, m_e;
    std::vector<std::vector<double>> m_rightRe, m_rightIm;
};

// w := w·G on rows first.. for the reflection G = I − u·uᴴ of columns k+1..
void ReflectRowsFromRight(CDenseMatrix& w, std::uint32_t first, std::uint32_t k,
                          const std::vector<double>& ur, const std::vector<double>& ui,
                          std::vector<double>& sumRe, std::vector<double>& sumIm) {
    // The first loop gathers w·u column by column, and the second subtracts (w·u)·uᴴ, which is why
    // its factor −conj(u_j) reads (−ur, +ui). The sum vectors belong to the caller so that their
    // storage is reused from step to step.
    const std::uint32_t rows = w.Rows() - first;
    const std::uint32_t count = static_cast<std::uint32_t>(ur.size());
    sumRe.assign(rows, 0.0);
    sumIm.assign(rows, 0.0);
    for (std::uint32_t j = 0; j < count; ++j)
        dense::Axpy(sumRe.data(), sumIm.data(), CComplex(ur[j], ui[j]), w.Re(k + 1 + j) + first,
                    w.Im(k + 1 + j) + first, rows);
    for (std::uint32_t j = 0; j < count; ++j)
        dense::Axpy(w.Re(k + 1 + j) + first, w.Im(k + 1 + j) + first, CComplex(-ur[j], ui[j]),
                    sumRe.data(), sumIm.data(), rows);
}

SBidiagonal Bidiagonalize(CDenseMatrix& w) {
    const std::uint32_t m = w.Rows(), n = w.Cols();
    SBidiagonal b;
    b.m_d.resize(n);
    b.m_e.resize(n);
    b.m_rightRe.resize(n);
    b.m_rightIm.resize(n);
    std::vector<double> sumRe, sumIm;
    for (std::uint32_t k = 0; k < n; ++k) {
        Progress::Checkpoint(Progress::Fraction(k, n), "bidiagonal reduction");
        const dense::SReflector left = dense::MakeReflector(w.Re(k) + k, w.Im(k) + k, m - k);
        // The diagonal value is saved before w(k, k) can be overwritten: with beta 0 that entry is
        // set to zero below, and TallDecomposition takes a nonzero entry there to mean that a
        // reflection vector is stored.
        b.m_d[k] = left.m_beta == 0.0 ? w.At(k, k) : left.m_alpha;
        dense::ReflectColumns(w, k, w.Re(k) + k, w.Im(k) + k, m - k, left.m_beta, k + 1, n);
        if (left.m_beta == 0.0) w.Set(k, k, CComplex()); // no vector: nothing to reflect later
        if (k + 1 >= n) continue;
        const std::uint32_t count = n - k - 1;
        std::vector<double>& ur = b.m_rightRe[k];
        std::vector<double>& ui = b.m_rightIm[k];
        ur.resize(count);
        ui.resize(count);
        // The reflector is built from the conjugated row, since row·G = (G·rowᴴ)ᴴ for Hermitian G;
        // the value it leaves is conjugated back for m_e[k].
        for (std::uint32_t j = 0; j < count; ++j) {
            ur[j] = w.Re(k + 1 + j)[k];
            ui[j] = -w.Im(k + 1 + j)[k];
        }
        const dense::SReflector right =
            count >= 2 ? dense::MakeReflector(ur.data(), ui.data(), count) : dense::SReflector();
        if (right.m_beta == 0.0) {
            b.m_e[k] = w.At(k, k + 1);
            ur.clear();
            ui.clear();
            continue;
        }
        b.m_e[k] = Conj(right.m_alpha);
        // Row k is left out: its outcome is already in m_e[k], and its entries right of the
        // diagonal are not read again.
        ReflectRowsFromRight(w, k + 1, k, ur, ui, sumRe, sumIm);
    }
    return b;
}

// Phases p (left) and q (right) with conj(p_k)·d_k·q_k and conj(p_k)·e_k·q_{k+1}
// real and nonnegative: then B = P·R·Qᴴ with R real.
void RealPhases(const SBidiagonal& b, std::vector<CComplex>& p, std::vector<CComplex>& q,
                std::vector<double>& d, std::vector<double>& f) {
    const std::uint32_t n = static_cast<std::uint32_t>(b.m_d.size());
    p.assign(n, CComplex(1.0, 0.0));
    q.assign(n, CComplex(1.0, 0.0));
    d.assign(n, 0.0);
    f.assign(n, 0.0);
    // Each q[k] must exist before p[k], and p[k] before q[k + 1]. With d_0 = 3i and e_0 = 2: p_0 =
    // i, w = −2i, q_1 = i, and the real entries are 3 and 2. f is shifted by one: f[k + 1] joins k
    // and k + 1, and f[0] stays 0.
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex z = b.m_d[k] * q[k];
        p[k] = PhaseOf(z);
        d[k] = Abs(z);
        if (k + 1 == n) break;
        const CComplex w = Conj(p[k]) * b.m_e[k];
        q[k + 1] = Conj(PhaseOf(w));
        f[k + 1] = Abs(w);
    }
}

// rows x n: row i of the real n x n column-major r times phase[i], zero rows below n.
CDenseMatrix PhasedRows(const std::vector<double>& r, const std::vector<CComplex>& phase,
                        std::uint32_t rows, const std::vector<std::uint32_t>& order) {
    const std::uint32_t n = static_cast<std::uint32_t>(phase.size());
    CDenseMatrix x(rows, n);
    for (std::uint32_t j = 0; j < n; ++j) {
        const double* column = r.data() + std::size_t{order[j]} * n;
        for (std::uint32_t i = 0; i < n; ++i) {
            x.Re(j)[i] = phase[i].m_re * column[i];
            x.Im(j)[i] = phase[i].m_im * column[i];
        }
    }
    return x;
}

// The decomposition of w with at least as many rows as columns, w scaled.
SSingularValues TallDecomposition(CDenseMatrix w, bool bVectors) {
    const std::uint32_t m = w.Rows(), n = w.Cols();
    const SBidiagonal b = Bidiagonalize(w);
    std::vector<CComplex> p, q;
    std::vector<double> d, f;
    RealPhases(b, p, q, d, f);
    std::vector<double> u, v;
    if (bVectors) {
        u.assign(std::size_t{n} * n, 0.0);
        v.assign(std::size_t{n} * n, 0.0);
        for (std::uint32_t i = 0; i < n; ++i)
            u[std::size_t{i} * n + i] = v[std::size_t{i} * n + i] = 1.0;
    }
    SSingularValues svd;
    svd.m_bConverged =
        BidiagonalSvd(d, f, bVectors ? u.data() : nullptr, bVectors ? v.data() : nullptr);
    // RankTolerance takes the first value as the largest, so the order must be decreasing. The
    // same order picks the columns of both vector matrices, which keeps them matched to the
    // values.
    const std::vector<std::uint32_t> order = SortedOrder(d, true);
    svd.m_values.resize(n);
    for (std::uint32_t j = 0; j < n; ++j)
        svd.m_values[j] = d[order[j]];
    if (!bVectors) return svd;
    // Listed from the last step to the first: Q_L is the product H_0·H_1·…, whose rightmost factor
    // acts first. The entries point into w here and into b further down, so both must stay
    // unchanged until ReflectAll is done.
    std::vector<dense::SReflection> reflections;
    for (std::uint32_t k = n; k-- > 0;)
        if (w.At(k, k) != CComplex()) reflections.push_back({k, w.Re(k) + k, w.Im(k) + k, m - k});
    svd.m_left = PhasedRows(u, p, m, order);
    dense::ReflectAll(svd.m_left, reflections);
    reflections.clear();
    for (std::uint32_t k = n; k-- > 0;)
        if (!b.m_rightRe[k].empty())
            reflections.push_back({k + 1, b.m_rightRe[k].data(), b.m_rightIm[k].data(),
                                   static_cast<std::uint32_t>(b.m_rightRe[k].size())});
    svd.m_right = PhasedRows(v, q, n, order);
    dense::ReflectAll(svd.m_right, reflections);
    return svd;
}

} // namespace

SSingularValues SingularValueDecomposition(const CDenseMatrix& a, bool bVectors) {
    const bool bWide = a.Rows() < a.Cols();
    CDenseMatrix w = bWide ? a.Adjoint() : a;
    // A power of two near the largest modulus: exact, and no square in the
    // reductions or the shifts over- or underflows.
    const int exponent = NearPowerOfTwo(w.MaxModulus());
    w.ScaleByPowerOfTwo(-exponent);
    SSingularValues svd = TallDecomposition(std::move(w), bVectors);
    for (double& value : svd.m_values)
        value = std::ldexp(value, exponent);
    // From Aᴴ = U·Σ·Vᴴ follows A = V·Σ·Uᴴ, so the two sides trade places.
    if (bWide) std::swap(svd.m_left, svd.m_right);
    return svd;
}

// For a 100 x 40 matrix with largest value 2 this is 100·2.2e-16·2, about 4.4e-14.
double RankTolerance(const std::vector<double>& values, std::uint32_t rows, std::uint32_t cols) {
    const double largest = values.empty() ? 0.0 : values.front();
    return static_cast<double>(std::max(rows, cols)) * kEpsilon * largest;
}

std::uint32_t NumericalRank(const std::vector<double>& values, std::uint32_t rows,
                            std::uint32_t cols) {
    const double tolerance = RankTolerance(values, rows, cols);
    // The comparison is strict, so a zero matrix, whose tolerance is 0, has rank 0.
    return static_cast<std::uint32_t>(
        std::count_if(values.begin(), values.end(), [&](double s) { return s > tolerance; }));
}

namespace {

// Columns 0..count−1 of x, each divided by values[j] when divide is set.
CDenseMatrix LeadingColumns(const CDenseMatrix& x, std::uint32_t count,
                            const std::vector<double>* divide) {
    CDenseMatrix lead(x.Rows(), count);
    for (std::uint32_t j = 0; j < count; ++j) {
        // The divisors are nonzero as long as count is at most the numerical rank, because those
        // values exceed a tolerance of at least 0.
        const double factor = divide != nullptr ? 1.0 / (*divide)[j] : 1.0;
        for (std::uint32_t i = 0; i < x.Rows(); ++i) {
            lead.Re(j)[i] = x.Re(j)[i] * factor;
            lead.Im(j)[i] = x.Im(j)[i] * factor;
        }
    }
    return lead;
}

} // namespace

CDenseMatrix PseudoInverse(const SSingularValues& svd, std::uint32_t rows, std::uint32_t cols) {
    const std::uint32_t rank = NumericalRank(svd.m_values, rows, cols);
    if (rank == 0) return CDenseMatrix(cols, rows);
    const CDenseMatrix right = LeadingColumns(svd.m_right, rank, &svd.m_values);
    return Multiply(right, LeadingColumns(svd.m_left, rank, nullptr).Adjoint());
}

CDenseMatrix LeastSquares(const CDenseMatrix& a, const SSingularValues& svd, const CDenseMatrix& b,
                          double& residual) {
    const std::uint32_t rank = NumericalRank(svd.m_values, a.Rows(), a.Cols());
    CDenseMatrix x(a.Cols(), b.Cols());
    if (rank != 0) {
        // x = Y_r·Σ_r⁻¹·(X_rᴴ·b): the projection first, so b's columns are never squared.
        const CDenseMatrix projected =
            Multiply(LeadingColumns(svd.m_left, rank, nullptr).Adjoint(), b);
        x = Multiply(LeadingColumns(svd.m_right, rank, &svd.m_values), projected);
    }
    // The residual is measured with a itself, so it includes whatever the rank cut left out; with
    // rank 0, x is zero and the residual is the norm of b.
    CDenseMatrix difference = Multiply(a, x);
    for (std::uint32_t j = 0; j < b.Cols(); ++j)
        dense::Axpy(difference.Re(j), difference.Im(j), CComplex(-1.0, 0.0), b.Re(j), b.Im(j),
                    b.Rows());
    residual = FrobeniusNorm(difference);
    return x;
}

double FrobeniusNorm(const CDenseMatrix& a) {
    const int exponent = NearPowerOfTwo(a.MaxModulus());
    // Entries 3·2^600 and 4·2^600 have squares beyond the range of a double; scaled down first,
    // they can be squared and summed, and scaling the root back gives 5·2^600.
    const CPowerOfTwo down(-exponent);
    double sum = 0.0;
    for (std::uint32_t j = 0; j < a.Cols(); ++j)
        for (std::uint32_t i = 0; i < a.Rows(); ++i) {
            const double re = down(a.Re(j)[i]);
            const double im = down(a.Im(j)[i]);
            sum += re * re + im * im;
        }
    return std::ldexp(std::sqrt(sum), exponent);
}
