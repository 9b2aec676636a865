// CMatrix::Submatrix: blocks that fit copy their elements and the source's
// kind; every bound that does not fit gives SubmatrixDimensions and a default 1 x 1.

#include <gtest/gtest.h>

#include "matrix/Matrix.h"
#include "matrix/Warnings.h"
#include "platform/MessageBox.h"

namespace {

// A 3 x 4 matrix with element (i, j) = 10·i + j + (i − j)i.
CMatrix Source(const char* kind = "") {
    CMatrix m(3, 4, kind);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j)
            m.SetElement(i, j, CComplex(10.0 * i + j, static_cast<double>(i) - j));
    return m;
}

TEST(Submatrix, BadBoundsWarnElevenAndGiveDefault) {
    struct CCase {
        const char* name;
        std::uint32_t a, b, c, d;
    };
    const CCase cases[] = {
        {"LastRowBeforeFirst", 2, 0, 1, 3}, {"LastColumnBeforeFirst", 0, 3, 2, 2},
        {"LastRowBeyond", 0, 0, 3, 3},      {"LastColumnBeyond", 0, 0, 2, 4},
        {"BothBeyond", 1, 1, 7, 9},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingMessageBox box;
        CWarningReporter reporter(&box);
        CWarningScope scope(reporter);
        const CMatrix source = Source();
        const CMatrix block = source.Submatrix(c.a, c.b, c.c, c.d);
        EXPECT_EQ(box.Texts(),
                  std::vector<std::string>{WarningText(EWarning::SubmatrixDimensions)});
        EXPECT_EQ(block.Rows(), 1u);
        EXPECT_EQ(block.Cols(), 1u);
        EXPECT_EQ(block.ElementAt(0, 0), CComplex());
        EXPECT_EQ(block.Determinant().m_re, kSentinelFresh);
    }
}

TEST(Submatrix, FittingBlocksCopyElementsAndKind) {
    struct CCase {
        std::uint32_t a, b, c, d;
    };
    // The cases are the whole matrix, a 2 x 2 corner, one element, and two rows of one column.
    for (const CCase& c :
         {CCase{0, 0, 2, 3}, CCase{1, 2, 2, 3}, CCase{2, 3, 2, 3}, CCase{0, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << ".." << c.c << "," << c.d);
        CRecordingMessageBox box;
        CWarningReporter reporter(&box);
        CWarningScope scope(reporter);
        const CMatrix source = Source();
        const CMatrix block = source.Submatrix(c.a, c.b, c.c, c.d);
        EXPECT_TRUE(box.Shown().empty());
        // Both ends are included, so rows 1 to 2 make 2 - 1 + 1 = 2.
        ASSERT_EQ(block.Rows(), c.c - c.a + 1);
        ASSERT_EQ(block.Cols(), c.d - c.b + 1);
        for (std::uint32_t i = 0; i < block.Rows(); ++i)
            for (std::uint32_t j = 0; j < block.Cols(); ++j)
                EXPECT_EQ(block.ElementAt(i, j), source.ElementAt(c.a + i, c.b + j));
    }
    const CMatrix hessenberg(4, 4, "upperhessenberg");
    // A block starting at (0, 0) keeps the diagonal in place, so the kind still fits it.
    const CMatrix block = hessenberg.Submatrix(0, 0, 2, 2);
    EXPECT_EQ(block.Kind(), "upperhessenberg");
    EXPECT_TRUE(block.IsUpperHessenberg());
}

} // namespace

// KeepLeadingBlock leaves the rows Submatrix would give, bit for bit, in the
// storage they had: storage outside a narrowed band (which still holds old
// values) reads zero afterwards.
TEST(Submatrix, KeepLeadingBlockMatchesTheCopyInPlace) {
    for (const std::uint32_t order : {5u, 250u}) {
        SCOPED_TRACE(order);
        CMatrix m(order, order, "");
        for (std::uint32_t i = 0; i < order; ++i)
            for (std::uint32_t j = 0; j < order; ++j)
                m.Row(i).Data()[j] = CComplex(1.0 + i, 0.5 + j);
        m.Row(1).SetBand(1, order - 1);         // a Hessenberg row's band
        m.Row(2).SetBand(0, 1);                 // a band that ends early
        m.Row(3).SetSingle(2);                  // one element
        m.Row(4).SetBand(order - 1, order - 1); // a band beyond the block
        const std::uint32_t keep = order - 1;
        const CMatrix expected = m.Submatrix(0, 0, keep - 1, keep - 1);
        std::vector<const CComplex*> storage;
        for (std::uint32_t i = 0; i < keep; ++i)
            storage.push_back(m.Row(i).Data());
        m.KeepLeadingBlock(keep);
        ASSERT_EQ(m.Rows(), keep);
        ASSERT_EQ(m.Cols(), keep);
        for (std::uint32_t i = 0; i < keep; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(m.Row(i).IsIdenticalTo(expected.Row(i)));
            EXPECT_EQ(m.Row(i).Data(), storage[i]);
        }
    }
}
