#pragma once
// The console's text form of the display: a matrix's caption, "Row dimn Col
// dimn" with its dimensions, then the whole matrix in blocks of 8 columns, each
// block with the "cols-> " header, the column labels and a labelled line per
// grid row (a "+i " line below each matrix row when the matrix is complex or
// complex display is forced), and for U the scalar line.

#include <cstdint>
#include <string>

#include "matrix/Matrix.h"
#include "ui/DisplayFormat.h"

struct CDisplayOptions {
    bool m_bLongDisplay = false;   // cells in the long text
    bool m_bForceComplex = false;  // an imaginary line for every matrix row
    std::uint32_t m_nBlockRow = 1; // 1..4: the display starts at this block's first row
    std::uint32_t m_nBlockCol = 1; // 1..2: and at this block's first column
};

// The matrix part of the display. `bReal` is the matrix's realness scan; the
// block chosen by options decides where the printout starts (block (1, 1) is
// the whole matrix).
std::string FormatMatrixDisplay(const CMatrix& matrix, bool bReal, const std::string& caption,
                                const CDisplayOptions& options);

// "<label>  Re <re>  Im <im>", the three scalar boxes on one line.
std::string FormatScalarLine(const CScalarLine& line);
