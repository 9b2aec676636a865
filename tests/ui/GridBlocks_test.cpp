/*
 * Checks how a numbered block of the matrix U maps onto a grid of 20 rows by 8 columns, and what
 * becomes of the text already in that grid. Most tests fill a CGridBlockInput, pass it to
 * ComputeGridBlock and compare the CGridBlock that comes back: first row and column, extents,
 * labels and cell width. Others call the size check and the cell geometry functions directly.
 * GridSimulation adds state: each display hands its extents, rows per element and width mode to
 * the next, since what must be cleared depends on what was shown before.
 */
#include "support/RowName.h"
#include "ui/GridBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: the block asked for and U's size and kind come first, then the part of U
// expected on the grid. firstRow and firstCol count from 1 and keep their value when the block
// lies past U. Block row 3 of a 25 row U starts at 41 with 0 rows shown.
struct BlockCase {
    // GoogleTest finds this by argument-dependent lookup, so a failing case prints its name
    // instead of the bytes of the struct.
    friend void PrintTo(const BlockCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::uint32_t blockRow;
    std::uint32_t blockCol;
    std::uint32_t rows; // U's size
    std::uint32_t cols;
    bool complex; // U complex or force-complex display
    std::uint32_t firstRow;
    std::uint32_t firstCol;
    std::uint32_t shownRows;
    std::uint32_t shownCols;
};

// Which rows and columns of U each block covers.
const BlockCase kBlocks[] = {
    {"NewDocument", 1, 1, 1, 1, false, 1, 1, 1, 1},
    {"Real25x12Block11", 1, 1, 25, 12, false, 1, 1, 20, 8},
    {"Real25x12Block12", 1, 2, 25, 12, false, 1, 9, 20, 4},
    {"Real25x12Block21", 2, 1, 25, 12, false, 21, 1, 5, 8},
    {"Real25x12Block22", 2, 2, 25, 12, false, 21, 9, 5, 4},
    {"Real25x12Block31", 3, 1, 25, 12, false, 41, 1, 0, 8},
    {"Real25x12Block42", 4, 2, 25, 12, false, 61, 9, 0, 4},
    {"Complex15x3Block21", 2, 1, 15, 3, true, 11, 1, 5, 3},
    {"Complex15x3Block12", 1, 2, 15, 3, true, 1, 9, 10, 0},
    {"Complex40x16Block42", 4, 2, 40, 16, true, 31, 9, 10, 8},
    {"Real80x16Block42", 4, 2, 80, 16, false, 61, 9, 20, 8},
    {"RealExactMultipleOfBlock", 2, 1, 40, 8, false, 21, 1, 20, 8},
    {"RealOneRowPastBlock", 3, 1, 41, 9, false, 41, 1, 1, 8},
    {"ComplexExactMultipleOfBlock", 3, 2, 30, 16, true, 21, 9, 10, 8},
    {"EmptyMatrix", 1, 1, 0, 0, false, 1, 1, 0, 0},
    {"BlockRowZeroClampsToOne", 0, 0, 25, 12, false, 1, 1, 20, 8},
    {"BlockBeyondClampsToLast", 9, 9, 80, 16, false, 61, 9, 20, 8},
};

class Blocks : public testing::TestWithParam<BlockCase> {};

// The expected first row is (blockRow - 1) * rows per block + 1 after clamping, and the shown rows
// are what U has left from there, at most a block. For Real25x12Block22 that gives row 21 and 5
// rows, column 9 and 4 columns.
TEST_P(Blocks, CoverTheirPartOfU) {
    const BlockCase& c = GetParam();
    CGridBlockInput input;
    input.m_nBlockRow = c.blockRow;
    input.m_nBlockCol = c.blockCol;
    input.m_nRows = c.rows;
    input.m_nCols = c.cols;
    input.m_bReal = !c.complex;
    const CGridBlock block = ComputeGridBlock(input);
    // A complex element takes two grid rows, real part above imaginary part, so the 20 grid rows
    // hold 10 matrix rows instead of 20.
    EXPECT_EQ(block.m_nRowsPerElement, c.complex ? 2u : 1u);
    EXPECT_EQ(block.m_nRowsPerBlock, c.complex ? 10u : 20u);
    EXPECT_EQ(block.m_nFirstRow, c.firstRow);
    EXPECT_EQ(block.m_nFirstCol, c.firstCol);
    EXPECT_EQ(block.m_nShownRows, c.shownRows);
    EXPECT_EQ(block.m_nShownCols, c.shownCols);
    // One empty extent is enough to leave the grid's size alone: Real25x12Block31 shows 0 rows by
    // 8 columns, and the product is 0.
    EXPECT_EQ(block.ResizesGrid(), c.shownRows * c.shownCols != 0);
    // Every element the block shows lies inside U.
    if (block.ResizesGrid()) {
        // ElementRow and ElementCol count from 0, hence the strict comparison with the size. The
        // condition above also matters for the arithmetic: the extents are unsigned, and 0 - 1
        // would wrap to a huge index.
        EXPECT_LT(block.ElementRow(block.m_nShownRows - 1), c.rows);
        EXPECT_LT(block.ElementCol(block.m_nShownCols - 1), c.cols);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Blocks, testing::ValuesIn(kBlocks), RowName());

// Forcing complex display on a real U shows 10 matrix rows, not 20, though all 20 grid rows are
// filled. Matrix row 3, counted from 0, then begins at grid row 3 * 2 = 6.
TEST(BlockRows, ForceComplexHalvesTheRowsOfARealU) {
    CGridBlockInput input;
    input.m_nRows = 25;
    input.m_nCols = 12;
    input.m_bForceComplex = true;
    const CGridBlock block = ComputeGridBlock(input);
    EXPECT_EQ(block.m_nRowsPerElement, 2u);
    EXPECT_EQ(block.m_nShownRows, 10u);
    EXPECT_EQ(block.FilledGridRows(), 20u);
    EXPECT_EQ(block.GridRowOf(3), 6u);
}

std::vector<std::string> RowLabels(const CGridBlock& block) {
    std::vector<std::string> labels;
    for (std::uint32_t k = 0; k < kGridRows; ++k)
        labels.push_back(block.RowLabelText(k));
    return labels;
}

// Block row 3 begins at (3 - 1) * 20 + 1 = 41, beyond the 25 rows of U, and its labels still run
// from 41 to 60.
TEST(Labels, RealBlockNumbersEveryRowEvenPastU) {
    CGridBlockInput input;
    input.m_nBlockRow = 3;
    input.m_nRows = 25;
    input.m_nCols = 12;
    const CGridBlock block = ComputeGridBlock(input);
    for (std::uint32_t k = 0; k < kGridRows; ++k) {
        EXPECT_EQ(block.RowLabelText(k), std::to_string(41 + k));
        EXPECT_EQ(block.m_rowLabels[k], 41 + k);
    }
}

// Block row 2 of a complex display begins at row 11. Numbers go on to 20 although U ends at 15,
// and each is followed by the label of its imaginary row.
TEST(Labels, ComplexBlockAlternatesNumbersAndImaginaryRows) {
    CGridBlockInput input;
    input.m_nBlockRow = 2;
    input.m_nRows = 15;
    input.m_nCols = 3;
    input.m_bReal = false;
    const CGridBlock block = ComputeGridBlock(input);
    const std::vector<std::string> expected = {"11",  "+i ", "12",  "+i ", "13",  "+i ", "14",
                                               "+i ", "15",  "+i ", "16",  "+i ", "17",  "+i ",
                                               "18",  "+i ", "19",  "+i ", "20",  "+i "};
    EXPECT_EQ(RowLabels(block), expected);
    // The numeric label of grid row 4 is 11 + 4 / 2 = 13. Even grid rows hold real parts and odd
    // ones imaginary parts, so row 19 is imaginary and row 18 is not.
    EXPECT_EQ(block.m_rowLabels[4], 13u);
    EXPECT_TRUE(block.IsImaginaryRow(19));
    EXPECT_FALSE(block.IsImaginaryRow(18));
}

// Column 0 of the grid carries the "cols-> " prefix in whichever block is shown; the others have
// the bare number. Block column 2 runs from 9 to 16.
TEST(Labels, ColumnHeaderAndColumnNumbers) {
    CGridBlockInput input;
    const CGridBlock first = ComputeGridBlock(input);
    EXPECT_EQ(first.ColumnLabelText(0), "cols-> 1");
    for (std::uint32_t k = 1; k < kGridCols; ++k)
        EXPECT_EQ(first.ColumnLabelText(k), std::to_string(1 + k));
    input.m_nBlockCol = 2;
    const CGridBlock second = ComputeGridBlock(input);
    EXPECT_EQ(second.ColumnLabelText(0), "cols-> 9");
    EXPECT_EQ(second.ColumnLabelText(7), "16");
}

TEST(BlockButtons, CaptionSuffix) {
    EXPECT_EQ(BlockCaptionSuffix(1, 1), "---submatrix[1,1]");
    EXPECT_EQ(BlockCaptionSuffix(4, 2), "---submatrix[4,2]");
}

struct SizeCase {
    std::uint32_t rows;
    std::uint32_t cols;
    bool realDisplay;
    bool tooLarge;
};

// The limits are four blocks down and two across: 80 rows in real display, 40 in complex, and 16
// columns in both. The same 80 x 16 matrix therefore passes with realDisplay true and fails with
// it false.
TEST(SizeCheck, RowLimitFollowsThePreviousRealness) {
    const SizeCase cases[] = {
        {80, 16, true, false}, {81, 1, true, true},  {40, 16, false, false}, {41, 1, false, true},
        {1, 17, true, true},   {1, 17, false, true}, {0, 0, false, false},   {80, 16, false, true},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(IsTooLargeForDisplay(c.rows, c.cols, c.realDisplay), c.tooLarge)
            << c.rows << " x " << c.cols << " real display " << c.realDisplay;
}

// The display mode's fixed pitch holds unless the font needs a wider cell.
TEST(Geometry, CellPitchWidensOnlyForTheFont) {
    struct Case {
        bool longDisplay;
        int fitting;
        int pitch;
    };
    // The pitch is the larger of the mode's fixed width, 90 or 135, and the width the font needs.
    // A need of 101 widens the short display to 101 but leaves the long one at 135; 0 leaves the
    // fixed width standing.
    const Case cases[] = {{false, 0, 90}, {false, 84, 90},  {false, 90, 90}, {false, 101, 101},
                          {true, 0, 135}, {true, 101, 135}, {true, 157, 157}};
    for (const Case& c : cases)
        EXPECT_EQ(CellPitch(c.longDisplay, c.fitting), c.pitch)
            << "long " << c.longDisplay << " fitting " << c.fitting;
    CGridBlockInput input;
    input.m_nFittingCellWidth = 101;
    EXPECT_EQ(ComputeGridBlock(input).m_nCellWidth, 101);
    input.m_bLongDisplay = true;
    EXPECT_EQ(ComputeGridBlock(input).m_nCellWidth, 135);
}

// CellRect takes the row before the column, and both count from 0. With the first cell at (100,
// 50), rows 20 high and cells 135 wide, cell (3, 2) lies at x = 370, y = 110.
TEST(Geometry, CellsAndLabelsRelativeToTheFirstCell) {
    const CGridGeometry g{100, 50, 20, kLongCellWidth};
    const CGridRect cell = CellRect(g, 3, 2);
    EXPECT_EQ(cell.m_x, 100 + 2 * 135);
    EXPECT_EQ(cell.m_y, 50 + 3 * 20);
    EXPECT_EQ(cell.m_width, 135);
    EXPECT_EQ(cell.m_height, 20);
    const CGridRect row = RowLabelRect(g, 5);
    EXPECT_EQ(row.m_x, 0);
    EXPECT_EQ(row.m_y, 150);
    EXPECT_EQ(row.m_width, 20);
    EXPECT_EQ(row.m_height, 20);
    // The column labels sit 18 above the first cell, at 50 - 18 = 32. Label 0 is wider than the
    // others, 50 against 22, as its text has the prefix.
    const CGridRect header = ColumnLabelRect(g, 0);
    EXPECT_EQ(header.m_x, 100);
    EXPECT_EQ(header.m_y, 32);
    EXPECT_EQ(header.m_width, 50);
    EXPECT_EQ(header.m_height, 19);
    const CGridRect label = ColumnLabelRect(g, 7);
    EXPECT_EQ(label.m_x, 100 + 7 * 135);
    EXPECT_EQ(label.m_y, 32);
    EXPECT_EQ(label.m_width, 22);
    EXPECT_EQ(label.m_height, 20);
}

// A grid of cell texts driven through successive displays the way the view loads
// it: filled cells get a value mark, cleared cells become empty, the rest keep
// their text. It carries the previous display's state between loads.
class GridSimulation : public testing::Test {
protected:
    // Computes the block from the state the last call left, applies it to the texts, and then
    // stores the new state. The order matters: saving the extents before ComputeGridBlock would
    // make the block compare itself with itself and miss stale cells.
    void Display(std::uint32_t blockRow, std::uint32_t blockCol, std::uint32_t rows,
                 std::uint32_t cols, bool real, bool longDisplay = false) {
        CGridBlockInput input;
        input.m_nBlockRow = blockRow;
        input.m_nBlockCol = blockCol;
        input.m_nRows = rows;
        input.m_nCols = cols;
        input.m_bReal = real;
        input.m_bLongDisplay = longDisplay;
        input.m_nPrevGridRows = m_prevGridRows;
        input.m_nPrevGridCols = m_prevGridCols;
        input.m_nPrevRowsPerElement = m_rowsPerElement;
        input.m_bPrevLongDisplay = m_prevLong;
        input.m_bFirstDisplay = m_first;
        const CGridBlock block = ComputeGridBlock(input);
        if (m_first) m_prevGridRows = kGridRows, m_prevGridCols = kGridCols;
        // A block that shows nothing keeps the earlier grid size, so that size is also what the
        // next display receives as the previous one.
        if (block.ResizesGrid()) m_gridRows = block.m_nShownRows, m_gridCols = block.m_nShownCols;
        m_cleared = 0;
        for (std::uint32_t row = 0; row < kGridRows; ++row)
            for (std::uint32_t col = 0; col < kGridCols; ++col) {
                // No cell may be both filled and cleared, or the result would depend on which of
                // the two is applied first.
                ASSERT_FALSE(block.IsFilled(row, col) && block.IsCleared(row, col));
                if (block.IsFilled(row, col)) m_text[row][col] = "v";
                if (block.IsCleared(row, col)) m_text[row][col].clear(), ++m_cleared;
            }
        m_rowsPerElement = block.m_nRowsPerElement;
        m_prevGridRows = m_gridRows;
        m_prevGridCols = m_gridCols;
        m_prevLong = longDisplay;
        m_first = false;
    }

    int CountText(const std::string& text) const {
        int n = 0;
        for (const auto& row : m_text)
            for (const std::string& cell : row)
                n += cell == text;
        return n;
    }

    // Holds the full 20 by 8 cells whatever size the grid currently has, so text left outside the
    // shown part can still be seen by the tests.
    std::string m_text[kGridRows][kGridCols];
    std::uint32_t m_gridRows = kGridRows, m_gridCols = kGridCols;
    std::uint32_t m_prevGridRows = kGridRows, m_prevGridCols = kGridCols;
    std::uint32_t m_rowsPerElement = 1;
    bool m_prevLong = false;
    bool m_first = true;
    int m_cleared = 0;

    // Starts every cell with a text that is neither empty nor a value mark, so a cell the first
    // display fails to touch shows up in the counts.
    GridSimulation() {
        for (auto& row : m_text)
            for (std::string& cell : row)
                cell = "old";
    }
};

TEST_F(GridSimulation, FirstDisplayFillsOneCellAndClearsTheOther159) {
    Display(1, 1, 1, 1, true);
    EXPECT_EQ(m_text[0][0], "v");
    EXPECT_EQ(m_cleared, 159);
    EXPECT_EQ(CountText(""), 159);
}

// The marks follow the block sizes of a 25 x 12 U: 20 * 8 = 160, 20 * 4 = 80, 5 * 8 = 40 and 5 * 4
// = 20. Block row 3 fills nothing but must still clear the 20 marks before it.
TEST_F(GridSimulation, WalkingTheBlocksLeavesNoStaleValues) {
    Display(1, 1, 1, 1, true);
    Display(1, 1, 25, 12, true);
    EXPECT_EQ(CountText("v"), 160);
    Display(1, 2, 25, 12, true);
    EXPECT_EQ(CountText("v"), 80);
    Display(2, 1, 25, 12, true);
    EXPECT_EQ(CountText("v"), 40);
    Display(2, 2, 25, 12, true);
    EXPECT_EQ(CountText("v"), 20);
    Display(3, 1, 25, 12, true);
    EXPECT_EQ(CountText("v"), 0);
    EXPECT_EQ(CountText(""), 160);
}

// Cell (15, 6) lies outside both the previous 1 x 1 area and the new 2 x 2 block, so it is neither
// cleared nor filled.
TEST_F(GridSimulation, TypedTextOutsideThePreviousAreaIsKept) {
    Display(1, 1, 1, 1, true);
    m_text[15][6] = "typed";
    Display(1, 1, 2, 2, true);
    EXPECT_EQ(m_text[15][6], "typed");
    EXPECT_EQ(CountText("v"), 4);
}

TEST_F(GridSimulation, ComplexBlockFillsRealAndImaginaryRows) {
    Display(1, 1, 1, 1, true);
    Display(2, 1, 15, 3, false);
    for (std::uint32_t row = 0; row < kGridRows; ++row)
        for (std::uint32_t col = 0; col < kGridCols; ++col)
            EXPECT_EQ(m_text[row][col], row < 10 && col < 3 ? "v" : "") << row << "," << col;
    // Back to real: the previous area is 5 matrix rows of two grid rows each.
    Display(1, 1, 2, 2, true);
    // The complex display left marks on 10 grid rows of 3 columns. Counting its previous height as
    // 5 grid rows would leave stale marks in rows 5 to 9.
    EXPECT_EQ(CountText("v"), 4);
    EXPECT_EQ(CountText(""), 156);
}

// A change of width mode, in either direction, clears the 160 - 4 = 156 cells outside the block,
// typed text included. The last display repeats both mode and size, so nothing is cleared and the
// typed text stays.
TEST_F(GridSimulation, LongDisplayClearsEveryCellOutsideTheBlockBothWays) {
    Display(1, 1, 1, 1, true);
    m_text[19][7] = "typed";
    Display(1, 1, 2, 2, true, true);
    EXPECT_EQ(m_cleared, 156);
    m_text[19][7] = "typed";
    Display(1, 1, 2, 2, true, false);
    EXPECT_EQ(m_cleared, 156);
    m_text[19][7] = "typed";
    Display(1, 1, 2, 2, true, false);
    EXPECT_EQ(m_cleared, 0);
    EXPECT_EQ(m_text[19][7], "typed");
}

// The previous height is counted in grid rows: 20 matrix rows of two grid rows would be 40 and is
// cut to 20. The last check asks about the row just past the grid, which must not count as
// cleared.
TEST(Clearing, PreviousExtentsAreCappedToTheGrid) {
    CGridBlockInput input;
    input.m_nPrevGridRows = 20;
    input.m_nPrevGridCols = 8;
    input.m_nPrevRowsPerElement = 2;
    EXPECT_EQ(ComputeGridBlock(input).m_nPrevRows, kGridRows);
    input.m_nPrevGridRows = 1000;
    input.m_nPrevGridCols = 1000;
    input.m_nPrevRowsPerElement = 7;
    const CGridBlock block = ComputeGridBlock(input);
    EXPECT_EQ(block.m_nPrevRows, kGridRows);
    EXPECT_EQ(block.m_nPrevCols, kGridCols);
    EXPECT_FALSE(block.IsCleared(kGridRows, 0));
}

} // namespace
