// Accuracy of the singular value decomposition and of what is built on it, on
// matrices whose singular values are known by construction (Q1·Σ·Q2ᴴ with
// random orthonormal Q1 and Q2): the values within 10·n·ε·σ₁, the
// reconstruction ‖A − X·Σ·Yᴴ‖ and the orthogonality ‖XᴴX − I‖, ‖YᴴY − I‖
// within 10·n·ε; the rank of products of known rank; the Penrose conditions of
// the pseudo-inverse; least squares against the normal equations and, for a
// rank-deficient system, against the least-norm solution built from Q1 and Q2.

#include <gtest/gtest.h>

#include <ostream>

#include "DecompositionTestSupport.h"
#include "algorithms/SingularValues.h"
#include "support/RowName.h"

using namespace decomptest;

namespace {

struct SShape {
    const char* name;
    std::uint32_t rows, cols;
    bool bComplex;
    double spread; // σ_k = spread^(k/(n−1)): from 1 down to spread
};

void PrintTo(const SShape& c, std::ostream* os) {
    *os << c.name;
}

// Square, tall and wide shapes, down to a single row, column or element. The last three have one
// singular value, so their spread has no effect.
constexpr SShape kShapes[] = {
    {"Complex200", 200, 200, true, 1e-3},
    {"Real150", 150, 150, false, 1e-6},
    {"ComplexTall120x50", 120, 50, true, 1e-2},
    {"RealWide40x90", 40, 90, false, 1e-2},
    {"ComplexWide7x30", 7, 30, true, 0.5},
    {"One", 1, 1, true, 1.0},
    {"Row1x5", 1, 5, false, 1.0},
    {"Column6x1", 6, 1, true, 1.0},
};

class KnownSingularValues : public ::testing::TestWithParam<SShape> {};

TEST_P(KnownSingularValues, ValuesVectorsAndReconstruction) {
    const SShape& c = GetParam();
    // The thin decomposition has k singular values and k columns in each factor, whichever side of
    // the matrix is longer.
    const std::uint32_t k = std::min(c.rows, c.cols);
    const double n = static_cast<double>(std::max(c.rows, c.cols));
    std::vector<double> sigma(k);
    // The values fall geometrically from 3 to 3·spread, for Complex200 from 3 to 0.003. With a
    // single value the exponent is set to 0, since j / (k - 1) would be 0/0.
    for (std::uint32_t j = 0; j < k; ++j)
        sigma[j] = 3.0 * std::pow(c.spread, k > 1 ? double(j) / (k - 1) : 0.0);
    // The seeds differ so that the two factors do not coincide, which for a square shape would
    // make A Hermitian and the test less general.
    const Dense q1 = RandomOrthonormal(c.rows, k, c.bComplex, 11);
    const Dense q2 = RandomOrthonormal(c.cols, k, c.bComplex, 12);
    const Dense a = Construct(q1, sigma, q2);
    const SSingularValues svd = SingularValueDecomposition(ToKernel(a), true);
    ASSERT_TRUE(svd.m_bConverged);
    // The size must be right before the loop below indexes m_values up to k.
    ASSERT_EQ(svd.m_values.size(), k);
    // The bound scales with the largest value, not with the one compared: for Complex200 it is
    // 6000·kEpsilon throughout, so small values are held to a looser relative error.
    for (std::uint32_t j = 0; j < k; ++j)
        EXPECT_NEAR(svd.m_values[j], sigma[j], 10.0 * n * kEpsilon * sigma[0]) << "value " << j;
    ASSERT_EQ(svd.m_left.Rows(), c.rows);
    ASSERT_EQ(svd.m_left.Cols(), k);
    ASSERT_EQ(svd.m_right.Rows(), c.cols);
    ASSERT_EQ(svd.m_right.Cols(), k);
    // The computed vectors are not compared with q1 and q2, because each left and right pair is
    // fixed only up to a common phase. The rebuilt product does not depend on that phase.
    const Dense rebuilt = Rebuild(svd.m_left, svd.m_values, svd.m_right);
    EXPECT_LE(Frobenius(Difference(a, rebuilt)) / sigma[0], 10.0 * n * kEpsilon);
    EXPECT_LE(Departure(FromKernel(svd.m_left)), 10.0 * n * kEpsilon);
    EXPECT_LE(Departure(FromKernel(svd.m_right)), 10.0 * n * kEpsilon);
}

INSTANTIATE_TEST_SUITE_P(Shapes, KnownSingularValues, ::testing::ValuesIn(kShapes), RowName());

// Random operands with no structure, and ones with zero rows, columns and a
// repeated value: the decomposition still rebuilds the matrix.
TEST(SingularValues, RebuildsUnstructuredAndDegenerateMatrices) {
    struct SCase {
        const char* name;
        Dense a;
    };
    Dense zeroColumn = Random(9, 6, true, 3);
    for (std::uint32_t i = 0; i < 9; ++i)
        zeroColumn(i, 2) = 0.0;
    // Equal singular values leave their vectors free to rotate among themselves, and the three
    // zeros make the rank 5, so only the product and the orthogonality can be checked.
    Dense repeated = Construct(RandomOrthonormal(8, 8, true, 4), {2, 2, 2, 1, 1, 0, 0, 0},
                               RandomOrthonormal(8, 8, true, 5));
    const SCase cases[] = {{"RandomComplex60", Random(60, 60, true, 1)},
                           {"RandomRealTall80x30", Random(80, 30, false, 2)},
                           {"ZeroColumn", zeroColumn},
                           {"Repeated", repeated},
                           {"Zero", Dense(4, 3)}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SSingularValues svd = SingularValueDecomposition(ToKernel(c.a), true);
        const double n = std::max(c.a.rows, c.a.cols);
        // The floor of 1 keeps the bound above zero for the zero matrix, whose largest singular
        // value is 0.
        const double scale = std::max(svd.m_values[0], 1.0);
        EXPECT_LE(Frobenius(Difference(c.a, Rebuild(svd.m_left, svd.m_values, svd.m_right))),
                  10.0 * n * kEpsilon * scale);
        // This must hold for zero singular values too, where a left vector cannot be obtained by
        // dividing A·v by its value.
        EXPECT_LE(Departure(FromKernel(svd.m_left)), 10.0 * n * kEpsilon);
        EXPECT_LE(Departure(FromKernel(svd.m_right)), 10.0 * n * kEpsilon);
        // Ascending order read from the back means descending order from the front, with equal
        // neighbours allowed.
        EXPECT_TRUE(std::is_sorted(svd.m_values.rbegin(), svd.m_values.rend()));
    }
}

// Exactly scaled by a power of two, so huge and tiny matrices keep every digit.
TEST(SingularValues, ExtremeMagnitudesScaleExactly) {
    // Squaring elements of these sizes would leave the range of a double: 2^-1800 underflows to
    // zero and 2^1800 overflows to infinity.
    for (const double scale : {0x1p-900, 0x1p900}) {
        Dense a = Construct(RandomOrthonormal(5, 5, true, 6), {4, 3, 2, 1, 0.5},
                            RandomOrthonormal(5, 5, true, 7));
        for (Complex& z : a.data)
            z *= scale;
        const SSingularValues svd = SingularValueDecomposition(ToKernel(a), false);
        // Dividing by a power of two adds no rounding here, so the tolerance covers only the
        // construction and the decomposition.
        EXPECT_NEAR(svd.m_values[0] / scale, 4.0, 1e-13);
        EXPECT_NEAR(svd.m_values[4] / scale, 0.5, 1e-13);
    }
}

TEST(NumericalRank, ProductsOfKnownRank) {
    struct SCase {
        const char* name;
        std::uint32_t rows, inner, cols;
        bool bComplex;
    };
    const SCase cases[] = {{"Square40Rank17", 40, 17, 40, true},
                           {"Tall60x25Rank9", 60, 9, 25, false},
                           {"Wide12x50Rank12", 12, 12, 50, true},
                           {"RankOne", 30, 1, 20, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner dimension limits the rank: 40 x 17 times 17 x 40 has rank 17, and the other 23
        // singular values are rounding noise that NumericalRank has to discard.
        const Dense a =
            Product(Random(c.rows, c.inner, c.bComplex, 8), Random(c.inner, c.cols, c.bComplex, 9));
        const SSingularValues svd = SingularValueDecomposition(ToKernel(a), false);
        EXPECT_EQ(NumericalRank(svd.m_values, c.rows, c.cols), c.inner);
    }
    // The two extremes: a zero matrix must count no value at all, and the identity must count each
    // of its seven equal ones.
    const SSingularValues zero = SingularValueDecomposition(ToKernel(Dense(3, 4)), false);
    EXPECT_EQ(NumericalRank(zero.m_values, 3, 4), 0u);
    const SSingularValues identity = SingularValueDecomposition(ToKernel(Identity(7)), false);
    EXPECT_EQ(NumericalRank(identity.m_values, 7, 7), 7u);
}

// A·A⁺·A = A, A⁺·A·A⁺ = A⁺, and A·A⁺ and A⁺·A Hermitian, for a rank-deficient A.
TEST(PseudoInverse, PenroseConditionsOfRankDeficientMatrix) {
    const Dense a = Product(Random(30, 12, true, 10), Random(12, 20, true, 11));
    const SSingularValues svd = SingularValueDecomposition(ToKernel(a), true);
    // The decomposition is of the 30 x 20 matrix, and those dimensions are passed on; the
    // pseudo-inverse has them exchanged.
    const Dense p = FromKernel(PseudoInverse(svd, 30, 20));
    ASSERT_EQ(p.rows, 20u);
    ASSERT_EQ(p.cols, 30u);
    // Rounding in these products grows with ‖A‖·‖A⁺‖. The first two conditions also multiply by
    // the norm of the matrix they reproduce, which keeps their bounds relative.
    const double tolerance = 1e-11 * Frobenius(a) * Frobenius(p);
    EXPECT_LE(Frobenius(Difference(Product(Product(a, p), a), a)), tolerance * Frobenius(a));
    EXPECT_LE(Frobenius(Difference(Product(Product(p, a), p), p)), tolerance * Frobenius(p));
    const Dense ap = Product(a, p), pa = Product(p, a);
    EXPECT_LE(Frobenius(Difference(ap, Adjoint(ap))), tolerance);
    EXPECT_LE(Frobenius(Difference(pa, Adjoint(pa))), tolerance);
}

// Gaussian elimination with partial pivoting of a small square system.
Dense SolveByElimination(Dense a, Dense b) {
    // Both arguments are copies, so they serve as workspace and b becomes the solution. The matrix
    // must be square and nonsingular, or a pivot of zero is divided by. For rows (0, 2 | 2) and
    // (4, 1 | 5) the exchange puts 4 on the diagonal, and back substitution gives 2/2 = 1, then (5
    // - 1)/4 = 1.
    const std::uint32_t n = a.rows;
    for (std::uint32_t k = 0; k < n; ++k) {
        std::uint32_t p = k;
        for (std::uint32_t i = k + 1; i < n; ++i)
            if (std::abs(a(i, k)) > std::abs(a(p, k))) p = i;
        for (std::uint32_t j = 0; j < n; ++j)
            std::swap(a(k, j), a(p, j));
        for (std::uint32_t j = 0; j < b.cols; ++j)
            std::swap(b(k, j), b(p, j));
        for (std::uint32_t i = k + 1; i < n; ++i) {
            // The factor is saved before the row update, whose first step at j = k cancels a(i,
            // k).
            const Complex f = a(i, k) / a(k, k);
            for (std::uint32_t j = k; j < n; ++j)
                a(i, j) -= f * a(k, j);
            for (std::uint32_t j = 0; j < b.cols; ++j)
                b(i, j) -= f * b(k, j);
        }
    }
    // Testing k-- > 0 gives the body n - 1 down to 0; a test of k >= 0 would never fail for an
    // unsigned index. Rows below k already hold solved values when row k uses them.
    for (std::uint32_t j = 0; j < b.cols; ++j)
        for (std::uint32_t k = n; k-- > 0;) {
            for (std::uint32_t i = k + 1; i < n; ++i)
                b(k, j) -= a(k, i) * b(i, j);
            b(k, j) /= a(k, k);
        }
    return b;
}

TEST(LeastSquares, MatchesNormalEquationsOnWellConditionedTallSystem) {
    for (const bool bComplex : {false, true}) {
        SCOPED_TRACE(bComplex ? "complex" : "real");
        // Unit singular values and an identity on the right make the columns of a orthonormal.
        const Dense a = Construct(RandomOrthonormal(80, 20, bComplex, 12),
                                  std::vector<double>(20, 1.0), Identity(20));
        Dense tilted = a;
        // The neighbour is read from the untouched a, so added columns do not build on each other;
        // column 19 wraps round to column 0.
        for (std::uint32_t i = 0; i < 80; ++i)
            for (std::uint32_t j = 0; j < 20; ++j)
                tilted(i, j) += 0.1 * a(i, (j + 1) % 20); // condition number near 1.2
        const Dense b = Random(80, 2, bComplex, 13);
        const SSingularValues svd = SingularValueDecomposition(ToKernel(tilted), true);
        double residual = 0.0;
        // The normal equations square the condition number, here only to about 1.5, so the
        // reference is accurate enough for the tight bound.
        const Dense x = FromKernel(LeastSquares(ToKernel(tilted), svd, ToKernel(b), residual));
        const Dense reference =
            SolveByElimination(Product(Adjoint(tilted), tilted), Product(Adjoint(tilted), b));
        EXPECT_LE(Frobenius(Difference(x, reference)) / Frobenius(reference), 1e-13);
        EXPECT_NEAR(residual, Frobenius(Difference(Product(tilted, x), b)), 1e-13);
        EXPECT_GT(residual, 1.0); // b is not in the range of A
    }
}

// A = Q1·diag(σ₁..σ_r, 0..)·Q2ᴴ: the least-norm solution is Σ q2_j·(q1_jᴴ·b)/σ_j.
TEST(LeastSquares, LeastNormSolutionOfRankDeficientSystem) {
    const std::uint32_t rows = 40, cols = 25, rank = 10;
    std::vector<double> sigma(cols, 0.0);
    // The ten nonzero values run from 5.0 down to 1.4; the other fifteen stay zero.
    for (std::uint32_t j = 0; j < rank; ++j)
        sigma[j] = 5.0 - 0.4 * j;
    const Dense q1 = RandomOrthonormal(rows, cols, true, 14);
    const Dense q2 = RandomOrthonormal(cols, cols, true, 15);
    const Dense a = Construct(q1, sigma, q2);
    const Dense b = Random(rows, 1, true, 16);
    Dense reference(cols, 1);
    // Stopping at rank avoids dividing by zero and leaves out the directions that A maps to zero,
    // which would only lengthen the solution.
    for (std::uint32_t j = 0; j < rank; ++j) {
        Complex projection;
        for (std::uint32_t i = 0; i < rows; ++i)
            projection += std::conj(q1(i, j)) * b(i, 0);
        for (std::uint32_t i = 0; i < cols; ++i)
            reference(i, 0) += q2(i, j) * projection / sigma[j];
    }
    const SSingularValues svd = SingularValueDecomposition(ToKernel(a), true);
    double residual = 0.0;
    const Dense x = FromKernel(LeastSquares(ToKernel(a), svd, ToKernel(b), residual));
    EXPECT_LE(Frobenius(Difference(x, reference)) / Frobenius(reference), 1e-13);
}

TEST(FrobeniusNorm, ValuesAndExtremeMagnitudes) {
    Dense a(2, 2);
    // The moduli are 5 and 12, so the norm is √(25 + 144) = 13.
    a(0, 0) = Complex(3, 4);
    a(1, 1) = 12;
    EXPECT_DOUBLE_EQ(FrobeniusNorm(ToKernel(a)), 13.0);
    // The squares of these elements overflow, although the norm itself, 1.3e301, still fits in a
    // double.
    for (Complex& z : a.data)
        z *= 1e300;
    EXPECT_DOUBLE_EQ(FrobeniusNorm(ToKernel(a)) / 1e300, 13.0);
    EXPECT_EQ(FrobeniusNorm(ToKernel(Dense(3, 3))), 0.0);
}

} // namespace
