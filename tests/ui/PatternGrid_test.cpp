// The data behind the pictures: the pattern grid's blocks and colours, and the
// eigenvalues of U read from qr_alg's result or computed on a copy.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/RowName.h"
#include "ui/EigenvaluePlot.h"
#include "ui/PatternGrid.h"

namespace {

// Puts 100 on the diagonal and 1 beside it. Row 0 starts its inner loop at 0 because i - 1 would
// wrap round in unsigned arithmetic.
CMatrix Tridiagonal(std::uint32_t n) {
    CMatrix m(n, n);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i == 0 ? 0 : i - 1; j <= i + 1 && j < n; ++j)
            m.SetElement(i, j, CComplex(i == j ? 100.0 : 1.0, 0.0));
    return m;
}

TEST(PatternGridTest, ABandedMatrixIsWhiteOutsideItsBandAndScaledInside) {
    const CPatternGrid grid = CPatternGrid::Of(Tridiagonal(6), 64);
    ASSERT_EQ(grid.Rows(), 6u);
    EXPECT_EQ(grid.BlockRows(), 1u);
    EXPECT_EQ(grid.Colour(grid.Cell(0, 3)), kPatternZero);
    EXPECT_EQ(grid.Colour(grid.Cell(5, 0)), kPatternZero);
    EXPECT_EQ(grid.Colour(grid.Cell(2, 2)), kPatternLargest);
    EXPECT_EQ(grid.Colour(grid.Cell(2, 3)), kPatternSmallest);
    // The zeros outside the band are left out of the smallest modulus, which would otherwise be 0
    // instead of 1.
    EXPECT_DOUBLE_EQ(grid.SmallestModulus(), 1.0);
    EXPECT_DOUBLE_EQ(grid.LargestModulus(), 100.0);
}

// A limit of 5 cells forces 2 x 2 blocks, since 10 / 5 = 2 and 7 / 5 rounds up to 2. Element (i,
// j) lands in cell (i / 2, j / 2), giving 5 x 4 cells, the last column of which covers matrix
// column 6 alone.
TEST(PatternGridTest, BlocksTakeTheirLargestModulusAndMarkNaNAboveInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    CMatrix m(10, 7);
    m.SetElement(0, 0, CComplex(3.0, 4.0));
    m.SetElement(1, 1, CComplex(-1.0, 0.0));
    m.SetElement(4, 4, CComplex(inf, 0.0));
    m.SetElement(6, 2, CComplex(0.0, -inf));
    m.SetElement(7, 3, CComplex(std::nan(""), 0.0));
    m.SetElement(9, 6, CComplex(0.0, 1e-300));
    const CPatternGrid grid = CPatternGrid::Of(m, 5);
    EXPECT_EQ(grid.BlockRows(), 2u);
    EXPECT_EQ(grid.BlockCols(), 2u);
    ASSERT_EQ(grid.Rows(), 5u);
    ASSERT_EQ(grid.Cols(), 4u);
    // The cell covers |3 + 4i| = 5 and |-1| = 1 and keeps the larger.
    EXPECT_DOUBLE_EQ(grid.Cell(0, 0).modulus, 5.0);
    EXPECT_EQ(grid.Colour(grid.Cell(2, 2)), kPatternInfinite);
    // (6,2) infinite and (7,3) NaN share a block: NaN shows.
    EXPECT_EQ(grid.Colour(grid.Cell(3, 1)), kPatternNaN);
    EXPECT_EQ(grid.Colour(grid.Cell(4, 3)), kPatternSmallest);
    EXPECT_EQ(grid.Colour(grid.Cell(1, 1)), kPatternZero);
    // The square of 1e-300 underflows to 0, so a modulus taken as a plain root of squares would
    // lose this element.
    EXPECT_DOUBLE_EQ(grid.SmallestModulus(), 1e-300);
}

// 2048 rows in 512 cells make 4 rows a cell, so row 2047 falls in cell row 511, while the 3
// columns keep a cell each. Once marked, the matrix reads as 3 x 2048 and the element moves to
// cell (2, 511).
TEST(PatternGridTest, ALargeMatrixFitsItsCellsAndAMarkedOneReadsTransposed) {
    CMatrix big(2048, 3);
    big.SetElement(2047, 2, CComplex(1.0, 0.0));
    const CPatternGrid grid = CPatternGrid::Of(big, 512);
    EXPECT_EQ(grid.Rows(), 512u);
    EXPECT_EQ(grid.Cell(511, 2).kind, EPatternKind::Finite);
    big.MarkTranspose();
    const CPatternGrid marked = CPatternGrid::Of(big, 512);
    EXPECT_EQ(marked.MatrixRows(), 3u);
    EXPECT_EQ(marked.Cell(2, 511).kind, EPatternKind::Finite);
}

// Elements count from 0 and blocks from 1. A block has 20 grid rows and 8 columns, so complex
// element (10, 7), at two grid rows per element, starts at grid row 20 and needs block row 2,
// column 1.
struct SBlockCase {
    friend void PrintTo(const SBlockCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::uint32_t i, j, rowsPerElement;
    bool reachable;
    std::uint32_t blockRow, blockCol;
};

class GridBlockOfElementTest : public testing::TestWithParam<SBlockCase> {};

TEST_P(GridBlockOfElementTest, FindsTheBlockButton) {
    const SBlockCase& c = GetParam();
    std::uint32_t row = 0, col = 0;
    EXPECT_EQ(GridBlockOfElement(c.i, c.j, c.rowsPerElement, row, col), c.reachable);
    // An element beyond the last block has no block numbers to compare.
    if (c.reachable) {
        EXPECT_EQ(row, c.blockRow);
        EXPECT_EQ(col, c.blockCol);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, GridBlockOfElementTest,
                         testing::Values(SBlockCase{"first", 0, 0, 1, true, 1, 1},
                                         SBlockCase{"realSecondRow", 20, 8, 1, true, 2, 2},
                                         SBlockCase{"complexSecondRow", 10, 7, 2, true, 2, 1},
                                         SBlockCase{"realLast", 79, 15, 1, true, 4, 2},
                                         SBlockCase{"beyondRows", 80, 0, 1, false, 0, 0},
                                         SBlockCase{"beyondCols", 0, 16, 1, false, 0, 0}),
                         RowName());

// The leading 2 x 2 block has trace 0 and determinant 4, so its eigenvalues are 2i and -2i. The
// single entry -3 sets the spectral radius.
TEST(EigenvaluePlotTest, TheDiagonalAfterQrAlgAndItsTwoByTwoBlocks) {
    CMatrix s(3, 3);
    s.SetCaption("SPREAD holds final matrix in QR sequence(X), approx eigenVectors are in (Y)");
    s.SetElement(0, 0, CComplex(0.0, 0.0));
    s.SetElement(0, 1, CComplex(-2.0, 0.0));
    s.SetElement(1, 0, CComplex(2.0, 0.0));
    s.SetElement(1, 1, CComplex(0.0, 0.0));
    s.SetElement(2, 2, CComplex(-3.0, 0.0));
    const SEigenvaluePlot plot = EigenvaluesShownBy(s);
    ASSERT_EQ(plot.values.size(), 3u);
    EXPECT_NEAR(plot.values[0].m_im, 2.0, 1e-15);
    EXPECT_NEAR(plot.values[1].m_im, -2.0, 1e-15);
    EXPECT_EQ(plot.values[2].m_re, -3.0);
    EXPECT_DOUBLE_EQ(plot.spectralRadius, 3.0);
    EXPECT_GE(plot.half, 3.0);
    EXPECT_EQ(plot.source, kEigenFromDiagonal);

    // The elements are unchanged; the caption alone decides whether the diagonal is read as
    // eigenvalues.
    s.SetCaption("something else");
    EXPECT_TRUE(EigenvaluesShownBy(s).values.empty());
}

// The characteristic equation z^2 + 1 = 0 gives i and -i, both of modulus 1.
TEST(EigenvaluePlotTest, ComputedOnACopyOfARotationTheyLieOnTheUnitCircle) {
    CMatrix rotation(2, 2);
    rotation.SetElement(0, 1, CComplex(-1.0, 0.0));
    rotation.SetElement(1, 0, CComplex(1.0, 0.0));
    rotation.SetCaption("rotation");
    std::vector<CComplex> values;
    std::string error;
    ASSERT_TRUE(ComputeEigenvalues(rotation, values, error));
    ASSERT_EQ(values.size(), 2u);
    for (const CComplex& z : values)
        EXPECT_NEAR(Abs(z), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(values[0].m_im), 1.0, 1e-12);
    // Caption and elements must survive, because the iteration works on a copy.
    EXPECT_EQ(rotation.Caption(), "rotation");
    EXPECT_EQ(rotation.ElementAt(0, 1).m_re, -1.0);
    EXPECT_EQ(MakeEigenvaluePlot(values, kEigenComputed).spectralRadius, 1.0);

    EXPECT_FALSE(ComputeEigenvalues(CMatrix(2, 3), values, error));
    EXPECT_EQ(error, kEigenNotSquare);
}

} // namespace
