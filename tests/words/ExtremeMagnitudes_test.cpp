// Magnitudes a double holds give finite, right answers: qr_alg, power_method
// and norm_2 of a matrix scaled by 1e±200 are the unscaled results times the
// scale; a well-conditioned matrix of tiny elements is no singular one; and a
// real product that overflows stays real.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include "EigenTestSupport.h"
#include "support/RowName.h"

using namespace eigentest;

namespace {

CMatrix Scaled(const CMatrix& a, double scale) {
    CMatrix m(a);
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            m.Row(i).Data()[j] =
                CComplex(a.ElementAt(i, j).m_re * scale, a.ElementAt(i, j).m_im * scale);
    return m;
}

// Every element of got is scale times the same element of unscaled, to 1e-12
// of the largest.
void ExpectScaled(const CMatrix& got, const CMatrix& unscaled, double scale) {
    CMatrix scaledBack(got.Rows(), got.Cols(), "");
    for (std::uint32_t i = 0; i < got.Rows(); ++i)
        for (std::uint32_t j = 0; j < got.Cols(); ++j) {
            const CComplex g = got.ElementAt(i, j);
            scaledBack.SetElement(i, j, CComplex(g.m_re / scale, g.m_im / scale));
        }
    const double tolerance = 1e-12 * MaxModulus(unscaled);
    EXPECT_TRUE(approx::MatrixNear(scaledBack, unscaled, approx::EachPart(tolerance)));
}

struct SRun {
    std::vector<CMatrix> slots;
    double norm2 = 0.0;
};

// Runs command on a as the only operand, answering No to the eigenvector question.
SRun RunOn(AlgorithmCommand command, const CMatrix& a) {
    CEigenStack s;
    s.Answer(EAnswer::No);
    s.Push(a);
    command(s.m_stack);
    return {{s.Slot(0), s.Slot(1), s.Slot(2)}, s.Slot(0).Norm2()};
}

struct SScale {
    friend void PrintTo(const SScale& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double scale;
};

class ScaledOperand : public testing::TestWithParam<SScale> {};

TEST_P(ScaledOperand, GivesTheUnscaledResultsTimesTheScale) {
    const double scale = GetParam().scale;
    for (const EKind kind : {EKind::RealGeneral, EKind::ComplexGeneral, EKind::RealSymmetric}) {
        SCOPED_TRACE(KindName(kind));
        const CMatrix a = RandomMatrix(9, kind, 31);
        const CMatrix big = Scaled(a, scale);
        // qr_alg: the eigenvalues (a real matrix's conjugate pairs may come in either
        // order); power_method: the estimates (scaled) and the vector (not).
        std::vector<std::complex<double>> values = Diagonal(RunOn(CommandQrAlg, big).slots[1]);
        for (std::complex<double>& value : values)
            value /= scale;
        const CMatrix plainValues = RunOn(CommandQrAlg, a).slots[1];
        EXPECT_LE(MatchDistance(values, Diagonal(plainValues)), 1e-12 * MaxModulus(plainValues));
        const SRun power = RunOn(CommandPowerMethod, big), plain = RunOn(CommandPowerMethod, a);
        ExpectScaled(power.slots[1], plain.slots[1], scale);
        ExpectScaled(power.slots[2], plain.slots[2], 1.0);
        const double norm = RunOn(CommandNorm2, big).norm2, unscaled = RunOn(CommandNorm2, a).norm2;
        EXPECT_NEAR(norm / scale, unscaled, 1e-12 * unscaled);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledOperand,
                         testing::Values(SScale{"Huge", 1e200}, SScale{"Tiny", 1e-200},
                                         SScale{"LargestSquares", 1e150}),
                         RowName());

// A diagonal of 1e-305 is small, not zero: the solves divide by it as it is.
TEST(TinyElements, WellConditionedMatrixIsNoSingularOne) {
    const CMatrix a = Scaled(FromRows({{2, 1}, {1, 3}}), 1e-305);
    CEigenStack s;
    s.Push(a);
    CommandCond(s.m_stack);
    EXPECT_NEAR(s.Slot(1).Condition(),
                RunOn(CommandCond, FromRows({{2, 1}, {1, 3}})).slots[1].Condition(), 1e-12);
    s.Push(a);
    s.Push(Scaled(FromRows({{3}, {4}}), 1e-305));
    CommandCPivot(s.m_stack);
    EXPECT_TRUE(approx::RowsNear(s.Slot(3), {{1}, {1}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(s.Texts().empty());
}

// Both factors real: the product's imaginary part is 0, also when the real part overflows.
TEST(RealProducts, StayRealWhenTheyOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CComplex(1e300) * CComplex(1e300), CComplex(inf, 0.0));
    EXPECT_EQ(CComplex(inf) * CComplex(2.0), CComplex(inf, 0.0));
    EXPECT_EQ(CComplex(2, 3) * CComplex(4, 5), CComplex(-7, 22)); // complex ones as before

    CEigenStack s;
    s.Push(FromRows({{1e200, 0}, {0, 1e200}}));
    CommandDet(s.m_stack);
    EXPECT_EQ(s.Slot(1).Determinant(), CComplex(inf, 0.0));

    CMatrix scalar = FromRows({{1e308 * 10}});
    scalar *= FromRows({{1, 2}, {3, 4}});
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 2; ++j)
            EXPECT_EQ(scalar.ElementAt(i, j), CComplex(inf, 0.0));
}

} // namespace
