#include "matrix/Matrix.h"

#include <gtest/gtest.h>

#include "support/ComplexPrinter.h"
#include "support/MatrixRows.h"
#include "support/WarningCapture.h"

namespace {
TEST(Matrix, UpperHessenbergBands) {
    CMatrix m(4, 4, "upperhess");
    const std::uint32_t starts[] = {0, 0, 1, 2};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.Row(i).Start(), starts[i]);
        EXPECT_EQ(m.Row(i).Stop(), 3u);
    }
    m.SetElement(3, 0, CComplex(9, 0));
    EXPECT_EQ(m.ElementAt(3, 0), 0.0);
    EXPECT_TRUE(m.m_bUpperHessenberg);
    EXPECT_EQ(m.GetColumn(1, -1).GetLength(), 3u);
}

TEST(Matrix, HessenbergRowBeyondColumnsWarnsAndKeepsFullBand) {
    CWarningCapture warnings;
    CMatrix m(5, 3, "upperhessenberg");
    EXPECT_EQ(warnings.Texts().size(), 1u);
    EXPECT_TRUE(warnings.Saw(2));
    EXPECT_EQ(m.Row(4).Start(), 0u);
    EXPECT_EQ(m.Row(3).Start(), 2u);
}

TEST(Matrix, KindComparisonIsCaseSensitive) {
    CMatrix upper(2, 2, "Diagonal");
    EXPECT_FALSE(upper.m_bDiagonal);
    CMatrix diagonal(3, 3, "diagonal");
    EXPECT_TRUE(diagonal.m_bDiagonal);
    EXPECT_TRUE(diagonal.Row(2).IsSingle());
    EXPECT_EQ(diagonal.Row(2).SingleIndex(), 2u);
}

TEST(Matrix, SentinelsAndSetSizeKeepCountersAndCaption) {
    CMatrix fresh;
    EXPECT_EQ(fresh.m_det.m_re, -123456789.0);
    EXPECT_EQ(fresh.m_cond, -123456789.0);
    CMatrix sized(2, 2);
    EXPECT_EQ(sized.m_det.m_re, -123456.0);
    EXPECT_EQ(sized.m_norm1, -123456.0);

    sized.m_bDetValid = sized.m_bCondValid = sized.m_bNorm1Valid = true;
    sized.m_bNorm2Valid = sized.m_bNormMaxValid = true;
    sized.m_nRowSwaps = 3;
    sized.m_nColSwaps = 1;
    sized.m_caption = "kept";
    sized.SetSize(3, 3);
    EXPECT_FALSE(sized.m_bDetValid || sized.m_bCondValid || sized.m_bNorm1Valid ||
                 sized.m_bNorm2Valid || sized.m_bNormMaxValid);
    EXPECT_EQ(sized.m_nRowSwaps, 3);
    EXPECT_EQ(sized.m_nColSwaps, 1);
    EXPECT_EQ(sized.m_caption, "kept");
}

TEST(Matrix, MarkedAssignmentStoresPlainTranspose) {
    CMatrix source = FromRows({{{1, 1}, 2, 3}, {4, 5, {6, -1}}});
    source.m_kind = "something";
    source.m_bTransposeMark = true;
    CMatrix target;
    target = source;
    ASSERT_EQ(target.Rows(), 3u);
    ASSERT_EQ(target.Cols(), 2u);
    EXPECT_EQ(target.ElementAt(0, 0), CComplex(1, 1)); // not conjugated
    EXPECT_EQ(target.ElementAt(2, 1), CComplex(6, -1));
    EXPECT_EQ(target.ElementAt(0, 1), 4.0);
    EXPECT_FALSE(target.m_bTransposeMark);
    EXPECT_FALSE(source.m_bTransposeMark);
    EXPECT_EQ(target.m_kind, "");
}

TEST(Matrix, SelfAssignment) {
    CMatrix m = FromRows({{1, 2, 3}, {4, 5, 6}});
    m.m_det = CComplex(7, 0);
    m.m_bDetValid = true;
    CMatrix& alias = m;
    m = alias;
    EXPECT_EQ(m.Rows(), 2u);
    EXPECT_TRUE(m.m_bDetValid);
    EXPECT_EQ(m.m_det, 7.0);

    m.m_bTransposeMark = true;
    m = alias;
    EXPECT_EQ(m.Rows(), 3u);
    EXPECT_EQ(m.Cols(), 2u);
    EXPECT_EQ(m.ElementAt(2, 0), 3.0);
    EXPECT_FALSE(m.m_bTransposeMark);
}

TEST(Matrix, CopiesCarryValidCachesOnly) {
    CMatrix m = FromRows({{1, 2}, {3, 4}});
    m.m_det = CComplex(-2, 0);
    m.m_bDetValid = true;
    m.m_cond = 99;
    m.m_nRowSwaps = 1;
    const CMatrix copy(m);
    EXPECT_EQ(copy.m_det, -2.0);
    EXPECT_EQ(copy.m_cond, -123456.0);
    EXPECT_EQ(copy.m_nRowSwaps, 1);
    CMatrix assigned;
    assigned = m;
    EXPECT_EQ(assigned.m_det, -2.0);
    EXPECT_EQ(assigned.m_norm1, -123456.0);
}

TEST(Matrix, GetRowOfMarkedMatrixIsConjugateColumn) {
    CMatrix m = FromRows({{{1, 2}, 0}, {{3, 4}, 0}});
    m.m_bTransposeMark = true;
    const CVector row = m.GetRow(0);
    EXPECT_EQ(row.ElementAt(0), CComplex(1, -2));
    EXPECT_EQ(row.ElementAt(1), CComplex(3, -4));
}

TEST(Matrix, RowsBeyondTheMatrixReadZeroWithWarning) {
    CWarningCapture warnings;
    CMatrix m(2, 2);
    EXPECT_EQ(m.ElementAt(5, 0), 0.0);
    m.SetElement(5, 0, CComplex(1, 0));
    EXPECT_EQ(warnings.Texts().size(), 2u);
}

TEST(Matrix, ScanRealLooksAtBandElements) {
    CMatrix m = FromRows({{1, 2}, {3, {4, 1}}});
    EXPECT_FALSE(m.ScanReal());
    EXPECT_TRUE(m.m_bRealKnown);
    m.SetElement(1, 1, CComplex(4, 0));
    EXPECT_TRUE(m.ScanReal());
}
} // namespace
