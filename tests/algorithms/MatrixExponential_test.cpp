// Accuracy of the matrix exponential within 1e-12 relative (Frobenius) of
// references known in closed form: rotation generators, nilpotent matrices
// (a finite series), diagonalisable Q·D·Qᴴ with unitary Q (Q·e^D·Qᴴ), with
// norms that select each Padé degree and the scaling and squaring.

#include <gtest/gtest.h>

#include <ostream>

#include "DecompositionTestSupport.h"
#include "algorithms/MatrixExponential.h"
#include "support/RowName.h"

using namespace decomptest;

namespace {

struct SExponentialCase {
    const char* name;
    Dense a;
    Dense expected;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const SExponentialCase& c, std::ostream* os) {
    *os << c.name;
}

Dense FromRows(std::initializer_list<std::initializer_list<Complex>> rows) {
    // The first row fixes the column count, so there must be at least one row and no later row may
    // be longer.
    Dense a(static_cast<std::uint32_t>(rows.size()),
            static_cast<std::uint32_t>(rows.begin()->size()));
    std::uint32_t i = 0;
    for (const auto& row : rows) {
        std::uint32_t j = 0;
        for (const Complex& z : row)
            a(i, j++) = z;
        ++i;
    }
    return a;
}

// Each row and column of the generator has absolute sum |theta|, so the angle directly sets the
// norm that the case is meant to reach.
SExponentialCase Rotation(const char* name, double theta) {
    return {name, FromRows({{0, -theta}, {theta, 0}}),
            FromRows({{std::cos(theta), -std::sin(theta)}, {std::sin(theta), std::cos(theta)}})};
}

// I + N + N²/2 + N³/6 for the strictly upper triangular 4 x 4 N.
SExponentialCase Nilpotent() {
    const Dense n = FromRows(
        {{0, 1, Complex(2, 1), -3}, {0, 0, 4, 0.5}, {0, 0, 0, Complex(0, 2)}, {0, 0, 0, 0}});
    const Dense n2 = Product(n, n), n3 = Product(n2, n);
    Dense expected = Identity(4);
    // The top right element shows each term: -3 from N, (-1.5+4i)/2 from N² and 8i/6 from N³,
    // about -3.75+3.33i in total.
    for (std::size_t k = 0; k < expected.data.size(); ++k)
        expected.data[k] += n.data[k] + n2.data[k] / 2.0 + n3.data[k] / 6.0;
    return {"Nilpotent4", n, expected};
}

// Q·D·Qᴴ with D's entries of modulus up to radius (real parts at most 1, so
// the exponential stays well scaled).
SExponentialCase Diagonalisable(const char* name, std::uint32_t n, bool bComplex, double radius,
                                unsigned seed) {
    const Dense q = RandomOrthonormal(n, n, bComplex, seed);
    Dense d(n, n), e(n, n);
    for (std::uint32_t k = 0; k < n; ++k) {
        // t runs evenly from 0 to 1; the lower limit of 1 avoids 0/0 when n is 1.
        const double t = double(k) / std::max(n - 1, 1u);
        // Real entries run evenly from -radius to radius. Complex ones apply radius to the
        // imaginary part only, so the modulus is 1 or more at t = 0 even for radius 0.05.
        const Complex mu = bComplex ? Complex(std::cos(7.0 * t), radius * std::sin(3.0 * t + 0.3))
                                    : Complex(radius * (2.0 * t - 1.0), 0.0);
        d(k, k) = mu;
        // D and e^D share the same Q, so only the diagonal has to be exponentiated, one scalar at
        // a time.
        e(k, k) = std::exp(mu);
    }
    return {name, Product(Product(q, d), Adjoint(q)), Product(Product(q, e), Adjoint(q))};
}

std::vector<SExponentialCase> Cases() {
    return {
        Rotation("RotationDegree3", 0.01),
        Rotation("RotationDegree5", 0.2),
        Rotation("RotationDegree7", 0.9),
        Rotation("RotationDegree9", 2.0),
        Rotation("RotationDegree13", 5.0),
        Rotation("RotationSquared", 40.0),
        Nilpotent(),
        Diagonalisable("ComplexDiagonalisable30", 30, true, 6.0, 31),
        Diagonalisable("RealSymmetric50", 50, false, 3.0, 32),
        Diagonalisable("ComplexSmall12", 12, true, 0.05, 33),
        {"Zero", Dense(3, 3), Identity(3)},
        {"One", FromRows({{Complex(1, 3.14159)}}), FromRows({{std::exp(Complex(1, 3.14159))}})}};
}

class MatrixExponentialOf : public ::testing::TestWithParam<SExponentialCase> {};

TEST_P(MatrixExponentialOf, MatchesClosedForm) {
    const SExponentialCase& c = GetParam();
    const Dense result = FromKernel(MatrixExponential(ToKernel(c.a)));
    // A wrong row count ends the test here, before the elementwise difference is taken.
    ASSERT_EQ(result.rows, c.expected.rows);
    EXPECT_LE(Frobenius(Difference(result, c.expected)) / Frobenius(c.expected), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Operands, MatrixExponentialOf, ::testing::ValuesIn(Cases()), RowName());

TEST(SolveInPlace, PivotsAndSolvesSeveralRightHandSides) {
    // The zero in the top left corner makes a row exchange necessary in the very first column.
    CDenseMatrix a = ToKernel(FromRows({{0, 2, 1}, {1, 1, 0}, {Complex(0, 1), 0, 3}}));
    const Dense x = FromRows({{1, Complex(0, 1)}, {2, 0}, {-1, 4}});
    // The right-hand sides are made from a known x before the call, since SolveInPlace replaces b
    // with the solution.
    CDenseMatrix b = ToKernel(Product(FromKernel(a), x));
    SolveInPlace(a, b);
    EXPECT_LE(Frobenius(Difference(FromKernel(b), x)), 1e-14);
}

} // namespace
