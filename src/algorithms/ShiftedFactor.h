#pragma once
// The solves of inverse iteration with a shifted matrix: the LU factors of
// a − λI, kept so that the refining solves can reuse them as often as they
// need, and the first solve's elimination of a shifted Hessenberg matrix.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"
#include "matrix/Warnings.h"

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

// Solves (h − λI)·x = b for an upper Hessenberg h (exact zeros below the
// subdiagonal) as partial-pivoting elimination of the full shifted matrix and
// back substitution do, to the same bits: at step k only rows k and k+1 can
// hold a nonzero in column k, so the search compares those two, the one
// update touches the row below the pivot, and the rows further down are
// never touched. The work rows are kept from one solve to the next.
class CHessenbergSolve {
public:
    // x := the solution for the right-hand side x, given the diagonal of
    // h − λI (its zero entries already replaced as the caller wants). The
    // warnings (12 for an exactly zero pivot, 14 for each zero or NaN diagonal
    // of U but the last) are reported once the solve has succeeded. False,
    // with nothing reported and x unchanged, when a multiplier is infinite:
    // the general elimination then widens its updates to whole rows.
    bool Solve(const CMatrix& h, const std::vector<CComplex>& diagonal, std::vector<CComplex>& x);

private:
    bool Eliminate(const CMatrix& h, const std::vector<CComplex>& diagonal);
    void BackSubstitute();
    // Row k of U indexed by column: elements k..n−1 are its storage.
    CComplex* RowOfU(std::uint32_t k) {
        return m_u.data() + (std::size_t{k} * m_n - std::size_t{k} * (k + 1) / 2);
    }

    std::uint32_t m_n = 0;
    std::vector<CComplex> m_u;        // the rows of U one after another, row k from column k
    std::vector<CComplex> m_b;        // the right-hand side, then the solution
    std::vector<CComplex> m_diagonal; // U's diagonal as the back substitution divides by it
    std::vector<EWarning> m_warnings;
};

// h holds exact zeros (of either sign) below its subdiagonal and reads its
// rows through full bands, as CHessenbergSolve needs.
bool IsPlainHessenberg(const CMatrix& h);
