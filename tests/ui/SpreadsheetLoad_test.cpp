// Loading the grid: which cells a block fills, clears and labels.

#include <vector>

#include <algorithm>
#include <cmath>
#include <map>

#include "SpreadsheetFixture.h"
#include "ui/GridPresentation.h"

namespace {

using SpreadsheetLoad = SpreadsheetFixture;

// Every cell outside the filled area (rows x cols cells at the top left) is empty,
// and every filled cell shows U's element at firstRow + i, firstCol + j.
void ExpectRealBlock(const CTableControlSurface& controls, std::uint32_t firstRow,
                     std::uint32_t rows, std::uint32_t firstCol, std::uint32_t cols) {
    // Walks all 20 x 8 cells. firstRow and firstCol count from 1, and passing 0 for rows or cols
    // demands an empty grid.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 20; ++row) {
            const std::string text = controls.GetText(ctl::CellId(row, col));
            if (static_cast<std::uint32_t>(row) < rows && static_cast<std::uint32_t>(col) < cols) {
                // In block [2,2], firstRow is 21 and firstCol is 9, so the top left cell must read
                // "2109.", the number NumberedMatrix gives that element.
                EXPECT_EQ(text, IntegerCellText(100.0 * (firstRow + row) + firstCol + col))
                    << "cell " << row << "," << col;
            } else {
                EXPECT_EQ(text, "") << "cell " << row << "," << col;
            }
        }
}

TEST_F(SpreadsheetLoad, NewDocumentFillsCell500AndClearsTheRest) {
    EXPECT_EQ(Cell(0, 0), "0.");
    EXPECT_EQ(controls.GetText(ctl::kRowDim), "1");
    EXPECT_EQ(controls.GetText(ctl::kColDim), "1");
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(RowLabel(k), std::to_string(k + 1));
    // The first header carries the "cols->" prefix; the other seven are bare numbers.
    EXPECT_EQ(controls.GetText(ctl::kColumnHeader), "cols-> 1");
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(controls.GetText(ctl::kColumnHeader + k), std::to_string(k + 1));
    // An untouched cell would read as empty as well, so the write count is needed to show that the
    // load really cleared all 159 cells after cell 500.
    int cleared = 0;
    for (int id = 501; id < 660; ++id) {
        EXPECT_EQ(controls.GetText(id), "") << id;
        cleared += controls.Writes(id) > 0 ? 1 : 0;
    }
    EXPECT_EQ(cleared, 159);
    EXPECT_EQ(controls.GetText(ctl::kScalarLabel), " Scalar Register.:>> ");
    EXPECT_EQ(controls.GetText(ctl::kScalarRe), "0");
    EXPECT_EQ(controls.GetText(ctl::kScalarIm), "0");
    EXPECT_EQ(controls.Focus(), ctl::kExpression);
}

// Blocks step by 20 rows and 8 columns. Of 25 x 12, block [2,2] therefore shows the 5 rows from 21
// and the 4 columns from 9, and block [3,1], starting at row 41, shows nothing.
TEST_F(SpreadsheetLoad, Real25x12PagesThroughTheBlocks) {
    struct Step {
        std::uint32_t blockRow, blockCol;
        std::uint32_t firstRow, rows, firstCol, cols;
        int firstLabel;
    };
    // The last step goes back to the first block, to show that an emptied grid is filled again.
    const std::vector<Step> steps = {
        {1, 1, 1, 20, 1, 8, 1},  {1, 2, 1, 20, 9, 4, 1},  {2, 1, 21, 5, 1, 8, 21},
        {2, 2, 21, 5, 9, 4, 21}, {3, 1, 41, 0, 1, 0, 41}, {1, 1, 1, 20, 1, 8, 1},
    };
    Show(NumberedMatrix(25, 12));
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "block " << step.blockRow << step.blockCol);
        view->OnBlock(step.blockRow, step.blockCol);
        ExpectRealBlock(controls, step.firstRow, step.rows, step.firstCol, step.cols);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(RowLabel(k), std::to_string(step.firstLabel + k));
        EXPECT_EQ(controls.GetText(ctl::kColumnHeader), "cols-> " + std::to_string(step.firstCol));
        // Headers and row labels number the whole block, even past the matrix: block column 2 runs
        // to 16 although U has 12 columns.
        EXPECT_EQ(controls.GetText(ctl::kColumnHeader + 7), std::to_string(step.firstCol + 7));
        EXPECT_EQ(controls.GetText(ctl::kRowDim), "25");
    }
}

// A complex element takes two grid rows, so a block holds 10 matrix rows. Block 2 starts at row 11
// and shows the five rows 11 to 15 in grid rows 0 to 9.
TEST_F(SpreadsheetLoad, Complex15x3OnBlock21ShowsRealAboveImaginary) {
    CMatrix u(15, 3);
    for (std::uint32_t i = 0; i < 15; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            u.SetElement(i, j, CComplex(i + 1.0, -(j + 1.0)));
    Show(u);
    view->OnBlock(2, 1);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(Cell(2 * i, j), IntegerCellText(11 + i));
            EXPECT_EQ(Cell(2 * i + 1, j), "-" + IntegerCellText(j + 1));
        }
    for (int row = 10; row < 20; ++row)
        EXPECT_EQ(Cell(row, 0), "");
    EXPECT_EQ(Cell(0, 3), "");
    for (int k = 0; k < 20; k += 2) {
        // Labels go on past the last matrix row, up to 20 here, with "+i " beside each imaginary
        // row.
        EXPECT_EQ(RowLabel(k), std::to_string(11 + k / 2));
        EXPECT_EQ(RowLabel(k + 1), "+i ");
    }
}

// A load writes only the new area and clears what is left of the previous one. A cell outside both
// keeps its typed text.
TEST_F(SpreadsheetLoad, CellsOutsideThePreviousAreaKeepTypedText) {
    Show(NumberedMatrix(2, 2));
    Type(10, 5, "typed");
    Show(NumberedMatrix(3, 3)); // previous area 2 x 2: cell (10, 5) is not touched
    EXPECT_EQ(Cell(10, 5), "typed");
    Show(NumberedMatrix(20, 8)); // now it is filled
    // Cell (10, 5) now shows row 11, column 6, which is 100 * 11 + 6 = 1106.
    EXPECT_EQ(Cell(10, 5), IntegerCellText(1106));
    Show(NumberedMatrix(1, 1)); // and cleared with the rest of the previous area
    EXPECT_EQ(Cell(10, 5), "");
    EXPECT_EQ(Cell(19, 7), "");
    EXPECT_EQ(Cell(0, 0), "101.");
}

// Switching the display mode clears the whole grid, unlike an ordinary load, so text typed outside
// the 2 x 2 area disappears both times.
TEST_F(SpreadsheetLoad, LongDisplayWidensCellsAndClearsTheWholeGrid) {
    CMatrix u(2, 2);
    u.SetElement(0, 0, CComplex(1.0 / 3.0));
    Show(u);
    Type(15, 7, "typed");
    view->OnLongDisplay();
    EXPECT_EQ(Cell(0, 0), "0.333333333333333");
    EXPECT_EQ(Cell(15, 7), "");
    const SControlRect second = controls.GetRect(ctl::CellId(1, 1));
    // The pitch grows from 90 to 135 while the height stays, so cell (1, 1) moves right by 135 and
    // down by 20.
    EXPECT_EQ(second, (SControlRect{kX0 + 135, kY0 + kH, 135, kH}));
    EXPECT_EQ(controls.GetRect(ctl::kColumnHeader + 3).x, kX0 + 3 * 135);
    Type(15, 7, "typed");
    view->OnLongDisplay();
    EXPECT_EQ(Cell(0, 0), "0.3333333");
    EXPECT_EQ(Cell(15, 7), "");
    EXPECT_EQ(controls.GetRect(ctl::CellId(1, 1)), (SControlRect{kX0 + 90, kY0 + kH, 90, kH}));
}

// Two grid rows per element leave room for 10 of the 15 matrix rows. Row 15 moves to block 2,
// where it is the fifth element and stands in grid row 8.
TEST_F(SpreadsheetLoad, ForceComplexDoublesGridRowsOfARealMatrix) {
    Show(NumberedMatrix(15, 1));
    EXPECT_EQ(Cell(14, 0), "1501.");
    view->OnForceComplex();
    EXPECT_TRUE(view->ForceComplex());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Cell(2 * i, 0), IntegerCellText(100.0 * (i + 1) + 1));
        EXPECT_EQ(Cell(2 * i + 1, 0), "0.");
        EXPECT_EQ(RowLabel(2 * i + 1), "+i ");
    }
    EXPECT_EQ(view->RowsPerElement(), 2u);
    view->OnBlock(2, 1); // rows 11..15
    EXPECT_EQ(Cell(8, 0), "1501.");
    EXPECT_EQ(Cell(10, 0), "");
}

// A U the grid cannot show whole is kept; the blocks show the part they reach.
TEST_F(SpreadsheetLoad, TooLargeMatrixIsKeptAndShownInPart) {
    struct Case {
        std::uint32_t rows, cols, blockRow, blockCol;
        std::uint32_t firstRow, shownRows, firstCol, shownCols;
    };
    // The blocks reach 4 * 20 = 80 rows and 2 * 8 = 16 columns. The 100 x 5 matrix shows rows 61
    // to 80 in its last block, the 10 x 20 one columns 9 to 16, and 81 x 16 is too large by a
    // single row.
    const std::vector<Case> cases = {
        {100, 5, 4, 1, 61, 20, 1, 5},
        {10, 20, 1, 2, 1, 10, 9, 8},
        {81, 16, 1, 1, 1, 20, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        // The block is chosen while the preceding matrix is still loaded. Messages are cleared
        // afterwards, so the check counts only those from showing the new matrix.
        view->OnBlock(c.blockRow, c.blockCol);
        messages.Clear();
        Show(NumberedMatrix(c.rows, c.cols));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Matrix is too large for display"});
        EXPECT_EQ(doc.U().Rows(), c.rows);
        EXPECT_EQ(doc.U().Cols(), c.cols);
        // The last element lies outside the blocks' reach in each case, so finding it shows that U
        // itself wasn't cut down.
        EXPECT_EQ(doc.U().ElementAt(c.rows - 1, c.cols - 1), CComplex(100.0 * c.rows + c.cols));
        EXPECT_EQ(controls.GetText(ctl::kRowDim), std::to_string(c.rows));
        ExpectRealBlock(controls, c.firstRow, c.shownRows, c.firstCol, c.shownCols);
    }
}

// The message comes once per displayed result, not again while paging or before
// the next command.
TEST_F(SpreadsheetLoad, TooLargeMessageComesOncePerResult) {
    Show(NumberedMatrix(100, 3));
    messages.Clear();
    view->OnBlock(4, 1);
    view->OnLongDisplay();
    view->OnForceComplex();
    EXPECT_TRUE(messages.Shown().empty());
    // This command leaves the 100 rows of U in place, but it is a new result and so brings the
    // message back.
    controls.SetText(ctl::kExpression, "@1/5");
    view->OnEvaluate();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Matrix is too large for display"});
    EXPECT_EQ(doc.U().Rows(), 100u);
}

TEST_F(SpreadsheetLoad, BlockButtonsShowTheDisplayCaptionWithTheirSuffix) {
    CMatrix u = NumberedMatrix(25, 3);
    u.SetCaption("U's caption");
    Show(u);
    // Set after the load, the display caption doesn't appear until a block button is pressed.
    // Block [1,1] shows U's own caption; block [2,1] shows the display caption with its suffix.
    doc.SetDisplayCaption("lu_decomp(U)");
    EXPECT_EQ(controls.GetText(ctl::kContents), "U's caption");
    view->OnBlockButton(ctl::BlockButtonId(2, 1));
    EXPECT_EQ(controls.GetText(ctl::kContents), "lu_decomp(U)---submatrix[2,1]");
    // The suffix belongs to the control's text only; if it were stored, it would pile up with
    // further button presses.
    EXPECT_EQ(doc.DisplayCaption(), "lu_decomp(U)");
    EXPECT_EQ(view->BlockRow(), 2u);
    view->OnBlockButton(ctl::BlockButtonId(1, 1));
    EXPECT_EQ(controls.GetText(ctl::kContents), "U's caption");
}

TEST_F(SpreadsheetLoad, ButtonsOfTheLastTwoColumnsDoNothing) {
    for (int col = 3; col <= 4; ++col)
        for (int row = 1; row <= 4; ++row) {
            // An unchanged load count shows that the button didn't refresh the other view either.
            const int loads = firstView.loads;
            view->OnBlockButton(ctl::BlockButtonId(row, col));
            EXPECT_EQ(view->BlockRow(), 1u);
            EXPECT_EQ(view->BlockCol(), 1u);
            EXPECT_EQ(firstView.loads, loads);
        }
}

TEST_F(SpreadsheetLoad, ScalarLineShowsTheScalarRegisterInLongText) {
    doc.SetScalar(CComplex(0.2, -1.5));
    doc.SetCommand("@1/5");
    // Passes U's own value, so the matrix stays as it is and the reload brings the scalar and the
    // command onto the form.
    Show(doc.U());
    EXPECT_EQ(controls.GetText(ctl::kScalarLabel), " Scalar Register.:>> @1/5");
    EXPECT_EQ(controls.GetText(ctl::kScalarRe), "0.2");
    EXPECT_EQ(controls.GetText(ctl::kScalarIm), "-1.5");
    EXPECT_EQ(view->ScalarValue(), CComplex(0.2, -1.5));
}

// A surface that draws real cells: it asks for cells wider than the display
// mode's fixed pitch (more in long display) and keeps the tooltips it is given.
class CMeasuringSurface : public CTableControlSurface, public IGridPresentation {
public:
    int CellWidthShowing(std::span<const std::string_view> texts) const override {
        std::size_t longest = 0;
        for (const std::string_view text : texts)
            longest = std::max(longest, text.size());
        // Seven units per character: 14 characters give 98 and 22 give 154, both above the fixed
        // pitches of 90 and 135.
        return static_cast<int>(7 * longest); // 98 normal, 154 long
    }
    void SetToolTip(int id, const std::string& text) override { tips[id] = text; }
    std::map<int, std::string> tips;
};

TEST(SpreadsheetPresentation, PitchFollowsTheSurfaceAndTooltipsHoldTheFullValue) {
    CRecordingMessageBox messages;
    CKorvDoc doc{messages};
    CMeasuringSurface controls;
    CSpreadsheetShared shared;
    // The first cell must have its place before the view's initial update, as the positions
    // expected below all start from it.
    controls.MoveControl(ctl::kFirstCell, {22, 118, 90, 20});
    doc.OnNewDocument();
    CcmplxMatViewLong view(doc, controls, messages, shared);
    view.OnInitialUpdate();
    CMatrix u(2, 2);
    u.SetElement(0, 1, CComplex(-2.0 / 3.0));
    u.SetElement(1, 0, CComplex(std::nan("")));
    doc.U() = u;
    doc.LoadAllViews();
    EXPECT_EQ(controls.GetRect(ctl::CellId(0, 1)).x, 22 + 98);
    EXPECT_EQ(controls.GetRect(ctl::CellId(0, 1)).width, 98);
    // Cells outside the filled block follow the pitch too, and carry no tooltip.
    EXPECT_EQ(controls.GetRect(ctl::CellId(19, 7)).x, 22 + 7 * 98);
    // The tooltip carries 17 significant digits, enough to identify the double exactly, whatever
    // the cell itself has room for.
    EXPECT_EQ(controls.tips[ctl::CellId(0, 1)], "-0.66666666666666663");
    EXPECT_EQ(controls.tips[ctl::CellId(1, 0)], "1.#QNAN");
    EXPECT_EQ(controls.tips[ctl::CellId(2, 0)], "");
    // The longer texts make the surface ask for 154, and cells and column headers move to the new
    // pitch together.
    view.OnLongDisplay();
    EXPECT_EQ(controls.GetRect(ctl::CellId(0, 1)).x, 22 + 154);
    EXPECT_EQ(controls.GetRect(ctl::kColumnHeader + 1).x, 22 + 154);
}

} // namespace
