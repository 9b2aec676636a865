/*
 * Checks CMatrix on small matrices whose results can be worked out by hand, from the bands a kind
 * string sets up to cached results, the transpose mark, row edits and assignment. A matrix is
 * filled through FromRows or SetElement, changed by one or two calls and read back through its
 * getters. Tests that count warnings create a CWarningCapture before the calls that raise them.
 * Each test builds its own matrices, so they can run in any order.
 */
#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include "support/ComplexPrinter.h"
#include "support/MatrixRows.h"
#include "support/WarningCapture.h"

namespace {
TEST(Matrix, UpperHessenbergBands) {
    CMatrix m(4, 4, "upperhess");
    // Row i starts one column left of the diagonal, except that row 0 cannot go below column 0:
    // row 3 starts at column 2.
    const std::uint32_t starts[] = {0, 0, 1, 2};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.Row(i).Start(), starts[i]);
        EXPECT_EQ(m.Row(i).Stop(), 3u);
    }
    // Column 0 lies left of row 3's band, which starts at 2, so the store is dropped. The element
    // still reads zero and the Hessenberg mark stays true.
    m.SetElement(3, 0, CComplex(9, 0));
    EXPECT_EQ(m.ElementAt(3, 0), 0.0);
    EXPECT_TRUE(m.IsUpperHessenberg());
    // Rows 0 to 2 have column 1 within their bands, while row 3 starts at column 2, so the column
    // ends after three elements.
    EXPECT_EQ(m.GetColumn(1, -1).GetLength(), 3u);
}

// Row 4 would have to start at column 3, but the last column is 2. That one band is refused with a
// warning and the row keeps its full band from 0, while row 3 still fits with a start of 2.
TEST(Matrix, HessenbergRowBeyondColumnsWarnsAndKeepsFullBand) {
    CWarningCapture warnings;
    CMatrix m(5, 3, "upperhessenberg");
    EXPECT_EQ(warnings.Texts().size(), 1u);
    EXPECT_TRUE(warnings.Saw(EWarning::InvalidBand));
    EXPECT_EQ(m.Row(4).Start(), 0u);
    EXPECT_EQ(m.Row(3).Start(), 2u);
}

TEST(Matrix, KindComparisonIsCaseSensitive) {
    CMatrix upper(2, 2, "Diagonal");
    EXPECT_FALSE(upper.IsDiagonal());
    CMatrix diagonal(3, 3, "diagonal");
    EXPECT_TRUE(diagonal.IsDiagonal());
    EXPECT_TRUE(diagonal.Row(2).IsSingle());
    EXPECT_EQ(diagonal.Row(2).SingleIndex(), 2u);
}

TEST(Matrix, SentinelsAndSetSizeKeepCountersAndCaption) {
    // The value of a result that was never computed tells how the matrix was made: a default
    // matrix holds -123456789, one built with a size holds -123456.
    CMatrix fresh;
    EXPECT_EQ(fresh.Determinant().m_re, -123456789.0);
    EXPECT_EQ(fresh.Condition(), -123456789.0);
    CMatrix sized(2, 2);
    EXPECT_EQ(sized.Determinant().m_re, -123456.0);
    EXPECT_EQ(sized.Norm1(), -123456.0);

    // The setters run before SetSize, so the flags checked afterwards are the ones SetSize leaves.
    // It must drop all five cached results, yet the swap counts and the caption survive.
    sized.SetDeterminant(sized.Determinant());
    sized.SetCondition(sized.Condition());
    sized.SetNorm1(sized.Norm1());
    sized.SetNorm2(sized.Norm2());
    sized.SetNormMax(sized.NormMax());
    for (int i = 0; i < 3; ++i)
        sized.CountRowSwap();
    sized.CountColSwap();
    sized.SetCaption("kept");
    sized.SetSize(3, 3);
    EXPECT_FALSE(sized.HasDeterminant() || sized.HasCondition() || sized.HasNorm1() ||
                 sized.HasNorm2() || sized.HasNormMax());
    EXPECT_EQ(sized.RowSwaps(), 3);
    EXPECT_EQ(sized.ColSwaps(), 1);
    EXPECT_EQ(sized.Caption(), "kept");
}

// Elements (0, 0) and (1, 2) have imaginary parts, so a conjugating transpose would show. The
// source's (1, 2) = 6 - i must arrive at (2, 1) unchanged. The kind does not follow: "something"
// becomes the empty string.
TEST(Matrix, MarkedAssignmentStoresPlainTranspose) {
    CMatrix source(2, 3, "something");
    source.CopyContents(FromRows({{{1, 1}, 2, 3}, {4, 5, {6, -1}}}));
    source.MarkTranspose();
    CMatrix target;
    target = source;
    ASSERT_EQ(target.Rows(), 3u);
    ASSERT_EQ(target.Cols(), 2u);
    EXPECT_EQ(target.ElementAt(0, 0), CComplex(1, 1)); // not conjugated
    EXPECT_EQ(target.ElementAt(2, 1), CComplex(6, -1));
    EXPECT_EQ(target.ElementAt(0, 1), 4.0);
    EXPECT_FALSE(target.IsTransposeMarked());
    EXPECT_TRUE(source.IsTransposeMarked()); // assignment leaves its source alone
    EXPECT_EQ(target.Kind(), "");
}

// Without the mark, self-assignment must keep the shape and the cached determinant. With it, the 2
// x 3 matrix turns into its own 3 x 2 transpose, so the old elements have to be read before they
// are overwritten: (2, 0) takes the former (0, 2), which is 3.
TEST(Matrix, SelfAssignment) {
    CMatrix m = FromRows({{1, 2, 3}, {4, 5, 6}});
    m.SetDeterminant(CComplex(7, 0));
    CMatrix& alias = m;
    m = alias;
    EXPECT_EQ(m.Rows(), 2u);
    EXPECT_TRUE(m.HasDeterminant());
    EXPECT_EQ(m.Determinant(), 7.0);

    m.MarkTranspose();
    m = alias;
    EXPECT_EQ(m.Rows(), 3u);
    EXPECT_EQ(m.Cols(), 2u);
    EXPECT_EQ(m.ElementAt(2, 0), 3.0);
    EXPECT_FALSE(m.IsTransposeMarked());
}

// Assignment reads a marked source transposed and leaves it marked, const or
// not; TakeFrom stores the same and takes the mark away from its source.
TEST(Matrix, OnlyTakeFromClearsTheSourcesMark) {
    CMatrix source = FromRows({{1, 2, 3}, {4, 5, 6}});
    source.MarkTranspose();
    const CMatrix& view = source;
    CMatrix target;
    target = view;
    EXPECT_EQ(target.Rows(), 3u);
    EXPECT_EQ(target.ElementAt(2, 1), 6.0);
    EXPECT_FALSE(target.IsTransposeMarked());
    EXPECT_TRUE(source.IsTransposeMarked());
    target = source;
    EXPECT_EQ(target.Rows(), 3u);
    EXPECT_TRUE(source.IsTransposeMarked());
    CMatrix taken;
    taken.TakeFrom(source);
    EXPECT_EQ(taken.Rows(), 3u);
    EXPECT_EQ(taken.ElementAt(2, 1), 6.0);
    EXPECT_FALSE(taken.IsTransposeMarked());
    EXPECT_FALSE(source.IsTransposeMarked());
    // A marked matrix taken into itself becomes its transpose, unmarked.
    source.MarkTranspose();
    source.TakeFrom(source);
    EXPECT_EQ(source.Rows(), 3u);
    EXPECT_FALSE(source.IsTransposeMarked());
}

// The row store, row count and row map change together.
TEST(Matrix, RowEditsKeepCountAndMapsTogether) {
    CMatrix m = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    m.SwapRows(0, 2);
    m.SwapRows(1, 5); // beyond the matrix: nothing
    EXPECT_EQ(m.ElementAt(0, 0), 7.0);
    EXPECT_EQ(m.ElementAt(1, 0), 4.0);
    // This exchanges entries of the map only; the rows stay where they are.
    m.SwapRowMapEntries(0, 1);
    m.SwapRowMapEntries(1, 9);
    EXPECT_EQ(m.RowMap(), (std::vector<std::uint32_t>{1, 0, 2}));
    // After the swap the rows are (7,8,9), (4,5,6), (1,2,3), so the new store is (1,2,3), (7,8,9)
    // and the row map starts again at 0, 1. Selecting columns 2 and 0 then gives (3,1), (9,7),
    // with the column map renumbered as well.
    m.ReplaceRows({m.Row(2), m.Row(0)});
    EXPECT_EQ(m.Rows(), 2u);
    EXPECT_EQ(m.RowMap(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(m.ElementAt(1, 2), 9.0);
    m.SelectColumns({2, 0});
    EXPECT_EQ(m.Cols(), 2u);
    EXPECT_EQ(m.ColMap(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(m.ElementAt(0, 0), 3.0);
    EXPECT_EQ(m.ElementAt(1, 1), 7.0);
}

// Assigning into a matrix that already holds long rows (whose storage the copy
// reuses) leaves every row as assigning into a fresh matrix does: band, single
// mode, length, capacity and every stored element, for each kind of row.
TEST(Matrix, AssignmentOverLongRowsLeavesWhatAFreshMatrixGets) {
    constexpr std::uint32_t kCols = 300;
    CMatrix src(4, kCols, "");
    for (std::uint32_t i = 0; i < 4; ++i)
        for (std::uint32_t j = 0; j < kCols; ++j)
            src.SetElement(i, j, CComplex(i + 1.0, -(j + 1.0)));
    CVector banded = src.Row(1);
    banded.SetBand(10, 250);
    src.ReplaceRow(1, banded);
    CVector single = src.Row(2);
    single.SetSingle(7);
    src.ReplaceRow(2, single);
    // One row more than the source, so the assignment must also drop a row. The fill of -9 + 9i
    // occurs nowhere in the source, whose imaginary parts are all negative, so any leftover shows.
    CMatrix used(5, kCols, "");
    for (std::uint32_t i = 0; i < 5; ++i)
        for (std::uint32_t j = 0; j < kCols; ++j)
            used.SetElement(i, j, CComplex(-9.0, 9.0));
    // The source's row 3 has a full band, so the reused row must give up this narrow one.
    CVector usedBand = used.Row(3);
    usedBand.SetBand(100, 120);
    used.ReplaceRow(3, usedBand);
    CMatrix fresh;
    used = src;
    fresh = src;
    ASSERT_EQ(used.Rows(), fresh.Rows());
    for (std::uint32_t i = 0; i < used.Rows(); ++i) {
        const CVector& a = used.Row(i);
        const CVector& b = fresh.Row(i);
        EXPECT_EQ(a.Start(), b.Start()) << "row " << i;
        EXPECT_EQ(a.Stop(), b.Stop()) << "row " << i;
        EXPECT_EQ(a.IsSingle(), b.IsSingle()) << "row " << i;
        EXPECT_EQ(a.SingleIndex(), b.SingleIndex()) << "row " << i;
        EXPECT_EQ(a.GetLength(), b.GetLength()) << "row " << i;
        EXPECT_EQ(a.Capacity(), b.Capacity()) << "row " << i;
        // Comparing the raw storage over the whole length also catches old values left outside the
        // band of row 1 or beside the single element of row 2.
        for (std::uint32_t j = 0; j < a.GetLength(); ++j)
            EXPECT_EQ(a.Data()[j], b.Data()[j]) << "row " << i << " element " << j;
    }
}

TEST(Matrix, CopiesCarryValidCachesOnly) {
    CMatrix m = FromRows({{1, 2}, {3, 4}});
    // The 99 is stored without becoming a valid result, so the copy below must show the sentinel
    // -123456 in its place, while the determinant set next is valid and travels along.
    m.KeepUnverifiedResults(CComplex(), 99, m.Norm1()); // a stale condition number
    m.SetDeterminant(CComplex(-2, 0));
    m.CountRowSwap();
    const CMatrix copy(m);
    EXPECT_EQ(copy.Determinant(), -2.0);
    EXPECT_EQ(copy.Condition(), -123456.0);
    EXPECT_EQ(copy.RowSwaps(), 1);
    CMatrix assigned;
    assigned = m;
    EXPECT_EQ(assigned.Determinant(), -2.0);
    EXPECT_EQ(assigned.Norm1(), -123456.0);
}

// Unlike assignment, which stores the plain transpose, GetRow on a marked matrix conjugates:
// column 0 is (1+2i, 3+4i) and comes back as (1-2i, 3-4i). Code that mixes the two ways of reading
// must allow for this.
TEST(Matrix, GetRowOfMarkedMatrixIsConjugateColumn) {
    CMatrix m = FromRows({{{1, 2}, 0}, {{3, 4}, 0}});
    m.MarkTranspose();
    const CVector row = m.GetRow(0);
    EXPECT_EQ(row.ElementAt(0), CComplex(1, -2));
    EXPECT_EQ(row.ElementAt(1), CComplex(3, -4));
}

// The read and the store each raise one warning, which makes the expected two.
TEST(Matrix, RowsBeyondTheMatrixReadZeroWithWarning) {
    CWarningCapture warnings;
    CMatrix m(2, 2);
    EXPECT_EQ(m.ElementAt(5, 0), 0.0);
    m.SetElement(5, 0, CComplex(1, 0));
    EXPECT_EQ(warnings.Texts().size(), 2u);
}

// A scan that finds an imaginary part still makes the realness known; known does not mean real.
// Once (1, 1) loses its imaginary part, a second scan must look again and not repeat the earlier
// answer.
TEST(Matrix, ScanRealLooksAtBandElements) {
    CMatrix m = FromRows({{1, 2}, {3, {4, 1}}});
    EXPECT_FALSE(m.ScanReal());
    EXPECT_TRUE(m.IsRealKnown());
    m.SetElement(1, 1, CComplex(4, 0));
    EXPECT_TRUE(m.ScanReal());
}
} // namespace
