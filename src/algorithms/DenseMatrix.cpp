/*
 * Fills, converts and scales a complex work matrix kept as two column-major planes of doubles, and
 * supplies the column primitives that run over those planes. The functions in dense take bare
 * pointers and a length, so they work on part of a column as well as on a whole one.
 * NearPowerOfTwo and CPowerOfTwo together let MakeReflector take a norm without squaring very
 * large or very small numbers.
 */
#include "algorithms/DenseMatrix.h"

#include <algorithm>
#include <cmath>

#include "algorithms/RowKernels.h"

CDenseMatrix::CDenseMatrix(const CMatrix& m) : CDenseMatrix(m.Rows(), m.Cols()) {
    for (std::uint32_t i = 0; i < m_nRows; ++i) {
        const CVector& row = m.Row(i);
        for (std::uint32_t j = 0; j < m_nCols; ++j)
            Set(i, j, rowkernels::ElementOf(row, j));
    }
}

CDenseMatrix CDenseMatrix::Identity(std::uint32_t n) {
    CDenseMatrix identity(n, n);
    for (std::uint32_t i = 0; i < n; ++i)
        identity.Re(i)[i] = 1.0;
    return identity;
}

CMatrix CDenseMatrix::ToMatrix() const {
    CMatrix m(m_nRows, m_nCols, "");
    for (std::uint32_t i = 0; i < m_nRows; ++i) {
        CComplex* row = m.Row(i).Data();
        for (std::uint32_t j = 0; j < m_nCols; ++j)
            row[j] = At(i, j);
    }
    return m;
}

bool CDenseMatrix::IsReal() const {
    // A negative zero also compares equal to 0.0, so the negated imaginary plane of a real
    // matrix's adjoint still counts as real; a NaN does not.
    return std::all_of(m_im.begin(), m_im.end(), [](double part) { return part == 0.0; });
}

double CDenseMatrix::MaxModulus() const {
    double largest = 0.0;
    for (std::size_t k = 0; k < m_re.size(); ++k) {
        const double modulus = Abs(CComplex(m_re[k], m_im[k]));
        if (!(modulus <= largest)) largest = modulus;
    }
    return largest;
}

void CDenseMatrix::ScaleByPowerOfTwo(int exponent) {
    if (exponent == 0) return;
    const CPowerOfTwo scale(exponent);
    for (double& part : m_re)
        part = scale(part);
    for (double& part : m_im)
        part = scale(part);
}

CDenseMatrix CDenseMatrix::Adjoint() const {
    CDenseMatrix adjoint(m_nCols, m_nRows);
    for (std::uint32_t j = 0; j < m_nCols; ++j)
        for (std::uint32_t i = 0; i < m_nRows; ++i) {
            adjoint.Re(i)[j] = Re(j)[i];
            adjoint.Im(i)[j] = -Im(j)[i];
        }
    return adjoint;
}

int NearPowerOfTwo(double largest) {
    // ilogb gives the exponent of the leading bit: 10.0 gives 3, and 10·2^−3 is 1.25. Zero,
    // infinity and NaN have no such exponent, and the special values ilogb returns for them must
    // not reach a scaling.
    return std::isfinite(largest) && largest != 0.0 ? std::ilogb(largest) : 0;
}

namespace dense {

KORV_WIDE_LOOP CComplex DotConj(const double* vr, const double* vi, const double* xr,
                                const double* xi, std::uint32_t n) {
    double re[4] = {0.0, 0.0, 0.0, 0.0}, im[4] = {0.0, 0.0, 0.0, 0.0};
    std::uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (std::uint32_t lane = 0; lane < 4; ++lane) {
            re[lane] += vr[i + lane] * xr[i + lane] + vi[i + lane] * xi[i + lane];
            im[lane] += vr[i + lane] * xi[i + lane] - vi[i + lane] * xr[i + lane];
        }
    // The leftover entries continue in lanes 0 to 2: with n = 6, entries 4 and 5 join lanes 0 and
    // 1.
    for (std::uint32_t lane = 0; i < n; ++i, ++lane) {
        re[lane] += vr[i] * xr[i] + vi[i] * xi[i];
        im[lane] += vr[i] * xi[i] - vi[i] * xr[i];
    }
    return CComplex((re[0] + re[1]) + (re[2] + re[3]), (im[0] + im[1]) + (im[2] + im[3]));
}

KORV_WIDE_LOOP void Axpy(double* xr, double* xi, const CComplex& a, const double* vr,
                         const double* vi, std::uint32_t n) {
    const double ar = a.m_re, ai = a.m_im;
    for (std::uint32_t i = 0; i < n; ++i) {
        xr[i] += ar * vr[i] - ai * vi[i];
        xi[i] += ar * vi[i] + ai * vr[i];
    }
}

KORV_WIDE_LOOP void Rotate(double* x, double* y, double c, double s, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        // Both old values are read first, since the new y needs x as it was.
        const double xi = x[i], yi = y[i];
        x[i] = c * xi + s * yi;
        y[i] = c * yi - s * xi;
    }
}

// σ = ‖x‖ with the phase of x(0) and v = (x + σ·e0) / √(‖x‖·(‖x‖ + |x(0)|)),
// so that ‖v‖² = 2, H = I − v·vᴴ and H·x = −σ·e0. v's entries stay of the
// size of x's over its norm whatever that norm is, and the norm is taken of x
// scaled by a power of two near its largest modulus, so no square over- or
// underflows.
SReflector MakeReflector(double* xr, double* xi, std::uint32_t n) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < n; ++i)
        largest = std::max(largest, std::max(std::fabs(xr[i]), std::fabs(xi[i])));
    SReflector reflector;
    if (!(largest > 0.0) || n == 0) return reflector;
    const int exponent = NearPowerOfTwo(largest);
    const CPowerOfTwo down(-exponent);
    double sum = 0.0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double r = down(xr[i]), m = down(xi[i]);
        sum += r * r + m * m;
    }
    // For x = (3, 4) the exponent is 2, the scaled entries 0.75 and 1 give the sum 1.5625, and
    // 1.25·2² restores the norm 5.
    const double norm = std::ldexp(std::sqrt(sum), exponent);
    const double lead = Abs(CComplex(xr[0], xi[0]));
    // With the phase of x(0), σ lengthens x(0) in the addition below, so nothing cancels; a zero
    // lead has no phase and takes 1.
    const CComplex phase = lead == 0.0 ? CComplex(1.0, 0.0) : CComplex(xr[0] / lead, xi[0] / lead);
    xr[0] += phase.m_re * norm;
    xi[0] += phase.m_im * norm;
    // Two separate roots avoid forming norm·(norm + lead), which could over- or underflow. For x =
    // (3, 4), v = (8, 4)/√40, whose squared length is 80/40 = 2.
    const double scale = (1.0 / std::sqrt(norm)) * (1.0 / std::sqrt(norm + lead));
    for (std::uint32_t i = 0; i < n; ++i) {
        xr[i] *= scale;
        xi[i] *= scale;
    }
    reflector.m_beta = 1.0;
    reflector.m_alpha = CComplex(-phase.m_re * norm, -phase.m_im * norm);
    return reflector;
}

} // namespace dense
