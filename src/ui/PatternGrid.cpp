/*
 * Shrinks a matrix to a bounded grid of cells and turns cells into colours. Of fixes the block
 * sizes, then passes the elements of each row's band through Take, which updates one cell and the
 * matrix-wide smallest and largest modulus. Colour places a cell between those two extremes, so it
 * needs a finished grid. The two free functions at the end work from element indices and do not
 * use the grid.
 */
#include "ui/PatternGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/EigenvaluePlot.h"
#include "ui/GridBlocks.h"

namespace {

// Rounds up, so the cells never outnumber maxCells: 5000 rows in 2048 cells give blocks of 3 and
// 1667 cells. An extent of 0 still gives 1, which keeps the divisions by the block size defined.
std::uint32_t BlockSize(std::uint32_t extent, std::uint32_t maxCells) {
    maxCells = std::max<std::uint32_t>(maxCells, 1);
    return std::max<std::uint32_t>(1, (extent + maxCells - 1) / maxCells);
}

// The difference is taken in double because a channel may fall: 237 to 110 at t = 0.5 gives 173.5,
// rounded to 174.
std::uint8_t Mix(std::uint32_t from, std::uint32_t to, double t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<double>(to) - from) * t));
}

std::uint32_t Channel(ColorRef colour, int shift) {
    return (colour >> shift) & 0xFFu;
}

} // namespace

CPatternGrid CPatternGrid::Of(const CMatrix& m, std::uint32_t maxCells) {
    CPatternGrid grid;
    const bool marked = m.IsTransposeMarked();
    grid.m_nMatrixRows = m.RowsAsRead();
    grid.m_nMatrixCols = m.ColsAsRead();
    grid.m_nBlockRows = BlockSize(grid.m_nMatrixRows, maxCells);
    grid.m_nBlockCols = BlockSize(grid.m_nMatrixCols, maxCells);
    grid.m_nRows = (grid.m_nMatrixRows + grid.m_nBlockRows - 1) / grid.m_nBlockRows;
    grid.m_nCols = (grid.m_nMatrixCols + grid.m_nBlockCols - 1) / grid.m_nBlockCols;
    grid.m_cells.assign(static_cast<std::size_t>(grid.m_nRows) * grid.m_nCols, SPatternCell{});
    grid.m_smallest = std::numeric_limits<double>::infinity();
    // The cell of element (r, c) of m is the sum of a part from r and a part
    // from c, looked up rather than divided for every element.
    std::vector<std::size_t> columnPart(m.Cols());
    // In a marked matrix c is the row as read, so it picks the cell row. With blocks of 1 and 10
    // cells across, element (2, 5) goes to 5 * 10 + 2 = 52. Conjugation is left out, since it does
    // not change a modulus.
    for (std::uint32_t c = 0; c < m.Cols(); ++c)
        columnPart[c] = marked ? static_cast<std::size_t>(c / grid.m_nBlockRows) * grid.m_nCols
                               : c / grid.m_nBlockCols;
    // Elements outside a row's band are zero: only the band is read.
    for (std::uint32_t r = 0; r < m.Rows(); ++r) {
        const CVector& row = m.Row(r);
        const std::uint32_t length = std::min(row.GetLength(), m.Cols());
        // For an empty row length - 1 below would wrap round.
        if (length == 0) continue;
        const std::size_t rowPart =
            marked ? r / grid.m_nBlockCols
                   : static_cast<std::size_t>(r / grid.m_nBlockRows) * grid.m_nCols;
        const std::uint32_t last = std::min(row.UsedTo(), length - 1);
        const CComplex* elements = row.Data();
        for (std::uint32_t c = row.UsedFrom(); c <= last; ++c)
            grid.Take(rowPart + columnPart[c], elements[c]);
    }
    // Infinity was only the start value of the minimum; with no nonzero finite element it gives
    // way to 0.
    if (grid.m_largest == 0.0) grid.m_smallest = 0.0;
    return grid;
}

void CPatternGrid::Take(std::size_t index, const CComplex& value) {
    SPatternCell& cell = m_cells[index];
    if (value.m_re == 0.0 && value.m_im == 0.0) return;
    if (std::isfinite(value.m_re) && std::isfinite(value.m_im)) {
        // Two finite parts near the top of the range can have a modulus that overflows; the cap
        // keeps its logarithm finite.
        const double modulus = std::min(Abs(value), std::numeric_limits<double>::max());
        m_smallest = std::min(m_smallest, modulus);
        m_largest = std::max(m_largest, modulus);
        if (cell.kind == EPatternKind::Zero) cell.kind = EPatternKind::Finite;
        if (cell.kind == EPatternKind::Finite) cell.modulus = std::max(cell.modulus, modulus);
        return;
    }
    if (std::isnan(value.m_re) || std::isnan(value.m_im)) {
        cell.kind = EPatternKind::NaN;
        return;
    }
    // Not finite and not NaN: an infinity.
    if (cell.kind != EPatternKind::NaN) cell.kind = EPatternKind::Infinite;
}

ColorRef CPatternGrid::ScaleColour(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Through an orange middle, so that neighbouring magnitudes stay apart.
    constexpr ColorRef middle = Rgb(240, 110, 40);
    const bool lower = t < 0.5;
    const ColorRef from = lower ? kPatternSmallest : middle;
    const ColorRef to = lower ? middle : kPatternLargest;
    const double u = lower ? t * 2.0 : t * 2.0 - 1.0;
    return Rgb(Mix(Channel(from, 0), Channel(to, 0), u), Mix(Channel(from, 8), Channel(to, 8), u),
               Mix(Channel(from, 16), Channel(to, 16), u));
}

ColorRef CPatternGrid::Colour(const SPatternCell& cell) const {
    switch (cell.kind) {
    case EPatternKind::Zero:
        return kPatternZero;
    case EPatternKind::NaN:
        return kPatternNaN;
    case EPatternKind::Infinite:
        return kPatternInfinite;
    case EPatternKind::Finite:
        break;
    }
    const double low = std::log10(m_smallest);
    const double high = std::log10(m_largest);
    // A single modulus throughout leaves no range to divide by. Otherwise 1 between 0.01 and 100
    // gives (0 + 2) / 4 = 0.5, the middle colour.
    if (!(high > low)) return ScaleColour(1.0);
    return ScaleColour((std::log10(cell.modulus) - low) / (high - low));
}

std::string ElementDescription(const CMatrix& m, std::uint32_t i, std::uint32_t j) {
    const bool marked = m.IsTransposeMarked();
    if (i >= m.RowsAsRead() || j >= m.ColsAsRead()) return std::string();
    const CComplex value = marked ? Conj(m.ElementAt(j, i)) : m.ElementAt(i, j);
    return "U(" + std::to_string(i + 1) + "," + std::to_string(j + 1) + ") = " + ComplexText(value);
}

bool GridBlockOfElement(std::uint32_t i, std::uint32_t j, std::uint32_t rowsPerElement,
                        std::uint32_t& blockRow, std::uint32_t& blockCol) {
    // The clamp keeps the divisor at 1 or 2; at 2 a block holds half as many matrix rows. Both
    // outputs are set even when the result is false.
    const std::uint32_t rowsPerBlock = kGridRows / std::clamp<std::uint32_t>(rowsPerElement, 1, 2);
    blockRow = i / rowsPerBlock + 1;
    blockCol = j / kGridCols + 1;
    return blockRow <= kBlockRowCount && blockCol <= kBlockColCount;
}
