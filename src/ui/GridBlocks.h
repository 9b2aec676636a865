#pragma once
// The block arithmetic of the spreadsheet grid: which part of U a block shows,
// how many rows and columns of cells it fills, the row and column label numbers,
// which cells from the previous display must be cleared, and where each cell and
// label lies relative to the first cell. Plain data in, plain data out; no controls.
//
// The grid is 20 x 8 cells. U is seen through it one block at a time: block row
// 1..4 and block column 1..2. A real U takes one grid row per matrix row, a complex
// (or force-complex) U two: the real part above the imaginary part.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint32_t kGridRows = 20;       // grid rows of cells
inline constexpr std::uint32_t kGridCols = 8;        // grid columns of cells
inline constexpr std::uint32_t kBlockRowCount = 4;   // block rows 1..4
inline constexpr std::uint32_t kBlockColCount = 2;   // block columns 1..2
inline constexpr std::uint32_t kMaxDisplayRows = 80; // grid rows U may fill over all blocks
inline constexpr std::uint32_t kMaxDisplayCols = 16; // columns U may have
inline constexpr std::uint32_t kTooLargeRows =
    40; // U's size after "Matrix is too large for display"
inline constexpr std::uint32_t kTooLargeCols = 16;
inline constexpr int kNormalCellWidth = 90; // pixels
inline constexpr int kLongCellWidth = 135;
inline constexpr std::string_view kTooLargeForDisplayMessage = "Matrix is too large for display";

// U does not fit the display: more rows than 80 (real display) or 40 (complex
// display), or more than 16 columns. `realDisplay` is the document's m_bRealDisplay
// as the previous display or Save left it.
bool IsTooLargeForDisplay(std::uint32_t rows, std::uint32_t cols, bool realDisplay);

// Everything the load of the grid needs besides U's elements.
struct CGridBlockInput {
    std::uint32_t m_nBlockRow = 1; // 1..4; values outside are clamped
    std::uint32_t m_nBlockCol = 1; // 1..2; values outside are clamped
    std::uint32_t m_nRows = 1;     // U's row count
    std::uint32_t m_nCols = 1;     // U's column count
    bool m_bReal = true;           // the realness scan of U
    bool m_bForceComplex = false;
    bool m_bLongDisplay = false;
    std::uint32_t m_nPrevGridRows = kGridRows; // m_prevGrid's row count
    std::uint32_t m_nPrevGridCols = kGridCols; // m_prevGrid's column count
    std::uint32_t m_nPrevRowsPerElement = 1;   // m_nRowsPerElement of the previous display
    bool m_bPrevLongDisplay = false;           // the previous display was long
    bool m_bFirstDisplay = false;              // no display has happened yet in the process
    int m_nFittingCellWidth = 0; // width that shows the mode's widest text whole; 0 unknown
};

// The block to show and the extents of the previous one.
struct CGridBlock {
    std::uint32_t m_nRowsPerElement = 1; // 1 (real) or 2 (real row above imaginary row)
    std::uint32_t m_nRowsPerBlock = 20;  // 20 grid rows / m_nRowsPerElement: matrix rows per block
    std::uint32_t m_nBlockRow = 1;       // the block actually shown (after clamping)
    std::uint32_t m_nBlockCol = 1;
    std::uint32_t m_nFirstRow = 1;       // 1-based row of U in the first grid row
    std::uint32_t m_nFirstCol = 1;       // 1-based column of U in grid column 0
    std::uint32_t m_nShownRows = 0;      // matrix rows filled
    std::uint32_t m_nShownCols = 0;      // matrix columns filled
    std::uint32_t m_nPrevRows = 0;       // grid rows of the previous filled area
    std::uint32_t m_nPrevCols = 0;       // grid columns of the previous filled area
    int m_nCellWidth = kNormalCellWidth; // w in pixels
    // Numbers of the 20 row labels; 0 where the label is the imaginary row's "+i ".
    std::array<std::uint32_t, kGridRows> m_rowLabels{};

    // r x c is not 0: m_grid takes the block's dimensions (else it keeps its own).
    bool ResizesGrid() const { return m_nShownRows * m_nShownCols != 0; }
    // Grid rows filled: r x e.
    std::uint32_t FilledGridRows() const { return m_nShownRows * m_nRowsPerElement; }
    // The cell shows a value of this block.
    bool IsFilled(std::uint32_t gridRow, std::uint32_t gridCol) const;
    // The cell held text of the previous block and lies outside this one: set it empty.
    // Cells outside both keep their text (including text the user typed).
    bool IsCleared(std::uint32_t gridRow, std::uint32_t gridCol) const;
    // Grid row k (0..19) is the imaginary-part row of a matrix row: label "+i ".
    bool IsImaginaryRow(std::uint32_t gridRow) const;
    // The text of the label of grid row k: "+i " or the row number.
    std::string RowLabelText(std::uint32_t gridRow) const;
    // The text of column label k: the header "cols-> N" for k = 0, else the column number.
    std::string ColumnLabelText(std::uint32_t k) const;
    // 0-based element of U shown at matrix row i, column j of the block.
    std::uint32_t ElementRow(std::uint32_t i) const { return m_nFirstRow - 1 + i; }
    std::uint32_t ElementCol(std::uint32_t j) const { return m_nFirstCol - 1 + j; }
    // Grid row of matrix row i of the block (its real part; the imaginary part is one below).
    std::uint32_t GridRowOf(std::uint32_t i) const { return i * m_nRowsPerElement; }
};

// The pitch of a cell: the display mode's fixed width (kNormalCellWidth or
// kLongCellWidth), widened to fittingWidth when the grid's font needs more to
// show every number whole.
int CellPitch(bool longDisplay, int fittingWidth);

// The block to show (clamped to U), the rows per element and per block, the part
// of U it fills, the label numbers and the extents of the previous display to clear.
CGridBlock ComputeGridBlock(const CGridBlockInput& input);

// The caption suffix of a block button: "---submatrix[r,c]".
std::string BlockCaptionSuffix(std::uint32_t blockRow, std::uint32_t blockCol);

// Placement of the cells and labels relative to the first cell's live position.
struct CGridRect {
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

struct CGridGeometry {
    int m_left = 0;       // left edge of the first cell (grid row 0, column 0)
    int m_top = 0;        // top edge of the first cell
    int m_cellHeight = 0; // height of one cell
    int m_cellWidth = kNormalCellWidth;
};

CGridRect CellRect(const CGridGeometry& geometry, std::uint32_t gridRow, std::uint32_t gridCol);
CGridRect RowLabelRect(const CGridGeometry& geometry, std::uint32_t gridRow);
// k = 0 is the column header; k = 1..7 are the labels above grid columns 1..7.
CGridRect ColumnLabelRect(const CGridGeometry& geometry, std::uint32_t k);
