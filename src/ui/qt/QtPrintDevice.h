#pragma once
// The print device on a QPrinter: texts are placed in the units of a 600 dpi
// page, whatever resolution the printer paints at, so the layout's 50-unit body
// font and 420-unit column pitch keep their proportions on paper.

#include <QFont>
#include <QPainter>

#include "platform/PrintDevice.h"

class QPrinter;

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
    QFont m_titleFont;
    QFont m_bodyFont;
    EPrintFont m_font = EPrintFont::Device;
    qreal m_ascent = 0; // of the selected font: texts are placed by their top
    std::uint32_t m_nPage = 0;
    bool m_bStarted = false;
};
