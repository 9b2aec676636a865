/*
 * Plots the eigenvalues of the document's matrix U in the complex plane and lists the same numbers
 * in a table on a second tab. A refresh by the document and a press of the compute button both end
 * in Show, which stores the plot and message that the canvas paints from and refills the table.
 * Painting and tooltips share one plot rectangle and one mapping from value to pixel, so both
 * agree on where a mark lies. Computed values stay up only while U is identical to the copy taken
 * with them. The view is registered with the document from constructor to destructor, so the
 * document must outlive it.
 */
#include "ui/qt/EigenvalueView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/CommandTransaction.h"
#include "document/KorvDoc.h"
#include "ui/DisplayFormat.h"

namespace {

// In pixels, so marks keep their size at any scale; the tooltip's reach is derived from it.
constexpr double kMarkRadius = 4.5;

// A ColorRef keeps red in its lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128,
// blue 255.
QColor ToQColor(ColorRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QString Number(double value) {
    return QString::fromStdString(FormatPrint(value));
}

// Lines lie at whole multiples of gridStep on both sides of zero. With half 2.5 and gridStep 1,
// lines is 2 and k runs from -2 to 2, five lines each way. gridStep must not be zero.
void DrawGrid(QPainter& painter, const QRect& plot, const SEigenvaluePlot& values) {
    const int lines = static_cast<int>(std::floor(values.half / values.gridStep));
    for (int k = -lines; k <= lines; ++k) {
        const double at = k * values.gridStep;
        // One point on the diagonal serves both lines: its x places the vertical one, its y the
        // horizontal one.
        const QPointF p = EigenPlotPoint(plot, values, CComplex(at, at));
        painter.setPen(k == 0 ? QPen(Qt::darkGray, 1.5) : QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(p.x(), plot.top()), QPointF(p.x(), plot.bottom()));
        painter.drawLine(QPointF(plot.left(), p.y()), QPointF(plot.right(), p.y()));
    }
}

void DrawCircles(QPainter& painter, const QRect& plot, const SEigenvaluePlot& values) {
    const QPointF centre = EigenPlotPoint(plot, values, CComplex(0.0, 0.0));
    // The length of 1 in pixels; the plot is square, so it holds in both directions and the
    // circles stay round.
    const double unit = EigenPlotPoint(plot, values, CComplex(1.0, 0.0)).x() - centre.x();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(kUnitCircleColour), 1.5));
    painter.drawEllipse(centre, unit, unit);
    // Without a positive, finite radius there is no circle to draw, and the caption is left out
    // with it.
    if (values.spectralRadius > 0.0 && std::isfinite(values.spectralRadius)) {
        const double radius = unit * values.spectralRadius;
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(plot.left() + 4, plot.top() + painter.fontMetrics().ascent() + 2),
                         QStringLiteral("spectral radius %1").arg(Number(values.spectralRadius)));
    }
}

void DrawMarks(QPainter& painter, const QRect& plot, const SEigenvaluePlot& values) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(kEigenPointColour));
    for (const CComplex& z : values.values) {
        // An infinite or NaN value has no place in the plane; it still gets its row in the table.
        if (!std::isfinite(z.m_re) || !std::isfinite(z.m_im)) continue;
        painter.drawEllipse(EigenPlotPoint(plot, values, z), kMarkRadius, kMarkRadius);
    }
}

// The table alternative: one row per eigenvalue.
void FillTable(QTableWidget& table, const SEigenvaluePlot& values) {
    // This removes the header labels along with the cells, which is why they are set again on
    // every fill.
    table.clear();
    table.setColumnCount(3);
    table.setHorizontalHeaderLabels(
        {QStringLiteral("Re"), QStringLiteral("Im"), QStringLiteral("|λ|")});
    table.setRowCount(static_cast<int>(values.values.size()));
    for (std::size_t k = 0; k < values.values.size(); ++k) {
        const CComplex& z = values.values[k];
        const int row = static_cast<int>(k);
        // The table takes ownership of each item, so nothing here deletes them.
        table.setItem(row, 0, new QTableWidgetItem(Number(z.m_re)));
        table.setItem(row, 1, new QTableWidgetItem(Number(z.m_im)));
        table.setItem(row, 2, new QTableWidgetItem(Number(Abs(z))));
    }
}

} // namespace

// Keeps room on the left for a long axis number, and two text lines each above and below. The
// largest square in the rest is centred across but stays at the top: 400 by 300 pixels of room
// gives a side of 300, moved right by 50. The side is at least 1, so the scale never becomes zero
// in a tiny window.
QRect EigenPlotRect(const QRect& area, const QFontMetrics& metrics) {
    const int left = area.left() + metrics.horizontalAdvance(QStringLiteral("-8.888888e+888i")) + 8;
    const int top = area.top() + 2 * metrics.height() + 8;
    const int width = area.right() - 12 - left;
    const int height = area.bottom() - 2 * metrics.height() - 8 - top;
    const int side = std::max(1, std::min(width, height));
    return QRect(left + std::max(0, (width - side) / 2), top, side, side);
}

// Maps -half..half onto the plot in both directions, the imaginary axis pointing up. For a plot at
// left 50, top 40, width 200 and half 2 the scale is 50, so 1+1i lands at x = 50 + 3 * 50 = 200
// and y = 40 + 1 * 50 = 90. half must not be zero.
QPointF EigenPlotPoint(const QRect& plot, const SEigenvaluePlot& values, const CComplex& z) {
    const double scale = plot.width() / (2.0 * values.half);
    return QPointF(plot.left() + (z.m_re + values.half) * scale,
                   plot.top() + (values.half - z.m_im) * scale);
}

void DrawEigenvalues(QPainter& painter, const QRect& area, const SEigenvaluePlot& values,
                     const QString& message) {
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect plot = EigenPlotRect(area, painter.fontMetrics());
    painter.setPen(Qt::black);
    // The source describes the values, so it is the caption only when there are some; otherwise
    // the message says why the plot is empty.
    const QString caption = values.values.empty() ? message : QString::fromStdString(values.source);
    painter.drawText(QRect(area.left() + 4, area.top() + 2, area.width() - 8,
                           2 * painter.fontMetrics().height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    painter.save();
    // Circles and marks can reach past the plot; the clip keeps them off the caption and the axis
    // numbers.
    painter.setClipRect(plot);
    DrawGrid(painter, plot, values);
    DrawCircles(painter, plot, values);
    DrawMarks(painter, plot, values);
    painter.restore();
    painter.setClipping(false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // The numbers on the axes lie outside the clip.
    const int lines = static_cast<int>(std::floor(values.half / values.gridStep));
    const QFontMetrics metrics = painter.fontMetrics();
    // In a small window every second (or third...) grid line is numbered, so
    // that the numbers never run into each other.
    const double pitch = plot.width() * values.gridStep / (2.0 * values.half);
    const double widest = metrics.horizontalAdvance(Number(-values.gridStep * lines)) + 8.0;
    // With a pitch of 20 pixels and a widest number of 50, ceil(2.5) = 3 numbers every third line.
    // The lower bound of 1 on the pitch keeps the quotient bounded when the lines crowd together.
    const int every = std::max(1, static_cast<int>(std::ceil(widest / std::max(pitch, 1.0))));
    for (int k = -lines; k <= lines; ++k) {
        // Counted from zero, so the origin is always numbered and both sides match: with every 3,
        // lines -3, 0 and 3 are.
        if (k % every != 0) continue;
        const double at = k * values.gridStep;
        const QPointF p = EigenPlotPoint(plot, values, CComplex(at, at));
        painter.drawText(QRectF(p.x() - 40, plot.bottom() + 3, 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, Number(at));
        painter.drawText(QRectF(area.left(), p.y() - metrics.height() / 2.0,
                                plot.left() - 4 - area.left(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Number(at) + QStringLiteral("i"));
    }
}

// Holds no data of its own: each paint and mouse move reads the view's current plot. It keeps its
// own reference to the view because the layout makes the tab page its parent.
class CEigenvalueView::CCanvas : public QWidget {
public:
    explicit CCanvas(CEigenvalueView& view) : QWidget(&view), m_view(view) {
        // Without tracking, move events arrive only while a button is held, and hovering would
        // show no tooltip.
        setMouseTracking(true);
        setMinimumSize(160, 160);
        setAccessibleName(QString::fromLatin1(kEigenvalueTitle));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawEigenvalues(painter, rect(), m_view.m_plot, m_view.m_message);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QRect plot = EigenPlotRect(rect(), fontMetrics());
        const QPointF at = event->position();
        for (const CComplex& z : m_view.m_plot.values) {
            const QPointF p = EigenPlotPoint(plot, m_view.m_plot, z);
            // The reach is 7.5 pixels, a little beyond the mark. Where marks overlap, the first in
            // the list wins; a value that is not finite never passes this test.
            if (std::hypot(p.x() - at.x(), p.y() - at.y()) <= kMarkRadius + 3) {
                QToolTip::showText(event->globalPosition().toPoint(),
                                   QString::fromStdString(ComplexText(z)) +
                                       QStringLiteral("\n|λ| = ") + Number(Abs(z)),
                                   this);
                return;
            }
        }
        QToolTip::hideText();
    }

private:
    CEigenvalueView& m_view;
};

CEigenvalueView::CEigenvalueView(CKorvDoc& doc, QWidget* parent)
    : QTabWidget(parent), m_doc(doc), m_pCanvas(new CCanvas(*this)),
      m_pCompute(new QPushButton(QStringLiteral("&Compute eigenvalues of U"))),
      m_pTable(new QTableWidget(this)) {
    setWindowTitle(QString::fromLatin1(kEigenvalueTitle));
    setAccessibleName(QString::fromLatin1(kEigenvalueTitle));
    m_pCompute->setAccessibleName(QStringLiteral("Compute eigenvalues of U"));
    m_pTable->setAccessibleName(QStringLiteral("Eigenvalues of U as a table"));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The button was made without a parent; the layout gives it to the page, which then deletes
    // it.
    layout->addWidget(m_pCompute, 0, Qt::AlignLeft);
    layout->addWidget(m_pCanvas, 1);
    addTab(page, QStringLiteral("&Picture"));
    addTab(m_pTable, QStringLiteral("&Table"));
    connect(m_pCompute, &QPushButton::clicked, this, &CEigenvalueView::Compute);
    resize(480, 520);
    m_doc.AddView(*this);
    UpdateData(false);
}

CEigenvalueView::~CEigenvalueView() {
    // Leaves the document's views while the members still exist, so no refresh can reach a
    // half-destroyed view.
    m_doc.RemoveView(*this);
}

// Nothing here can be edited, so the store direction has nothing to do. When U has changed, the
// computed result and its copy of U are dropped; going back to the earlier U does not bring them
// back, and they must be computed again.
void CEigenvalueView::UpdateData(bool store) {
    if (store) return;
    if (m_bComputed && m_doc.U().IsIdenticalTo(m_computedFrom)) return; // still U's values
    m_bComputed = false;
    m_computedFrom = CMatrix();
    const CMatrix& u = m_doc.U();
    SEigenvaluePlot plot = EigenvaluesShownBy(u);
    const QString message = QString::fromLatin1(u.IsSquare() ? kEigenNotYet : kEigenNotSquare);
    // Follows U on each change, so Compute is offered only for a square matrix that is not empty.
    m_pCompute->setEnabled(u.IsSquare() && !u.IsEmpty());
    Show(std::move(plot), message);
}

// Runs to the end before returning, under a wait cursor. On failure an empty plot takes the place
// of the old one, with the error as its caption.
void CEigenvalueView::Compute() {
    std::vector<CComplex> values;
    std::string error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool computed = ComputeEigenvalues(m_doc.U(), values, error);
    QApplication::restoreOverrideCursor();
    if (!computed) {
        Show(MakeEigenvaluePlot({}, ""), QString::fromStdString(error));
        return;
    }
    // The copy is what UpdateData compares U with, so a refresh that leaves U alone does not throw
    // the result away.
    m_computedFrom = ExactCopy(m_doc.U());
    m_bComputed = true;
    Show(MakeEigenvaluePlot(std::move(values), kEigenComputed), QString());
}

// The one place where plot and message change, so picture, table and accessible description stay
// in step. The message is seen only when the plot has no values.
void CEigenvalueView::Show(SEigenvaluePlot plot, const QString& message) {
    m_plot = std::move(plot);
    m_message = message;
    m_pCanvas->setAccessibleDescription(m_plot.values.empty()
                                            ? m_message
                                            : QStringLiteral("%1 eigenvalues, spectral radius %2")
                                                  .arg(m_plot.values.size())
                                                  .arg(Number(m_plot.spectralRadius)));
    FillTable(*m_pTable, m_plot);
    m_pCanvas->update();
}

QWidget* CEigenvalueView::Canvas() const {
    return m_pCanvas;
}
