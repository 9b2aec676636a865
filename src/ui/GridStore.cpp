#include "ui/GridStore.h"

#include <algorithm>

#include "document/KorvDoc.h"
#include "matrix/Matrix.h"
#include "ui/GridBlocks.h"

namespace {

// A row stores element j only inside its band, and not at all outside its one
// element in single mode: such a store would silently drop a typed number.
bool StoresElement(const CVector& row, std::uint32_t j) {
    if (row.IsSingle()) return row.SingleIndex() == j;
    return row.InBand(j);
}

bool BlockFitsBands(const CMatrix& u, const CMatrix& block, std::uint32_t rowOffset,
                    std::uint32_t colOffset) {
    for (std::uint32_t i = 0; i < block.Rows() && rowOffset + i < u.Rows(); ++i)
        for (std::uint32_t j = 0; j < block.Cols() && colOffset + j < u.Cols(); ++j)
            if (!StoresElement(u.Row(rowOffset + i), colOffset + j)) return false;
    return true;
}

} // namespace

void ResizeKeepingElements(CMatrix& matrix, std::uint32_t rows, std::uint32_t cols) {
    CMatrix resized(rows, cols);
    const std::uint32_t keepRows = std::min(rows, matrix.Rows());
    const std::uint32_t keepCols = std::min(cols, matrix.Cols());
    for (std::uint32_t i = 0; i < keepRows; ++i) {
        const CVector row = matrix.GetRow(i);
        for (std::uint32_t j = 0; j < keepCols; ++j)
            resized.SetElement(i, j, row.ElementAt(j));
    }
    resized.SetCaption(matrix.Caption());
    matrix = std::move(resized);
}

void StoreGridBlock(CKorvDoc& doc, const CMatrix& block, std::uint32_t rows, std::uint32_t cols,
                    std::uint32_t blockRow, std::uint32_t blockCol) {
    CMatrix& u = doc.U();
    const std::uint32_t perBlock = doc.RealDisplay() ? kGridRows : kGridRows / 2;
    if (rows <= perBlock && cols <= kGridCols) {
        u = block;
        return;
    }
    // Block (1, 1) sets U's dimensions; what U held inside them stays.
    if (blockRow == 1 && blockCol == 1 && (u.Rows() != rows || u.Cols() != cols))
        ResizeKeepingElements(u, rows, cols);
    const std::uint32_t rowOffset = (blockRow - 1) * perBlock;
    if (rows < rowOffset || blockCol - 1 > kGridCols) return;
    const std::uint32_t colOffset = (blockCol - 1) * kGridCols;
    if (u.IsTransposeMarked() || !BlockFitsBands(u, block, rowOffset, colOffset))
        ResizeKeepingElements(u, u.Rows(), u.Cols());
    for (std::uint32_t i = 0; i < block.Rows(); ++i) {
        if (rowOffset + i >= u.Rows()) break;
        for (std::uint32_t j = 0; j < block.Cols(); ++j)
            if (colOffset + j < u.Cols())
                u.SetElement(rowOffset + i, colOffset + j, block.ElementAt(i, j));
    }
    // The elements changed: no cached result and no realness answer holds any more.
    u.InvalidateCaches();
    u.ForgetRealness();
}
