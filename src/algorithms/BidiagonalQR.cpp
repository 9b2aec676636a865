#include "algorithms/BidiagonalQR.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "algorithms/DenseMatrix.h"
#include "platform/Progress.h"

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kMaxIterations = 75; // per value; the iterations converge in two or three

// √(a² + b²) as the square root of the sum where no square can over- or
// underflow enough to matter, std::hypot elsewhere: the library's function
// costs a dozen times more, and the iterations call it once per rotation.
double Hypot(double a, double b) {
    const double big = std::max(std::fabs(a), std::fabs(b));
    if (big > 0x1p-450 && big < 0x1p450) return std::sqrt(a * a + b * b);
    return std::hypot(a, b);
}

double* Column(double* m, std::uint32_t n, std::uint32_t j) {
    return m + std::size_t{j} * n;
}

// Rotates columns a and b of the n x n matrix m, unless it is not wanted.
void RotateColumns(double* m, std::uint32_t n, std::uint32_t a, std::uint32_t b, double c,
                   double s) {
    if (m != nullptr) dense::Rotate(Column(m, n, a), Column(m, n, b), c, s, n);
}

// d[l−1] is negligible: the rotations from the left chase f[l] along row l−1
// out of the matrix, so that the block l..k splits off.
void CancelSuperdiagonal(std::vector<double>& d, std::vector<double>& f, double* u, std::uint32_t l,
                         std::uint32_t k, double tolerance) {
    const std::uint32_t n = static_cast<std::uint32_t>(d.size());
    double c = 0.0, s = 1.0;
    for (std::uint32_t i = l; i <= k; ++i) {
        const double g = s * f[i];
        f[i] = c * f[i];
        if (std::fabs(g) <= tolerance) break;
        const double h = Hypot(g, d[i]);
        c = d[i] / h;
        s = -g / h;
        d[i] = h;
        RotateColumns(u, n, l - 1, i, c, s);
    }
}

// One Golub–Kahan step on the block l..k, shifted by the eigenvalue of the
// trailing 2 x 2 block of BᵀB nearer its last entry.
void GolubKahanStep(std::vector<double>& d, std::vector<double>& f, double* u, double* v,
                    std::uint32_t l, std::uint32_t k) {
    const std::uint32_t n = static_cast<std::uint32_t>(d.size());
    double x = d[l];
    double z = d[k];
    double y = d[k - 1];
    double g = f[k - 1];
    double h = f[k];
    double shift = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
    g = Hypot(shift, 1.0);
    shift = ((x - z) * (x + z) + h * ((y / (shift + std::copysign(g, shift))) - h)) / x;
    double c = 1.0, s = 1.0;
    for (std::uint32_t j = l; j < k; ++j) {
        const std::uint32_t i = j + 1;
        g = f[i];
        y = d[i];
        h = s * g;
        g = c * g;
        z = Hypot(shift, h);
        f[j] = z;
        c = shift / z;
        s = h / z;
        shift = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        RotateColumns(v, n, j, i, c, s);
        z = Hypot(shift, h);
        d[j] = z;
        if (z != 0.0) {
            c = shift / z;
            s = h / z;
        }
        shift = c * g + s * y;
        x = c * y - s * g;
        RotateColumns(u, n, j, i, c, s);
    }
    f[l] = 0.0;
    f[k] = shift;
    d[k] = x;
}

} // namespace

bool BidiagonalSvd(std::vector<double>& d, std::vector<double>& f, double* u, double* v) {
    const std::uint32_t n = static_cast<std::uint32_t>(d.size());
    if (n == 0) return true;
    f[0] = 0.0;
    double norm = 0.0;
    for (std::uint32_t i = 0; i < n; ++i)
        norm = std::max(norm, std::fabs(d[i]) + std::fabs(f[i]));
    const double tolerance = kEpsilon * norm;
    bool bConverged = true;
    for (std::uint32_t k = n; k-- > 0;) {
        Progress::Checkpoint(Progress::Fraction(n - 1 - k, n), "singular values");
        for (int iteration = 0;; ++iteration) {
            // The block l..k: f[l] negligible (or l = 0), or d[l−1] negligible.
            std::uint32_t l = k;
            bool bCancel = false;
            for (;; --l) {
                if (l == 0 || std::fabs(f[l]) <= tolerance) break;
                if (std::fabs(d[l - 1]) <= tolerance) {
                    bCancel = true;
                    break;
                }
            }
            if (bCancel) CancelSuperdiagonal(d, f, u, l, k, tolerance);
            if (l == k) {
                if (d[k] < 0.0) {
                    d[k] = -d[k];
                    if (v != nullptr)
                        for (std::uint32_t i = 0; i < n; ++i)
                            Column(v, n, k)[i] = -Column(v, n, k)[i];
                }
                break;
            }
            if (iteration >= kMaxIterations || !std::isfinite(d[k])) {
                bConverged = false;
                break;
            }
            GolubKahanStep(d, f, u, v, l, k);
        }
    }
    return bConverged;
}

bool TridiagonalQL(std::vector<double>& d, std::vector<double>& e, double* z) {
    const std::uint32_t n = static_cast<std::uint32_t>(d.size());
    if (n == 0) return true;
    e[n - 1] = 0.0;
    bool bConverged = true;
    for (std::uint32_t l = 0; l < n; ++l) {
        Progress::Checkpoint(Progress::Fraction(l, n), "eigenvalues");
        for (int iteration = 0;; ++iteration) {
            std::uint32_t m = l;
            for (; m + 1 < n; ++m) {
                const double size = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) <= kEpsilon * size) break;
            }
            if (m == l) break;
            if (iteration >= kMaxIterations || !std::isfinite(d[l])) {
                bConverged = false;
                break;
            }
            // The shift: the eigenvalue of the leading 2 x 2 block nearer d[l].
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = Hypot(g, 1.0);
            g = d[m] - d[l] + e[l] / (g + std::copysign(r, g));
            double s = 1.0, c = 1.0, p = 0.0;
            bool bUnderflow = false;
            for (std::uint32_t i = m; i-- > l;) {
                const double f = s * e[i];
                const double b = c * e[i];
                r = Hypot(f, g);
                e[i + 1] = r;
                if (r == 0.0) {
                    // The rotation underflowed: the matrix split at i; start again.
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    bUnderflow = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                if (z != nullptr) dense::Rotate(Column(z, n, i + 1), Column(z, n, i), c, s, n);
            }
            if (bUnderflow) continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    return bConverged;
}

std::vector<std::uint32_t> SortedOrder(const std::vector<double>& values, bool bDescending) {
    std::vector<std::uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return bDescending ? values[a] > values[b] : values[a] < values[b];
    });
    return order;
}
