#pragma once
// The complex scalar of every matrix element.

#include <cmath>

struct CComplex {
    double m_re = 0.0;
    double m_im = 0.0;

    constexpr CComplex() = default;
    constexpr CComplex(double re, double im = 0.0) : m_re(re), m_im(im) {}

    CComplex& operator+=(const CComplex& w) {
        m_re += w.m_re;
        m_im += w.m_im;
        return *this;
    }
    CComplex& operator-=(const CComplex& w) {
        m_re -= w.m_re;
        m_im -= w.m_im;
        return *this;
    }
    CComplex& operator*=(const CComplex& w) {
        const double re = m_re * w.m_re - m_im * w.m_im;
        const double im = m_re * w.m_im + w.m_re * m_im;
        // Two real factors give a real product: an overflowing real part must
        // not turn the imaginary part into 0·∞, a NaN. (A select, not a branch.)
        m_im = m_im == 0.0 && w.m_im == 0.0 ? 0.0 : im;
        m_re = re;
        return *this;
    }
    CComplex& operator/=(const CComplex& w);
};

inline CComplex operator+(CComplex z, const CComplex& w) {
    return z += w;
}
inline CComplex operator-(CComplex z, const CComplex& w) {
    return z -= w;
}
inline CComplex operator*(CComplex z, const CComplex& w) {
    return z *= w;
}
inline CComplex operator-(const CComplex& z) {
    return CComplex(-z.m_re, -z.m_im);
}

// Smith's scaled division; a zero divisor is not detected (0/0 gives NaN parts).
inline CComplex operator/(const CComplex& z, const CComplex& w) {
    if (std::fabs(w.m_re) >= std::fabs(w.m_im)) {
        const double r = w.m_im / w.m_re;
        const double den = w.m_re + w.m_im * r;
        return CComplex((z.m_re + z.m_im * r) / den, (z.m_im - z.m_re * r) / den);
    }
    const double r = w.m_re / w.m_im;
    const double den = w.m_im + w.m_re * r;
    return CComplex((z.m_re * r + z.m_im) / den, (z.m_im * r - z.m_re) / den);
}

inline CComplex& CComplex::operator/=(const CComplex& w) {
    return *this = *this / w;
}

// Equal to a real number: real part equal and imaginary part zero (either sign).
inline bool operator==(const CComplex& z, double d) {
    return z.m_re == d && z.m_im == 0.0;
}
inline bool operator!=(const CComplex& z, double d) {
    return !(z == d);
}
inline bool operator==(const CComplex& z, const CComplex& w) {
    return z.m_re == w.m_re && z.m_im == w.m_im;
}
inline bool operator!=(const CComplex& z, const CComplex& w) {
    return !(z == w);
}

inline CComplex Conj(const CComplex& z) {
    return CComplex(z.m_re, -z.m_im);
}

// Modulus without squaring a part, so values near the double range do not overflow.
inline double Abs(const CComplex& z) {
    const double x = std::fabs(z.m_re);
    const double y = std::fabs(z.m_im);
    if (x == 0.0) return y;
    if (y == 0.0) return x;
    const double m = x >= y ? x : y;
    const double s = x >= y ? y : x;
    const double q = s / m;
    return m * std::sqrt(q * q + 1.0);
}

// Squared modulus |z|², for comparisons where the root is not needed.
inline double Norm2(const CComplex& z) {
    return z.m_re * z.m_re + z.m_im * z.m_im;
}

inline bool AbsLess(const CComplex& z, const CComplex& w) {
    return Abs(z) < Abs(w);
}

// Principal square root, scaled so that no part is squared.
inline CComplex Sqrt(const CComplex& z) {
    if (z.m_re == 0.0 && z.m_im == 0.0) return CComplex(0.0, 0.0);
    const double x = std::fabs(z.m_re);
    const double y = std::fabs(z.m_im);
    double w;
    if (x >= y) {
        const double r = y / x;
        w = std::sqrt(x) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + r * r)));
    } else {
        const double r = x / y;
        w = std::sqrt(y) * std::sqrt(0.5 * (r + std::sqrt(1.0 + r * r)));
    }
    if (z.m_re >= 0.0) return CComplex(w, z.m_im / (2.0 * w));
    const double im = z.m_im >= 0.0 ? w : -w;
    return CComplex(z.m_im / (2.0 * im), im);
}
