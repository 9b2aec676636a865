// Accuracy of the Hermitian eigensolver: on Q·Λ·Qᴴ with random unitary Q and
// known Λ the values within 10·n·ε·‖A‖ of Λ, ascending; on every operand the
// residual ‖A·X − X·Λ‖ and ‖XᴴX − I‖ within 10·n·ε (relative to ‖A‖); and
// which matrices count as Hermitian within rounding.

#include <gtest/gtest.h>

#include <ostream>

#include "DecompositionTestSupport.h"
#include "algorithms/HermitianEigen.h"
#include "support/RowName.h"

using namespace decomptest;

namespace {

struct SSpectrum {
    const char* name;
    std::uint32_t order;
    bool bComplex;
    bool bRepeated; // values in groups of three equal ones
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const SSpectrum& c, std::ostream* os) {
    *os << c.name;
}

constexpr SSpectrum kSpectra[] = {
    {"Complex200", 200, true, false},      {"Real120", 120, false, false},
    {"Complex45Repeated", 45, true, true}, {"Real2", 2, false, false},
    {"Complex1", 1, true, false},
};

// λ_k in −4..4, not sorted, so the solver's ordering is tested too.
std::vector<double> Spectrum(const SSpectrum& c) {
    std::vector<double> values(c.order);
    for (std::uint32_t k = 0; k < c.order; ++k) {
        // Integer division puts k = 0, 1, 2 in group 0 and 3, 4, 5 in group 1, so order 45 gives
        // 15 distinct values, three of each. Within a group the eigenvectors are not unique, so
        // the tests check residual and orthonormality instead of the vectors themselves.
        const std::uint32_t group = c.bRepeated ? k / 3 : k;
        values[k] = 4.0 * std::cos(1.0 + 2.7 * group);
    }
    return values;
}

// ‖A·X − X·Λ‖_F.
double Residual(const Dense& a, const CDenseMatrix& x, const std::vector<double>& values) {
    const Dense vectors = FromKernel(x);
    // Construct(u, values, v) builds u·Λ·vᴴ, so the identity as third factor leaves X·Λ; the order
    // of values must match the columns of x.
    return Frobenius(Difference(Product(a, vectors), Construct(vectors, values, Identity(a.cols))));
}

class KnownEigenvalues : public ::testing::TestWithParam<SSpectrum> {};

TEST_P(KnownEigenvalues, ValuesAscendingWithOrthonormalVectors) {
    const SSpectrum& c = GetParam();
    std::vector<double> lambda = Spectrum(c);
    const Dense q = RandomOrthonormal(c.order, c.order, c.bComplex, 21);
    const Dense a = Construct(q, lambda, q);
    const SHermitianEigen eigen = HermitianEigen(ToKernel(a), true);
    ASSERT_TRUE(eigen.m_bConverged);
    // Single values start 2.16, −3.39, 3.97, so the reference has to be sorted before it can be
    // compared with the solver's ascending values.
    std::sort(lambda.begin(), lambda.end());
    // With q unitary the spectral norm of a is its largest |λ|, which 4·cos(…) bounds by 4; for n
    // = 200 a value may be off by 10·200·4 = 8000 ε.
    const double n = c.order, norm = 4.0;
    ASSERT_EQ(eigen.m_values.size(), lambda.size());
    for (std::uint32_t k = 0; k < c.order; ++k)
        EXPECT_NEAR(eigen.m_values[k], lambda[k], 10.0 * n * kEpsilon * norm) << "value " << k;
    EXPECT_LE(Residual(a, eigen.m_vectors, eigen.m_values) / norm, 10.0 * n * kEpsilon);
    EXPECT_LE(Departure(FromKernel(eigen.m_vectors)), 10.0 * n * kEpsilon);
}

INSTANTIATE_TEST_SUITE_P(Spectra, KnownEigenvalues, ::testing::ValuesIn(kSpectra), RowName());

// B + Bᴴ of a random B, and matrices already tridiagonal or diagonal.
TEST(HermitianEigen, ResidualOfUnstructuredAndStructuredMatrices) {
    struct SCase {
        const char* name;
        Dense a;
    };
    const Dense b = Random(80, 80, true, 22);
    Dense tridiagonal(30, 30);
    for (std::uint32_t i = 0; i < 30; ++i) {
        tridiagonal(i, i) = 2.0;
        if (i + 1 < 30) tridiagonal(i, i + 1) = tridiagonal(i + 1, i) = -1.0;
    }
    Dense diagonal(6, 6);
    // Gives 6, 4, 2, 0, −2, −4, the reverse of the order asked of the solver: if the vectors were
    // not reordered along with the values, the residual would show it.
    for (std::uint32_t i = 0; i < 6; ++i)
        diagonal(i, i) = 6.0 - 2.0 * i;
    const SCase cases[] = {{"RandomComplex80",
                            [&] {
                                Dense sum = b;
                                const Dense adjoint = Adjoint(b);
                                for (std::size_t k = 0; k < sum.data.size(); ++k)
                                    sum.data[k] += adjoint.data[k];
                                return sum;
                            }()},
                           {"Tridiagonal30", tridiagonal},
                           {"DiagonalDescending", diagonal},
                           {"Zero", Dense(4, 4)}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SHermitianEigen eigen = HermitianEigen(ToKernel(c.a), true);
        // The floor of 1 keeps the zero matrix from dividing 0 by 0, a NaN that would fail
        // EXPECT_LE.
        const double n = c.a.rows, norm = std::max(Frobenius(c.a), 1.0);
        EXPECT_LE(Residual(c.a, eigen.m_vectors, eigen.m_values) / norm, 10.0 * n * kEpsilon);
        EXPECT_LE(Departure(FromKernel(eigen.m_vectors)), 10.0 * n * kEpsilon);
        EXPECT_TRUE(std::is_sorted(eigen.m_values.begin(), eigen.m_values.end()));
    }
    // The second difference matrix: λ_k = 2 − 2·cos(kπ/31).
    const SHermitianEigen eigen = HermitianEigen(ToKernel(tridiagonal), false);
    // The formula counts from 1, hence k + 1: the smallest value is 2 − 2·cos(π/31) ≈ 0.01026. The
    // cosine falls on 0..π, so the formula ascends like the solver's values.
    for (std::uint32_t k = 0; k < 30; ++k)
        EXPECT_NEAR(eigen.m_values[k], 2.0 - 2.0 * std::cos((k + 1) * M_PI / 31.0), 1e-14);
}

TEST(HermitianEigen, HermitianWithinRounding) {
    struct SCase {
        const char* name;
        Complex upper, lower, diagonal;
        bool bHermitian;
    };
    const double tiny = 3.0 * kEpsilon; // well inside 10·n·ε·max|a| for n = 3
    // WithinRounding is off by 3ε against a limit of 10·3·ε·5 = 150ε and still passes. The rows
    // that fail are off by about 0.001 or more, in the off-diagonal pair or in the imaginary part
    // of a diagonal element, which has to be real.
    const SCase cases[] = {
        {"Exact", Complex(1, 2), Complex(1, -2), 5.0, true},
        {"WithinRounding", Complex(1, 2), Complex(1 + tiny, -2), 5.0, true},
        {"ConjugateMissing", Complex(1, 2), Complex(1, 2), 5.0, false},
        {"SymmetricNotHermitian", Complex(0, 1), Complex(0, 1), 1.0, false},
        {"ComplexDiagonal", Complex(1, 0), Complex(1, 0), Complex(5, 0.01), false},
        {"Unsymmetric", Complex(1, 0), Complex(1.001, 0), 1.0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dense a = Identity(3);
        a(0, 2) = c.upper;
        a(2, 0) = c.lower;
        a(1, 1) = c.diagonal;
        EXPECT_EQ(IsHermitianWithinRounding(ToKernel(a)), c.bHermitian);
    }
    EXPECT_FALSE(IsHermitianWithinRounding(ToKernel(Dense(2, 3))));
}

} // namespace
