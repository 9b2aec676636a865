#pragma once
// The print device on a QPrinter. Texts are placed in the units of a 600 dpi
// page, whatever resolution the printer paints at; the layout's coordinates
// are scaled to the paper: across, so that the five elements of a line fill
// the printable width, and down, so that the body text is about 9.5 pt (less
// when the widest number would not fit its column). The numbers are set in a
// monospaced face, which joins no letters into ligatures (a PDF's text reads
// back as it was written).

#include <QFont>
#include <QPainter>

#include "platform/PrintDevice.h"

class QPrinter;

// How the layout's units land on the printable area of printer's paper.
struct SPrintScale {
    qreal m_x = 1;         // 600 dpi units per layout unit, across
    qreal m_y = 1;         // and down
    QFont m_bodyFont;      // its cell is the body's 50 layout units tall
    QFont m_titleFont;     // its cell is the title's 80 layout units tall
    int m_nPageHeight = 0; // the printable height in layout units
};
SPrintScale PrintScaleFor(const QPrinter& printer);

class CQtPrintDevice : public IPrintDevice {
public:
    // Painting begins with the first page; printer must outlive the device.
    explicit CQtPrintDevice(QPrinter& printer);
    ~CQtPrintDevice() override;
    CQtPrintDevice(const CQtPrintDevice&) = delete;
    CQtPrintDevice& operator=(const CQtPrintDevice&) = delete;

    bool StartPage(std::uint32_t page) override;
    void EndPage() override {}
    std::uint32_t PageNumber() const override { return m_nPage; }
    EPrintFont SelectFont(EPrintFont font) override;
    void WriteText(int x, int y, const std::string& text) override;

    // Ends the job; false when the printer reported an error (or no page was begun).
    bool Finish();

    static constexpr int kDotsPerInch = 600;

private:
    QPrinter& m_printer;
    QPainter m_painter;
    SPrintScale m_scale;
    EPrintFont m_font = EPrintFont::Device;
    qreal m_ascent = 0; // of the selected font: texts are placed by their top
    std::uint32_t m_nPage = 0;
    bool m_bStarted = false;
};
