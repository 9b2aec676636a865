#pragma once
// The picture of a matrix's pattern as data: the elements gathered into a grid
// of at most a given number of cells a side, each cell holding the largest
// modulus of its block of elements (a NaN or an infinity in the block marks
// the cell instead), and the logarithmic colour scale the cells are painted
// with. No toolkit: the desktop view and the picture files draw from this.

#include <cstdint>
#include <string>
#include <vector>

#include "document/KorvDoc.h" // ColorRef
#include "matrix/Matrix.h"

enum class EPatternKind : std::uint8_t { Zero, Finite, Infinite, NaN };

struct SPatternCell {
    EPatternKind kind = EPatternKind::Zero;
    double modulus = 0.0; // the largest finite modulus of the block (Finite)
};

// The colours of the marked cells and the two ends of the scale.
inline constexpr ColorRef kPatternZero = Rgb(255, 255, 255);
inline constexpr ColorRef kPatternNaN = Rgb(0, 170, 0);
inline constexpr ColorRef kPatternInfinite = Rgb(0, 0, 170);
inline constexpr ColorRef kPatternSmallest = Rgb(255, 237, 160);
inline constexpr ColorRef kPatternLargest = Rgb(128, 0, 38);

class CPatternGrid {
public:
    // m as it reads (a pending transpose mark taken into account), in at most
    // maxCells x maxCells cells; every cell stands for the same block size.
    static CPatternGrid Of(const CMatrix& m, std::uint32_t maxCells = 2048);

    std::uint32_t MatrixRows() const { return m_nMatrixRows; }
    std::uint32_t MatrixCols() const { return m_nMatrixCols; }
    std::uint32_t Rows() const { return m_nRows; }
    std::uint32_t Cols() const { return m_nCols; }
    // Elements a cell stands for, down and across.
    std::uint32_t BlockRows() const { return m_nBlockRows; }
    std::uint32_t BlockCols() const { return m_nBlockCols; }
    const SPatternCell& Cell(std::uint32_t row, std::uint32_t col) const {
        return m_cells[static_cast<std::size_t>(row) * m_nCols + col];
    }
    // The cell of 0-based element (i, j).
    std::uint32_t CellRowOf(std::uint32_t i) const { return i / m_nBlockRows; }
    std::uint32_t CellColOf(std::uint32_t j) const { return j / m_nBlockCols; }
    // The smallest and largest nonzero finite modulus of the matrix; both 0 when none.
    double SmallestModulus() const { return m_smallest; }
    double LargestModulus() const { return m_largest; }

    // The colour of a cell: white for exact zeros, the marked colours for NaN
    // and infinities, else its place between the smallest and largest modulus
    // on a logarithmic scale.
    ColorRef Colour(const SPatternCell& cell) const;
    // The scale's colour at fraction t (0 the smallest modulus, 1 the largest).
    static ColorRef ScaleColour(double t);

private:
    // Takes an element into the cell at index of m_cells.
    void Take(std::size_t index, const CComplex& value);

    std::uint32_t m_nMatrixRows = 0;
    std::uint32_t m_nMatrixCols = 0;
    std::uint32_t m_nRows = 0;
    std::uint32_t m_nCols = 0;
    std::uint32_t m_nBlockRows = 1;
    std::uint32_t m_nBlockCols = 1;
    std::vector<SPatternCell> m_cells;
    double m_smallest = 0.0;
    double m_largest = 0.0;
};

// The block button (row 1..4, column 1..2) of the spreadsheet whose block holds
// 0-based element (i, j) when a matrix row takes rowsPerElement grid rows;
// false when no block reaches it.
bool GridBlockOfElement(std::uint32_t i, std::uint32_t j, std::uint32_t rowsPerElement,
                        std::uint32_t& blockRow, std::uint32_t& blockCol);

// What the picture says of one element, for hovering: "U(3,4) = 1.5 - 2i".
std::string ElementDescription(const CMatrix& m, std::uint32_t i, std::uint32_t j);
