/*
 * Builds the text of a matrix display in a string and writes to no stream. MakeLayout first works
 * out the starting element and the field widths, using the grid's own block computation. The rows
 * are then read once, and the columns are printed in groups of kGridCols, with a header and the
 * lines of the rows for each group. Lines grow field by field in a string that EndLine trims,
 * appends and empties for the next one.
 */
#include "cli/DisplayPrinter.h"

#include <algorithm>
#include <vector>

#include "ui/GridBlocks.h"

namespace {

constexpr std::size_t kNormalFieldWidth = 15; // the longest normal text is 14 characters
constexpr std::size_t kLongFieldWidth = 23;   // the longest long text is 22 characters

// Where the printout starts and how wide its fields are.
struct CDisplayLayout {
    std::uint32_t m_nRowsPerElement = 1;
    std::uint32_t m_nFirstRow = 0; // 0-based
    std::uint32_t m_nFirstCol = 0; // 0-based
    std::size_t m_labelWidth = 5;
    std::size_t m_fieldWidth = kNormalFieldWidth;
    bool m_bLong = false;
};

// Pads but never cuts: a text as wide as the field is followed by no blank. The number fields are
// one wider than their longest text, so neighbours stay apart.
void AppendField(std::string& line, const std::string& text, std::size_t width) {
    line += text;
    if (text.size() < width) line.append(width - text.size(), ' ');
}

void EndLine(std::string& out, std::string& line) {
    // For a line of blanks or an empty one the search returns npos, and npos + 1 wraps to 0, so
    // the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
    line.clear();
}

std::string CellText(double value, bool bLong) {
    char buffer[kNumberTextSize];
    const std::size_t length = bLong ? FormatLongTo(buffer, value) : FormatCellTo(buffer, value);
    return std::string(buffer, length);
}

CDisplayLayout MakeLayout(const CMatrix& matrix, bool bReal, const CDisplayOptions& options) {
    CGridBlockInput input;
    input.m_nBlockRow = options.m_nBlockRow;
    input.m_nBlockCol = options.m_nBlockCol;
    input.m_nRows = matrix.Rows();
    input.m_nCols = matrix.Cols();
    input.m_bReal = bReal;
    input.m_bForceComplex = options.m_bForceComplex;
    input.m_bLongDisplay = options.m_bLongDisplay;
    const CGridBlock block = ComputeGridBlock(input);

    CDisplayLayout layout;
    layout.m_nRowsPerElement = block.m_nRowsPerElement;
    // The block counts rows and columns from 1, the layout from 0: first row 1 becomes 0.
    layout.m_nFirstRow = block.m_nFirstRow - 1;
    layout.m_nFirstCol = block.m_nFirstCol - 1;
    layout.m_bLong = options.m_bLongDisplay;
    layout.m_fieldWidth = layout.m_bLong ? kLongFieldWidth : kNormalFieldWidth;
    const std::size_t widestLabel =
        FormatUnsigned(std::max<std::uint32_t>(matrix.Rows(), 1)).size();
    // One blank must follow the widest row number. 9999 rows need 4 + 1 = 5, the default; 10000
    // rows need 6.
    layout.m_labelWidth = std::max<std::size_t>(layout.m_labelWidth, widestLabel + 1);
    return layout;
}

// The header line of the columns from firstCol (0-based) to endCol.
void AppendColumnHeader(std::string& out, const CDisplayLayout& layout, std::uint32_t firstCol,
                        std::uint32_t endCol) {
    std::string line(layout.m_labelWidth, ' ');
    AppendField(line, ColumnHeaderText(firstCol + 1), layout.m_fieldWidth);
    for (std::uint32_t j = firstCol + 1; j < endCol; ++j)
        AppendField(line, FormatUnsigned(j + 1), layout.m_fieldWidth);
    EndLine(out, line);
}

// One matrix row of the columns firstCol..endCol: its real line and, when two
// grid rows per matrix row are shown, its "+i " line.
void AppendMatrixRow(std::string& out, const CDisplayLayout& layout, const CVector& row,
                     std::uint32_t rowNumber, std::uint32_t firstCol, std::uint32_t endCol) {
    // Fetched once, as the imaginary line needs the same elements again.
    std::vector<CComplex> values;
    for (std::uint32_t j = firstCol; j < endCol; ++j)
        values.push_back(row.ElementAt(j));
    std::string line;
    AppendField(line, FormatUnsigned(rowNumber), layout.m_labelWidth);
    for (const CComplex& value : values)
        AppendField(line, CellText(value.m_re, layout.m_bLong), layout.m_fieldWidth);
    EndLine(out, line);
    if (layout.m_nRowsPerElement < 2) return;
    AppendField(line, std::string(kImaginaryRowLabel), layout.m_labelWidth);
    for (const CComplex& value : values)
        AppendField(line, CellText(value.m_im, layout.m_bLong), layout.m_fieldWidth);
    EndLine(out, line);
}

} // namespace

std::string FormatMatrixDisplay(const CMatrix& matrix, bool bReal, const std::string& caption,
                                const CDisplayOptions& options) {
    const CDisplayLayout layout = MakeLayout(matrix, bReal, options);
    std::string out = caption + "\n";
    out += "Row dimn Col dimn " + FormatUnsigned(matrix.Rows()) + " " +
           FormatUnsigned(matrix.Cols()) + "\n";
    // Rows are read as the grid reads them (a transpose-marked matrix through GetRow).
    std::vector<CVector> rows;
    // A block that starts below the last row leaves the list empty, and only column headers
    // follow.
    for (std::uint32_t i = layout.m_nFirstRow; i < matrix.Rows(); ++i)
        rows.push_back(matrix.GetRow(i));
    std::uint32_t firstCol = layout.m_nFirstCol;
    // A block that starts beyond the last column still shows its header.
    do {
        // With 20 columns from 0 and groups of 8, the ends are 8, 16 and 20. With 5 columns and a
        // start at 8, endCol is 5: the header still runs to 9, for one label, and the row loop is
        // not entered.
        const std::uint32_t endCol = std::min(matrix.Cols(), firstCol + kGridCols);
        AppendColumnHeader(out, layout, firstCol, std::max(endCol, firstCol + 1));
        for (std::size_t k = 0; k < rows.size() && firstCol < endCol; ++k)
            AppendMatrixRow(out, layout, rows[k],
                            static_cast<std::uint32_t>(layout.m_nFirstRow + 1 + k), firstCol,
                            endCol);
        firstCol += kGridCols;
        // A blank line separates groups; none follows the last.
        if (firstCol < matrix.Cols()) out += '\n';
    } while (firstCol < matrix.Cols());
    return out;
}

std::string FormatScalarLine(const CScalarLine& line) {
    return line.m_label + "  Re " + line.m_reText + "  Im " + line.m_imText + "\n";
}
