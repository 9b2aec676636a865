#include "ui/qt/QtPrintDevice.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

namespace {

// Cell heights (ascent plus descent) in 600 dpi units. The title keeps clear of
// the caption line 90 units below its top; the body font is the one the layout
// spaces its lines for.
constexpr int kTitleHeight = 80;
constexpr int kBodyHeight = 50;

// A face of the roman family, in the platform's default face for that family,
// sized so that its cell is cellHeight units.
QFont RomanFont(int cellHeight, QFont::Weight weight) {
    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setWeight(weight);
    font.setPixelSize(cellHeight);
    const qreal height = QFontMetricsF(font).height();
    if (height > 0)
        font.setPixelSize(std::max(1, int(std::lround(cellHeight * cellHeight / height))));
    return font;
}

} // namespace

CQtPrintDevice::CQtPrintDevice(QPrinter& printer)
    : m_printer(printer), m_titleFont(RomanFont(kTitleHeight, QFont::Normal)),
      m_bodyFont(RomanFont(kBodyHeight, QFont::Light)) {}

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
    m_painter.setFont(m_bodyFont);
    m_ascent = m_painter.fontMetrics().ascent();
    return true;
}

EPrintFont CQtPrintDevice::SelectFont(EPrintFont font) {
    const EPrintFont previous = m_font;
    m_font = font;
    const QFont& face = font == EPrintFont::Title ? m_titleFont : m_bodyFont;
    if (!m_painter.isActive()) return previous;
    m_painter.setFont(face);
    m_ascent = m_painter.fontMetrics().ascent();
    return previous;
}

void CQtPrintDevice::WriteText(int x, int y, const std::string& text) {
    if (!m_painter.isActive()) return;
    m_painter.drawText(QPointF(x, y + m_ascent), QString::fromStdString(text));
}

bool CQtPrintDevice::Finish() {
    if (!m_bStarted) return false;
    return m_painter.end();
}
