#pragma once
// The work matrices of QR factorization, Hessenberg reduction and the QR algorithm.
//
// Every reflection is the unitary Householder reflection H = I − β·v·vᴴ with a
// real β, so Q is unitary for complex data; for real data it is the ordinary
// orthogonal reflection. Reflections are never formed as matrices: each is
// applied to the columns (or, for R·Q, the rows) it touches, in place.
//
// The members are defined one algorithm to a file: HouseholderQR.cpp,
// Hessenberg.cpp and QRAlgorithm.cpp.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

class CAlgorithmWorkspace {
public:
    CMatrix m_Q;          // Q of the last factorization (BuildQ)
    CMatrix m_R;          // R of the last factorization (BuildR)
    CMatrix m_factored;   // the factored copy: Householder vectors from the diagonal down, R above
    CMatrix m_reflectors; // n x 2, row k: σ and β of reflection k
    CComplex m_shift;     // the shift of the current QR step

    // Factors a copy of a into m_factored and m_reflectors, applying every
    // reflection to b in place unless b is 1 x 1. bHessenberg: a is upper
    // Hessenberg and each reflection touches two rows only.
    void HouseholderQR(const CMatrix& a, CMatrix& b, bool bHessenberg);
    // Reflection k of w from rows k..last of column k (scaled by the column's
    // largest modulus); w(k,k) becomes the vector's first entry.
    void HouseholderStep(CMatrix& w, std::uint32_t k);
    // Reflection k of an upper Hessenberg w from w(k,k) and w(k+1,k) (unscaled).
    void HouseholderStepHess(CMatrix& w, std::uint32_t k);
    // m_R := the upper triangular factor of the last factorization.
    void BuildR();
    // m_Q := H(0)·H(1)⋯, the unitary factor of the last factorization.
    void BuildQ();

    // Householder similarity reduction of a square a to upper Hessenberg form, in
    // place: a = Q·H·Qᴴ, Q kept as its reflections for ApplyHessenbergQ.
    void ReduceToHessenberg(CMatrix& a);
    // x := Q·x, or Qᴴ·x when bAdjoint, with Q of the last ReduceToHessenberg.
    void ApplyHessenbergQ(std::vector<CComplex>& x, bool bAdjoint) const;

    // Shifted QR steps on the upper Hessenberg block a until its last
    // subdiagonal entry is negligible: at most maxSteps fixed steps, then up to
    // 30 further steps (two with an exceptional shift) while it has not converged.
    void QRIterate(CMatrix& a, unsigned maxSteps);
    // m_shift := the eigenvalue of the trailing 2 x 2 block of rows m−1..m nearer a(m,m).
    void ComputeShift(const CMatrix& a, std::uint32_t m);
    // Subtracts m_shift from every diagonal entry when sign < 0, adds it otherwise.
    void ShiftDiagonal(CMatrix& a, int sign);

private:
    // The factorization of HouseholderQR on w itself; b is null when not augmented.
    void FactorInPlace(CMatrix& w, CMatrix* b, bool bHessenberg);
    // FactorInPlace by blocks of columns (blocking::StepsPerBlock), not upper Hessenberg.
    void FactorBlocked(CMatrix& w, CMatrix* b);
    // BuildQ's product H(0)·H(1)⋯ on the identity q by blocks of reflections.
    void AccumulateQBlocked(CMatrix& q, std::uint32_t rows);
    // Applies reflection k of w to the columns of w right of k and to every column of b.
    void ApplyReflection(CMatrix& w, CMatrix* b, std::uint32_t k, std::uint32_t lastRow);
    // Sets m_reflectors to n x 2 zeros, reusing its rows when the size fits.
    void ResetReflectors(std::uint32_t n);
    // One complete QR step on the shifted upper Hessenberg a: a := R·Q.
    void HessenbergQRStep(CMatrix& a);
    // The last subdiagonal entry of a is negligible next to its diagonal neighbours.
    static bool Converged(const CMatrix& a, std::uint32_t m);

    bool m_bHessenbergFactor = false; // mode of the last factorization, for BuildQ
    std::vector<CComplex> m_sums;     // column sums of one reflection application
    std::vector<CComplex> m_vector;   // the reflection's vector over the rows it touches
    std::vector<CComplex*> m_rowsW;   // those rows of the factored matrix (or of Q)
    std::vector<CComplex*> m_rowsB;   // those rows of the right-hand side
    // Reflection k of the last Hessenberg reduction: its vector (entries k+1..)
    // and β, 0 for a column that needed none.
    std::vector<std::vector<CComplex>> m_hessVectors;
    std::vector<double> m_hessBeta;
};
