#pragma once
// The pattern of U in a window of its document: a heat map of |U(i,j)| on a
// logarithmic colour scale with a colour bar, row and column numbers on the
// axes, the element under the pointer in a tooltip, and a click that asks the
// spreadsheet to show the block holding that element. A Table tab lists the
// plotted block maxima for screen readers. The picture follows U: the view is
// one of the document's views.

#include <QRect>
#include <QTabWidget>
#include <cstdint>

#include "document/DocumentView.h"
#include "ui/PatternGrid.h"

class CKorvDoc;
class QFontMetrics;
class QPainter;
class QTableWidget;

inline constexpr const char* kPatternTitle = "Pattern of U";

// Where the cells of grid land when the picture fills area.
QRect PatternPlotRect(const QRect& area, const CPatternGrid& grid, const QFontMetrics& metrics);
// Draws the whole picture of grid into area: cells, axes, colour bar, legend.
void DrawPattern(QPainter& painter, const QRect& area, const CPatternGrid& grid);

class CPatternView : public QTabWidget, public IDocumentView {
    Q_OBJECT

public:
    // Adds itself to doc's views; doc must outlive the view.
    explicit CPatternView(CKorvDoc& doc, QWidget* parent = nullptr);
    ~CPatternView() override;

    void UpdateData(bool store) override;
    const CPatternGrid& Grid() const { return m_grid; }
    // The 0-based element at a point of the picture tab; false off the cells.
    bool ElementAt(const QPoint& point, std::uint32_t& i, std::uint32_t& j) const;
    QWidget* Canvas() const;
    // The table alternative, filled when its tab shows.
    QTableWidget* Table() const { return m_pTable; }

signals:
    // The user clicked element (i, j) (0-based).
    void elementClicked(quint32 i, quint32 j);

private:
    class CCanvas;
    void FillTable();

    CKorvDoc& m_doc;
    CPatternGrid m_grid;
    CCanvas* m_pCanvas;
    QTableWidget* m_pTable;
    bool m_bTableStale = true;
};
