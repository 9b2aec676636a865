/*
 * Translates a navigation key into the cell to focus and, for the paging keys, a step to a
 * neighbouring block. MoveInGrid handles one key per call and keeps no state; the caller passes
 * the filled extent and current block, and carries out the move. Arrows stop at the grid's edge
 * and do not turn to the next block.
 */
#include "ui/GridKeys.h"

#include <algorithm>

#include "ui/GridBlocks.h"

namespace {

// Signed copies of the limits, 19 and 7, because a move up or left computes -1 before it is
// clamped.
constexpr int kLastRow = static_cast<int>(kGridRows) - 1;
constexpr int kLastCol = static_cast<int>(kGridCols) - 1;

// The last filled grid row or column; the grid's last when nothing is filled.
int LastFilled(std::uint32_t filled, int gridLast) {
    // filled is a count and the result an index: 12 filled rows give row 11.
    return filled == 0 ? gridLast : std::min(static_cast<int>(filled) - 1, gridLast);
}

// -1, 0 or 1 towards a block that exists: block 1..count.
int BlockStep(int step, std::uint32_t block, std::uint32_t count) {
    // Widened to a signed type so that block 1 with step -1 gives 0 and is refused, where unsigned
    // arithmetic would wrap.
    const auto next = static_cast<std::int64_t>(block) + step;
    return next >= 1 && next <= static_cast<std::int64_t>(count) ? step : 0;
}

} // namespace

SGridMove MoveInGrid(EGridKey key, SGridCell from, std::uint32_t filledRows,
                     std::uint32_t filledCols, std::uint32_t blockRow, std::uint32_t blockCol) {
    // Starts from the current cell with no block step, so each case changes just what its key
    // affects; paging keeps the focus on the same grid position.
    SGridMove move{from};
    SGridCell& to = move.m_cell;
    switch (key) {
    case EGridKey::Up:
        to.m_nRow = std::max(from.m_nRow - 1, 0);
        break;
    case EGridKey::Down:
        to.m_nRow = std::min(from.m_nRow + 1, kLastRow);
        break;
    case EGridKey::Left:
        to.m_nCol = std::max(from.m_nCol - 1, 0);
        break;
    case EGridKey::Right:
        to.m_nCol = std::min(from.m_nCol + 1, kLastCol);
        break;
    case EGridKey::RowStart:
        to.m_nCol = 0;
        break;
    case EGridKey::RowEnd:
        to.m_nCol = LastFilled(filledCols, kLastCol);
        break;
    case EGridKey::BlockStart:
        to = SGridCell{};
        break;
    case EGridKey::BlockEnd:
        to = {LastFilled(filledRows, kLastRow), LastFilled(filledCols, kLastCol)};
        break;
    case EGridKey::PreviousRows:
        move.m_nBlockRowStep = BlockStep(-1, blockRow, kBlockRowCount);
        break;
    case EGridKey::NextRows:
        move.m_nBlockRowStep = BlockStep(1, blockRow, kBlockRowCount);
        break;
    case EGridKey::PreviousCols:
        move.m_nBlockColStep = BlockStep(-1, blockCol, kBlockColCount);
        break;
    case EGridKey::NextCols:
        move.m_nBlockColStep = BlockStep(1, blockCol, kBlockColCount);
        break;
    }
    return move;
}
