#pragma once
// A dense column-major complex matrix with its real and imaginary parts in two
// planes, the work matrix of the decomposition kernels: every column is two
// contiguous arrays, so the column operations of reflections, rotations and
// products run over plain doubles. Every reduction adds its terms in one fixed
// order on every machine, so the kernels give the same bits everywhere.

#include <cmath>
#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

class CDenseMatrix {
public:
    CDenseMatrix() = default;
    CDenseMatrix(std::uint32_t rows, std::uint32_t cols)
        : m_nRows(rows), m_nCols(cols), m_re(std::size_t{rows} * cols, 0.0),
          m_im(std::size_t{rows} * cols, 0.0) {}
    // The elements of m as its rows read them (zero outside their bands).
    explicit CDenseMatrix(const CMatrix& m);
    // The n x n identity.
    static CDenseMatrix Identity(std::uint32_t n);

    // A matrix with the empty kind holding these elements.
    CMatrix ToMatrix() const;

    std::uint32_t Rows() const { return m_nRows; }
    std::uint32_t Cols() const { return m_nCols; }
    double* Re(std::uint32_t j) { return m_re.data() + std::size_t{j} * m_nRows; }
    double* Im(std::uint32_t j) { return m_im.data() + std::size_t{j} * m_nRows; }
    const double* Re(std::uint32_t j) const { return m_re.data() + std::size_t{j} * m_nRows; }
    const double* Im(std::uint32_t j) const { return m_im.data() + std::size_t{j} * m_nRows; }
    CComplex At(std::uint32_t i, std::uint32_t j) const {
        const std::size_t k = std::size_t{j} * m_nRows + i;
        return CComplex(m_re[k], m_im[k]);
    }
    void Set(std::uint32_t i, std::uint32_t j, const CComplex& z) {
        const std::size_t k = std::size_t{j} * m_nRows + i;
        m_re[k] = z.m_re;
        m_im[k] = z.m_im;
    }

    // Every imaginary part is zero.
    bool IsReal() const;
    // The largest modulus of an element; NaN when one is NaN.
    double MaxModulus() const;
    // Multiplies every element by 2^exponent (exact unless it under- or overflows).
    void ScaleByPowerOfTwo(int exponent);
    // The conjugate transpose.
    CDenseMatrix Adjoint() const;

private:
    std::uint32_t m_nRows = 0;
    std::uint32_t m_nCols = 0;
    std::vector<double> m_re;
    std::vector<double> m_im;
};

// a·b (a's columns equal b's rows, the caller's duty), in register tiles on either
// vector path with the same bits (DenseProduct.cpp).
CDenseMatrix Multiply(const CDenseMatrix& a, const CDenseMatrix& b);

// An exponent e with 2^e near largest, so that scaling by 2^−e brings the
// largest modulus near 1 (0 for zero or non-finite largest).
int NearPowerOfTwo(double largest);

// x·2^exponent, the bits of std::ldexp(x, exponent) but by one multiplication
// where 2^exponent is a normal double (both round the exact product once), so
// the loops of the kernels need no library call per element.
class CPowerOfTwo {
public:
    explicit CPowerOfTwo(int exponent)
        : m_exponent(exponent), m_bNormal(exponent >= -1022 && exponent <= 1023),
          m_factor(m_bNormal ? std::ldexp(1.0, exponent) : 1.0) {}
    double operator()(double x) const {
        return m_bNormal ? x * m_factor : std::ldexp(x, m_exponent);
    }

private:
    int m_exponent;
    bool m_bNormal;
    double m_factor;
};

// Column loops built for AVX2 as well, chosen when the processor has it: each
// element's operations, and each lane's sums, are the same on either width (no
// fused multiply-add), so the bits do not depend on the choice.
#if defined(__x86_64__) && defined(__GNUC__)
#define KORV_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KORV_WIDE_LOOP
#endif

namespace dense {

// Σ conj(v(i))·x(i) over i < n, in four interleaved partial sums added in a
// fixed order at the end.
CComplex DotConj(const double* vr, const double* vi, const double* xr, const double* xi,
                 std::uint32_t n);
// x(i) += a·v(i) for i < n.
void Axpy(double* xr, double* xi, const CComplex& a, const double* vr, const double* vi,
          std::uint32_t n);
// The plane rotation of two real columns: x := c·x + s·y, y := c·y − s·x.
void Rotate(double* x, double* y, double c, double s, std::uint32_t n);

// Householder reflection of the column x (n entries, re and im): on return x
// holds the vector v with H = I − β·v·vᴴ, and H applied to the old x gives
// alpha in its first entry and zeros below. β is 1 (‖v‖² = 2), or 0 with x
// unchanged for a zero column.
struct SReflector {
    double m_beta = 0.0;
    CComplex m_alpha;
};
SReflector MakeReflector(double* xr, double* xi, std::uint32_t n);

// Applies H = I − β·v·vᴴ (v of n entries) to columns first..last−1 of c,
// rows offset..offset+n−1.
void ReflectColumns(CDenseMatrix& c, std::uint32_t offset, const double* vr, const double* vi,
                    std::uint32_t n, double beta, std::uint32_t first, std::uint32_t last);

// One reflection I − v·vᴴ (‖v‖² = 2) of rows offset..offset+length−1.
struct SReflection {
    std::uint32_t m_nOffset;
    const double* m_pRe;
    const double* m_pIm;
    std::uint32_t m_nLength;
};

// c := H(last)·…·H(first)·c: every reflection of the list, in list order, applied
// to every column of c.
void ReflectAll(CDenseMatrix& c, const std::vector<SReflection>& reflections);

} // namespace dense
