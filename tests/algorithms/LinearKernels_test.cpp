/*
 * Checks the dense linear algebra kernels on small matrices worked out by hand and on random ones:
 * LU without pivoting, pivot search and elimination, back substitution, joins, Cholesky and norms.
 * A solve runs in a fixed order: a search records the pivot, EliminateStep applies the recorded
 * interchange and clears the column, BackSubstitute overwrites the right-hand side with the
 * solution, and UnscrambleRows undoes the column interchanges kept in its row map. The kernels
 * work in place, so tests copy operands they need again. Most tests also hold a warning capture,
 * because the warnings raised are part of the expected result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LinearTestSupport.h"
#include "algorithms/MatrixAlgorithms.h"
#include "support/WarningCapture.h"

using namespace lineartest;

namespace {

TEST(LinearLU, DecomposesWithoutPivotingAndCachesDeterminant) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix a = FromRows({{4, 3}, {6, 3}});
    algorithms.LU_Decomp(a);
    // Both factors share the matrix: below the diagonal stands the multiplier 6/4 = 1.5, on it the
    // pivots 4 and 3 − 1.5·3 = −1.5. Their product −6 is the determinant left with the matrix.
    EXPECT_TRUE(approx::RowsNear(a, {{4, 3}, {1.5, -1.5}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(a.HasDeterminant());
    EXPECT_EQ(a.Determinant(), CComplex(-6.0, 0.0));
    EXPECT_TRUE(capture.None());
}

// Every row below the pivot is updated, also with a zero multiplier: 0·∞ is NaN.
// The update 1 − 0·∞ leaves a NaN pivot, which stops the decomposition as a zero one does.
TEST(LinearLU, ZeroMultiplierStillMeetsAnInfinitePivotRow) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    const double inf = std::numeric_limits<double>::infinity();
    CMatrix a = FromRows({{1, inf}, {0, 1}});
    algorithms.LU_Decomp(a);
    EXPECT_TRUE(std::isnan(a.ElementAt(1, 1).m_re));
    // The product of the pivots would be NaN, so no determinant is stored for a decomposition that
    // stopped.
    EXPECT_FALSE(a.HasDeterminant());
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{WarningText(EWarning::ZeroPivotNoPivoting)});
}

TEST(LinearLU, ZeroPivotStopsAtOnceWithWarning13) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    // Swapping the rows would make this solvable, but LU_Decomp does not interchange: it gives up
    // at the first pivot, before it has written an element.
    CMatrix a = FromRows({{0, 1}, {1, 0}});
    const CMatrix before(a);
    algorithms.LU_Decomp(a);
    EXPECT_TRUE(SameElements(a, before));
    EXPECT_FALSE(a.HasDeterminant());
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{WarningText(EWarning::ZeroPivotNoPivoting)});
}

TEST(LinearLU, KeepsAValidDeterminantAndRejectsNonSquare) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix a = FromRows({{4, 3}, {6, 3}});
    // Deliberately not the true value −6: finding 42 afterwards shows that the decomposition
    // leaves a determinant already marked valid as it is.
    a.SetDeterminant(CComplex(42.0, 0.0));
    algorithms.LU_Decomp(a);
    EXPECT_EQ(a.Determinant(), CComplex(42.0, 0.0));
    // Refused with its elements untouched. The one text expected below also shows that the square
    // matrix before it raised no warning.
    CMatrix wide = FromRows({{1, 2, 3}, {4, 5, 6}});
    const CMatrix before(wide);
    algorithms.LU_Decomp(wide);
    EXPECT_TRUE(SameElements(wide, before));
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{WarningText(EWarning::LUNotSquare)});
}

TEST(LinearPivot, PartialSearchKeepsFirstRowOnEqualModuli) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    algorithms.ResetPivots(3);
    // All three moduli are 3, and only a strictly larger one replaces the candidate, so row 0
    // stays.
    algorithms.findPivot(FromRows({{3, 0, 0}, {-3, 0, 0}, {CComplex(0, 3), 0, 0}}), 0);
    EXPECT_EQ(algorithms.RowPivots()[0], 0u);
    // Moduli 1, 3, 4 choose row 2, and the record swaps its entries 0 and 2. No reset is needed in
    // between, because the first search left the record in its initial order.
    algorithms.findPivot(FromRows({{1, 0, 0}, {-3, 0, 0}, {CComplex(0, 4), 0, 0}}), 0);
    EXPECT_EQ(algorithms.RowPivots()[0], 2u);
    EXPECT_EQ(algorithms.RowPivots()[2], 0u);
    EXPECT_TRUE(capture.None());
    // A column of zeros offers no usable pivot, and the search itself raises the warning, before
    // an elimination step is run.
    algorithms.findPivot(FromRows({{0, 1}, {0, 1}}), 0);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{WarningText(EWarning::NearZeroPivot)});
}

// The squared-modulus shortcut must decide as Abs does: ties keep the first
// candidate in row order, near-ties and values near the ends of the range too.
TEST(LinearPivot, CompleteSearchDecidesByModulusInRowOrder) {
    struct Case {
        const char* name;
        CMatrix a;
        std::uint32_t row, col;
    };
    const double big = 1e200, small = 1e-200;
    // The huge and tiny rows defeat plain squares: (1e200)² overflows to infinity and (1e-200)²
    // underflows to 0, so the candidates would look equal. By modulus 2e200 beats √2·1e200, and
    // √2·1e-200 beats 1e-200. The value 1e-310 is subnormal but still larger than zero, so it is
    // chosen without a warning.
    const std::vector<Case> cases = {
        {"first of equal fives", FromRows({{1, 5}, {5, 2}}), 0, 1},
        {"complex tie keeps first", FromRows({{1, CComplex(3, 4)}, {CComplex(0, -5), 2}}), 0, 1},
        {"one ulp larger wins", FromRows({{1, 5}, {std::nextafter(5.0, 6.0), 2}}), 1, 0},
        {"huge values", FromRows({{big, 2 * big}, {CComplex(big, big), 1}}), 0, 1},
        {"tiny values", FromRows({{small, 0}, {0, CComplex(small, small)}}), 1, 1},
        {"zero corner then tiny", FromRows({{0, 0}, {0, 1e-310}}), 1, 1},
    };
    for (const Case& c : cases) {
        CWarningCapture capture;
        CMatrixAlgorithms algorithms;
        algorithms.ResetPivots(2);
        // The row comes back as the return value, while the column is found in the record.
        EXPECT_EQ(algorithms.findCompletePivot(c.a, 0), c.row) << c.name;
        EXPECT_EQ(algorithms.ColPivots()[0], c.col) << c.name;
        EXPECT_TRUE(capture.None()) << c.name;
    }
}

TEST(LinearPivot, ColumnInterchangeSwapsColumnsAndRightHandSideMap) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix a = FromRows({{1, 5}, {2, 3}});
    CMatrix b = FromRows({{1}, {1}});
    algorithms.ResetPivots(2);
    algorithms.findCompletePivot(a, 0);
    // The largest element, 5, is in row 0 and column 1, so only the columns change places: {{5,
    // 1}, {3, 2}}. The multiplier 3/5 = 0.6 then gives 2 − 0.6 in a and 1 − 0.6 in b. Swapping
    // columns reorders the unknowns, which is why the map of b becomes {1, 0} while its rows stay
    // in place.
    algorithms.EliminateStep(a, b, 0);
    EXPECT_EQ(a.ColSwaps(), 1);
    EXPECT_EQ(a.RowSwaps(), 0);
    EXPECT_TRUE(approx::RowsNear(a, {{5, 1}, {0, 2 - 0.6}}, approx::EachPart(1e-12)));
    EXPECT_EQ(b.RowMap(), (std::vector<std::uint32_t>{1, 0}));
    EXPECT_TRUE(approx::RowsNear(b, {{1}, {1 - 0.6}}, approx::EachPart(1e-12)));
}

// One step gives the values of the library's own row operations, row i −= f·(row k).
TEST(LinearPivot, EliminationStepMatchesVectorRowOperations) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix a = RandomWellConditioned(7, 7, true, 31);
    CMatrix b = RandomWellConditioned(7, 2, true, 32);
    CMatrix expectedA(a), expectedB(b);
    algorithms.ResetPivots(7);
    algorithms.findPivot(a, 0);
    // Read from the record after the search, so that the expected matrices get the same
    // interchange as EliminateStep makes.
    const std::uint32_t r = algorithms.RowPivots()[0];
    algorithms.EliminateStep(a, b, 0);
    std::swap(expectedA.Row(0), expectedA.Row(r));
    std::swap(expectedB.Row(0), expectedB.Row(r));
    const CComplex pivot = expectedA.ElementAt(0, 0);
    for (std::uint32_t i = 1; i < 7; ++i) {
        // Taken before the row is updated, since the update overwrites column 0, and reused for
        // the right-hand side so that both get the same multiplier.
        const CComplex f = expectedA.ElementAt(i, 0) / pivot;
        expectedA.Row(i) -= f * expectedA.Row(0);
        expectedB.Row(i) -= f * expectedB.Row(0);
        // Rounding may leave a small remainder from a(i,0) − f·pivot; the kernel stores an exact
        // zero, so the expected matrix does too.
        expectedA.SetElement(i, 0, CComplex());
    }
    EXPECT_TRUE(SameElements(a, expectedA));
    EXPECT_TRUE(SameElements(b, expectedB));
    // A pivot already in row 0 is not counted as an interchange.
    EXPECT_EQ(a.RowSwaps(), r != 0 ? 1 : 0);
}

TEST(LinearPivot, ZeroPivotStepChangesNothingBelowIt) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix a = FromRows({{0, 1, 2}, {0, 3, 4}, {0, 5, 6}});
    CMatrix b = FromRows({{1}, {2}, {3}});
    algorithms.ResetPivots(3);
    algorithms.findPivot(a, 0);
    // Dividing by the zero pivot would spread infinities and NaNs through the rows below, so the
    // step leaves both operands as they were. The solve can go on, and the warning is the sign
    // that the column had no pivot.
    algorithms.EliminateStep(a, b, 0);
    EXPECT_TRUE(approx::RowsNear(a, {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(approx::RowsNear(b, {{1}, {2}, {3}}, approx::EachPart(1e-12)));
    EXPECT_TRUE(capture.Saw(EWarning::NearZeroPivot));
}

// The record grows to the order it serves: orders beyond 150 solve as well.
TEST(LinearPivot, RecordServesOrdersBeyond150) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    const CMatrix a = RandomWellConditioned(200, 200, true, 5);
    CMatrix u(a);
    CMatrix b = RandomWellConditioned(200, 1, true, 6);
    // The solve overwrites b and reduces u, so the residual needs this copy and the untouched a.
    const CMatrix rhs(b);
    algorithms.EliminateComplete(u, b);
    algorithms.BackSubstitute(u, b);
    // Has to come last: complete pivoting swapped columns, so back substitution yields the
    // unknowns in interchanged order.
    algorithms.UnscrambleRows(b);
    EXPECT_LT(ScaledResidual(a, b, rhs), 30.0);
    // At least, not exactly: the record may be larger than the order it serves.
    EXPECT_GE(algorithms.RowPivots().size(), 200u);
    EXPECT_TRUE(capture.None());
}

// A single right-hand side solves to the same bits as the same column among
// others (the one-column path sums over a gathered column), signed zeros,
// tiny and huge elements included.
TEST(LinearBackSubstitute, OneColumnGivesTheBitsOfThatColumnAmongMany) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix u = RandomWellConditioned(70, 70, true, 8);
    // An empty right-hand side lets the elimination reduce u alone.
    CMatrix none(0, 0, "");
    algorithms.EliminatePartial(u, none);
    // Both places lie above the diagonal, so these elements enter the sums and do not act as
    // pivots.
    u.SetElement(3, 9, CComplex(1e-300, -0.0));
    u.SetElement(5, 60, CComplex(-1e250, 1e-200));
    CMatrix many = RandomWellConditioned(70, 3, true, 9);
    // The last row is solved first, so the signed zero starts off the substitution in column 0.
    many.SetElement(69, 0, CComplex(-0.0, 0.0));
    CMatrix one(70, 1, "");
    for (std::uint32_t i = 0; i < 70; ++i)
        one.SetElement(i, 0, many.ElementAt(i, 0));
    // BackSubstitute may replace tiny diagonal elements in the matrix it is given, so each run
    // gets its own copy.
    CMatrix uForMany(u);
    algorithms.BackSubstitute(uForMany, many);
    algorithms.BackSubstitute(u, one);
    for (std::uint32_t i = 0; i < 70; ++i) {
        const CComplex a = one.ElementAt(i, 0), b = many.ElementAt(i, 0);
        // Compared as bytes because == does not tell −0 from +0.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "row " << i;
    }
}

TEST(LinearBackSubstitute, TinyDiagonalReplacedWithWarningExceptLastRow) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix u = FromRows({{2, 1}, {0, 0}});
    CMatrix b = FromRows({{1}, {1}});
    // The last diagonal element, 0, becomes 1e-300 without a warning. That makes x1 about 1e300
    // and x0 = (1 − x1)/2 about −5e299: huge but finite. The replacement is written back to u, as
    // the next check shows.
    algorithms.BackSubstitute(u, b);
    EXPECT_EQ(u.ElementAt(1, 1), CComplex(1e-300, 0.0));
    const double x1 = 1.0 / 1e-300;
    EXPECT_EQ(b.ElementAt(1, 0), CComplex(x1, 0.0));
    EXPECT_EQ(b.ElementAt(0, 0), CComplex((1 - x1) / 2, 0.0));
    EXPECT_TRUE(capture.None());

    CMatrix zeroFirst = FromRows({{0, 1}, {0, 1}});
    CMatrix two = FromRows({{1, 2}, {1, 2}});
    algorithms.BackSubstitute(zeroFirst, two);
    // One warning for row 0, not one per column: the replaced value is no longer tiny.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{WarningText(EWarning::ZeroDiagonal)});
    EXPECT_EQ(zeroFirst.ElementAt(0, 0), CComplex(1e-300, 0.0));
}

// The row-oriented and column-oriented forms give the same bits: banded right-hand
// sides take the column form, dense ones the row form.
TEST(LinearBackSubstitute, BandedAndDenseRightHandSidesAgreeExactly) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix u = RandomWellConditioned(9, 9, true, 11);
    // Clears what lies below the diagonal, leaving a proper upper triangle for both forms.
    for (std::uint32_t i = 1; i < 9; ++i)
        for (std::uint32_t j = 0; j < i; ++j)
            u.Row(i).Data()[j] = CComplex();
    CMatrix dense = RandomWellConditioned(9, 3, true, 12);
    CMatrix banded(dense);
    banded.Row(8).SetSingle(8); // same elements, but the column form is taken
    CMatrix uCopy(u);
    algorithms.BackSubstitute(u, dense);
    algorithms.BackSubstitute(uCopy, banded);
    for (std::uint32_t i = 0; i < 9; ++i)
        for (std::uint32_t c = 0; c < 3; ++c)
            EXPECT_EQ(dense.ElementAt(i, c), banded.ElementAt(i, c)) << i << "," << c;
    EXPECT_TRUE(capture.None());
}

TEST(LinearBackSubstitute, OneByOneAndEmpty) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix u = FromRows({{2}});
    CMatrix b = FromRows({{6}});
    algorithms.BackSubstitute(u, b);
    EXPECT_EQ(b.ElementAt(0, 0), CComplex(3.0, 0.0));
    CMatrix empty(0, 0, "");
    CMatrix none(0, 0, "");
    algorithms.BackSubstitute(empty, none);
    EXPECT_TRUE(capture.None());
}

TEST(LinearUnscramble, MovesRowIToRowMapEntryI) {
    CMatrixAlgorithms algorithms;
    CMatrix x = FromRows({{1}, {2}, {3}});
    x.SwapRowMapEntries(0, 2);
    x.SwapRowMapEntries(1, 2); // the map is now {2, 0, 1}
    // Row i moves to place map[i]: 1 goes to place 2, 2 to place 0 and 3 to place 1, giving {2, 3,
    // 1}. Reading the map the other way, fetching row map[i] into place i, would give {3, 1, 2},
    // so the example tells the two directions apart.
    algorithms.UnscrambleRows(x);
    EXPECT_TRUE(approx::RowsNear(x, {{2}, {3}, {1}}, approx::EachPart(1e-12)));
}

TEST(LinearJoin, DimensionsAndElements) {
    CMatrixAlgorithms algorithms;
    const CMatrix a = FromRows({{1, 2}, {3, 4}, {5, 6}});
    const CMatrix b = FromRows({{7, 8, 9, 10}, {11, 12, 13, 14}});
    // With 3 and 2 rows the result keeps the smaller count, so {5, 6} is dropped, and the columns
    // add up to 2 + 4 = 6.
    const CMatrix h = algorithms.JoinHorizontal(a, b);
    EXPECT_TRUE(approx::RowsNear(h, {{1, 2, 7, 8, 9, 10}, {3, 4, 11, 12, 13, 14}},
                                 approx::EachPart(1e-12)));
    const CMatrix c = FromRows({{1, 2, 3}, {4, 5, 6}});
    const CMatrix d = FromRows({{7, 8}, {9, 10}, {11, 12}, {13, 14}});
    // The same rule for columns: 3 and 2 give 2, so the third column of c is lost, and the rows
    // add up to 2 + 4 = 6.
    const CMatrix v = algorithms.JoinVertical(c, d);
    EXPECT_TRUE(approx::RowsNear(v, {{1, 2}, {4, 5}, {7, 8}, {9, 10}, {11, 12}, {13, 14}},
                                 approx::EachPart(1e-12)));
    EXPECT_EQ(v.Kind(), "");
}

// A marked operand joins read transposed, in the shape an assignment from it
// would store.
TEST(LinearJoin, MarkedOperandJoinsAsItReads) {
    CMatrixAlgorithms algorithms;
    CMatrix marked = FromRows({{1, 2, 3}, {4, 5, 6}});
    marked.MarkTranspose();
    CMatrix plain;
    plain = static_cast<const CMatrix&>(marked); // as stored: 3 x 2, the mark kept
    const CMatrix column = FromRows({{7}, {8}, {9}});
    EXPECT_EQ(marked.RowsAsRead(), 3u);
    EXPECT_EQ(marked.ColsAsRead(), 2u);
    EXPECT_TRUE(approx::MatrixNear(algorithms.JoinHorizontal(marked, column),
                                   algorithms.JoinHorizontal(plain, column),
                                   approx::EachPart(0.0)));
    const CMatrix row = FromRows({{7, 8}});
    EXPECT_TRUE(approx::MatrixNear(algorithms.JoinVertical(row, marked),
                                   algorithms.JoinVertical(row, plain), approx::EachPart(0.0)));
    // 1 + 3 rows, counting the marked operand as it reads; its stored 2 rows would give 3.
    EXPECT_EQ(algorithms.JoinVertical(row, marked).Rows(), 4u);
}

TEST(LinearCholesky, FactorsAndReportsAtMostTwoMessages) {
    struct Case {
        const char* name;
        CMatrix a;
        MatrixRows g;
        std::vector<std::string> messages;
    };
    const std::string pd = "matrix does not appear to be Positive Definite";
    const std::string herm = "Matrix does not appear to be Hermitian or symmetric";
    const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0), r15 = std::sqrt(1.5);
    // The factor comes from the lower triangle: for {{4, 2}, {2, 3}} it is 2, 2/2 = 1 and √(3 − 1)
    // = √2, and the unsymmetric row gives the same with a 1 above the diagonal. A negative
    // remainder does not stop it: 1 − 4 = −3 gives i·√3 and the doubt pd. A zero on the diagonal
    // of the operand gives a zero there in the factor and raises no doubt.
    const std::vector<Case> cases = {
        {"real spd", FromRows({{4, 2}, {2, 3}}), {{2, 0}, {1, r2}}, {}},
        {"indefinite", FromRows({{1, 2}, {2, 1}}), {{1, 0}, {2, CComplex(0, r3)}}, {pd}},
        {"not symmetric", FromRows({{4, 1}, {2, 3}}), {{2, 0}, {1, r2}}, {herm}},
        {"hermitian",
         FromRows({{2, CComplex(0, 1)}, {CComplex(0, -1), 2}}),
         {{r2, 0}, {CComplex(0, -1 / r2), r15}},
         {}},
        {"zero corner", FromRows({{0, 1}, {1, 0}}), {{0, 0}, {0, 0}}, {}},
        {"zero second diagonal", FromRows({{1, 1}, {1, 0}}), {{1, 0}, {1, 0}}, {}},
        {"both tests fail, two boxes",
         FromRows({{-1, 5, 5}, {1, -1, 5}, {1, 1, -1}}),
         {},
         {pd, herm}},
    };
    for (const Case& c : cases) {
        CWarningCapture capture;
        CMatrixAlgorithms algorithms;
        std::vector<ECholeskyDoubt> doubts;
        const CMatrix g = algorithms.choleskyDecomp(c.a, &doubts);
        // The last row gives no expected factor; just its two doubts are checked.
        if (c.g.size() != 0) {
            EXPECT_TRUE(approx::RowsNear(g, c.g, approx::EachPart(1e-15)));
        }
        std::vector<std::string> texts;
        texts.reserve(doubts.size());
        for (const ECholeskyDoubt doubt : doubts)
            texts.push_back(doubt == ECholeskyDoubt::NotPositiveDefinite ? pd : herm);
        // Compares order as well as number: the doubt about definiteness comes before the one
        // about symmetry, and each appears at most once however many elements fail.
        EXPECT_EQ(texts, c.messages) << c.name;
        EXPECT_TRUE(capture.None()) << c.name;
    }
}

TEST(LinearCholesky, NonSquareGivesEmptyWithWarning15) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    // The list of doubts may be left out. A non-square operand is reported as a warning, unlike
    // the doubts, and gives a 0 by 0 result.
    const CMatrix g = algorithms.choleskyDecomp(FromRows({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(g.Rows(), 0u);
    EXPECT_EQ(g.Cols(), 0u);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{WarningText(EWarning::CholeskyNotSquare)});
}

TEST(LinearNorms, OneAndMaxNorms) {
    CMatrix a = FromRows({{1, -2}, {3, 4}});
    // Selector 1 takes the largest column sum of moduli, max(1 + 3, 2 + 4) = 6, and keeps it in
    // the matrix. Selector 0 takes the largest row sum, max(1 + 2, 3 + 4) = 7, and leaves the
    // stored 1-norm unset.
    EXPECT_EQ(MatrixNorm(a, 1), 6.0);
    EXPECT_TRUE(a.HasNorm1());
    EXPECT_EQ(a.Norm1(), 6.0);
    CMatrix b = FromRows({{1, -2}, {3, 4}});
    EXPECT_EQ(MatrixNorm(b, 0), 7.0);
    EXPECT_FALSE(b.HasNorm1());
    // The modulus of 3 + 4i is 5; adding the absolute parts would give 7.
    CMatrix z = FromRows({{CComplex(3, 4)}});
    EXPECT_EQ(MatrixNorm(z, 1), 5.0);
    EXPECT_EQ(MatrixNorm(z, 0), 5.0);
}

} // namespace
