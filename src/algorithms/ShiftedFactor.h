#pragma once
// The LU factors of a − λI, kept so that inverse iteration can solve with the
// same shifted matrix as often as it needs.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

class CShiftedFactor {
public:
    // Factors a − λI (a square, read through its bands) with partial pivoting.
    // A pivot of modulus below floor is raised to floor with its phase (an
    // exactly zero one becomes floor), so the solves stay finite when λ is an
    // eigenvalue to the last bit.
    CShiftedFactor(const CMatrix& a, const CComplex& lambda, double floor);

    // x := (a − λI)⁻¹·x; x has the order of a.
    void Solve(std::vector<CComplex>& x) const;

private:
    CComplex& At(std::uint32_t i, std::uint32_t j) { return m_lu[i * m_n + j]; }
    const CComplex& At(std::uint32_t i, std::uint32_t j) const { return m_lu[i * m_n + j]; }

    std::uint32_t m_n;
    std::vector<CComplex> m_lu;            // row-major: multipliers below, U on and above
    std::vector<std::uint32_t> m_pivotRow; // the row exchanged with row k at step k
};
