/*
 * Compares complex division, multiplication, square root, modulus and comparison with values
 * worked by hand. Quotients come from a named table, one test per row, while the other operations
 * keep their cases inside the test. Results that may round are allowed 1e-15; the rest must match
 * exactly.
 */
#include "matrix/Complex.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/ComplexPrinter.h"
#include "support/RowName.h"

namespace {
struct BinaryCase {
    // googletest finds this friend through the argument type and prints the row's name in place of
    // its raw bytes.
    friend void PrintTo(const BinaryCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    CComplex z, w, expected;
};

class ComplexDivision : public testing::TestWithParam<BinaryCase> {};

TEST_P(ComplexDivision, MatchesHandComputedQuotient) {
    const BinaryCase& c = GetParam();
    // For the first row, (1 + 2i)(3 - 4i) / 25 = (11 + 2i) / 25, which is 0.44 + 0.08i.
    const CComplex q = c.z / c.w;
    EXPECT_NEAR(q.m_re, c.expected.m_re, 1e-15);
    EXPECT_NEAR(q.m_im, c.expected.m_im, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Table, ComplexDivision,
                         testing::Values(BinaryCase{"RealDominant", {1, 2}, {3, 4}, {0.44, 0.08}},
                                         BinaryCase{"ImagDominant", {1, 0}, {0, 2}, {0, -0.5}},
                                         BinaryCase{"EqualParts", {2, 0}, {1, 1}, {1, -1}},
                                         // Smith's scaling keeps huge divisors from overflowing.
                                         BinaryCase{
                                             "Huge", {1e300, 1e300}, {1e300, 1e300}, {1, 0}}),
                         RowName());

// The scaled division forms 0/0 for the ratio of a zero divisor's parts, so
// every dividend, zero or not, gives NaN in both parts (never an infinity).
TEST(Complex, DivisionByZeroGivesNaN) {
    for (const CComplex dividend : {CComplex(1, 0), CComplex(0, 0), CComplex(-2, 3)}) {
        const CComplex q = dividend / CComplex(0, 0);
        EXPECT_TRUE(std::isnan(q.m_re)) << testing::PrintToString(dividend);
        EXPECT_TRUE(std::isnan(q.m_im)) << testing::PrintToString(dividend);
    }
}

TEST(Complex, ProductDoesNotConjugate) {
    const CComplex p = CComplex(1, 1) * CComplex(1, 1);
    EXPECT_EQ(p.m_re, 0.0);
    EXPECT_EQ(p.m_im, 2.0);
}

TEST(Complex, SquareRootIsPrincipal) {
    // The principal root has a real part of zero or more, and its imaginary part takes the sign of
    // z's: (1 - 2i) squared is 1 - 4 - 4i = -3 - 4i. For -4 the root is +2i.
    const struct {
        CComplex z, root;
    } cases[] = {{{-4, 0}, {0, 2}}, {{0, -2}, {1, -1}},  {{0, 2}, {1, 1}},
                 {{3, 4}, {2, 1}},  {{-3, -4}, {1, -2}}, {{0, 0}, {0, 0}}};
    for (const auto& c : cases) {
        const CComplex r = Sqrt(c.z);
        EXPECT_NEAR(r.m_re, c.root.m_re, 1e-15) << c.z.m_re << "," << c.z.m_im;
        EXPECT_NEAR(r.m_im, c.root.m_im, 1e-15) << c.z.m_re << "," << c.z.m_im;
    }
}

TEST(Complex, ModulusIsScaled) {
    EXPECT_EQ(Abs(CComplex(3, 4)), 5.0);
    EXPECT_EQ(Abs(CComplex(0, -7)), 7.0);
    // The square of 3e307 overflows a double, so a finite result needs scaling before squaring.
    // Dividing by 5e307 turns the tolerance into a relative one.
    EXPECT_NEAR(Abs(CComplex(3e307, 4e307)) / 5e307, 1.0, 1e-15);
    EXPECT_TRUE(AbsLess(CComplex(3, 4), CComplex(0, 6)));
    // Both moduli are 5, and the comparison is strict.
    EXPECT_FALSE(AbsLess(CComplex(0, 5), CComplex(3, 4)));
}

TEST(Complex, ComparisonWithRealIgnoresSignOfZeroImaginary) {
    // Negative zero equals zero in floating point, but 1e-300 does not: there is no tolerance.
    EXPECT_TRUE(CComplex(2, -0.0) == 2.0);
    EXPECT_FALSE(CComplex(2, 1e-300) == 2.0);
    EXPECT_TRUE(CComplex(2, 1) != CComplex(2, 0));
}
} // namespace
