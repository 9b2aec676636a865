#pragma once
// Band-aware element access and the row update of elimination, shared by the
// linear-system kernels. Reads outside a row's band give zero; stores outside it
// are discarded, as CVector's own accessors do, but without the range warnings,
// so kernels given mismatched operands never touch memory outside a matrix.

#include <cstdint>

#include "matrix/Matrix.h"

namespace rowkernels {

inline const CComplex& Zero() {
    static const CComplex zero;
    return zero;
}

inline const CComplex& ElementOf(const CVector& row, std::uint32_t j) {
    return row.InBand(j) && j < row.GetLength() ? row.Data()[j] : Zero();
}

inline const CComplex& ElementOf(const CMatrix& m, std::uint32_t i, std::uint32_t j) {
    return i < m.Rows() ? ElementOf(m.Row(i), j) : Zero();
}

inline void Store(CMatrix& m, std::uint32_t i, std::uint32_t j, const CComplex& value) {
    if (i >= m.Rows()) return;
    CVector& row = m.Row(i);
    if (row.InBand(j) && j < row.GetLength()) row.Data()[j] = value;
}

// Product of the diagonal elements (i, i), i < rows, from (1, 0).
inline CComplex DiagonalProduct(const CMatrix& a) {
    CComplex product(1.0, 0.0);
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        product *= ElementOf(a, i, i);
    return product;
}

// The n x n identity with the empty kind (its row map the identity too).
inline CMatrix IdentityMatrix(std::uint32_t n) {
    CMatrix identity(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        identity.Row(i).Data()[i] = CComplex(1.0, 0.0);
    return identity;
}

// Exactly zero or NaN modulus: the elimination skips such multipliers.
inline bool CountsAsZero(const CComplex& z) {
    if (std::isnan(z.m_re) || std::isnan(z.m_im)) return true;
    return z.m_re == 0.0 && z.m_im == 0.0;
}

// The elements the row operations use: the band, or the single element.
inline void BandOf(const CVector& row, std::uint32_t& from, std::uint32_t& to) {
    if (row.IsSingle()) {
        from = to = row.SingleIndex();
        return;
    }
    from = row.Start();
    to = row.Stop() < row.GetLength() ? row.Stop() : row.GetLength() - 1;
}

// dst[j] -= f·src[j] for j = from..to, with CComplex's product formula.
inline void SubtractScaled(CComplex* __restrict dst, const CComplex* __restrict src,
                           const CComplex f, std::uint32_t from, std::uint32_t to) {
    const double fr = f.m_re, fi = f.m_im;
    for (std::uint32_t j = from; j <= to; ++j) {
        const double sr = src[j].m_re, si = src[j].m_im;
        dst[j].m_re -= fr * sr - fi * si;
        dst[j].m_im -= fr * si + sr * fi;
    }
}

// dst[j] += f·src[j] for j = from..to.
inline void AddScaled(CComplex* __restrict dst, const CComplex* __restrict src, const CComplex f,
                      std::uint32_t from, std::uint32_t to) {
    const double fr = f.m_re, fi = f.m_im;
    for (std::uint32_t j = from; j <= to; ++j) {
        const double sr = src[j].m_re, si = src[j].m_im;
        dst[j].m_re += fr * sr - fi * si;
        dst[j].m_im += fr * si + sr * fi;
    }
}

// The row has its full band and no single-element mode: Data() is the row.
inline bool IsDense(const CVector& row) {
    return !row.IsSingle() && row.Start() == 0 && row.Stop() + 1 == row.GetLength();
}

} // namespace rowkernels
