/*
 * Conjugates matrices, finds their largest modulus and estimates a dominant eigenvalue in two ways
 * from one power-method run. ConjugateInPlace and MaxModulus visit only each row's band.
 * DominantEstimate hands PowerMethod the copy a, which comes back as a column of ratios, so the
 * quotient is formed from m itself.
 */
#include "algorithms/Norm2Estimate.h"

#include "algorithms/RowKernels.h"

using namespace rowkernels;

void ConjugateInPlace(CMatrix& m) {
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        CVector& row = m.Row(i);
        std::uint32_t from, to;
        BandOf(row, from, to);
        for (std::uint32_t j = from; j <= to; ++j)
            if (row.Data()[j].m_im != 0.0) row.Data()[j].m_im = -row.Data()[j].m_im;
    }
}

double MaxModulus(const CMatrix& m) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < m.Rows(); ++i) {
        const CVector& row = m.Row(i);
        std::uint32_t from, to;
        BandOf(row, from, to);
        for (std::uint32_t j = from; j <= to; ++j) {
            const double modulus = Abs(row.Data()[j]);
            if (!(modulus <= largest)) largest = modulus;
        }
    }
    return largest;
}

double DominantEstimate(CMatrixAlgorithms& algorithms, const CMatrix& m, CMatrix& a, CMatrix& v,
                        double& rayleigh) {
    a = m;
    algorithms.PowerMethod(a, v);
    std::uint32_t dominant = 0;
    double numerator = 0.0, denominator = 0.0;
    for (std::uint32_t i = 0; i < m.Rows() && i < v.Rows(); ++i) {
        const CComplex vi = ElementOf(v, i, 0);
        // Each ratio in a was divided by the iterate's component: for v = (0, 1) row 0 holds 0/0,
        // so row 1 is chosen.
        if (Abs(vi) > Abs(ElementOf(v, dominant, 0))) dominant = i;
        CComplex mv;
        for (std::uint32_t j = 0; j < m.Cols() && j < v.Rows(); ++j)
            mv += ElementOf(m, i, j) * ElementOf(v, j, 0);
        // The real part of conj(vi)·mv is enough, as the imaginary parts cancel over the sum for
        // Hermitian m.
        numerator += vi.m_re * mv.m_re + vi.m_im * mv.m_im;
        denominator += Norm2(vi);
    }
    rayleigh = numerator / denominator;
    return ElementOf(a, dominant, 0).m_re;
}
