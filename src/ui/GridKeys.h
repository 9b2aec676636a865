#pragma once
// Where the keys of a spreadsheet move in the grid: the arrows to the next
// cell, Home and End to the ends of the row, Ctrl+Home and Ctrl+End to the
// block's first and last cells, PageUp and PageDown to the block above or
// below, Ctrl+PageUp and Ctrl+PageDown to the block left or right. Plain data
// in and out; the form decides when a key is a move and not an edit.

#include <cstdint>

enum class EGridKey {
    Up,
    Down,
    Left,
    Right,
    RowStart,     // Home
    RowEnd,       // End
    BlockStart,   // Ctrl+Home
    BlockEnd,     // Ctrl+End
    PreviousRows, // PageUp
    NextRows,     // PageDown
    PreviousCols, // Ctrl+PageUp
    NextCols,     // Ctrl+PageDown
};

// A cell of the grid: grid row 0..19, grid column 0..7.
struct SGridCell {
    int m_nRow = 0;
    int m_nCol = 0;
    bool operator==(const SGridCell&) const = default;
};

struct SGridMove {
    SGridCell m_cell;        // the cell that takes the focus
    int m_nBlockRowStep = 0; // -1, 0 or 1: the block to show instead of this one
    int m_nBlockColStep = 0;
    bool operator==(const SGridMove&) const = default;
};

// The move of key from cell, where the cells in use (the block's elements and
// any typed beyond them) reach filledRows grid rows and filledCols grid
// columns (0 when none is): End and Ctrl+End go to the last of them, or to the
// grid's last when none is in use. A move
// past the grid's edge stays on the edge; a block step is taken only where
// such a block exists (block rows 1..4, block columns 1..2).
SGridMove MoveInGrid(EGridKey key, SGridCell from, std::uint32_t filledRows,
                     std::uint32_t filledCols, std::uint32_t blockRow, std::uint32_t blockCol);
