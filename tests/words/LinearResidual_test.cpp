/*
 * Runs the solving, inverting, determinant and Cholesky commands on generated real and complex
 * systems of order 1 to 150 and judges them by scaled residuals instead of stored answers. Each
 * test pushes its operands on a fresh stack fixture, runs a command, and reads the results back
 * from the slots: the matrix went into slot 1 and the right-hand side into slot 2, where the
 * solution replaces it. The original operands are kept outside the stack, because the residual
 * needs them after the command has overwritten the slots.
 */
#include <gtest/gtest.h>

#include "StackFixture.h"
#include "matrix/Warnings.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

using namespace lineartest;

namespace {

struct SystemCase {
    std::uint32_t order;
    bool bComplex;
    friend void PrintTo(const SystemCase& row, std::ostream* os) {
        *os << (row.bComplex ? "complex" : "real") << row.order;
    }
};

// Builds the name from PrintTo, so {7, true} becomes "complex7". Names must stay unique and
// limited to letters, digits and underscores, or GoogleTest rejects the suite.
std::string CaseName(const ::testing::TestParamInfo<SystemCase>& info) {
    return ::testing::PrintToString(info.param);
}

class LinearResidual : public ::testing::TestWithParam<SystemCase> {
protected:
    // The last argument differs between the two helpers, 107 against 207 for order 7, so the
    // right-hand side is not drawn like the matrix.
    CMatrix Coefficients() const {
        return RandomWellConditioned(GetParam().order, GetParam().order, GetParam().bComplex,
                                     100 + GetParam().order);
    }
    CMatrix RightHandSide(std::uint32_t columns) const {
        return RandomWellConditioned(GetParam().order, columns, GetParam().bComplex,
                                     200 + GetParam().order);
    }
};

TEST_P(LinearResidual, PivotingSolvesMeetTheResidualBound) {
    const CMatrix a = Coefficients();
    const CMatrix b = RightHandSide(3);
    for (const AlgorithmCommand command : {CommandPPivot, CommandCPivot}) {
        CStackFixture f;
        f.Push(a);
        f.Push(b);
        command(f.m_stack);
        EXPECT_LT(ScaledResidual(a, f.Slot(2), b), 30.0);
        EXPECT_TRUE(f.Texts().empty());
    }
}

TEST_P(LinearResidual, InverseTimesMatrixIsIdentity) {
    const CMatrix a = Coefficients();
    CStackFixture f;
    f.Push(a);
    CommandInv(f.m_stack);
    const CMatrix& inverse = f.Slot(1);
    CMatrix identity(a.Rows(), a.Rows(), "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        identity.Row(i).Data()[i] = 1.0;
    // inv(A) is the solution of A·X = I.
    EXPECT_LT(ScaledResidual(a, inverse, identity), 30.0);
    EXPECT_LT(ScaledResidual(inverse, a, identity), 30.0 * NormInf(a) * NormInf(inverse));
    EXPECT_TRUE(f.Texts().empty());
}

TEST_P(LinearResidual, DeterminantAgreesAcrossFactorizations) {
    const CMatrix a = Coefficients();
    CStackFixture det, partial;
    det.Push(a);
    CommandDet(det.m_stack);
    partial.Push(a);
    partial.Push(RightHandSide(1));
    CommandPPivot(partial.m_stack);
    const CComplex d1 = det.Slot(1).Determinant(), d2 = partial.Slot(1).Determinant();
    // The bound is relative, since a determinant of order 150 can lie far from 1. The comparison
    // is strict and would fail for a determinant of exactly zero.
    EXPECT_LT(Abs(d1 - d2), 1e-10 * Abs(d1));
}

TEST_P(LinearResidual, CholeskySolveThroughBothSubstitutions) {
    // A = Mᴴ·M + n·I is Hermitian positive definite.
    const CMatrix m = Coefficients();
    const std::uint32_t n = m.Rows();
    CMatrix a(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            // Mᴴ·M has no negative eigenvalue, so adding n on the diagonal lifts each one to at
            // least n.
            CComplex sum(i == j ? n : 0.0, 0.0);
            for (std::uint32_t k = 0; k < n; ++k)
                sum += Conj(m.ElementAt(k, i)) * m.ElementAt(k, j);
            a.Row(i).Data()[j] = sum;
        }
    // A Hermitian diagonal is real. Conj(z)·z has no imaginary part in exact arithmetic, and this
    // makes that hold however the sums were rounded.
    for (std::uint32_t i = 0; i < n; ++i)
        a.Row(i).Data()[i].m_im = 0.0;
    const CMatrix b = RightHandSide(2);
    CStackFixture factor;
    factor.Push(a);
    CommandCholesky(factor.m_stack);
    EXPECT_TRUE(factor.Texts().empty());
    EXPECT_LT(ScaledResidual(a, CaptionSolve(factor.Slot(1), factor.Slot(2), b), b), 30.0);
}

CMatrix TimesScale(const CMatrix& m, double scale) {
    CMatrix scaled(m);
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j) {
            const CComplex z = m.ElementAt(i, j);
            scaled.Row(i).Data()[j] = CComplex(z.m_re * scale, z.m_im * scale);
        }
    return scaled;
}

// The near-zero-pivot warnings among the texts.
std::size_t PivotWarnings(const std::vector<std::string>& texts) {
    // rfind with position 0 tests for a prefix, so a warning followed by further details still
    // counts.
    std::size_t count = 0;
    for (const std::string& text : texts)
        count += text.rfind(WarningText(EWarning::NearZeroPivot), 0) == 0 ? 1 : 0;
    return count;
}

// Well conditioned, however tiny or huge the elements: no warning, and the
// residual bound holds (the test for singularity is relative).
TEST_P(LinearResidual, ExtremeMagnitudesStaySilent) {
    // Squares of such elements leave the range of double: 1e-300 underflows to zero and 1e300
    // overflows. The right-hand side stays unscaled, so the solution grows or shrinks by the
    // inverse factor.
    for (const double scale : {1e-300, 1e300}) {
        const CMatrix a = TimesScale(Coefficients(), scale);
        const CMatrix b = RightHandSide(2);
        for (const AlgorithmCommand command : {CommandPPivot, CommandCPivot, CommandQrSolve}) {
            CStackFixture f;
            f.Push(a);
            f.Push(b);
            command(f.m_stack);
            EXPECT_LT(ScaledResidual(a, f.Slot(2), b), 30.0) << scale;
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(f.Texts().empty()) << scale << ": " << f.Texts().front();
        }
        CStackFixture f;
        f.Push(a);
        CommandInv(f.m_stack);
        EXPECT_TRUE(f.Texts().empty()) << scale;
    }
}

// The last row the sum of the first two: singular to working precision,
// reported once by every solve, which still delivers its result.
TEST_P(LinearResidual, RankDeficientOperandWarnsOnce) {
    // Rows 0 and 1 must both differ from the last row, which takes at least order 3.
    if (GetParam().order < 3) GTEST_SKIP() << "no row to replace";
    CMatrix a = Coefficients();
    const std::uint32_t last = a.Rows() - 1;
    for (std::uint32_t j = 0; j < a.Cols(); ++j)
        a.Row(last).Data()[j] = a.ElementAt(0, j) + a.ElementAt(1, j);
    for (const AlgorithmCommand command : {CommandPPivot, CommandCPivot, CommandQrSolve}) {
        CStackFixture f;
        f.Push(a);
        f.Push(RightHandSide(1));
        command(f.m_stack);
        EXPECT_EQ(PivotWarnings(f.Texts()), 1u);
        // Only the shape is checked, since a singular system has no unique solution to compare
        // with.
        EXPECT_EQ(f.Slot(2).Rows(), a.Rows());
    }
    CStackFixture f;
    f.Push(a);
    CommandInv(f.m_stack);
    EXPECT_EQ(PivotWarnings(f.Texts()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, LinearResidual,
                         ::testing::Values(SystemCase{1, false}, SystemCase{2, false},
                                           SystemCase{7, false}, SystemCase{40, false},
                                           SystemCase{150, false}, SystemCase{1, true},
                                           SystemCase{2, true}, SystemCase{7, true},
                                           SystemCase{40, true}, SystemCase{150, true}),
                         CaseName);

} // namespace
