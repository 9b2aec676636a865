/*
 * Breaks a matrix into printed pages and draws them. The constructor walks the pages with a null
 * device and records where each begins; RenderPage later walks one page again from its recorded
 * start, this time with a device. Both passes go through WriteHeading and WalkPage, so measuring
 * and drawing break at the same places. A change to spacing or page breaks belongs in those two
 * shared methods.
 */
#include "ui/PrintLayout.h"

#include <algorithm>

#include "platform/PrintDevice.h"
#include "ui/DisplayFormat.h"

using namespace PrintRules;

namespace {

// A cached result that holds none of the values meaning "not computed".
bool HoldsResult(double value) {
    // The comparisons are exact, and a NaN counts as a result because it differs from every value.
    return value != kSentinelAssigned && value != -12345678.0 && value != kSentinelFresh;
}

// The determinant wins when both are held; only its real part is tested.
std::string ScalarLine(const CMatrix& print) {
    if (HoldsResult(print.Determinant().m_re)) return PrintDeterminantLine(print.Determinant());
    if (HoldsResult(print.Condition())) return PrintConditionLine(print.Condition());
    return {};
}

// Every element line holds five elements, the last one the rest; a row without
// columns still takes one (empty) line, so a page stays bounded.
std::uint32_t LinesPerRow(std::uint32_t cols) {
    // 7 columns give (7 + 4) / 5 = 2 lines.
    return std::max<std::uint32_t>(1, (cols + kElementsPerLine - 1) / kElementsPerLine);
}

} // namespace

CPrintLayout::CPrintLayout(const CMatrix& u, std::string_view expression, bool realDisplay,
                           int pageHeight)
    : m_heading(PrintHeading(u, expression)), m_nExtra(realDisplay ? 0 : kComplexExtra),
      m_nPageHeight(pageHeight) {
    m_printMatrix = u; // assignment carries out a pending transpose
    m_scalarLine = ScalarLine(m_printMatrix);
    m_nLinesPerRow = LinesPerRow(m_printMatrix.Cols());
    // Needs m_scalarLine, set above: the rows start at y 150 without a scalar line and at 210 with
    // one.
    const int firstRowY = WriteHeading(nullptr);
    CPrintPosition start;
    // The body runs before the test, so a matrix without rows still gets one page. The loop ends
    // because each walk over remaining rows prints at least one line.
    do {
        m_pageStarts.push_back(start);
        start = WalkPage(start, firstRowY, nullptr);
    } while (start.m_nRow < m_printMatrix.Rows());
}

CPrintPosition CPrintLayout::PageStart(std::uint32_t page) const {
    if (page == 0 || page > PageCount()) return {m_printMatrix.Rows(), 0};
    return m_pageStarts[page - 1];
}

void CPrintLayout::RenderPage(IPrintDevice& device) const {
    const EPrintFont previous = device.SelectFont(EPrintFont::Title);
    device.WriteText(0, 0, std::string(kPrintTitle));
    device.SelectFont(EPrintFont::Body);
    const int y = WriteHeading(&device);
    const std::uint32_t page = device.PageNumber();
    if (page >= 1 && page <= PageCount()) WalkPage(m_pageStarts[page - 1], y, &device);
    device.SelectFont(previous);
}

int CPrintLayout::WriteHeading(IPrintDevice* device) const {
    int y = kHeadingY;
    if (device) device->WriteText(0, y, m_heading);
    y += kLineStep;
    if (!m_scalarLine.empty()) {
        if (device) device->WriteText(0, y, m_scalarLine);
        y += kLineStep;
    }
    return y;
}

CPrintPosition CPrintLayout::WalkPage(CPrintPosition start, int y, IPrintDevice* device) const {
    const std::uint32_t countStep = static_cast<std::uint32_t>(m_nExtra / kComplexExtra) + 2;
    const int lineStep = m_nExtra / 2 + kLineStep;
    // The last text row of an element line ends a body cell below its top.
    const int lineHeight = m_nExtra == kComplexExtra ? kImaginaryOffset + kBodyHeight : kBodyHeight;
    // An element line adds 2 to the count for a real U and 3 for a complex one. With up to five
    // columns, rows start at counts 2, 4, ... 54, which makes 27 real rows a page, or at 2, 5, ...
    // 53, which makes 18 complex ones.
    std::uint32_t count = kFirstLineCount;
    CPrintPosition at = start;
    // Every page prints at least one line, however small the paper.
    bool pageEmpty = true;
    // On paper of a known height its bottom ends the page, else the line count.
    const bool byHeight = m_nPageHeight > 0;
    while (at.m_nRow < m_printMatrix.Rows()) {
        // Measures the header together with its first element line, so a header is not left alone
        // at the foot of a page.
        const bool full = byHeight ? !Fits(y, kRowHeaderStep + lineHeight) : count >= kPageFull;
        if (!pageEmpty && at.m_nLine == 0 && full) return at;
        if (device) device->WriteText(0, y, PrintRowHeader(at.m_nRow + 1));
        y += kRowHeaderStep;
        for (bool first = true; at.m_nLine < m_nLinesPerRow; ++at.m_nLine, first = false) {
            const bool lineFull = byHeight ? !Fits(y, lineHeight) : count >= kRowBreak;
            // Returns in the middle of a row: the next page repeats the row's header and goes on
            // with this line.
            if (!first && lineFull) return at;
            pageEmpty = false;
            if (device) WriteElementLine(*device, at.m_nRow, at.m_nLine, y);
            y += lineStep;
            count += countStep;
        }
        at = {at.m_nRow + 1, 0};
    }
    return at;
}

void CPrintLayout::WriteElementLine(IPrintDevice& device, std::uint32_t row, std::uint32_t line,
                                    int y) const {
    const std::uint32_t first = line * kElementsPerLine;
    const std::uint32_t end = std::min(first + kElementsPerLine, m_printMatrix.Cols());
    int x = kElementX;
    for (std::uint32_t j = first; j < end; ++j, x += kColumnPitch) {
        const CComplex& element = m_printMatrix.ElementAt(row, j);
        device.WriteText(x, y, PrintRealPart(element.m_re));
        if (m_nExtra == kComplexExtra)
            device.WriteText(x, y + kImaginaryOffset, PrintImaginaryPart(element.m_im));
    }
}

// An empty range prints nothing and returns true. After a refused page the earlier ones stay
// printed, and EndPage is not called for the refused one.
bool PrintPages(IPrintDevice& device, const CPrintLayout& layout, std::uint32_t first,
                std::uint32_t last) {
    first = std::max<std::uint32_t>(first, 1);
    last = std::min(last, layout.PageCount());
    for (std::uint32_t page = first; page <= last; ++page) {
        if (!device.StartPage(page)) return false;
        layout.RenderPage(device);
        device.EndPage();
    }
    return true;
}
