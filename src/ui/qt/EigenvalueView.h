#pragma once
// The eigenvalues of U in a window of its document: the complex plane with
// axes, grid lines, the unit circle and the circle of the spectral radius, and
// a mark at each eigenvalue; hovering a mark shows its value. The values are
// U's diagonal after qr_alg, or, on Compute, qr_alg run on a copy of U (the
// registers stay untouched); a Table tab lists them for screen readers.

#include <QRect>
#include <QTabWidget>
#include <string>

#include "document/DocumentView.h"
#include "document/KorvDoc.h" // ColorRef
#include "matrix/Matrix.h"
#include "ui/EigenvaluePlot.h"

class CKorvDoc;
class QFontMetrics;
class QPainter;
class QPushButton;
class QTableWidget;

inline constexpr const char* kEigenvalueTitle = "Eigenvalues of U";
inline constexpr ColorRef kEigenPointColour = Rgb(200, 0, 0);
inline constexpr ColorRef kUnitCircleColour = Rgb(0, 90, 200);

// The square of the plane when the picture fills area.
QRect EigenPlotRect(const QRect& area, const QFontMetrics& metrics);
// Where z lands in plot.
QPointF EigenPlotPoint(const QRect& plot, const SEigenvaluePlot& values, const CComplex& z);
// Draws the whole picture; message shows instead of the plane's marks when
// there are no values.
void DrawEigenvalues(QPainter& painter, const QRect& area, const SEigenvaluePlot& values,
                     const QString& message);

class CEigenvalueView : public QTabWidget, public IDocumentView {
    Q_OBJECT

public:
    // Adds itself to doc's views; doc must outlive the view.
    explicit CEigenvalueView(CKorvDoc& doc, QWidget* parent = nullptr);
    ~CEigenvalueView() override;

    void UpdateData(bool store) override;
    // Compute: qr_alg on a copy of U; the values show until U changes.
    void Compute();
    const SEigenvaluePlot& Plot() const { return m_plot; }
    const QString& Message() const { return m_message; }
    QWidget* Canvas() const;
    QPushButton* ComputeButton() const { return m_pCompute; }
    QTableWidget* Table() const { return m_pTable; }

private:
    class CCanvas;
    void Show(SEigenvaluePlot plot, const QString& message);

    CKorvDoc& m_doc;
    SEigenvaluePlot m_plot;
    QString m_message;
    CMatrix m_computedFrom; // the U the computed values belong to
    bool m_bComputed = false;
    CCanvas* m_pCanvas;
    QPushButton* m_pCompute;
    QTableWidget* m_pTable;
};
