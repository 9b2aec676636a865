/*
 * Draws a matrix as a heat map of its blocks and maps mouse positions back to matrix elements.
 * UpdateData takes a CPatternGrid from the document's U; the canvas paints that stored grid
 * through DrawPattern, while the table tab builds its own coarser grid when it is visible.
 * DrawPattern and ElementAt both take the picture's place from PatternPlotRect, so pointer and
 * picture agree only while both pass the same area, grid and font. The tooltip reads the element
 * itself from the live U, so the stored grid has to be refreshed whenever U changes.
 */
#include "ui/qt/PatternView.h"

#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "document/KorvDoc.h"
#include "ui/DisplayFormat.h"

namespace {

// Element numbers of the table and of the tooltips, coarse enough to read.
constexpr std::uint32_t kTableCells = 40;
constexpr int kBarWidth = 18;
constexpr int kGap = 6;

// ColorRef holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128,
// blue 255.
QColor ToQColor(ColorRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// 1, 2 or 5 times a power of ten, so that about count numbers label extent.
std::uint32_t LabelStep(std::uint32_t extent, int count) {
    // Extent 300 with count 10 gives rough 30 and power 10; 10 and 20 are too small, so the step
    // is 50. The lower bound of 1 keeps the logarithm from going negative, so the step is a whole
    // number of at least 1.
    const double rough = std::max(1.0, static_cast<double>(extent) / std::max(count, 1));
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) return static_cast<std::uint32_t>(factor * power);
    // rough is below ten times power, so the loop normally returns; this covers a rounding error
    // in the logarithm or the power.
    return static_cast<std::uint32_t>(10.0 * power);
}

// Makes one pixel per cell and leaves the stretching to DrawPattern, so the work here depends on
// the number of cells, not on the size of the window.
QImage CellImage(const CPatternGrid& grid) {
    QImage image(static_cast<int>(grid.Cols()), static_cast<int>(grid.Rows()),
                 QImage::Format_RGB32);
    for (std::uint32_t r = 0; r < grid.Rows(); ++r) {
        // Format_RGB32 stores a pixel as one 32-bit QRgb, which is what allows the cast and the
        // direct writes.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(r)));
        for (std::uint32_t c = 0; c < grid.Cols(); ++c)
            line[c] = ToQColor(grid.Colour(grid.Cell(r, c))).rgb();
    }
    return image;
}

QString Number(double value) {
    return QString::fromStdString(FormatPrint(value));
}

// Measures a fixed sample text instead of the actual labels, so the plot keeps its width when only
// the moduli change.
int BarLabelWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("-8.888888e+888"));
}

void DrawAxes(QPainter& painter, const QRect& plot, const CPatternGrid& grid) {
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(Qt::black);
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    // A row number gets at least three text heights: a plot 480 high with text 16 high asks for 10
    // numbers, and 100 rows then give step 10. Column numbers lie side by side and get six text
    // heights.
    const int rowStep =
        LabelStep(grid.MatrixRows(), std::max(2, plot.height() / (3 * metrics.height())));
    const int colStep =
        LabelStep(grid.MatrixCols(), std::max(2, plot.width() / (6 * metrics.height())));
    // The numbers run 1, step, 2 * step and so on: step 10 gives 1, 10, 20 and not 1, 11, 21. With
    // step 1 the plain addition applies from the start.
    for (std::uint32_t k = 1; k <= grid.MatrixRows();
         k = k == 1 && rowStep > 1 ? rowStep : k + rowStep) {
        // Subtracting 0.5 puts the tick at the middle of element k: with 10 rows over 200 pixels,
        // row 1 is marked 10 pixels below the top.
        const int y = plot.top() + static_cast<int>((k - 0.5) * plot.height() / grid.MatrixRows());
        painter.drawLine(plot.left() - 4, y, plot.left(), y);
        const QString text = QString::number(k);
        painter.drawText(QRect(0, y - metrics.height(), plot.left() - 6, 2 * metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (std::uint32_t k = 1; k <= grid.MatrixCols();
         k = k == 1 && colStep > 1 ? colStep : k + colStep) {
        const int x = plot.left() + static_cast<int>((k - 0.5) * plot.width() / grid.MatrixCols());
        painter.drawLine(x, plot.top() - 4, x, plot.top());
        painter.drawText(QRect(x - 40, plot.top() - 4 - metrics.height(), 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(k));
    }
}

void DrawColourBar(QPainter& painter, const QRect& plot, const CPatternGrid& grid) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect bar(plot.right() + 2 * kGap, plot.top(), kBarWidth, plot.height());
    // Without a positive largest modulus there is no scale to show, and only the empty frame is
    // drawn.
    if (grid.LargestModulus() > 0.0) {
        // The lowest pixel row gets scale 0 and the top one scale 1; in a bar 101 high, y = 50
        // gets 0.5. The divisor is at least 1, so a bar one pixel high causes no division by zero.
        for (int y = 0; y < bar.height(); ++y)
            painter.fillRect(
                bar.left(), bar.bottom() - y, bar.width(), 1,
                ToQColor(CPatternGrid::ScaleColour(y / std::max(1.0, bar.height() - 1.0))));
        const int x = bar.right() + kGap;
        painter.setPen(Qt::black);
        painter.drawText(x, bar.top() + metrics.ascent(), Number(grid.LargestModulus()));
        painter.drawText(x, bar.bottom(), Number(grid.SmallestModulus()));
        painter.drawText(x, bar.center().y() + metrics.ascent() / 2,
                         QStringLiteral("|U(i,j)|, log"));
    }
    painter.setPen(Qt::black);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

void DrawLegend(QPainter& painter, const QRect& area, const QRect& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int size = metrics.height() - 4;
    int x = plot.left();
    // This strip lies below the plot, in the room PatternPlotRect keeps free at the bottom of
    // area.
    const int y = area.bottom() - metrics.height() + 2;
    const std::pair<ColorRef, const char*> marks[] = {
        {kPatternZero, "0"}, {kPatternNaN, "NaN"}, {kPatternInfinite, "infinite"}};
    for (const auto& [colour, text] : marks) {
        painter.fillRect(x, y, size, size, ToQColor(colour));
        painter.setPen(Qt::black);
        painter.drawRect(x, y, size - 1, size - 1);
        painter.drawText(x + size + 4, y + metrics.ascent() - 2, QString::fromLatin1(text));
        x += size + 12 + metrics.horizontalAdvance(QString::fromLatin1(text));
    }
}

} // namespace

// Takes the room for row numbers, column numbers, colour bar and legend off area and fits the
// matrix into the rest. A change of the spacing in DrawAxes, DrawColourBar or DrawLegend needs the
// matching change here.
QRect PatternPlotRect(const QRect& area, const CPatternGrid& grid, const QFontMetrics& metrics) {
    const int left =
        area.left() + metrics.horizontalAdvance(QString::number(grid.MatrixRows())) + 12;
    const int top = area.top() + metrics.height() + 8;
    const int right = area.right() - (3 * kGap + kBarWidth + BarLabelWidth(metrics));
    const int bottom = area.bottom() - metrics.height() - 8;
    const int width = std::max(1, right - left);
    const int height = std::max(1, bottom - top);
    // Square elements, as large as the room allows.
    const double side = std::min(static_cast<double>(width) / std::max(1u, grid.MatrixCols()),
                                 static_cast<double>(height) / std::max(1u, grid.MatrixRows()));
    // A room of 400 x 400 for 100 rows and 50 columns gives side 4, so 200 x 400. A very long,
    // thin matrix can round to no pixels in one direction; the lower bound keeps the plot at least
    // one pixel wide and high, so ElementAt can divide by its size.
    const int w = std::max(1, static_cast<int>(side * grid.MatrixCols()));
    const int h = std::max(1, static_cast<int>(side * grid.MatrixRows()));
    return QRect(left, top, w, h);
}

void DrawPattern(QPainter& painter, const QRect& area, const CPatternGrid& grid) {
    painter.fillRect(area, Qt::white);
    // An empty grid leaves just the white area and stops before the divisions by the matrix size.
    if (grid.Rows() == 0 || grid.Cols() == 0) return;
    const QRect plot = PatternPlotRect(area, grid, painter.fontMetrics());
    // Cells stand for whole blocks; the last block may reach past the matrix.
    const double cellW = static_cast<double>(plot.width()) * grid.BlockCols() / grid.MatrixCols();
    const double cellH = static_cast<double>(plot.height()) * grid.BlockRows() / grid.MatrixRows();
    painter.save();
    // With 10 columns in blocks of 4 there are 3 cells; on a plot 100 wide each is 40, so the
    // image is 120 wide and the clip cuts off the last 20. The axes and the bar lie outside the
    // plot, so the clip must be gone again before they are drawn.
    painter.setClipRect(plot);
    // Without smoothing, neighbouring cells keep hard edges and their exact scale colours when
    // enlarged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(plot.left(), plot.top(), cellW * grid.Cols(), cellH * grid.Rows()),
                      CellImage(grid));
    painter.restore();
    DrawAxes(painter, plot, grid);
    DrawColourBar(painter, plot, grid);
    DrawLegend(painter, area, plot);
}

// The picture tab: it keeps no data of its own but paints and queries the grid of the view that
// owns it, so the view calls update() on it after replacing the grid.
class CPatternView::CCanvas : public QWidget {
public:
    explicit CCanvas(CPatternView& view) : QWidget(&view), m_view(view) {
        // Without tracking, move events arrive only while a button is held, and the tooltip would
        // not follow the pointer.
        setMouseTracking(true);
        setMinimumSize(160, 120);
        setAccessibleName(QString::fromLatin1(kPatternTitle));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawPattern(painter, rect(), m_view.m_grid);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        std::uint32_t i = 0, j = 0;
        if (!m_view.ElementAt(event->position().toPoint(), i, j)) {
            QToolTip::hideText();
            return;
        }
        QString text = QString::fromStdString(ElementDescription(m_view.m_doc.U(), i, j));
        const CPatternGrid& grid = m_view.m_grid;
        // In a 1 x 1 block the block maximum is the element already described, so the extra line
        // is left out.
        if (grid.BlockRows() * grid.BlockCols() > 1) {
            const SPatternCell& cell = grid.Cell(grid.CellRowOf(i), grid.CellColOf(j));
            text += QStringLiteral("\nlargest |U| of its block: ") + Number(cell.modulus);
        }
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
    void mousePressEvent(QMouseEvent* event) override {
        std::uint32_t i = 0, j = 0;
        if (event->button() == Qt::LeftButton &&
            m_view.ElementAt(event->position().toPoint(), i, j))
            emit m_view.elementClicked(i, j);
    }

private:
    CPatternView& m_view;
};

CPatternView::CPatternView(CKorvDoc& doc, QWidget* parent)
    : QTabWidget(parent), m_doc(doc), m_pCanvas(new CCanvas(*this)),
      m_pTable(new QTableWidget(this)) {
    setWindowTitle(QString::fromLatin1(kPatternTitle));
    setAccessibleName(QString::fromLatin1(kPatternTitle));
    m_pTable->setAccessibleName(QStringLiteral("Pattern of U as a table"));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addTab(m_pCanvas, QStringLiteral("&Picture"));
    addTab(m_pTable, QStringLiteral("&Table"));
    // The table reads U again: only when it shows.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (m_bTableStale && currentWidget() == m_pTable) FillTable();
    });
    resize(520, 440);
    // Registering comes after both tabs exist, because UpdateData uses the canvas and the table.
    // The direct call then loads the first grid.
    m_doc.AddView(*this);
    UpdateData(false);
}

// Leaves the document's views before the members and child widgets go, so the document keeps no
// pointer to a destroyed view.
CPatternView::~CPatternView() {
    m_doc.RemoveView(*this);
}

// The view only displays U, so a request to store has nothing to write back.
void CPatternView::UpdateData(bool store) {
    if (store) return;
    m_grid = CPatternGrid::Of(m_doc.U(), 2048);
    m_pCanvas->setAccessibleDescription(
        QStringLiteral("%1 x %2 matrix, largest modulus %3, smallest nonzero %4")
            .arg(m_grid.MatrixRows())
            .arg(m_grid.MatrixCols())
            .arg(Number(m_grid.LargestModulus()), Number(m_grid.SmallestModulus())));
    // Marked before the test, since FillTable clears the mark; with the picture tab in front the
    // mark stays until the table shows.
    m_bTableStale = true;
    if (currentWidget() == m_pTable) FillTable();
    m_pCanvas->update();
}

bool CPatternView::ElementAt(const QPoint& point, std::uint32_t& i, std::uint32_t& j) const {
    // PatternPlotRect returns at least one pixel even for an empty matrix, and the subtraction of
    // 1 below would wrap around for a size of 0.
    if (m_grid.MatrixRows() == 0 || m_grid.MatrixCols() == 0) return false;
    const QRect plot = PatternPlotRect(m_pCanvas->rect(), m_grid, m_pCanvas->fontMetrics());
    if (!plot.contains(point)) return false;
    // Reverses the drawing: 199 pixels below the top of a plot 200 high with 50 rows gives 49.75,
    // hence row 49. The minimum keeps the index inside the matrix whatever the rounding does.
    i = std::min<std::uint32_t>(
        m_grid.MatrixRows() - 1,
        static_cast<std::uint32_t>(static_cast<double>(point.y() - plot.top()) *
                                   m_grid.MatrixRows() / plot.height()));
    j = std::min<std::uint32_t>(
        m_grid.MatrixCols() - 1,
        static_cast<std::uint32_t>(static_cast<double>(point.x() - plot.left()) *
                                   m_grid.MatrixCols() / plot.width()));
    return true;
}

// The table lists the largest modulus of coarser blocks, 0 where every element is zero.
void CPatternView::FillTable() {
    m_bTableStale = false;
    // A grid apart from m_grid, so the picture and its tooltips keep their finer blocks.
    const CPatternGrid coarse = CPatternGrid::Of(m_doc.U(), kTableCells);
    m_pTable->clear();
    m_pTable->setRowCount(static_cast<int>(coarse.Rows()));
    m_pTable->setColumnCount(static_cast<int>(coarse.Cols()));
    // Makes the 1-based header of block k: size 3 and extent 8 give 1-3, 4-6 and 7-8, the last cut
    // at the matrix edge. A block of one element shows a single number.
    auto range = [](std::uint32_t k, std::uint32_t size, std::uint32_t extent) {
        const std::uint32_t first = k * size + 1;
        const std::uint32_t last = std::min(extent, (k + 1) * size);
        return first == last ? QString::number(first)
                             : QStringLiteral("%1-%2").arg(first).arg(last);
    };
    for (std::uint32_t r = 0; r < coarse.Rows(); ++r)
        m_pTable->setVerticalHeaderItem(
            static_cast<int>(r),
            new QTableWidgetItem(range(r, coarse.BlockRows(), coarse.MatrixRows())));
    for (std::uint32_t c = 0; c < coarse.Cols(); ++c)
        m_pTable->setHorizontalHeaderItem(
            static_cast<int>(c),
            new QTableWidgetItem(range(c, coarse.BlockCols(), coarse.MatrixCols())));
    for (std::uint32_t r = 0; r < coarse.Rows(); ++r)
        for (std::uint32_t c = 0; c < coarse.Cols(); ++c) {
            const SPatternCell& cell = coarse.Cell(r, c);
            // Kinds without a usable modulus are written as words, so Number gets only the
            // remaining cells.
            const QString text = cell.kind == EPatternKind::NaN        ? QStringLiteral("NaN")
                                 : cell.kind == EPatternKind::Infinite ? QStringLiteral("infinite")
                                 : cell.kind == EPatternKind::Zero     ? QStringLiteral("0")
                                                                       : Number(cell.modulus);
            m_pTable->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(text));
        }
}

QWidget* CPatternView::Canvas() const {
    return m_pCanvas;
}
