/*
 * Checks matrix arithmetic on small hand-computed examples: products, sums, differences, column
 * operations and centred cross products. Operands are mostly built from literal rows, and results
 * are read back element by element through a shared helper. Much of the attention goes to what
 * surrounds the numbers: bands that limit which elements of a row count, marks and flags a matrix
 * carries, and operands that do not fit, which raise a warning and leave the elements alone.
 */
#include <gtest/gtest.h>

#include "matrix/Matrix.h"
#include "support/ComplexPrinter.h"
#include "support/MatrixRows.h"
#include "support/WarningCapture.h"

namespace {
// The assertions in here return from this helper only, so after a wrong shape the calling test
// carries on. The shape is checked before the elements so that no index runs outside the matrix.
void ExpectElements(const CMatrix& m, std::initializer_list<std::initializer_list<CComplex>> rows) {
    ASSERT_EQ(m.Rows(), rows.size());
    std::uint32_t i = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(m.Cols(), row.size());
        std::uint32_t j = 0;
        for (const CComplex& value : row) {
            EXPECT_EQ(m.ElementAt(i, j), value) << "(" << i << "," << j << ")";
            ++j;
        }
        ++i;
    }
}

TEST(Arithmetic, InPlaceProduct) {
    CMatrix a(2, 2, "k");
    a.CopyContents(FromRows({{1, 2}, {3, 4}}));
    // Gives the matrix a stored determinant, so that the last check shows the product discarding
    // it.
    a.SetDeterminant(a.Determinant());
    a *= FromRows({{5}, {6}});
    ExpectElements(a, {{17}, {39}});
    EXPECT_EQ(a.Kind(), "");
    EXPECT_FALSE(a.HasDeterminant());
}

// A 1x1 matrix does not conform with two rows, so the single element multiplies the whole right
// operand and the result takes that operand's shape.
TEST(Arithmetic, OneByOneLeftOperandScales) {
    CMatrix s = FromRows({{2}});
    s *= FromRows({{1, 2, 3}, {4, 5, 6}});
    ExpectElements(s, {{2, 4, 6}, {8, 10, 12}});
}

TEST(Arithmetic, NonConformableProductWarnsAndKeepsLeft) {
    CWarningCapture warnings;
    CMatrix a = FromRows({{1, 2}, {3, 4}});
    // Scaling works from the left only: a 1x1 matrix on the right of a 2x2 one counts as a
    // mismatch.
    a *= FromRows({{2}});
    ExpectElements(a, {{1, 2}, {3, 4}});
    EXPECT_TRUE(warnings.Saw(EWarning::MultiplyNonconformal));

    CMatrix b = FromRows({{1, 2}, {3, 4}});
    CMatrix c = FromRows({{1, 2, 3}});
    b.MarkTranspose();
    c.MarkTranspose();
    // Both operands are multiplied as stored and keep their marks.
    const CMatrix product = b * c;
    ExpectElements(product, {{1, 2}, {3, 4}});
    EXPECT_FALSE(product.IsTransposeMarked());
    EXPECT_TRUE(b.IsTransposeMarked());
    EXPECT_TRUE(c.IsTransposeMarked());
}

TEST(Arithmetic, ProductNeverConjugates) {
    CMatrix a = FromRows({{{1, 1}}});
    CMatrix b = FromRows({{{1, 1}}});
    // (1+i)(1+i) is 2i; conjugating one factor would give 2 instead.
    ExpectElements(a * b, {{{0, 2}}});
}

TEST(Arithmetic, ProductWithItselfAndWithBandedOperand) {
    CMatrix a = FromRows({{1, 2}, {3, 4}});
    // Both operands are the same object, so results must not overwrite elements still to be read:
    // the first row needs the old 3 and 4.
    a *= a;
    ExpectElements(a, {{7, 10}, {15, 22}});

    // An upper Hessenberg right operand contributes its band only.
    CMatrix h(3, 3, "upperhess");
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            h.SetElement(i, j, CComplex(1.0 + i + j, 0));
    // A row of ones turns the product into column sums. The first is 1+2 = 3; the 3 offered to
    // element (2, 0) would make it 6.
    CMatrix ones = FromRows({{1, 1, 1}});
    ones *= h;
    ExpectElements(ones, {{3, 9, 12}}); // element (2, 0) lies outside the band
}

TEST(Arithmetic, AdditionAndSubtraction) {
    CMatrix a = FromRows({{1, 2}, {3, 4}});
    a += FromRows({{1, 1}, {1, {0, 1}}});
    ExpectElements(a, {{2, 3}, {4, {4, 1}}});
    a -= FromRows({{2, 3}, {4, 4}});
    ExpectElements(a, {{0, 0}, {0, {0, 1}}});
}

// A sum takes in both operands' bands: no element of the right operand is lost
// outside the left one's band, so A + B = B + A, for banded, upper Hessenberg,
// single-element and dense rows alike.
TEST(Arithmetic, SumsCoverBothBands) {
    // Row i gets the band from lo+i to hi+i, cut off at column 2. All three places are filled,
    // even those outside the band, so code that ignores the band picks up wrong numbers.
    const auto banded = [](std::uint32_t lo, std::uint32_t hi, double base) {
        CMatrix m(3, 3);
        for (std::uint32_t i = 0; i < 3; ++i) {
            m.Row(i).SetBand(std::min(lo + i, 2u), std::min(hi + i, 2u));
            for (std::uint32_t j = 0; j < 3; ++j)
                m.Row(i).Data()[j] = CComplex(base + 3 * i + j, 0);
        }
        return m;
    };
    // Copies what ElementAt reports into a matrix without a special band, which serves as the
    // reference.
    const auto dense = [](const CMatrix& m) {
        CMatrix d(m.Rows(), m.Cols());
        for (std::uint32_t i = 0; i < m.Rows(); ++i)
            for (std::uint32_t j = 0; j < m.Cols(); ++j)
                d.Row(i).Data()[j] = m.ElementAt(i, j);
        return d;
    };
    CMatrix hessenberg(3, 3, "upperhess"), diagonal(3, 3, "diagonal");
    for (std::uint32_t i = 0; i < 3; ++i) {
        diagonal.SetElement(i, i, CComplex(10.0 + i, 0));
        for (std::uint32_t j = 0; j < 3; ++j)
            hessenberg.SetElement(i, j, CComplex(20.0 + i + j, 1));
    }
    const CMatrix operands[] = {banded(0, 0, 1),   banded(1, 2, 100),
                                banded(0, 1, -50), hessenberg,
                                diagonal,          FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})};
    // Covers all 36 ordered pairs, including each operand with itself. The sums work on copies, so
    // the operands stay as they are from pair to pair.
    for (const CMatrix& a : operands)
        for (const CMatrix& b : operands) {
            CMatrix sum(a), difference(a), expected(dense(a)), expectedDifference(dense(a));
            sum += b;
            difference -= b;
            expected += dense(b);
            expectedDifference -= dense(b);
            for (std::uint32_t i = 0; i < 3; ++i)
                for (std::uint32_t j = 0; j < 3; ++j) {
                    EXPECT_EQ(sum.ElementAt(i, j), expected.ElementAt(i, j));
                    EXPECT_EQ(difference.ElementAt(i, j), expectedDifference.ElementAt(i, j));
                }
            EXPECT_EQ(sum.GetColumn(0).ElementAt(2), expected.ElementAt(2, 0));
        }
}

TEST(Arithmetic, MismatchedSumWarnsButCombinesFlags) {
    CWarningCapture warnings;
    CMatrix a = FromRows({{1, 2}, {3, 4}});
    // The matrix has to count as real first, or the later check could not show that the failed sum
    // changed the flag.
    ASSERT_TRUE(a.ScanReal());
    CMatrix b(2, 3);
    a += b;
    ExpectElements(a, {{1, 2}, {3, 4}});
    EXPECT_FALSE(a.IsReal());
    EXPECT_TRUE(warnings.Saw(EWarning::AddNonconformal));
    a -= b;
    EXPECT_EQ(warnings.Texts().back(), WarningText(EWarning::SubtractNonconformal));
}

TEST(Arithmetic, ColumnOperations) {
    const CMatrix m = FromRows({{1, 2}, {3, 4}});
    ExpectElements(m.ColumnMeans(), {{2, 3}});
    ExpectElements(m.ColumnSums(1), {{4, 6}});

    const CMatrix c = FromRows({{3, 0}, {{0, -4}, 0}, {1, 0}});
    // Magnitudes are compared, so -4i counts as 4.
    EXPECT_EQ(c.MaxAbsInColumn(0, 1), 4.0);
    EXPECT_EQ(c.MaxAbsInColumn(0, 3), 0.0);

    CMatrix s = FromRows({{1, 2, 3}, {4, 5, 6}});
    s.SwapColumns(0, 2);
    ExpectElements(s, {{3, 2, 1}, {6, 5, 4}});
    CWarningCapture warnings;
    s.SwapColumns(0, 3);
    EXPECT_TRUE(warnings.Saw(EWarning::IndexOutOfRange));
}

TEST(Arithmetic, SetColumnChecksCount) {
    CWarningCapture warnings;
    CMatrix m(2, 2);
    CVector v(3);
    v.FillOnes();
    // The vector has three elements but only two are asked for, which fits the two rows. Asking
    // for three below warns and leaves column 0 at zero.
    m.SetColumn(v, 1, 2);
    ExpectElements(m, {{0, 1}, {0, 1}});
    m.SetColumn(v, 0, 3);
    EXPECT_TRUE(warnings.Saw(EWarning::OversizedVector));
    EXPECT_EQ(m.ElementAt(0, 0), 0.0);
}

TEST(Arithmetic, CentredCrossProducts) {
    CMatrix x = FromRows({{1}, {2}, {3}});
    CMatrix next, after;
    // The mean is 2, so the deviations -1, 0, 1 give a sum of squares of 2, which replaces the
    // input.
    CentredCrossProducts(x, next, after);
    ExpectElements(x, {{2}});
    ExpectElements(next, {{1, 2, 3}});
    ExpectElements(after, {{2, -1, -1}, {-1, 2, -1}, {-1, -1, 2}});

    // Two columns: sums of squares on the diagonal, cross products off it.
    CMatrix y = FromRows({{1, 2}, {2, 4}, {3, 9}});
    // The means are 2 and 5. The deviations -1, 0, 1 and -3, -1, 4 give 3+0+4 = 7 off the diagonal
    // and 9+1+16 = 26 on it.
    CentredCrossProducts(y, next, after);
    ExpectElements(y, {{2, 7}, {7, 26}});
}
} // namespace
