#pragma once
// The printout of the display register: a title, U's caption with the last
// command, the determinant or condition line, then every row of U under a
// "row N:" header, five elements to a line, with the imaginary parts of a
// complex U 60 units below the real parts. A page is full once its line count
// reaches 55, or, on paper of a known height, once the next row (or the next
// line of a row) would run past the paper; the rows continue on the next page.
//
// A job is laid out once, when it is made: every page's first row follows from
// the layout rules, so pages can be rendered in any order (print preview) and
// every job starts at row 1. The page count is the number of pages the rows
// need, so no row is ever left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "matrix/Matrix.h"

class IPrintDevice;

namespace PrintRules {
inline constexpr int kHeadingY = 90;        // y of the caption line
inline constexpr int kLineStep = 60;        // caption, scalar and real element lines
inline constexpr int kRowHeaderStep = 30;   // below a "row N:" header
inline constexpr int kElementX = 200;       // x of an element line's first element
inline constexpr int kColumnPitch = 420;    // x step between elements
inline constexpr int kImaginaryOffset = 60; // imaginary parts below their real parts
inline constexpr int kComplexExtra = 120;   // t of a complex U
inline constexpr int kBodyHeight = 50;      // the body font's cell
inline constexpr int kTitleHeight = 80;     // the title's cell, clear of the caption line
// The width of a full element line: its first element's x, the pitch to the
// fifth and the fifth's own room.
inline constexpr int kLineWidth = kElementX + 5 * kColumnPitch;
inline constexpr std::uint32_t kElementsPerLine = 5;
inline constexpr std::uint32_t kFirstLineCount = 2; // the line count a page starts with
inline constexpr std::uint32_t kPageFull = 55;      // no new row starts at this count
// A row whose own lines would run past the paper continues on the next page
// once the count reaches this. A row that fits a fresh page (its lines adding at
// most kPageFull - kFirstLineCount) never reaches it: it starts below kPageFull.
inline constexpr std::uint32_t kRowBreak = 2 * kPageFull - kFirstLineCount;
} // namespace PrintRules

// Where a page begins: a row (0-based) and the element line within it (0 unless
// the row began on an earlier page).
struct CPrintPosition {
    std::uint32_t m_nRow = 0;
    std::uint32_t m_nLine = 0;
};

class CPrintLayout {
public:
    // u is copied (a pending transpose is carried out); expression is the last
    // command shown after the caption; realDisplay is the document's
    // m_bRealDisplay: a real U prints one text row per element line, otherwise two.
    // pageHeight is the paper's printable height in the layout's units; 0 keeps
    // the line count of 55 as the only end of a page.
    CPrintLayout(const CMatrix& u, std::string_view expression, bool realDisplay,
                 int pageHeight = 0);

    // The pages every row needs (at least 1).
    std::uint32_t PageCount() const { return static_cast<std::uint32_t>(m_pageStarts.size()); }
    // Where page (1-based, 1..PageCount()) begins.
    CPrintPosition PageStart(std::uint32_t page) const;
    // Renders the page the device is on (its PageNumber()); a page beyond
    // PageCount() gets the title and caption lines only.
    void RenderPage(IPrintDevice& device) const;

    const CMatrix& PrintMatrix() const { return m_printMatrix; }

private:
    // Walks one page from start; writes its element lines to device unless it
    // is null; returns where the next page begins (m_nRow == rows: done).
    CPrintPosition WalkPage(CPrintPosition start, int y, IPrintDevice* device) const;
    // Whether what takes height more units still fits the paper below y.
    bool Fits(int y, int height) const { return y + height <= m_nPageHeight; }
    void WriteElementLine(IPrintDevice& device, std::uint32_t row, std::uint32_t line, int y) const;
    // The texts above the rows; returns the y the first row starts at.
    int WriteHeading(IPrintDevice* device) const;

    CMatrix m_printMatrix;
    std::string m_heading;
    std::string m_scalarLine; // empty when U carries neither result
    int m_nExtra = 0;         // 0 for a real U, kComplexExtra otherwise
    std::uint32_t m_nLinesPerRow = 1;
    int m_nPageHeight = 0;
    std::vector<CPrintPosition> m_pageStarts;
};

// Prints pages first..last of layout (clamped to 1..PageCount()) as one job,
// each between StartPage and EndPage; false when the device refused a page.
bool PrintPages(IPrintDevice& device, const CPrintLayout& layout, std::uint32_t first,
                std::uint32_t last);
