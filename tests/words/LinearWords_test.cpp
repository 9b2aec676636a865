/*
 * Checks the linear algebra commands on small matrices whose results can be worked out by hand,
 * down to captions, warning texts, cached values and registers. A test pushes operands on a stack
 * fixture, calls one command, and then reads slots and registers, which should refer to the slots
 * holding the results. Some commands build on others: the factors Cholesky leaves are fed to
 * forward and then backward substitution. The last tests turn to operands of the wrong shape,
 * where a command must either leave the stack alone or keep within the matrices.
 */
#include <gtest/gtest.h>

#include "StackFixture.h"
#include "words/LinearCommands.h"

using namespace lineartest;

namespace {

// Inheriting the stack fixture lets a test call Push and Slot directly. Tests that loop over cases
// build a local fixture for each one instead, so no slot, text or register carries over.
class LinearWords : public ::testing::Test, public CStackFixture {};

TEST_F(LinearWords, PPivotSolvesAndCachesSignedDeterminant) {
    Push(FromRows({{1, 2}, {4, 3}}));
    Push(FromRows({{5}, {6}}));
    CommandPPivot(m_stack);
    // The rows change places because 4 is larger than 1. The multiplier is 1/4, which leaves 2 -
    // 0.75 = 1.25 in U and 5 - 1.5 = 3.5 on the right. Hence x2 = 3.5 / 1.25 = 2.8 and x1 = (6 -
    // 3·2.8) / 4 = -0.6.
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{-0.6}, {2.8}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(approx::RowsNear(Slot(1), {{4, 3}, {0, 1.25}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(Slot(1).HasDeterminant());
    // The diagonal product 4·1.25 is 5, and the one row interchange turns the sign.
    EXPECT_NEAR(Slot(1).Determinant().m_re, -5.0, 1e-14);
    EXPECT_EQ(Slot(1).Caption(),
              "Upper triangular matrix U of the LU decomposition via partial pivoting");
    EXPECT_EQ(Slot(2).Caption(),
              "Solution (in X) via partial pivoting, The U of the LU decomposition is in (Y)");
    EXPECT_EQ(Reg(kRegX), &Slot(2));
    EXPECT_EQ(Reg(kRegY), &Slot(1));
    EXPECT_EQ(m_stack.Top(), 2);
    EXPECT_TRUE(Texts().empty());
}

// Interchange counters travel with copies; only this elimination's count the sign.
TEST_F(LinearWords, DeterminantSignIgnoresInterchangesCarriedIn) {
    CMatrix a = FromRows({{1, 2}, {4, 3}});
    a.CountRowSwap();
    a.CountColSwap();
    Push(a);
    Push(FromRows({{5}, {6}}));
    CommandPPivot(m_stack);
    EXPECT_NEAR(Slot(1).Determinant().m_re, -5.0, 1e-14);

    CMatrixAlgorithms algorithms;
    CMatrix c = FromRows({{1, 2}, {3, 4}});
    for (int i = 0; i < 3; ++i)
        c.CountRowSwap();
    CMatrix rhs = FromRows({{0}, {0}});
    // The zero right-hand side is only there to satisfy the call. The largest element, 4, moves to
    // the front and U becomes {{4, 3}, {0, -0.5}} with diagonal product -2; the odd number of
    // interchanges carried in must not flip that sign.
    algorithms.EliminateComplete(c, rhs);
    EXPECT_NEAR(c.Determinant().m_re, -2.0, 1e-14);

    CMatrix swapped = FromRows({{0, 1}, {1, 0}});
    swapped.CountRowSwap();
    // This matrix is its own inverse and its zero leading element forces an interchange, so a
    // carried count that got mixed in could show up as a changed sign or order.
    const CMatrix inverse = algorithms.Inverse(swapped);
    EXPECT_TRUE(approx::RowsNear(inverse, {{0, 1}, {1, 0}}, approx::EachPart(1e-12)));
}

// Complete pivoting may exchange columns, which reorders the unknowns. In the second case 4
// becomes the pivot and elimination finds 2 / -0.5 = -4 and then (6 + 12) / 4 = 4.5, but the value
// 4.5 belongs to the second variable. The solution must come back as {-4, 4.5}, the order of the
// original columns.
TEST_F(LinearWords, CPivotSolvesInNaturalVariableOrder) {
    struct Case {
        const char* name;
        CMatrix a;
        MatrixRows x, u;
        double cache;
    };
    const std::vector<Case> cases = {
        {"row interchange only",
         FromRows({{1, 2}, {4, 3}}),
         {{-0.6}, {2.8}},
         {{4, 3}, {0, 1.25}},
         5.0},
        {"row and column interchange",
         FromRows({{1, 2}, {3, 4}}),
         {{-4}, {4.5}},
         {{4, 3}, {0, -0.5}},
         -2.0},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.a);
        f.Push(FromRows({{5}, {6}}));
        CommandCPivot(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(approx::RowsNear(f.Slot(2), c.x, approx::EachPart(1e-12)));
        EXPECT_TRUE(approx::RowsNear(f.Slot(1), c.u, approx::EachPart(1e-12)));
        EXPECT_NEAR(f.Slot(1).Determinant().m_re, c.cache, 1e-14);
        EXPECT_EQ(f.Slot(1).Caption(),
                  "Upper tri-matrix U of the LU decomposition via complete pivoting");
        EXPECT_EQ(f.Slot(2).Caption(),
                  "Solution (X) via complete pivoting,the U of LU decomposition is in (Y)");
        EXPECT_EQ(f.Reg(kRegX), &f.Slot(2));
        EXPECT_EQ(f.Reg(kRegY), &f.Slot(1));
    }
}

// The right-hand side arrives with its row map already exchanged. Had the command built on that
// map instead of starting afresh, the rows would be read in the wrong order; the expected solution
// is the one for a plain {5, 6}.
TEST_F(LinearWords, CPivotRestartsTheRightHandSideRowMap) {
    CMatrix rhs = FromRows({{5}, {6}});
    rhs.SwapRowMapEntries(0, 1); // as an earlier complete-pivoting solution leaves it
    Push(FromRows({{1, 2}, {3, 4}}));
    Push(rhs);
    CommandCPivot(m_stack);
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{-4}, {4.5}}, approx::EachPart(1e-12)));
}

TEST_F(LinearWords, TriangularSolves) {
    Push(FromRows({{2, 1}, {0, 4}}));
    Push(FromRows({{4}, {8}}));
    CommandBackwardSub(m_stack);
    // From the last row up: x2 = 8 / 4 = 2, then x1 = (4 - 1·2) / 2 = 1.
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{1}, {2}}, approx::EachPart(1e-12)));
    EXPECT_EQ(Slot(1).Caption(), "LHS Matrix of backward subst. Assumed upper tri-angular");
    EXPECT_EQ(Slot(2).Caption(), "Solution (in X) via backward subst. LHS is in (Y)");
    EXPECT_EQ(Reg(kRegY), &Slot(1));
    EXPECT_EQ(Reg(kRegX), &Slot(2));

    CStackFixture f;
    // The 99 lies above the diagonal and must be ignored. The two right-hand columns are solved
    // independently: the first gives 4 / 2 = 2 and (10 - 2) / 4 = 2, the second 2 / 2 = 1 and (1 -
    // 1) / 4 = 0.
    f.Push(FromRows({{2, 99}, {1, 4}}));
    f.Push(FromRows({{4, 2}, {10, 1}}));
    CommandForwardSub(f.m_stack);
    EXPECT_TRUE(approx::RowsNear(f.Slot(2), {{2, 1}, {2, 0}}, approx::EachPart(1e-12)));
    EXPECT_EQ(f.Slot(1).Caption(), "LHS Matrix of forward subst. Assumed lower tri-angular");
    EXPECT_EQ(f.Slot(2).Caption(), "Solution (in Z) via forward subst. LHS is in (X)");
    EXPECT_EQ(f.Reg(kRegX), &f.Slot(1));
    EXPECT_EQ(f.Reg(kRegZ), &f.Slot(2));
    // Y has to survive a forward substitution: after Cholesky it holds the upper factor that the
    // following backward substitution needs, together with the Z written here.
    EXPECT_TRUE(f.RegisterUntouched(kRegY));
    EXPECT_TRUE(f.Texts().empty());
}

// A zero on the diagonal ends the substitution without undoing what was solved. In the second case
// x1 = 2 / 2 = 1 is kept, while the second entry stays at its original 3, not even reduced by
// 1·x1.
TEST_F(LinearWords, ForwardSubStopsAtZeroDiagonal) {
    struct Case {
        const char* name;
        CMatrix l;
        MatrixRows x;
    };
    const std::vector<Case> cases = {
        {"zero first diagonal: column unchanged", FromRows({{0, 0}, {1, 1}}), {{2}, {3}}},
        {"zero second diagonal: rest unsolved", FromRows({{2, 0}, {1, 0}}), {{1}, {3}}},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.l);
        f.Push(FromRows({{2}, {3}}));
        CommandForwardSub(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(approx::RowsNear(f.Slot(2), c.x, approx::EachPart(1e-12)));
        // Comparing the whole list also proves that the warning comes once and that no other text
        // joins it.
        EXPECT_EQ(f.Texts(), std::vector<std::string>{WarningText(EWarning::ZeroDiagonal)});
    }
}

TEST_F(LinearWords, InverseFillsBothSlots) {
    struct Case {
        CMatrix a;
        MatrixRows inverse;
    };
    // The cases cover an interchange forced by a zero leading element, a real scalar, and an
    // imaginary scalar, where 1 / 2i = -0.5i.
    const std::vector<Case> cases = {
        {FromRows({{0, 1}, {1, 0}}), {{0, 1}, {1, 0}}},
        {FromRows({{4}}), {{0.25}}},
        {FromRows({{CComplex(0, 2)}}), {{CComplex(0, -0.5)}}},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.a);
        CommandInv(f.m_stack);
        EXPECT_TRUE(approx::RowsNear(f.Slot(1), c.inverse, approx::EachPart(1e-12)));
        EXPECT_TRUE(approx::RowsNear(f.Slot(2), c.inverse, approx::EachPart(1e-12)));
        EXPECT_TRUE(f.Texts().empty());
    }
}

TEST_F(LinearWords, CholeskyLeavesFactorAndConjugateTranspose) {
    Push(FromRows({{4, 2}, {2, 3}}));
    CommandCholesky(m_stack);
    const double r2 = std::sqrt(2.0);
    // G follows from 2 = √4, 1 = 2 / 2 and √2 = √(3 - 1²).
    EXPECT_TRUE(approx::RowsNear(Slot(1), {{2, 0}, {1, r2}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{2, 1}, {0, r2}}, approx::EachPart(1e-12)));
    // The determinant belongs to the operand, not to G: (2·√2)² = 8, which equals 4·3 - 2·2.
    EXPECT_NEAR(Slot(1).Determinant().m_re, 8.0, 1e-14);
    EXPECT_EQ(Slot(1).Caption(),
              "Cholesky G (X), transpose(G) is in (Y), Forward / Backward Sub for solution");
    EXPECT_EQ(Slot(2).Caption(), "transpose of Cholesky G");
    EXPECT_EQ(Reg(kRegX), &Slot(1));
    EXPECT_EQ(Reg(kRegY), &Slot(2));
    EXPECT_FALSE(Slot(1).IsTransposeMarked());
    EXPECT_FALSE(Slot(2).IsTransposeMarked());

    CStackFixture indefinite;
    // The second pivot would be 1 - 2² = -3, so no real factor exists.
    indefinite.Push(FromRows({{1, 2}, {2, 1}}));
    CommandCholesky(indefinite.m_stack);
    // Not positive definite: no determinant is cached for the failed factor.
    EXPECT_FALSE(indefinite.Slot(1).HasDeterminant());
    EXPECT_EQ(indefinite.Texts(),
              std::vector<std::string>{"matrix does not appear to be Positive Definite"});

    CStackFixture wide;
    wide.Push(FromRows({{1, 2, 3}, {4, 5, 6}}));
    CommandCholesky(wide.m_stack);
    // For an operand that is not square, both result slots end up empty, so nothing of the operand
    // remains in slot 1.
    EXPECT_TRUE(wide.Slot(1).IsEmpty());
    EXPECT_TRUE(wide.Slot(2).IsEmpty());
    EXPECT_FALSE(wide.Slot(1).HasDeterminant());
    EXPECT_EQ(wide.Texts(), std::vector<std::string>{WarningText(EWarning::CholeskyNotSquare)});
}

// Y is Gᵀ for a real operand (also when G is complex) and Gᴴ for a complex one;
// either way the caption's solve, forward_sub(X, b) then backward_sub(Y, Z), solves.
TEST_F(LinearWords, CholeskyYIsTheFactorTheCaptionSolveNeeds) {
    struct Case {
        const char* name;
        CMatrix a;
        MatrixRows y;
    };
    const double r3 = std::sqrt(3.0);
    const std::vector<Case> cases = {
        {"real positive definite", FromRows({{4, 2}, {2, 3}}), {{2, 1}, {0, std::sqrt(2.0)}}},
        {"real indefinite", FromRows({{1, 2}, {2, 1}}), {{1, 2}, {0, CComplex(0, r3)}}},
        {"complex Hermitian",
         FromRows({{2, CComplex(0, 1)}, {CComplex(0, -1), 2}}),
         {{std::sqrt(2.0), CComplex(0, 1 / std::sqrt(2.0))}, {0, std::sqrt(1.5)}}},
    };
    const CMatrix b = FromRows({{CComplex(1, 2)}, {CComplex(-3, 1)}});
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.a);
        CommandCholesky(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(approx::RowsNear(f.Slot(2), c.y, approx::EachPart(1e-12)));
        // The residual is taken against c.a, because slot 1 now holds the factor in place of the
        // operand.
        EXPECT_LT(ScaledResidual(c.a, CaptionSolve(f.Slot(1), f.Slot(2), b), b), 30.0);
    }
}

// The solve the caption proposes: forward_sub(X, b), then backward_sub(Y, Z).
TEST_F(LinearWords, CholeskyOfHermitianMatrixSolvesThroughItsCaption) {
    const CMatrix a = FromRows({{2, CComplex(0, 1)}, {CComplex(0, -1), 2}});
    const CMatrix b = FromRows({{CComplex(1, 2)}, {CComplex(-3, 1)}});
    Push(a);
    CommandCholesky(m_stack);
    EXPECT_TRUE(approx::RowsNear(
        Slot(2), {{std::sqrt(2.0), CComplex(0, 1 / std::sqrt(2.0))}, {0, std::sqrt(1.5)}},
        approx::EachPart(1e-12)));
    EXPECT_LT(ScaledResidual(a, CaptionSolve(Slot(1), Slot(2), b), b), 30.0);
}

// The eigenvalue result is a vector with one quotient per component, not a single number. An
// omitted start vector must give the same result as a vector of ones.
TEST_F(LinearWords, PowerMethodOnDiagonalMatrix) {
    for (const bool bStartGiven : {true, false}) {
        CStackFixture f;
        f.Push(FromRows({{2, 0}, {0, 1}}));
        if (bStartGiven) f.Push(FromRows({{1}, {1}}));
        CommandPowerMethod(f.m_stack);
        SCOPED_TRACE(bStartGiven ? "start vector given" : "start vector omitted");
        // Both results are read from slots 1 and 2 although the stack top is 1, with or without a
        // start vector.
        EXPECT_EQ(f.m_stack.Top(), 1);
        EXPECT_TRUE(approx::RowsNear(f.Slot(1), {{2}, {1}}, approx::EachPart(0.0)));
        // After six multiplications the ones have become {2⁶, 1}, and dividing by the largest
        // gives {1, 1/64} = {1, 0.015625}. These values are powers of two and exact in binary,
        // which is why the tolerance can be zero.
        EXPECT_TRUE(approx::RowsNear(f.Slot(2), {{1}, {0.015625}}, approx::EachPart(0.0)));
        EXPECT_EQ(f.Reg(kRegX), &f.Slot(1));
        EXPECT_EQ(f.Reg(kRegY), &f.Slot(2));
        EXPECT_EQ(f.Slot(1).Caption(),
                  "Approximate max absolute eigenvalue (X)via power method, approx. vector in (Y)");
        EXPECT_EQ(f.Slot(2).Caption(),
                  "Approximate eigenvector for max absolute eigenvalue via power method");
    }
    CStackFixture opposite;
    opposite.Push(FromRows({{1, 0}, {0, -1}}));
    opposite.Push(FromRows({{1}, {1}}));
    CommandPowerMethod(opposite.m_stack);
    // Two eigenvalues of equal size do not converge to one vector, but each component still yields
    // its own quotient, 1 and -1.
    EXPECT_TRUE(approx::RowsNear(opposite.Slot(1), {{1}, {-1}}, approx::EachPart(0.0)));
}

// Rescaling by powers of two changes no bit where the unscaled steps stay finite,
// and keeps a large dominant eigenvalue finite where they would overflow.
TEST_F(LinearWords, PowerMethodRescalingIsExact) {
    const CMatrix a = RandomWellConditioned(6, 6, true, 21);
    CMatrix start = RandomWellConditioned(6, 1, true, 22);
    const CMatrix& matrix = a;
    CMatrix v(start);
    // Repeats the iteration without rescaling as the reference. The count depends on the order: 14
    // here for order 6 and 6 in the diagonal test for order 2, both 2n + 2. A change to the
    // command's step count has to be followed here.
    for (int step = 0; step < 14; ++step) { // A·A·start is applied as A·(A·start)
        CMatrix next(matrix);
        next *= v;
        v = next;
    }
    // One further product supplies the numerators of the eigenvalue quotients; v remains the
    // vector that is normalized.
    CMatrix w(matrix);
    w *= v;
    Push(a);
    Push(start);
    CommandPowerMethod(m_stack);
    double largest = 0.0;
    for (std::uint32_t j = 0; j < 6; ++j)
        largest = std::max(largest, Abs(v.ElementAt(j, 0)));
    for (std::uint32_t j = 0; j < 6; ++j) {
        // Equality is exact: a power of two applied to numerator and denominator cancels without
        // rounding, as long as nothing underflows or overflows.
        EXPECT_EQ(Slot(1).ElementAt(j, 0), w.ElementAt(j, 0) / v.ElementAt(j, 0)) << j;
        const CComplex z = v.ElementAt(j, 0);
        EXPECT_EQ(Slot(2).ElementAt(j, 0), CComplex(z.m_re / largest, z.m_im / largest)) << j;
    }

    CStackFixture big;
    // With 2n + 2 steps, order 150 means 302 multiplications by 20, about 10³⁹³ and far above the
    // largest double. Row 0 has no other element, so its component is exactly multiplied by 20 in
    // each step, while the 0.25 below it couples the second component to the dominant one.
    CMatrix dominant(150, 150, "");
    for (std::uint32_t i = 0; i < 150; ++i)
        dominant.Row(i).Data()[i] = CComplex(i == 0 ? 20.0 : 0.5, 0.0);
    dominant.Row(1).Data()[0] = CComplex(0.25, 0.0);
    big.Push(dominant);
    CommandPowerMethod(big.m_stack);
    EXPECT_EQ(big.Slot(1).ElementAt(0, 0), CComplex(20.0, 0.0));
    EXPECT_EQ(big.Slot(2).ElementAt(0, 0), CComplex(1.0, 0.0));
}

TEST_F(LinearWords, NormsFillOnlyTheirCache) {
    Push(FromRows({{1, -2}, {3, 4}}));
    CommandNorm1(m_stack);
    CommandNormMax(m_stack);
    // The column sums of magnitudes are 4 and 6, the row sums 3 and 7. NormMax is therefore the
    // largest row sum, not the largest element, which would be 4.
    EXPECT_EQ(Slot(1).Norm1(), 6.0);
    EXPECT_EQ(Slot(1).NormMax(), 7.0);
    EXPECT_TRUE(Slot(1).HasNorm1() && Slot(1).HasNormMax());
    EXPECT_FALSE(Slot(1).HasDeterminant() || Slot(1).HasCondition() || Slot(1).HasNorm2());
    // Plants a value no computation on this matrix would give, so finding it afterwards shows that
    // the cache was used.
    Slot(1).SetNorm1(99.0); // cached: not computed again
    CommandNorm1(m_stack);
    EXPECT_EQ(Slot(1).Norm1(), 99.0);
}

TEST_F(LinearWords, Norm2ThroughConjugateTransposeProduct) {
    struct Case {
        const char* name;
        CMatrix x;
        double norm;
    };
    // For {{1, i}, {0, 1}} the product Xᴴ·X is {{1, i}, {-i, 2}}, with trace 3 and determinant 1.
    // Its larger eigenvalue is (3 + √5) / 2, and the root of that is the golden ratio.
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    const std::vector<Case> cases = {
        {"identity", FromRows({{1, 0}, {0, 1}}), 1.0},
        {"diagonal 3 and 1", FromRows({{3, 0}, {0, 1}}), 3.0},
        {"imaginary unit", FromRows({{CComplex(0, 1)}}), 1.0},
        {"complex upper triangle", FromRows({{1, CComplex(0, 1)}, {0, 1}}), golden},
        {"single row", FromRows({{3, CComplex(0, 4)}}), 5.0},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        // The norm is looked for in slot 0 with the top back at 0, so the operand is put there as
        // well as pushed.
        f.Slot(0) = c.x;
        f.Push(c.x);
        CommandNorm2(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.m_stack.Top(), 0);
        EXPECT_TRUE(f.Slot(0).HasNorm2());
        // Seven products only: the estimate of the golden case is good to 1e-10.
        EXPECT_NEAR(f.Slot(0).Norm2(), c.norm, 1e-9);
        EXPECT_TRUE(f.RegisterUntouched(kRegX));
        EXPECT_TRUE(f.RegisterUntouched(kRegY));
        EXPECT_EQ(f.Slot(0).Caption(), c.x.Caption());
    }
}

TEST_F(LinearWords, CondAndDeterminantOfSmallMatrices) {
    struct Case {
        const char* name;
        CMatrix x;
        double cond;
        CComplex det;
    };
    const std::vector<Case> cases = {
        {"identity", FromRows({{1, 0}, {0, 1}}), 1.0, 1.0},
        {"complex scalar", FromRows({{CComplex(3, 4)}}), 1.0, CComplex(3, 4)},
        {"no pivoting needed", FromRows({{4, 3}, {6, 3}}), 10.0 * 1.5, -6.0},
        {"zero leading pivot", FromRows({{0, 1}, {1, 0}}), 1.0, -1.0},
        {"zero pivot, 3 x 3", FromRows({{0, 2, 0}, {1, 0, 0}, {0, 0, 3}}), 3.0 * 1.0, -6.0},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.x);
        CommandCond(f.m_stack);
        CommandDet(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(f.Slot(1).Condition(), c.cond, 1e-12);
        EXPECT_NEAR(f.Slot(1).Determinant().m_re, c.det.m_re, 1e-12);
        EXPECT_NEAR(f.Slot(1).Determinant().m_im, c.det.m_im, 1e-12);
        EXPECT_TRUE(f.Slot(1).HasCondition() && f.Slot(1).HasDeterminant());
        // Both commands may factor only a copy: the operand has to keep its elements and gain
        // nothing but the cached values.
        EXPECT_TRUE(SameElements(f.Slot(1), c.x));
        EXPECT_TRUE(f.Texts().empty());
    }
}

TEST_F(LinearWords, DeterminantFallbackAndItsWarnings) {
    struct Case {
        const char* name;
        CMatrix x;
        CComplex det;
        std::vector<std::string> warnings;
    };
    // The count carried in must not cancel the interchange that the zero leading element requires;
    // the determinant stays -1.
    CMatrix carried = FromRows({{0, 1}, {1, 0}});
    carried.CountRowSwap();
    const std::vector<Case> cases = {
        {"interchange carried in", carried, -1.0, {}},
        {"singular", FromRows({{0, 1}, {0, 1}}), 0.0, {WarningText(EWarning::NearZeroPivot)}},
        {"non-square",
         FromRows({{1, 2, 3}, {4, 5, 6}}),
         kSentinelAssigned,
         {WarningText(EWarning::LUNotSquare)}},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        f.Push(c.x);
        CommandDet(f.m_stack);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.Slot(1).Determinant(), c.det);
        EXPECT_TRUE(f.Slot(1).HasDeterminant());
        EXPECT_EQ(f.Texts(), c.warnings);
    }
}

TEST_F(LinearWords, SecondDeterminantDoesNotFactorAgain) {
    CMatrix x = FromRows({{4, 3}, {6, 3}});
    Push(x);
    CommandDet(m_stack);
    EXPECT_EQ(Slot(1).Determinant(), CComplex(-6.0, 0.0));
    // Slot 2 lies above the top and gets a marker; together with the planted 5 it shows that the
    // second call neither recomputes the value nor writes there.
    Slot(2) = FromRows({{7}});
    Slot(1).SetDeterminant(CComplex(5.0, 0.0)); // a cached value stays
    CommandDet(m_stack);
    EXPECT_EQ(Slot(1).Determinant(), CComplex(5.0, 0.0));
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{7}}, approx::EachPart(0.0)));
}

// One operand becomes three results. No rows are exchanged, although 6 is larger than 4: the
// multiplier is 6 / 4 = 1.5 and the last pivot 3 - 1.5·3 = -1.5. The composite keeps the
// multiplier below the diagonal of U, and the unit diagonal of L appears only in slot 3.
TEST_F(LinearWords, LuDecompLeavesCompositeAndFactors) {
    Push(FromRows({{4, 3}, {6, 3}}));
    CommandLuDecomp(m_stack);
    EXPECT_TRUE(approx::RowsNear(Slot(1), {{4, 3}, {1.5, -1.5}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(approx::RowsNear(Slot(2), {{4, 3}, {0, -1.5}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(approx::RowsNear(Slot(3), {{1, 0}, {1.5, 1}}, approx::EachPart(1e-12)));
    EXPECT_EQ(Slot(1).Determinant(), CComplex(-6.0, 0.0));
    EXPECT_EQ(Slot(1).Caption(), "Composite matrix L/U, L is in (X) and U is in (Y)");
    EXPECT_EQ(Slot(3).Caption(), "Lower triangular matrix L of LU decompostion, U in (Y)");
    EXPECT_EQ(Slot(2).Caption(), "Upper triangular matrix U of LU decompostion, L in (X)");
    EXPECT_EQ(Reg(kRegX), &Slot(3));
    EXPECT_EQ(Reg(kRegY), &Slot(2));

    CStackFixture one;
    one.Push(FromRows({{5}}));
    CommandLuDecomp(one.m_stack);
    EXPECT_TRUE(approx::RowsNear(one.Slot(1), {{5}}, approx::EachPart(0.0)));
    EXPECT_TRUE(approx::RowsNear(one.Slot(2), {{5}}, approx::EachPart(0.0)));
    EXPECT_TRUE(approx::RowsNear(one.Slot(3), {{1}}, approx::EachPart(0.0)));
    EXPECT_EQ(one.Slot(1).Determinant(), CComplex(5.0, 0.0));

    CStackFixture zero;
    // This matrix is invertible, but without interchanges its zero leading element cannot serve as
    // a pivot, so the command has to warn.
    zero.Push(FromRows({{0, 1}, {1, 0}}));
    CommandLuDecomp(zero.m_stack);
    EXPECT_EQ(zero.Texts(), std::vector<std::string>{WarningText(EWarning::ZeroPivotNoPivoting)});
}

// Rejected operands: the message, and no slot, cache or register changed.
TEST(LinearWordsBadInput, MessageAndNothingChanged) {
    struct Case {
        const char* name;
        AlgorithmCommand command;
        CMatrix left, right;
        // When false, left is not pushed and its value in the table is only a filler; the operand
        // under test is then right.
        bool bTwoOperands;
        std::string message;
    };
    const CMatrix square = FromRows({{1, 2}, {3, 4}});
    const CMatrix wide = FromRows({{1, 2, 3}, {4, 5, 6}});
    const CMatrix tall = FromRows({{1}, {2}, {3}});
    const std::string notEqual = "number of columns in matrix_1 not equal rows in matrix_2";
    const std::vector<Case> cases = {
        {"p_pivot", CommandPPivot, square, tall, true,
         "number of columns in matrix_1 != rows in matrix_2"},
        {"c_pivot", CommandCPivot, square, tall, true, notEqual},
        {"backward_sub", CommandBackwardSub, square, tall, true, notEqual},
        {"forward_sub", CommandForwardSub, square, tall, true, notEqual},
        {"inv", CommandInv, square, wide, false, "Matrix in Dlg is not square"},
        {"cond", CommandCond, square, wide, false, " Matrix is not square.  No action taken!"},
        {"lu_decomp", CommandLuDecomp, square, tall, false, "Matrix is not square no action taken"},
        {"power_method", CommandPowerMethod, wide, tall, true,
         " Matrix is not square.  No action taken!"},
        {"power_method alone", CommandPowerMethod, square, wide, false,
         " Matrix is not square.  No action taken!"},
    };
    for (const Case& c : cases) {
        CStackFixture f;
        if (c.bTwoOperands) f.Push(c.left);
        f.Push(c.right);
        const int top = f.m_stack.Top();
        c.command(f.m_stack);
        SCOPED_TRACE(c.name);
        // The whole text is compared, including the leading space that some of the messages carry.
        EXPECT_EQ(f.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.m_stack.Top(), top);
        if (c.bTwoOperands) {
            EXPECT_TRUE(SameElements(f.Slot(1), c.left));
        }
        // The top is 1 or 2 depending on the number of operands, so this finds the last one pushed
        // in either case.
        const CMatrix& operand = f.Slot(top);
        EXPECT_TRUE(SameElements(operand, c.right));
        EXPECT_FALSE(operand.HasDeterminant() || operand.HasCondition());
        EXPECT_EQ(operand.Caption(), c.right.Caption());
        for (int r = 0; r < kRegisterCount; ++r)
            EXPECT_TRUE(f.RegisterUntouched(r));
    }
}

// Left operands that are not square pass the row check; the solves then must
// stay inside both matrices (the sanitizer builds check the accesses).
TEST(LinearWordsBadInput, NonSquareLeftOperandsStayInBounds) {
    // In both systems the columns of the left operand match the rows of the right one, 2 with 2
    // and 3 with 3, while the left operand has one row more or one row fewer than that.
    const std::vector<std::pair<CMatrix, CMatrix>> systems = {
        {FromRows({{1, 2}, {3, 4}, {5, 6}}), FromRows({{1}, {2}})},
        {FromRows({{1, 2, 3}, {4, 5, 6}}), FromRows({{1}, {2}, {3}})},
    };
    for (const AlgorithmCommand command :
         {CommandPPivot, CommandCPivot, CommandBackwardSub, CommandForwardSub}) {
        for (const auto& [left, right] : systems) {
            CStackFixture f;
            f.Push(left);
            f.Push(right);
            command(f.m_stack);
            // Only shapes are compared, since these systems have no defined answer to check.
            EXPECT_EQ(f.Slot(1).Rows(), left.Rows());
            EXPECT_EQ(f.Slot(1).Cols(), left.Cols());
            EXPECT_EQ(f.Slot(2).Rows(), right.Rows());
            // An index that was caught and reported would leave the shapes intact, so the texts
            // are searched for that warning too; other warnings are allowed.
            for (const std::string& text : f.Texts())
                EXPECT_NE(text, WarningText(EWarning::IndexOutOfRange));
        }
    }
}

} // namespace
