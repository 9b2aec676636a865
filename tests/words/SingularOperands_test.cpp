// Singular, tiny-pivot and NaN operands say so: a zero or NaN pivot in any
// position gets the word's warning, det is right where a pivot is tiny, a NaN
// element makes a norm NaN, norm_2 reads the estimate where the iterate lives
// (also when the constant start vector misses it), and the solves refuse a
// left operand that is not square.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "StackFixture.h"
#include "support/RowName.h"

using namespace lineartest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SWarningCase {
    friend void PrintTo(const SWarningCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    AlgorithmCommand command;
    CMatrix left;
    CMatrix right; // 0 x 0: a word of one operand
    std::string text;
};

class WarnedOperand : public testing::TestWithParam<SWarningCase> {};

TEST_P(WarnedOperand, ReportsItsWarning) {
    const SWarningCase& c = GetParam();
    CStackFixture s;
    s.Push(c.left);
    if (!c.right.IsEmpty()) s.Push(c.right);
    c.command(s.m_stack);
    EXPECT_EQ(s.Texts(), std::vector<std::string>{c.text});
}

// [1 2; 2 4] (init("x*y",2,2)) is singular with its zero pivot last.
const CMatrix kSingular = FromRows({{1, 2}, {2, 4}});
const CMatrix kRight = FromRows({{1}, {1}});
// The zero last pivot is seen after the elimination, with its pivot ratio.
const std::string kZeroLast = std::string(WarningText(EWarning::NearZeroPivot)) + " rcond about 0";

const SWarningCase kWarningCases[] = {
    {"InvLastPivot", CommandInv, kSingular, CMatrix(0, 0), kZeroLast},
    {"CondLastPivot", CommandCond, kSingular, CMatrix(0, 0), kZeroLast},
    {"CPivotLastPivot", CommandCPivot, kSingular, kRight, kZeroLast},
    {"PPivotLastPivot", CommandPPivot, kSingular, kRight, kZeroLast},
    {"InvOneByOneZero", CommandInv, FromRows({{0}}), CMatrix(0, 0), kZeroLast},
    {"LuDecompNaNPivot", CommandLuDecomp, FromRows({{kNaN, 1}, {1, 1}}), CMatrix(0, 0),
     WarningText(EWarning::ZeroPivotNoPivoting)},
    {"LuDecompLastNaNPivot", CommandLuDecomp, FromRows({{1, 1}, {1, kNaN}}), CMatrix(0, 0),
     WarningText(EWarning::ZeroPivotNoPivoting)},
    {"ForwardSubNaNDiagonal", CommandForwardSub, FromRows({{1, 0}, {1, kNaN}}), kRight,
     WarningText(EWarning::ZeroDiagonal)},
    {"PPivotNotSquare", CommandPPivot, FromRows({{1, 2}}), kRight,
     WarningText(EWarning::NotSquare)},
    {"CPivotNotSquare", CommandCPivot, FromRows({{1, 2}}), kRight,
     WarningText(EWarning::NotSquare)},
    {"BackwardSubNotSquare", CommandBackwardSub, FromRows({{1, 2}}), kRight,
     WarningText(EWarning::NotSquare)},
    {"ForwardSubNotSquare", CommandForwardSub, FromRows({{1, 2}}), kRight,
     WarningText(EWarning::NotSquare)},
};

INSTANTIATE_TEST_SUITE_P(Operands, WarnedOperand, testing::ValuesIn(kWarningCases), RowName());

// A refused solve leaves its operands, captions and result registers as they were.
TEST(WarnedOperand, RefusedSolveChangesNothing) {
    for (const AlgorithmCommand command :
         {CommandPPivot, CommandCPivot, CommandBackwardSub, CommandForwardSub}) {
        CStackFixture s;
        s.Push(FromRows({{1, 2}}));
        s.Push(kRight);
        command(s.m_stack);
        EXPECT_TRUE(SameElements(s.Slot(1), FromRows({{1, 2}})));
        EXPECT_TRUE(SameElements(s.Slot(2), kRight));
        EXPECT_TRUE(s.Slot(1).Caption().empty() && s.Slot(2).Caption().empty());
        for (const int reg : {kRegX, kRegY, kRegZ})
            EXPECT_TRUE(s.RegisterUntouched(reg));
    }
}

// Without pivoting the pivot 1e-16 would make the determinant −6.
TEST(Determinant, TinyLeadingPivotStillGivesTheDeterminant) {
    CStackFixture s;
    s.Push(FromRows({{1e-16, 1, 1}, {1, 1, 1}, {1, 1, 6}}));
    CommandDet(s.m_stack);
    EXPECT_NEAR(s.Slot(1).Determinant().m_re, -5.0, 1e-14);
    EXPECT_EQ(s.Slot(1).Determinant().m_im, 0.0);
    EXPECT_TRUE(s.Texts().empty());
}

struct SNormCase {
    friend void PrintTo(const SNormCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    CMatrix a;
    double norm1, normMax, norm2; // NaN: the norm is NaN
};

class NormOf : public testing::TestWithParam<SNormCase> {};

void ExpectNorm(double got, double expected, double tolerance = 1e-12) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << got;
    } else {
        EXPECT_NEAR(got, expected, tolerance * (1.0 + expected));
    }
}

TEST_P(NormOf, IsTheLargestSumOrSingularValue) {
    const SNormCase& c = GetParam();
    CStackFixture s;
    s.Push(c.a);
    CommandNorm1(s.m_stack);
    CommandNormMax(s.m_stack);
    ExpectNorm(s.Slot(1).Norm1(), c.norm1);
    ExpectNorm(s.Slot(1).NormMax(), c.normMax);
    CStackFixture t;
    t.Push(c.a);
    CommandNorm2(t.m_stack);
    ExpectNorm(t.Slot(0).Norm2(), c.norm2, 1e-9); // 2n + 3 products only
}

const SNormCase kNormCases[] = {
    {"NaNInSecondColumnAndRow", FromRows({{1, 1}, {1, kNaN}}), kNaN, kNaN, kNaN},
    {"NaNInFirstColumnOnly", FromRows({{kNaN, 5}, {1, 5}}), kNaN, kNaN, kNaN},
    {"DiagonalLargestLast", FromRows({{1, 0}, {0, 3}}), 3, 3, 3},
    {"FirstColumnZero", FromRows({{0, 1}, {0, 2}}), 3, 2, std::sqrt(5.0)},
    {"Zero", FromRows({{0, 0}, {0, 0}}), 0, 0, 0},
    // The constant start vector is an eigenvector of the smaller eigenvalue of
    // XᴴX, or lies in its kernel.
    {"OnesMeetTheSmallerSingularValue", FromRows({{2, -1}, {-1, 2}}), 3, 3, 3},
    {"OnesInTheKernel", FromRows({{1, -1}, {-1, 1}}), 2, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Matrices, NormOf, testing::ValuesIn(kNormCases), RowName());

} // namespace
