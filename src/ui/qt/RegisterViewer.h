#pragma once
// A register in a window of its own, at any size: a table view over a model
// that formats each cell only when it is shown, so a 2048 x 2048 register
// opens and scrolls at once. The normal or long text, real parts only or
// complex numbers; a selection copies as tab-separated text.

#include <QAbstractTableModel>
#include <QWidget>

#include "matrix/Matrix.h"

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

    // Long: 15 significant digits instead of 7. Complex: every cell as re+imi
    // (a matrix with an imaginary part always shows them).
    void SetLong(bool bLong);
    void SetComplex(bool bComplex);
    bool ShowsComplex() const { return m_bComplex || !m_bReal; }

    QString CellText(int row, int col) const;
    // The block of rows first..last and columns first..last as tab-separated
    // text in the long display's digits.
    QString BlockText(int firstRow, int lastRow, int firstCol, int lastCol) const;
    const CMatrix& Matrix() const { return m_matrix; }

private:
    void AllChanged();

    CMatrix m_matrix;
    bool m_bReal;
    bool m_bLong = false;
    bool m_bComplex = false;
};

class CRegisterViewer : public QWidget {
    Q_OBJECT

public:
    // A window of its own showing a copy of matrix, titled by letter.
    CRegisterViewer(char letter, const CMatrix& matrix, QWidget* parent = nullptr);

    QTableView* View() const { return m_pView; }
    CRegisterModel* Model() const { return m_pModel; }
    QCheckBox* LongBox() const { return m_pLong; }
    QCheckBox* ComplexBox() const { return m_pComplex; }
    // Copies the selected block (the bounding box of the selection) to the clipboard.
    void CopySelection();

private:
    void FitColumns();

    CRegisterModel* m_pModel;
    QTableView* m_pView;
    QCheckBox* m_pLong;
    QCheckBox* m_pComplex;
};
