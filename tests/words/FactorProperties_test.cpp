// Properties of the factorizations and of the condition number on random real
// and complex matrices, checked against plain std::complex loops:
//   lu_decomp leaves L and U with L·U = A;
//   p_pivot leaves a U for which A·U⁻¹ is a row permutation of a unit lower
//   triangular matrix with no element above 1 in modulus, whose product with U
//   gives A back;
//   cond(A) ≥ 1, cond(A⁻¹) = cond(A), cond(cA) = cond(A), cond(I) = cond(P) = 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "StackFixture.h"
#include "algorithms/ThreadsScope.h"
#include "support/RowName.h"

using namespace lineartest;

namespace {

using Complex = std::complex<double>;
using Dense = std::vector<std::vector<Complex>>;

// Spacing of doubles just above 1. The L·U and condition number bounds are multiples of it, while
// the pivoting test uses a fixed noise level instead.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

Dense ToDense(const CMatrix& m) {
    Dense d(m.Rows(), std::vector<Complex>(m.Cols()));
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            d[i][j] = Complex(m.ElementAt(i, j).m_re, m.ElementAt(i, j).m_im);
    return d;
}

CMatrix ToMatrix(const Dense& d) {
    // The column count is read from the first row, so d needs at least one row, and its rows must
    // have equal length.
    CMatrix m(static_cast<std::uint32_t>(d.size()), static_cast<std::uint32_t>(d[0].size()), "");
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            m.SetElement(i, j, CComplex(d[i][j].real(), d[i][j].imag()));
    return m;
}

Dense Product(const Dense& a, const Dense& b) {
    // The sums start from zero because the vectors value-initialize their elements. Each row of a
    // must have b.size() elements.
    Dense p(a.size(), std::vector<Complex>(b[0].size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j)
                p[i][j] += a[i][k] * b[k][j];
    return p;
}

// The largest column sum of moduli.
double Norm1(const Dense& a) {
    double largest = 0.0;
    for (std::size_t j = 0; j < a[0].size(); ++j) {
        double sum = 0.0;
        for (const auto& row : a)
            sum += std::abs(row[j]);
        largest = std::max(largest, sum);
    }
    return largest;
}

double Norm1OfDifference(const Dense& a, const Dense& b) {
    // Works on a copy, so both arguments stay as they are. b must be at least as large as a in
    // both directions.
    Dense d = a;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j)
            d[i][j] -= b[i][j];
    return Norm1(d);
}

// Gauss-Jordan elimination with partial pivoting on [A | I].
Dense Inverse(Dense a) {
    // a is taken by value because the elimination overwrites it. The matrix must be nonsingular,
    // since each pivot is divided by.
    const std::size_t n = a.size();
    Dense inv(n, std::vector<Complex>(n));
    for (std::size_t i = 0; i < n; ++i)
        inv[i][i] = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivotRow = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::abs(a[i][k]) > std::abs(a[pivotRow][k])) pivotRow = i;
        std::swap(a[k], a[pivotRow]);
        std::swap(inv[k], inv[pivotRow]);
        // Copied, because the loop below overwrites a[k][k] at j = k while later columns still
        // need the old value.
        const Complex pivot = a[k][k];
        for (std::size_t j = 0; j < n; ++j) {
            a[k][j] /= pivot;
            inv[k][j] /= pivot;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            // Copied for the same reason as the pivot: the inner loop changes a[i][k] itself.
            const Complex factor = a[i][k];
            for (std::size_t j = 0; j < n; ++j) {
                a[i][j] -= factor * a[k][j];
                inv[i][j] -= factor * inv[k][j];
            }
        }
    }
    return inv;
}

// M with M·U = A for an upper triangular U, row by row.
Dense RightDivideByUpper(const Dense& a, const Dense& u) {
    const std::size_t n = u.size();
    Dense m(a.size(), std::vector<Complex>(n));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // Column j of M·U = A involves only m[i][0..j], so each row is solved from left to
            // right. With U = (2 1; 0 4) and the row (4, 10), m is 4/2 = 2, then (10 − 2·1)/4 = 2.
            // U needs a nonzero diagonal.
            Complex sum = a[i][j];
            for (std::size_t k = 0; k < j; ++k)
                sum -= m[i][k] * u[k][j];
            m[i][j] = sum / u[j][j];
        }
    return m;
}

// A random matrix without a dominant diagonal, so pivoting has work to do.
CMatrix RandomGeneral(std::uint32_t order, bool bComplex, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(order, order, "");
    for (std::uint32_t i = 0; i < order; ++i)
        for (std::uint32_t j = 0; j < order; ++j)
            m.SetElement(i, j, CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0));
    return m;
}

double CondOf(const CMatrix& a) {
    // A fresh stack for each call, so no earlier operand or result can affect the number read from
    // slot 1.
    CStackFixture f;
    f.Push(a);
    CommandCond(f.m_stack);
    return f.Slot(1).Condition();
}

struct SOperand {
    friend void PrintTo(const SOperand& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::uint32_t order;
    bool bComplex;
    unsigned seed;
    unsigned threads; // orders of 64 and more split when above one
};

const SOperand kOperands[] = {
    {"real1", 1, false, 1, 1},
    {"real2", 2, false, 2, 1},
    {"real5", 5, false, 3, 1},
    {"real17", 17, false, 4, 1},
    {"complex3", 3, true, 5, 1},
    {"complex8", 8, true, 6, 1},
    {"complex23", 23, true, 7, 1},
    {"real80FourThreads", 80, false, 8, 4},
    {"complex72FourThreads", 72, true, 9, 4},
};

class FactorProperties : public testing::TestWithParam<SOperand> {};

TEST_P(FactorProperties, LuDecompFactorsMultiplyBackToTheOperand) {
    const SOperand& c = GetParam();
    // A named local, so it lives until the test body ends and spans the command below.
    CThreadsScope scope(c.threads);
    const CMatrix a = RandomWellConditioned(c.order, c.order, c.bComplex, c.seed);
    CStackFixture f;
    f.Push(a);
    CommandLuDecomp(f.m_stack);
    const Dense lower = ToDense(*f.Reg(kRegX)), upper = ToDense(*f.Reg(kRegY));
    for (std::uint32_t i = 0; i < c.order; ++i) {
        // Exact comparisons: the unit diagonal and the zeros outside each triangle must hold
        // without rounding. One pass over j > i checks L above the diagonal and, with the indices
        // swapped, U below it.
        EXPECT_EQ(lower[i][i], 1.0) << i;
        for (std::uint32_t j = i + 1; j < c.order; ++j) {
            EXPECT_EQ(lower[i][j], 0.0) << i << "," << j;
            EXPECT_EQ(upper[j][i], 0.0) << j << "," << i;
        }
    }
    const Dense dense = ToDense(a);
    // The product is compared with A in its own row order, so a row exchange would fail here. For
    // order 5 the bound is 20ε, about 4.4e-15, relative to the norm of A.
    EXPECT_LE(Norm1OfDifference(Product(lower, upper), dense),
              4.0 * c.order * kEpsilon * Norm1(dense));
}

TEST_P(FactorProperties, PartialPivotingLeavesUOfAPermutedUnitLowerFactor) {
    const SOperand& c = GetParam();
    CThreadsScope scope(c.threads);
    const CMatrix a = RandomGeneral(c.order, c.bComplex, c.seed);
    CStackFixture f;
    f.Push(a);
    // The right-hand side gets a different seed from the matrix. Its solution is not checked; only
    // U is read afterwards.
    f.Push(RandomWellConditioned(c.order, 1, c.bComplex, c.seed + 100));
    CommandPPivot(f.m_stack);
    const Dense upper = ToDense(*f.Reg(kRegY)), dense = ToDense(a);
    for (std::uint32_t i = 0; i < c.order; ++i)
        for (std::uint32_t j = 0; j < i; ++j)
            EXPECT_EQ(upper[i][j], 0.0) << i << "," << j;

    // Row i of A·U⁻¹ is row place[i] of L: its last element that is not
    // rounding noise is the unit diagonal one.
    const Dense m = RightDivideByUpper(dense, upper);
    // Separates rounding from the unit diagonal. A small genuine multiplier cannot mislead the
    // search, because the last element of a row of L is its 1.
    const double noise = 1e-9;
    Dense permutedLower(c.order, std::vector<Complex>(c.order));
    std::vector<bool> taken(c.order, false);
    for (std::uint32_t i = 0; i < c.order; ++i) {
        // Scans from the right: a row (0.3, 1, 0) gives place 1. A row of nothing but noise stops
        // at 0 and then fails the unit check.
        std::uint32_t place = c.order - 1;
        while (place > 0 && std::abs(m[i][place]) <= noise)
            --place;
        // With as many rows as places, no repeats means that the places form a permutation.
        ASSERT_FALSE(taken[place]) << "rows of A·U⁻¹ share a last column " << place;
        taken[place] = true;
        EXPECT_LE(std::abs(m[i][place] - 1.0), noise) << "row " << i;
        for (std::uint32_t j = 0; j < place; ++j) {
            // Partial pivoting divides by the largest candidate in the column, so no multiplier
            // exceeds 1 in modulus.
            EXPECT_LE(std::abs(m[i][j]), 1.0 + noise) << "row " << i << " column " << j;
            permutedLower[i][j] = m[i][j];
        }
        // The noise to the right stays zero and the diagonal becomes exactly 1. M·U = A holds by
        // construction, so only this cleaned factor makes the product below a real check.
        permutedLower[i][place] = 1.0;
    }
    EXPECT_LE(Norm1OfDifference(Product(permutedLower, upper), dense), noise * Norm1(dense));
}

TEST_P(FactorProperties, ConditionNumberProperties) {
    const SOperand& c = GetParam();
    CThreadsScope scope(c.threads);
    const CMatrix a = RandomGeneral(c.order, c.bComplex, c.seed);
    const Dense dense = ToDense(a), inverse = Inverse(dense);
    // The condition number is taken in the 1-norm, with an inverse computed independently of the
    // command.
    const double reference = Norm1(dense) * Norm1(inverse);
    // Rounding in either inverse grows with the condition number itself.
    const double relative = 64.0 * c.order * kEpsilon * reference;
    const double cond = CondOf(a);
    // 1 = ‖A·A⁻¹‖ ≤ ‖A‖·‖A⁻¹‖; the slack allows for a product rounded just below 1, as can happen
    // at order 1.
    EXPECT_GE(cond, 1.0 - 4.0 * kEpsilon);
    EXPECT_NEAR(cond, reference, relative * reference);
    EXPECT_NEAR(CondOf(ToMatrix(inverse)), cond, relative * cond);

    // Scaling by c multiplies one norm by |c| = √13 and divides the other by it. The complex
    // factor also turns real operands into complex ones.
    Dense scaled = dense;
    for (auto& row : scaled)
        for (Complex& z : row)
            z *= Complex(-3.0, 2.0);
    EXPECT_NEAR(CondOf(ToMatrix(scaled)), cond, relative * cond);

    // permutation copies identity while it is still all zeros; the loop then fills both.
    Dense identity(c.order, std::vector<Complex>(c.order)), permutation = identity;
    for (std::uint32_t i = 0; i < c.order; ++i) {
        identity[i][i] = 1.0;
        // The columns are distinct only while the order is no multiple of 7, which holds for every
        // row of kOperands. Order 5 with seed 3 gives columns 3, 0, 2, 4, 1.
        permutation[i][(i * 7 + c.seed) % c.order] = 1.0;
    }
    EXPECT_EQ(CondOf(ToMatrix(identity)), 1.0);
    EXPECT_EQ(CondOf(ToMatrix(permutation)), 1.0);
}

// Each operand runs through all three tests, so a new row must suit each of them, including the
// permutation's rule on the order.
INSTANTIATE_TEST_SUITE_P(Random, FactorProperties, testing::ValuesIn(kOperands), RowName());

} // namespace
