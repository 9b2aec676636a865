/*
 * Works out which part of U the 20 x 8 grid shows and where its cells and labels lie.
 * ComputeGridBlock fixes the grid rows per element first, because the block size, first row, shown
 * rows and labels all follow from it. The resulting CGridBlock then answers, cell by cell, whether
 * to write a value, clear old text or leave the cell alone. The rectangle functions are separate
 * and depend just on the geometry passed in.
 */
#include "ui/GridBlocks.h"

#include <algorithm>

#include "ui/DisplayFormat.h"

namespace {

// Matrix rows or columns a block shows along one axis: none when the block starts
// past the end of U, the remainder when it runs past the end, else a full block.
std::uint32_t ShownAlong(std::uint32_t block, std::uint32_t perBlock, std::uint32_t count) {
    // Blocks count from 1; a block of 0 would wrap around. Block 2 with 20 per block and a count
    // of 25 starts at 21 and ends past 25, so it shows 25 % 20 = 5. The remainder cannot be 0
    // here, as count lies strictly between two multiples of perBlock.
    const std::uint32_t first = (block - 1) * perBlock + 1;
    if (first > count) return 0;
    if (block * perBlock > count) return count % perBlock;
    return perBlock;
}

// Grid rows and columns the previous display filled, widened to the whole grid
// after a long display and before the first one.
void SetPreviousExtents(const CGridBlockInput& input, CGridBlock& block) {
    const std::uint32_t perElement = std::clamp<std::uint32_t>(input.m_nPrevRowsPerElement, 1, 2);
    block.m_nPrevCols = std::min(input.m_nPrevGridCols, kGridCols);
    // The previous extent comes in matrix rows and is turned into grid rows: 12 complex rows make
    // 24, which the next line cuts to 20. Limiting before the multiplication also keeps the
    // product small.
    block.m_nPrevRows = std::min(input.m_nPrevGridRows, kGridRows) * perElement;
    block.m_nPrevRows = std::min(block.m_nPrevRows, kGridRows);
    if (input.m_bLongDisplay || input.m_bPrevLongDisplay || input.m_bFirstDisplay) {
        block.m_nPrevCols = kGridCols;
        block.m_nPrevRows = kGridRows;
    }
}

} // namespace

bool IsTooLargeForDisplay(std::uint32_t rows, std::uint32_t cols, bool realDisplay) {
    // A complex element takes two grid rows, so 40 matrix rows already fill the 80 available.
    const std::uint32_t rowLimit = realDisplay ? kMaxDisplayRows : kMaxDisplayRows / 2;
    return rows > rowLimit || cols > kMaxDisplayCols;
}

int CellPitch(bool longDisplay, int fittingWidth) {
    // A fitting width of 0, meaning unknown, leaves the mode's fixed width in force.
    return std::max(longDisplay ? kLongCellWidth : kNormalCellWidth, fittingWidth);
}

CGridBlock ComputeGridBlock(const CGridBlockInput& input) {
    CGridBlock block;
    block.m_nRowsPerElement = input.m_bReal && !input.m_bForceComplex ? 1 : 2;
    block.m_nRowsPerBlock = kGridRows / block.m_nRowsPerElement;
    // Clamping keeps the block within the grid's range, not within U: a block past the end of U is
    // kept and shows 0 rows or columns.
    block.m_nBlockRow = std::clamp<std::uint32_t>(input.m_nBlockRow, 1, kBlockRowCount);
    block.m_nBlockCol = std::clamp<std::uint32_t>(input.m_nBlockCol, 1, kBlockColCount);
    SetPreviousExtents(input, block);
    block.m_nFirstRow = (block.m_nBlockRow - 1) * block.m_nRowsPerBlock + 1;
    block.m_nFirstCol = (block.m_nBlockCol - 1) * kGridCols + 1;
    block.m_nShownRows = ShownAlong(block.m_nBlockRow, block.m_nRowsPerBlock, input.m_nRows);
    block.m_nShownCols = ShownAlong(block.m_nBlockCol, kGridCols, input.m_nCols);
    block.m_nCellWidth = CellPitch(input.m_bLongDisplay, input.m_nFittingCellWidth);
    // Runs after the rows per element and the first row are set, since both are read here. For
    // block row 2 of a complex U the first row is 11 and the labels go 11, 0, 12, 0. Rows beyond
    // the end of U are numbered too.
    for (std::uint32_t k = 0; k < kGridRows; ++k)
        block.m_rowLabels[k] =
            block.IsImaginaryRow(k) ? 0 : block.m_nFirstRow + k / block.m_nRowsPerElement;
    return block;
}

bool CGridBlock::IsFilled(std::uint32_t gridRow, std::uint32_t gridCol) const {
    return gridRow < FilledGridRows() && gridCol < m_nShownCols;
}

bool CGridBlock::IsCleared(std::uint32_t gridRow, std::uint32_t gridCol) const {
    // If the last display filled 5 x 5 cells and this one fills 3 x 3, cell (4, 1) is cleared, (1,
    // 1) is overwritten and (6, 6) keeps its text.
    return gridRow < m_nPrevRows && gridCol < m_nPrevCols && !IsFilled(gridRow, gridCol);
}

bool CGridBlock::IsImaginaryRow(std::uint32_t gridRow) const {
    return m_nRowsPerElement == 2 && gridRow % 2 == 1;
}

std::string CGridBlock::RowLabelText(std::uint32_t gridRow) const {
    if (IsImaginaryRow(gridRow)) return std::string(kImaginaryRowLabel);
    return FormatUnsigned(m_nFirstRow + gridRow / m_nRowsPerElement);
}

std::string CGridBlock::ColumnLabelText(std::uint32_t k) const {
    if (k == 0) return ColumnHeaderText(m_nFirstCol);
    return FormatUnsigned(m_nFirstCol + k);
}

std::string BlockCaptionSuffix(std::uint32_t blockRow, std::uint32_t blockCol) {
    return "---submatrix[" + FormatUnsigned(blockRow) + "," + FormatUnsigned(blockCol) + "]";
}

CGridRect CellRect(const CGridGeometry& geometry, std::uint32_t gridRow, std::uint32_t gridCol) {
    return {geometry.m_left + static_cast<int>(gridCol) * geometry.m_cellWidth,
            geometry.m_top + static_cast<int>(gridRow) * geometry.m_cellHeight,
            geometry.m_cellWidth, geometry.m_cellHeight};
}

CGridRect RowLabelRect(const CGridGeometry& geometry, std::uint32_t gridRow) {
    return {0, geometry.m_top + static_cast<int>(gridRow) * geometry.m_cellHeight, 20,
            geometry.m_cellHeight};
}

CGridRect ColumnLabelRect(const CGridGeometry& geometry, std::uint32_t k) {
    // Column labels sit one cell height above the first row, moved down by 2 pixels.
    const int top = geometry.m_top - geometry.m_cellHeight + 2;
    // The first label holds the longer header text, so it is wider than the plain numbers.
    if (k == 0) return {geometry.m_left, top, 50, geometry.m_cellHeight - 1};
    return {geometry.m_left + static_cast<int>(k) * geometry.m_cellWidth, top, 22,
            geometry.m_cellHeight};
}
