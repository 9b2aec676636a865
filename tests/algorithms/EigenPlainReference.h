/*
 * Reduces a real square matrix to Hessenberg form and finds its eigenvalues by shifted QR steps,
 * as values for tests to compare with. PlainEigenvalueStage drives it: PlainHessenberg runs once,
 * then PlainIterate works on a leading block that loses one row and column per round. Within a
 * round PlainShift picks the shift and PlainStep subtracts it, factors with PlainFactor and
 * multiplies R by Q; PlainIterate adds the shift back. The functions share no state beyond their
 * arguments.
 */
#pragma once
// The Householder QR factorization, Hessenberg reduction and QR algorithm for
// real data written out step by step on plain arrays, in the straightforward
// form: every reflection and Q formed as full matrices, R·Q as a full product.
// The library must give the same values for real operands (R and the
// Hessenberg form to the last bit, everything else to rounding).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "matrix/Matrix.h"

namespace eigentest {

using Dense = std::vector<std::vector<double>>;

// Imaginary parts are dropped without a check, so the operand should be real.
inline Dense ToDense(const CMatrix& a) {
    Dense d(a.Rows(), std::vector<double>(a.Cols()));
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t j = 0; j < a.Cols(); ++j)
            d[i][j] = a.ElementAt(i, j).m_re;
    return d;
}

inline Dense DenseIdentity(std::size_t n) {
    Dense d(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        d[i][i] = 1.0;
    return d;
}

// Needs a non-empty b with as many rows as a has columns.
inline Dense DenseProduct(const Dense& a, const Dense& b) {
    Dense p(a.size(), std::vector<double>(b[0].size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b[0].size(); ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < b.size(); ++k)
                sum += a[i][k] * b[k][j];
            p[i][j] = sum;
        }
    return p;
}

// After factoring, a column of factored holds its reflection vector from the diagonal down and R
// above it. The diagonal of R is -sigma, and a beta of 0 means the reflection is the identity.
struct CPlainQR {
    Dense factored;
    std::vector<double> sigma, beta;
    Dense r, q; // q = H(0)·H(1)⋯
};

// The reflections of a square a, general or two-row (upper Hessenberg) form.
inline CPlainQR PlainFactor(Dense w, bool hessenberg) {
    const std::size_t n = w.size();
    CPlainQR f;
    f.sigma.assign(n, 0.0);
    f.beta.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        // Nothing lies below the last diagonal element, so it goes into R unchanged: the sign here
        // cancels the one applied when r is filled.
        if (k == n - 1) {
            f.sigma[k] = -w[k][k];
            break;
        }
        const std::size_t last = hessenberg ? k + 1 : n - 1;
        double scale = 1.0;
        // Dividing by the largest modulus keeps the squares in range. A zero column leaves sigma
        // and beta at 0. The two-row form skips this and relies on the test of s below.
        if (!hessenberg) {
            scale = 0.0;
            for (std::size_t i = k; i < n; ++i)
                scale = std::max(scale, std::fabs(w[i][k]));
            if (scale == 0.0) continue;
        }
        double s = 0.0;
        for (std::size_t i = k; i <= last; ++i) {
            w[i][k] /= scale;
            s += w[i][k] * w[i][k];
        }
        if (s == 0.0) continue;
        // Sigma takes the sign of the diagonal element so that the sum cannot cancel. In the
        // two-row form a column (3, 4) gives s = 25, sigma = 5, vector (8, 4) and beta = 1/40; the
        // reflection turns the column into (-5, 0).
        double sigma = std::sqrt(s);
        if (w[k][k] < 0.0) sigma = -sigma;
        w[k][k] += sigma;
        f.beta[k] = 1.0 / (w[k][k] * sigma);
        // The vector and beta stay scaled; sigma alone is scaled back, because it becomes an
        // element of R.
        f.sigma[k] = sigma * scale;
        for (std::size_t j = k + 1; j < n; ++j) {
            double t = 0.0;
            for (std::size_t i = k; i <= last; ++i)
                t += w[i][k] * w[i][j];
            t = f.beta[k] * t;
            for (std::size_t i = k; i <= last; ++i)
                w[i][j] -= t * w[i][k];
        }
    }
    f.r.assign(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        f.r[i][i] = -f.sigma[i];
        for (std::size_t j = i + 1; j < n; ++j)
            f.r[i][j] = w[i][j];
    }
    Dense e = DenseIdentity(n);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        Dense h = DenseIdentity(n);
        // Reads w down to the last row even in the two-row form, so such input must be zero below
        // its subdiagonal.
        for (std::size_t i = k; i < n; ++i)
            for (std::size_t j = k; j < n; ++j)
                h[i][j] -= f.beta[k] * w[i][k] * w[j][k];
        e = DenseProduct(h, e);
    }
    // e is the product with H(0) applied first. The reflections are symmetric, so its transpose is
    // H(0)·H(1)⋯, which is Q.
    f.q.assign(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            f.q[i][j] = e[j][i];
    f.factored = w;
    return f;
}

inline Dense PlainHessenberg(Dense a) {
    const std::size_t n = a.size();
    for (std::size_t k = 0; k + 2 < n; ++k) {
        double scale = 0.0, u = 0.0;
        for (std::size_t i = k + 1; i < n; ++i)
            scale = std::max(scale, std::fabs(a[i][k]));
        if (scale != 0.0) {
            double s = 0.0;
            for (std::size_t i = k + 1; i < n; ++i) {
                a[i][k] /= scale;
                s += a[i][k] * a[i][k];
            }
            double sigma = std::sqrt(s);
            if (a[k + 1][k] < 0.0) sigma = -sigma;
            a[k + 1][k] += sigma;
            const double beta = 1.0 / (a[k + 1][k] * sigma);
            u = sigma * scale;
            // Column k is left out, as it holds the vector; its final values are known and written
            // at the end of the step.
            for (std::size_t j = k + 1; j < n; ++j) {
                double s2 = 0.0;
                for (std::size_t i = k + 1; i < n; ++i)
                    s2 += a[i][j] * a[i][k];
                s2 *= -beta;
                for (std::size_t i = k + 1; i < n; ++i)
                    a[i][j] += s2 * a[i][k];
            }
            // The product with the vector is completed before a changes, since the update
            // overwrites the columns it reads. Rows 0 to k take part too, or this would be no
            // similarity.
            std::vector<double> t(n, 0.0);
            for (std::size_t j = k + 1; j < n; ++j)
                for (std::size_t i = 0; i < n; ++i)
                    t[i] += a[i][j] * a[j][k];
            for (double& ti : t)
                ti *= -beta;
            for (std::size_t j = k + 1; j < n; ++j)
                for (std::size_t i = 0; i < n; ++i)
                    a[i][j] += t[i] * a[j][k];
        }
        // A zero column arrives with u = 0 and gets -0.0 here, which compares equal to 0.
        a[k + 1][k] = -u;
        for (std::size_t i = k + 2; i < n; ++i)
            a[i][k] = 0.0;
    }
    return a;
}

// The shift of the trailing 2 x 2 block; blocks with complex eigenvalues are
// outside this reference (symmetric matrices never have them).
inline double PlainShift(const Dense& a, std::size_t m) {
    // Needs m >= 1. The root nearer to d is chosen, and l1 on a tie: the block {2, 1; 1, 2} has s
    // = 2 and roots 3 and 1, both at distance 1, so the shift is 3.
    const double p = a[m - 1][m - 1], b = a[m - 1][m], c = a[m][m - 1], d = a[m][m];
    const double s = std::sqrt((p - d) * (p - d) + 4.0 * b * c);
    const double l1 = ((d + p) + s) / 2.0, l2 = ((d + p) - s) / 2.0;
    return std::fabs(d - l2) < std::fabs(d - l1) ? l2 : l1;
}

// Leaves a with the shift still subtracted. R·Q of a Hessenberg matrix is Hessenberg again, so the
// two-row form fits the next step as well.
inline void PlainStep(Dense& a, double mu) {
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i][i] -= mu;
    const CPlainQR f = PlainFactor(a, true);
    a = DenseProduct(f.r, f.q);
}

// Six steps, then up to 30 further steps while the block has not converged.
inline void PlainIterate(Dense& a) {
    const std::size_t m = a.size() - 1;
    for (int step = 0; step < 6; ++step) {
        const double mu = PlainShift(a, m);
        PlainStep(a, mu);
        // The diagonal is still shifted here, hence the + mu. The shift is restored before the
        // test, so leaving the loop keeps a complete.
        const double err = std::fabs(a[m][m - 1]) / std::fabs(a[m - 1][m - 1] + mu);
        for (std::size_t i = 0; i <= m; ++i)
            a[i][i] += mu;
        // Written as a negation so that a NaN, as from 0/0, also ends the loop.
        if (!(err >= 1e-75)) break;
    }
    const double eps = 2.220446049250313e-16;
    for (int further = 1; further <= 30; ++further) {
        if (std::fabs(a[m][m - 1]) <= eps * (std::fabs(a[m - 1][m - 1]) + std::fabs(a[m][m])))
            break;
        double mu = PlainShift(a, m);
        // A different shift at steps 10 and 20 breaks a cycle the usual one may be caught in. With
        // a diagonal of 2 and a subdiagonal of -4 it is 2 + 3 = 5.
        if (further == 10 || further == 20) mu = a[m][m] + 0.75 * std::fabs(a[m][m - 1]);
        PlainStep(a, mu);
        for (std::size_t i = 0; i <= m; ++i)
            a[i][i] += mu;
    }
}

// The final matrix of the eigenvalue stage of a real symmetric matrix.
inline Dense PlainEigenvalueStage(const Dense& input) {
    Dense t = PlainHessenberg(input);
    const std::size_t n = t.size();
    Dense s = t;
    // For order 3, m is 2 and then 1. The last row and column of t are saved in s before the
    // resize drops them; the element left at the end goes to s[0][0], so the input must not be
    // empty.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const std::size_t m = n - 1 - k;
        PlainIterate(t);
        for (std::size_t j = 0; j <= m; ++j)
            s[j][m] = t[j][m];
        for (std::size_t j = 0; j <= m; ++j)
            s[m][j] = t[m][j];
        t.resize(m);
        for (auto& row : t)
            row.resize(m);
    }
    s[0][0] = t[0][0];
    return s;
}

} // namespace eigentest
