#pragma once
// Puts a block read from the spreadsheet grid into the display register U.

#include <cstdint>

class CKorvDoc;
class CMatrix;

// block: the cells read (at most 20 x 8); rows, cols: the dimensions typed into
// the dimension boxes; blockRow, blockCol: the block the grid shows.
// A block that is the whole matrix replaces U. Otherwise block (1, 1) gives U
// the typed dimensions, keeping the elements of U that still fit, and the block
// is copied into U at its place; elements that fall outside U are skipped.
void StoreGridBlock(CKorvDoc& doc, const CMatrix& block, std::uint32_t rows, std::uint32_t cols,
                    std::uint32_t blockRow, std::uint32_t blockCol);

// Re-dimensions matrix to rows x cols with full rows, keeping the elements that
// lie inside the new size (new ones zero), the caption and nothing cached.
void ResizeKeepingElements(CMatrix& matrix, std::uint32_t rows, std::uint32_t cols);
