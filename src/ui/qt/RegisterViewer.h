#pragma once
// A register in a window of its own, at any size: a table view over a model
// that formats each cell only when it is shown, so a 2048 x 2048 register
// opens and scrolls at once. The texts are the grid's: the normal or long
// text of each part, and in a complex display a row of imaginary parts
// ("+i") under each row of real parts. A selection copies as tab-separated
// text. A viewer of a document's register follows it: it shows the register
// anew whenever a refresh finds it changed, and closes once it is empty.

#include <QAbstractTableModel>
#include <QWidget>

#include "document/DocumentView.h"
#include "matrix/Matrix.h"

class CKorvDoc;

class QCheckBox;
class QTableView;

class CRegisterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CRegisterModel(CMatrix matrix, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Long: 15 significant digits instead of 7. Complex: two table rows per
    // matrix row, the imaginary parts below the real parts (a matrix with an
    // imaginary part always shows them).
    void SetLong(bool bLong);
    void SetComplex(bool bComplex);
    bool ShowsComplex() const { return m_bComplex || !m_bReal; }
    // Shows matrix instead of the one shown.
    void SetMatrix(CMatrix matrix);

    // The text of table row and column: a real or an imaginary part.
    QString CellText(int row, int col) const;
    // The matrix rows under table rows first..last and columns first..last as
    // tab-separated text in the long display's digits.
    QString BlockText(int firstRow, int lastRow, int firstCol, int lastCol) const;
    const CMatrix& Matrix() const { return m_matrix; }

private:
    void AllChanged();
    // Table rows per matrix row: 2 in a complex display, else 1.
    int RowsPerElement() const { return ShowsComplex() ? 2 : 1; }
    CComplex ElementOf(int row, int col) const;

    CMatrix m_matrix;
    bool m_bReal;
    bool m_bLong = false;
    bool m_bComplex = false;
};

class CRegisterViewer : public QWidget, private IDocumentView {
    Q_OBJECT

public:
    // A window of its own showing a copy of matrix, titled by letter.
    CRegisterViewer(char letter, const CMatrix& matrix, QWidget* parent = nullptr);
    // A window of its own showing register letter of doc and following it; a
    // view of doc while it lives, so it must be deleted before doc is.
    CRegisterViewer(CKorvDoc& doc, char letter, QWidget* parent = nullptr);
    ~CRegisterViewer() override;

    QTableView* View() const { return m_pView; }
    CRegisterModel* Model() const { return m_pModel; }
    QCheckBox* LongBox() const { return m_pLong; }
    QCheckBox* ComplexBox() const { return m_pComplex; }
    // Copies the selected block (the bounding box of the selection) to the clipboard.
    void CopySelection();

private:
    void UpdateData(bool store) override;
    void ShowTitle();
    void FitColumns();

    char m_letter;
    CKorvDoc* m_pDoc = nullptr; // the document followed, if any
    CRegisterModel* m_pModel;
    QTableView* m_pView;
    QCheckBox* m_pLong;
    QCheckBox* m_pComplex;
};
