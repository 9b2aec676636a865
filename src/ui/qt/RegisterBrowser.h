#pragma once
// Window Registers: the 25 registers of a document in one table (name, size,
// kind, caption, realness, cached results), refreshed with the document's
// views. Any register opens in a viewer of its own; "Recall into U" issues
// the register's one-letter command.

#include <QWidget>

#include "document/DocumentView.h"

class CKorvDoc;
class CRegisterViewer;
class QPushButton;
class QTableWidget;

inline constexpr const char* kRegistersTitle = "Registers";
inline constexpr const char* kRecallIntoU = "Recall into U";

class CRegisterBrowser : public QWidget, public IDocumentView {
    Q_OBJECT

public:
    // A window of its own listing doc's registers; a view of doc while it lives,
    // so it must be deleted before doc is.
    explicit CRegisterBrowser(CKorvDoc& doc, QWidget* parent = nullptr);
    ~CRegisterBrowser() override;

    void UpdateData(bool store) override;
    // Fills the table from the registers.
    void Refresh();

    // The letter of the selected row (U when nothing is selected).
    char SelectedLetter() const;
    // Opens the selected register in a viewer; the viewer is returned.
    CRegisterViewer* OpenSelected();
    // The one-letter command of the selected register: U := it.
    void RecallSelected();

    QTableWidget* Table() const { return m_pTable; }

private:
    CKorvDoc& m_doc;
    QTableWidget* m_pTable;
    QPushButton* m_pOpen;
    QPushButton* m_pRecall;
};

// Texts of one register's row, in column order.
QStringList RegisterRowTexts(char letter, const class CMatrix& matrix);
