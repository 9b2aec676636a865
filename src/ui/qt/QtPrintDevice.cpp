#include "ui/qt/QtPrintDevice.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "ui/PrintLayout.h"

namespace {

// The body text's size and the least it may shrink to, in 600 dpi units (points x 600 / 72).
constexpr qreal kBodyPixels = 9.5 * CQtPrintDevice::kDotsPerInch / 72.0;
constexpr qreal kLeastBodyPixels = 6.0 * CQtPrintDevice::kDotsPerInch / 72.0;
// The widest element text ("%.7g i " of a negative number with a three-digit
// exponent) without its closing blank, which must stay clear of the next column.
constexpr const char* kWidestElement = "-8.888888e-300 i";

QFont BodyFont(qreal pixels) {
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

// A face of the roman family sized so that its cell is cellHeight units.
QFont RomanFont(qreal cellHeight) {
    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, int(std::lround(cellHeight))));
    const qreal height = QFontMetricsF(font).height();
    if (height > 0)
        font.setPixelSize(std::max(1, int(std::lround(cellHeight * cellHeight / height))));
    return font;
}

} // namespace

SPrintScale PrintScaleFor(const QPrinter& printer) {
    const QRect paper = printer.pageLayout().paintRectPixels(CQtPrintDevice::kDotsPerInch);
    SPrintScale scale;
    scale.m_x = qreal(std::max(paper.width(), 1)) / PrintRules::kLineWidth;
    // The body size, unless the widest number would then reach the next column.
    const qreal column = PrintRules::kColumnPitch * scale.m_x;
    qreal pixels = kBodyPixels;
    scale.m_bodyFont = BodyFont(pixels);
    const qreal widest = QFontMetricsF(scale.m_bodyFont).horizontalAdvance(kWidestElement);
    const qreal room = column - QFontMetricsF(scale.m_bodyFont).horizontalAdvance(QChar(' '));
    if (widest > room && widest > 0) {
        pixels = std::max(kLeastBodyPixels, pixels * room / widest);
        scale.m_bodyFont = BodyFont(pixels);
    }
    const qreal cell = std::max<qreal>(QFontMetricsF(scale.m_bodyFont).height(), 1);
    scale.m_y = cell / PrintRules::kBodyHeight;
    scale.m_titleFont = RomanFont(PrintRules::kTitleHeight * scale.m_y);
    scale.m_nPageHeight = int(std::floor(paper.height() / scale.m_y));
    return scale;
}

CQtPrintDevice::CQtPrintDevice(QPrinter& printer)
    : m_printer(printer), m_scale(PrintScaleFor(printer)) {}

CQtPrintDevice::~CQtPrintDevice() {
    if (m_painter.isActive()) m_painter.end();
}

bool CQtPrintDevice::StartPage(std::uint32_t page) {
    if (!m_bStarted) {
        m_printer.setResolution(kDotsPerInch);
        if (!m_painter.begin(&m_printer)) return false;
        m_bStarted = true;
        // A printer that keeps another resolution still gets 600 dpi units.
        const qreal scale = qreal(m_printer.resolution()) / kDotsPerInch;
        if (std::abs(scale - 1.0) > 1e-9) m_painter.scale(scale, scale);
        m_painter.setPen(QPen(Qt::black, 1));
    } else if (!m_printer.newPage()) {
        return false;
    }
    m_nPage = page;
    m_font = EPrintFont::Device;
    m_painter.setFont(m_scale.m_bodyFont);
    m_ascent = m_painter.fontMetrics().ascent();
    return true;
}

EPrintFont CQtPrintDevice::SelectFont(EPrintFont font) {
    const EPrintFont previous = m_font;
    m_font = font;
    const QFont& face = font == EPrintFont::Title ? m_scale.m_titleFont : m_scale.m_bodyFont;
    if (!m_painter.isActive()) return previous;
    m_painter.setFont(face);
    m_ascent = m_painter.fontMetrics().ascent();
    return previous;
}

void CQtPrintDevice::WriteText(int x, int y, const std::string& text) {
    if (!m_painter.isActive()) return;
    m_painter.drawText(QPointF(x * m_scale.m_x, y * m_scale.m_y + m_ascent),
                       QString::fromStdString(text));
}

bool CQtPrintDevice::Finish() {
    if (!m_bStarted) return false;
    return m_painter.end();
}
