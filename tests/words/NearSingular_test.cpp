// A matrix singular to working precision says so once, with its pivot ratio,
// and keeps its result; a well-conditioned one of tiny or huge elements stays
// silent (the test is relative); cond of a singular matrix is infinite; and
// a NaN operand gives NaN results, never finite ones; a Cholesky factorization
// that failed leaves the caches of its operand as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "StackFixture.h"
#include "support/RowName.h"
#include "words/EigenCommands.h"

using namespace lineartest;

namespace {

const std::string kNearZeroPivot =
    std::string(WarningText(EWarning::NearZeroPivot)) + " rcond about ";

// The Hilbert matrix of order 3 (cond 748) times scale, from exact fractions.
CMatrix Hilbert3(double scale) {
    CMatrix h(3, 3, "");
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            h.SetElement(i, j, CComplex(scale / static_cast<double>(i + j + 1), 0.0));
    return h;
}

// init("x+y",3,3): rank 2; its elimination leaves a last pivot of rounding size.
const CMatrix kSumOfIndices = FromRows({{2, 3, 4}, {3, 4, 5}, {4, 5, 6}});
// init("x*y",3,3): rank 1.
const CMatrix kProductOfIndices = FromRows({{1, 2, 3}, {2, 4, 6}, {3, 6, 9}});
const CMatrix kOnes = FromRows({{1}, {1}, {1}});

struct SOperandCase {
    friend void PrintTo(const SOperandCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    AlgorithmCommand command;
    CMatrix left;
    bool bTwoOperands;
    bool bWarns;
};

class SingularToWorkingPrecision : public testing::TestWithParam<SOperandCase> {};

TEST_P(SingularToWorkingPrecision, WarnsOnceOrStaysSilent) {
    const SOperandCase& c = GetParam();
    CStackFixture s;
    s.Push(c.left);
    if (c.bTwoOperands) s.Push(kOnes);
    c.command(s.m_stack);
    const std::vector<std::string> texts = s.Texts();
    if (!c.bWarns) {
        EXPECT_TRUE(texts.empty()) << texts.front();
        return;
    }
    ASSERT_EQ(texts.size(), 1u) << texts.back();
    EXPECT_EQ(texts[0].rfind(kNearZeroPivot, 0), 0u) << texts[0];
    // A warning is a result: the solution (or inverse) is still there, finite.
    const CMatrix& result = s.Slot(c.bTwoOperands ? 2 : 1);
    for (std::uint32_t i = 0; i < result.Rows(); ++i)
        for (std::uint32_t j = 0; j < result.Cols(); ++j)
            EXPECT_TRUE(std::isfinite(result.ElementAt(i, j).m_re));
}

const SOperandCase kOperandCases[] = {
    {"InvOfSumOfIndices", CommandInv, kSumOfIndices, false, true},
    {"CondOfSumOfIndices", CommandCond, kSumOfIndices, false, true},
    {"PPivotOfSumOfIndices", CommandPPivot, kSumOfIndices, true, true},
    {"CPivotOfSumOfIndices", CommandCPivot, kSumOfIndices, true, true},
    {"QrSolveOfSumOfIndices", CommandQrSolve, kSumOfIndices, true, true},
    {"QrSolveOfProductOfIndices", CommandQrSolve, kProductOfIndices, true, true},
    {"InvOfTinyHilbert", CommandInv, Hilbert3(1e-305), false, false},
    {"CondOfTinyHilbert", CommandCond, Hilbert3(1e-305), false, false},
    {"PPivotOfTinyHilbert", CommandPPivot, Hilbert3(1e-305), true, false},
    {"CPivotOfTinyHilbert", CommandCPivot, Hilbert3(1e-305), true, false},
    {"QrSolveOfTinyHilbert", CommandQrSolve, Hilbert3(1e-305), true, false},
    {"InvOfHugeHilbert", CommandInv, Hilbert3(1e300), false, false},
    {"PPivotOfHugeHilbert", CommandPPivot, Hilbert3(1e300), true, false},
    {"QrSolveOfHugeHilbert", CommandQrSolve, Hilbert3(1e300), true, false},
    // det reports only a zero pivot: its value tells the rest.
    {"DetOfSumOfIndicesZeroPivot", CommandDet, kSumOfIndices, false, true},
    {"DetOfTinyHilbert", CommandDet, Hilbert3(1e-305), false, false},
};

INSTANTIATE_TEST_SUITE_P(Operands, SingularToWorkingPrecision, testing::ValuesIn(kOperandCases),
                         RowName());

TEST(SingularToWorkingPrecision, TextCarriesThePivotRatio) {
    EXPECT_EQ(RcondDetail(1.234e-17), "rcond about 1.2e-17");
    EXPECT_EQ(RcondDetail(3.0e-5), "rcond about 3.0e-5");
    EXPECT_EQ(RcondDetail(0.0), "rcond about 0");
    // An exactly zero last pivot: the ratio is 0, one box.
    CStackFixture s;
    s.Push(FromRows({{1, 2}, {2, 4}}));
    CommandInv(s.m_stack);
    EXPECT_EQ(s.Texts(), std::vector<std::string>{kNearZeroPivot + "0"});
}

// Exactly singular operands have an infinite condition number; the zero
// matrix reports its zero pivot once.
TEST(SingularToWorkingPrecision, CondOfASingularMatrixIsInfinite) {
    for (const CMatrix& a : {FromRows({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), kProductOfIndices}) {
        CStackFixture s;
        s.Push(a);
        CommandCond(s.m_stack);
        EXPECT_EQ(s.Slot(1).Condition(), INFINITY);
        const std::vector<std::string> texts = s.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], WarningText(EWarning::NearZeroPivot));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), WarningText(EWarning::NearZeroPivot)), 1);
    }
    CStackFixture s;
    s.Push(Hilbert3(1.0));
    CommandCond(s.m_stack);
    EXPECT_NEAR(s.Slot(1).Condition(), 748.0, 1.0); // 1-norm condition of Hilbert 3
}

} // namespace

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool AllNaN(const CMatrix& m) {
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            if (!std::isnan(m.ElementAt(i, j).m_re)) return false;
    return true;
}

class NaNOperand : public testing::TestWithParam<SOperandCase> {};

// Plain arithmetic spreads a NaN to every element it meets: the solution (or
// inverse, or determinant) is NaN throughout, and the NaN pivot is reported once.
TEST_P(NaNOperand, TravelsToTheResultWithOneWarning) {
    const SOperandCase& c = GetParam();
    CStackFixture s;
    s.Push(c.left);
    if (c.bTwoOperands) s.Push(CMatrix(c.left.Rows(), 1, ""));
    c.command(s.m_stack);
    if (c.command == CommandDet)
        EXPECT_TRUE(std::isnan(s.Slot(1).Determinant().m_re));
    else
        EXPECT_TRUE(AllNaN(s.Slot(c.bTwoOperands ? 2 : 1)));
    EXPECT_EQ(s.Texts(), std::vector<std::string>{WarningText(EWarning::NearZeroPivot)});
}

// init("x+y",2,2) with set("0/0",2,1): [2 3; NaN 4]; and a NaN pivot.
const CMatrix kNaNBelow = FromRows({{2, 3}, {kNaN, 4}});
const CMatrix kNaNPivot = FromRows({{kNaN, 1, 2}, {1, 3, 1}, {2, 1, 5}});

const SOperandCase kNaNCases[] = {
    {"PPivotNaNBelowThePivot", CommandPPivot, kNaNBelow, true, true},
    {"CPivotNaNBelowThePivot", CommandCPivot, kNaNBelow, true, true},
    {"InvNaNBelowThePivot", CommandInv, kNaNBelow, false, true},
    {"DetNaNBelowThePivot", CommandDet, kNaNBelow, false, true},
    {"PPivotNaNPivot", CommandPPivot, kNaNPivot, true, true},
    {"InvNaNPivot", CommandInv, kNaNPivot, false, true},
    {"DetNaNPivot", CommandDet, kNaNPivot, false, true},
};

INSTANTIATE_TEST_SUITE_P(Operands, NaNOperand, testing::ValuesIn(kNaNCases), RowName());

} // namespace

namespace {

struct SFailedFactorCase {
    friend void PrintTo(const SFailedFactorCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    CMatrix a;
};

class FailedCholesky : public testing::TestWithParam<SFailedFactorCase> {};

// det(A) first, then cholesky(A) of an A that is not positive definite: every
// cache of the operand keeps what it held, the determinant its exact value.
TEST_P(FailedCholesky, LeavesEveryCacheAsItWas) {
    CStackFixture s;
    s.Push(GetParam().a);
    CommandDet(s.m_stack);
    CommandNorm1(s.m_stack);
    const CComplex det = s.Slot(1).Determinant();
    const double norm1 = s.Slot(1).Norm1();
    CommandCholesky(s.m_stack);
    EXPECT_TRUE(s.Slot(1).HasDeterminant());
    EXPECT_EQ(s.Slot(1).Determinant(), det);
    EXPECT_TRUE(s.Slot(1).HasNorm1());
    EXPECT_EQ(s.Slot(1).Norm1(), norm1);
    EXPECT_FALSE(s.Slot(1).HasCondition());
}

const SFailedFactorCase kFailedFactorCases[] = {
    // det 20 (exact: 1·(1·1 − 4·4) − 2·(2·1 − 4·3) + 3·(2·4 − 1·3)); Cholesky's product is 28.
    {"Indefinite", FromRows({{1, 2, 3}, {2, 1, 4}, {3, 4, 1}})},
    {"ZeroDiagonal", FromRows({{0, 1}, {1, 0}})},
    {"NegativeDefinite", FromRows({{-2, 0}, {0, -3}})},
};

INSTANTIATE_TEST_SUITE_P(Operands, FailedCholesky, testing::ValuesIn(kFailedFactorCases),
                         RowName());

TEST(FailedCholesky, IndefiniteDeterminantStaysTwenty) {
    CStackFixture s;
    s.Push(FromRows({{1, 2, 3}, {2, 1, 4}, {3, 4, 1}}));
    CommandDet(s.m_stack);
    CommandCholesky(s.m_stack);
    EXPECT_NEAR(s.Slot(1).Determinant().m_re, 20.0, 1e-13);
    // A positive definite operand still gets det(G)², here (2·√2)² = 8.
    CStackFixture t;
    t.Push(FromRows({{4, 2}, {2, 3}}));
    CommandCholesky(t.m_stack);
    EXPECT_NEAR(t.Slot(1).Determinant().m_re, 8.0, 1e-14);
}

} // namespace
