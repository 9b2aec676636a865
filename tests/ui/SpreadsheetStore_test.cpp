// The store direction: typed cells, dimensions and the Re box back into the document.

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "SpreadsheetFixture.h"
#include "ui/GridStore.h"

namespace {

using SpreadsheetStore = SpreadsheetFixture;

// These tests type text into grid cells and dimension boxes, trigger a save or an evaluation, and
// then compare the document's matrix U, its scalar and the redrawn controls. Show puts a matrix
// into U and fills the grid and boxes, so a test that needs a starting matrix calls it before
// typing. OnSave turns the text into elements of U, issues the command ">>U" and redraws. Grid
// rows and columns count from 0, while block numbers count from 1. The looping tests reuse one
// fixture for all their cases, so state that matters is set again on each pass.
TEST_F(SpreadsheetStore, SaveThreeByThreeIntoOneByOne) {
    TypeDimensions("3", "3");
    Type(0, 0, "1");
    Type(1, 0, "1/4");
    Type(2, 2, "-7");
    Type(0, 1, ""); // empty cells read as zero
    view->OnSave();
    const CMatrix& u = doc.U();
    ASSERT_EQ(u.Rows(), 3u);
    ASSERT_EQ(u.Cols(), 3u);
    EXPECT_EQ(u.ElementAt(0, 0), CComplex(1.0));
    EXPECT_EQ(u.ElementAt(1, 0), CComplex(0.25));
    EXPECT_EQ(u.ElementAt(2, 2), CComplex(-7.0));
    EXPECT_EQ(u.ElementAt(0, 1), CComplex(0.0));
    EXPECT_EQ(u.Caption(), "");
    // A save leaves its own command in the expression box.
    EXPECT_EQ(controls.GetText(ctl::kExpression), ">>U");
    // The grid is redrawn from U after the save, so the typed "1/4" comes back as its decimal
    // value.
    EXPECT_EQ(Cell(1, 0), "0.25");
    EXPECT_EQ(controls.GetText(ctl::kRowDim), "3");
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(controls.WaitCursor());
}

TEST_F(SpreadsheetStore, DimensionsAboveTheLimitsAreCutWithOneMessage) {
    TypeDimensions("90", "20");
    view->OnSave();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Row dimension cannot exceed 40 rows Col dimension cannot exceed 16 columns"});
    EXPECT_EQ(view->DimensionRows(), 80u);
    EXPECT_EQ(view->DimensionCols(), 16u);
    EXPECT_EQ(doc.U().Rows(), 80u);
    EXPECT_EQ(doc.U().Cols(), 16u);
}

// Typed dimensions that are not unsigned integers: the message, U unchanged,
// and the command still runs.
TEST_F(SpreadsheetStore, BadDimensionTextChangesNothing) {
    // Each pair spoils one dimension and leaves the other valid, so either box alone must stop the
    // store. "4294967296" is 2^32, one more than a 32-bit unsigned value holds; "3x" starts with a
    // number but has trailing text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "2"}, {"2", "-3"}, {"", "2"}, {"2", "4294967296"}, {"3x", "3"}, {"1.5", "1"},
    };
    for (const auto& [rows, cols] : cases) {
        SCOPED_TRACE(rows + " x " + cols);
        Show(NumberedMatrix(2, 2));
        // Messages accumulate over the loop, and the check below expects exactly one for this
        // case.
        messages.Clear();
        TypeDimensions(rows, cols);
        // If the cells were stored despite the bad dimension, element (0, 0) would become 55
        // instead of staying 101.
        Type(0, 0, "55");
        view->OnSave();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please enter a positive integer."});
        EXPECT_EQ(doc.U().Rows(), 2u);
        EXPECT_EQ(doc.U().ElementAt(0, 0), CComplex(101.0));
        EXPECT_EQ(doc.Command(), ">>U");
    }
}

// Spaces on both sides and a trailing tab are tolerated, unlike the trailing letter in "3x" above.
TEST_F(SpreadsheetStore, BlanksAroundDimensionsAreAccepted) {
    TypeDimensions(" 2 ", "2\t");
    view->OnSave();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(doc.U().Rows(), 2u);
}

// Save on block (2, 1) with the dimensions unchanged: rows 21..40 are read and
// those below row 25 skipped.
TEST_F(SpreadsheetStore, SaveOnBlock21KeepsTheSizeOfU) {
    Show(NumberedMatrix(25, 3));
    view->OnBlock(2, 1);
    // Block row 2 starts at matrix row 21, so grid row 0 lands on index 20 and grid row 4 on index
    // 24, the last row of U.
    Type(0, 0, "-1");
    Type(4, 2, "-2");
    Type(10, 0, "999"); // would be row 31
    view->OnSave();
    const CMatrix& u = doc.U();
    ASSERT_EQ(u.Rows(), 25u);
    ASSERT_EQ(u.Cols(), 3u);
    EXPECT_EQ(u.ElementAt(20, 0), CComplex(-1.0));
    EXPECT_EQ(u.ElementAt(24, 2), CComplex(-2.0));
    // The numbered matrix holds 100 * row + column, counted from 1, so 2001 is row 21, column 1
    // less one row: the last row of the first block must be untouched.
    EXPECT_EQ(u.ElementAt(19, 0), CComplex(2001.0));
    EXPECT_EQ(u.ElementAt(0, 0), CComplex(101.0));
}

// Editing one cell on block (1, 1) of a matrix larger than the block keeps the
// elements the block does not show.
TEST_F(SpreadsheetStore, SaveOnBlock11KeepsElementsOutsideTheBlock) {
    struct Case {
        std::uint32_t rows, cols;
        std::string typedRows, typedCols;
        std::uint32_t newRows, newCols;
    };
    // The first two cases keep the size, the third grows U in both directions and the last shrinks
    // it in both.
    const std::vector<Case> cases = {
        {25, 3, "25", "3", 25, 3},
        {15, 12, "15", "12", 15, 12},
        {25, 3, "30", "4", 30, 4},
        {25, 12, "22", "10", 22, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << "x" << c.cols << " -> " << c.newRows << "x" << c.newCols);
        // Every case starts from the first block, because the grid cell (0, 0) edited below must
        // be element (0, 0).
        view->OnBlock(1, 1);
        Show(NumberedMatrix(c.rows, c.cols));
        TypeDimensions(c.typedRows, c.typedCols);
        Type(0, 0, "-5");
        view->OnSave();
        const CMatrix& u = doc.U();
        ASSERT_EQ(u.Rows(), c.newRows);
        ASSERT_EQ(u.Cols(), c.newCols);
        EXPECT_EQ(u.ElementAt(0, 0), CComplex(-5.0));
        for (std::uint32_t i = 0; i < c.newRows; ++i)
            for (std::uint32_t j = 0; j < c.newCols; ++j) {
                if (i == 0 && j == 0) continue;
                // Elements that existed before keep their number and those added by growth are
                // zero. Going from 25x3 to 30x4, index (24, 2) stays 2503 while (25, 0) and (0, 3)
                // are 0.
                const bool old = i < c.rows && j < c.cols;
                const double expected = old ? 100.0 * (i + 1) + (j + 1) : 0.0;
                ASSERT_EQ(u.ElementAt(i, j), CComplex(expected)) << i << "," << j;
            }
    }
}

TEST_F(SpreadsheetStore, ComplexDisplayReadsRealAndImaginaryRows) {
    CMatrix u(10, 2);
    // One imaginary element is enough to switch the whole display to two grid rows per element.
    u.SetElement(0, 0, CComplex(0.0, 1.0));
    Show(u);
    ASSERT_EQ(view->RowsPerElement(), 2u);
    TypeDimensions("15", "2");
    // Element i takes its real part from grid row 2i and its imaginary part from row 2i + 1, so
    // rows 4 and 5 holding "3" and "-3" give 3 - 3i. The second column is emptied to read as zero.
    for (int i = 0; i < 10; ++i) {
        Type(2 * i, 0, std::to_string(i + 1));
        Type(2 * i + 1, 0, std::to_string(-(i + 1)));
        Type(2 * i, 1, "");
        Type(2 * i + 1, 1, "");
    }
    view->OnSave();
    const CMatrix& stored = doc.U();
    ASSERT_EQ(stored.Rows(), 15u);
    for (std::uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(stored.ElementAt(i, 0), CComplex(i + 1.0, -(i + 1.0))) << i;
    // The twenty typed grid rows cover only ten elements; rows 10 to 14 are new in U and start as
    // zero.
    for (std::uint32_t i = 10; i < 15; ++i)
        EXPECT_EQ(stored.ElementAt(i, 0), CComplex(0.0));
    EXPECT_FALSE(doc.RealDisplay());
}

// Saving what a complex display shows gives U back: negative imaginary parts
// and empty cells included.
TEST_F(SpreadsheetStore, SavingAShownComplexMatrixKeepsIt) {
    CMatrix u(3, 2);
    u.SetElement(0, 0, CComplex(1.5, -2.0));
    u.SetElement(1, 1, CComplex(-0.25, -1e-3));
    u.SetElement(2, 0, CComplex(0.0, 4.0));
    Show(u);
    view->OnSave();
    ASSERT_EQ(doc.U().Rows(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 2; ++j)
            EXPECT_EQ(doc.U().ElementAt(i, j), u.ElementAt(i, j)) << i << "," << j;

    TypeDimensions("4", "3"); // the new row and column come from empty cells
    view->OnSave();
    ASSERT_EQ(doc.U().Rows(), 4u);
    EXPECT_EQ(doc.U().ElementAt(3, 2), CComplex(0.0));
    EXPECT_EQ(doc.U().ElementAt(0, 0), CComplex(1.5, -2.0));
}

// Compares bit patterns because == treats 0.0 and -0.0 as equal, which would hide a lost sign of
// zero.
bool SameBits(const CComplex& a, const CComplex& b) {
    return std::memcmp(&a.m_re, &b.m_re, sizeof a.m_re) == 0 &&
           std::memcmp(&a.m_im, &b.m_im, sizeof a.m_im) == 0;
}

// A cell left as the display wrote it keeps its element's full value; a cell
// the user changed is evaluated. Checked on a later block, with forced complex
// display, and with a text typed back as it was shown.
TEST_F(SpreadsheetStore, UnchangedCellsKeepTheirFullValue) {
    struct Case {
        const char* name;
        std::uint32_t blockRow;
        bool forceComplex;
    };
    const Case cases[] = {
        {"FirstBlock", 1, false}, {"SecondBlockRow", 2, false}, {"ForcedComplex", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix u(25, 3);
        for (std::uint32_t i = 0; i < 25; ++i)
            for (std::uint32_t j = 0; j < 3; ++j)
                u.SetElement(i, j, CComplex((i + 1.0) / (j + 7.0)));
        // A negative zero on the second block and an infinity on the first cover values whose text
        // may not lead back to the same bits.
        u.SetElement(20, 2, CComplex(-0.0, -0.0));
        u.SetElement(0, 2, CComplex(-std::numeric_limits<double>::infinity()));
        // OnForceComplex toggles, so it is called only when the current state differs from what
        // the case needs.
        if (view->ForceComplex() != c.forceComplex) view->OnForceComplex();
        Show(u);
        view->OnBlock(c.blockRow, 1);
        // With one grid row per element e is 1, with forced complex display 2; grid row e is
        // therefore the real part of the block's second element in both modes.
        const std::uint32_t e = view->RowsPerElement();
        // FirstRow counts from 1; on block row 2 it is 21, which gives index 20.
        const std::uint32_t first = view->FirstRow() - 1;
        Type(0, 1, "1/4");                                          // changed: evaluated
        Type(static_cast<int>(e), 0, Cell(static_cast<int>(e), 0)); // typed back as shown
        view->OnSave();
        const CMatrix& stored = doc.U();
        ASSERT_EQ(stored.Rows(), 25u);
        for (std::uint32_t i = 0; i < 25; ++i)
            for (std::uint32_t j = 0; j < 3; ++j) {
                // Only the cell typed as "1/4" may differ. The one typed back as shown must count
                // as unchanged.
                const bool edited = i == first && j == 1;
                EXPECT_TRUE(
                    SameBits(stored.ElementAt(i, j), edited ? CComplex(0.25) : u.ElementAt(i, j)))
                    << i << "," << j;
            }
        view->OnBlock(1, 1);
    }
}

// Cell text goes through expression evaluation: constants, variables and complex values work, and
// "2+i(5)" yields both parts from a single cell.
TEST_F(SpreadsheetStore, TypedNumbersAreScalarExpressions) {
    struct Case {
        std::string text;
        CComplex value;
    };
    const std::vector<Case> cases = {
        {"1/3", CComplex(1.0 / 3.0)},   {"pi", CComplex(std::numbers::pi)},
        {"2+i(5)", CComplex(2.0, 5.0)}, {"x+y+z", CComplex(3.0)},
        {"-2.5e3", CComplex(-2500.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Show(CMatrix(1, 1));
        TypeDimensions("1", "1");
        Type(0, 0, c.text);
        view->OnSave();
        EXPECT_NEAR(doc.U().ElementAt(0, 0).m_re, c.value.m_re, 1e-14);
        EXPECT_NEAR(doc.U().ElementAt(0, 0).m_im, c.value.m_im, 1e-14);
    }
}

// Copying typed cells into a larger U changes its elements: its cached results
// and its realness no longer hold.
TEST_F(SpreadsheetStore, CopyIntoLargerUClearsItsCaches) {
    CMatrix u = NumberedMatrix(25, 3);
    Show(u);
    // Each result is stored back so that its cache is filled before the save; otherwise the Has
    // checks below could pass without anything having been cleared.
    doc.U().SetDeterminant(doc.U().Determinant());
    doc.U().SetCondition(doc.U().Condition());
    doc.U().SetNorm1(doc.U().Norm1());
    doc.U().SetNorm2(doc.U().Norm2());
    doc.U().SetNormMax(doc.U().NormMax());
    Type(3, 1, "2+i(3)");
    view->OnSave();
    const CMatrix& stored = doc.U();
    EXPECT_EQ(stored.ElementAt(3, 1), CComplex(2.0, 3.0));
    EXPECT_FALSE(stored.HasDeterminant() || stored.HasCondition() || stored.HasNorm1() ||
                 stored.HasNorm2() || stored.HasNormMax());
    EXPECT_EQ(view->RowsPerElement(), 2u); // shown complex now
    // Element row 3 now occupies grid rows 6 and 7, and row 7 shows its imaginary part.
    EXPECT_EQ(Cell(7, 1), "3.");
}

// Calls the store function directly on a separate document. U starts as "diagonal", yet the block
// brings a 9 at (0, 2), off the diagonal, which must survive. The block's zero at (0, 0) also
// replaces the old 1.
TEST_F(SpreadsheetStore, StoreIntoBandedRowsKeepsEveryTypedNumber) {
    CMatrix banded(25, 3, "diagonal");
    for (std::uint32_t i = 0; i < 3; ++i)
        banded.SetElement(i, i, CComplex(i + 1.0));
    CKorvDoc other(messages);
    other.U() = banded;
    other.SetRealDisplay(true);
    CMatrix block(20, 3);
    block.SetElement(0, 2, CComplex(9.0));
    block.SetElement(1, 1, CComplex(7.0));
    StoreGridBlock(other, block, 25, 3, 1, 1);
    EXPECT_EQ(other.U().ElementAt(0, 2), CComplex(9.0));
    EXPECT_EQ(other.U().ElementAt(1, 1), CComplex(7.0));
    EXPECT_EQ(other.U().ElementAt(0, 0), CComplex(0.0));
}

// Text that gives no scalar, here "1.#INF" or an empty box, leaves the register as it was. The
// imaginary part comes from the Re text alone: "0.5" yields 0, neither the previous -1 nor the 77
// in the other box.
TEST_F(SpreadsheetStore, ReBoxSetsTheScalarRegisterUnlessItShowsNoScalar) {
    struct Case {
        std::string text;
        CComplex expected;
    };
    const CComplex before(4.0, -1.0);
    const std::vector<Case> cases = {
        {"2+i(3)", CComplex(2.0, 3.0)},
        {"1.#INF", before},
        {"", before},
        {"0.5", CComplex(0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Restores the register so that a value kept by one case can't come from the case before.
        doc.SetScalar(before);
        controls.SetText(ctl::kScalarRe, c.text);
        controls.SetText(ctl::kScalarIm, "77"); // never read
        controls.SetText(ctl::kExpression, "A%+B");
        view->OnEvaluate();
        EXPECT_EQ(doc.Scalar(), c.expected);
    }
}

TEST_F(SpreadsheetStore, EvaluateSendsTheExpressionAndKeepsItAsDisplayCaption) {
    controls.SetText(ctl::kExpression, "A%+B");
    view->OnEvaluate();
    EXPECT_EQ(doc.Command(), "A%+B");
    EXPECT_EQ(doc.DisplayCaption(), "A%+B");
    // The evaluated expression also becomes the first entry of the box's list.
    EXPECT_EQ(controls.ListItem(ctl::kExpression, 0), "A%+B");
    EXPECT_EQ(controls.GetText(ctl::kExpression), "A%+B");
    EXPECT_FALSE(controls.WaitCursor());
}

// A zero row count is stored as typed, without falling back to the old size, and the empty matrix
// can then be displayed: the box reads "0" and the first cell is blank.
TEST_F(SpreadsheetStore, ZeroDimensionsArePassedOnWithoutHarm) {
    TypeDimensions("0", "3");
    view->OnSave();
    EXPECT_EQ(doc.U().Rows(), 0u);
    Show(doc.U());
    EXPECT_EQ(controls.GetText(ctl::kRowDim), "0");
    EXPECT_EQ(Cell(0, 0), "");
}

} // namespace
