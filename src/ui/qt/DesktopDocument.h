#pragma once
// One open document of the desktop program: it owns the calculator document
// and every child window that shows it, the calculator bars and the
// spreadsheet. The first view of the document is always a calculator bar (or,
// once the user closed every bar, a stand-in), because the store direction of a
// refresh skips the first view and the spreadsheet's typed cells must be stored.
//
// Closing the spreadsheet window closes the document; closing a calculator bar
// leaves the rest open. When the last window is gone the document is deleted.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentView.h"
#include "ui/qt/CommandProgressDialog.h"

class CCalculatorBar;
class CDocumentWindow;
class CKorvDoc;
struct CCalculatorShared;
struct CSpreadsheetShared;
class IMessageBox;
class QMdiArea;
class QMdiSubWindow;

class CDesktopDocument : public QObject {
    Q_OBJECT

public:
    // Everything passed in must outlive the document.
    CDesktopDocument(IMessageBox& messages, CSpreadsheetShared& spreadsheetShared,
                     CCalculatorShared& calculatorShared, QMdiArea& area,
                     QObject* parent = nullptr);
    ~CDesktopDocument() override;

    // Reads the matrix file at path, then opens the calculator bar and the
    // spreadsheet below it, which becomes the active window. An empty file
    // opens as a new calculator. False with the reason, and no window opened,
    // when the file cannot be read.
    bool Open(const std::string& path, std::string& error);
    // Writes U to path and keeps it as the document's file; false with the reason.
    bool SaveAs(const std::string& path, std::string& error);
    const std::string& Path() const { return m_path; }
    // The file was Matrix Market, imported into U: saving asks for a Korv file's name.
    bool Imported() const { return m_bImported; }
    // The file's name: the title of every window of the document.
    QString Title() const;

    // Window New Window: another calculator bar for this document.
    CCalculatorBar* AddCalculatorBar();
    // Another window showing the document (a picture of U); it closes with the document.
    QMdiSubWindow* AddWindow(QWidget* widget) { return AddChild(widget); }
    // Closes every window of the document, without asking anything.
    void Close();

    CKorvDoc& Document() { return *m_pDoc; }
    // The spreadsheet window, or nullptr once it is closed.
    CDocumentWindow* Spreadsheet() const { return m_pSpreadsheet; }
    // The document's calculator bars in the order they were opened.
    std::vector<CCalculatorBar*> CalculatorBars() const;
    // Whether child is one of this document's windows.
    bool Holds(const QMdiSubWindow* child) const;

signals:
    // The document's last window is gone; the document deletes itself next.
    void closed(CDesktopDocument* document);

private:
    class CFirstViewPlace : public IDocumentView {
    public:
        void UpdateData(bool) override {}
    };

    QMdiSubWindow* AddChild(QWidget* widget);
    void OpenSpreadsheet();
    void OnWindowGone(QObject* widget);
    // Puts a calculator bar (or the stand-in) first in the document's views.
    void KeepCalculatorFirst();

    IMessageBox& m_messages;
    CSpreadsheetShared& m_spreadsheetShared;
    CCalculatorShared& m_calculatorShared;
    QMdiArea& m_area;
    CCommandProgressDialog m_progress; // shows and cancels the document's long commands
    std::unique_ptr<CKorvDoc> m_pDoc;
    CFirstViewPlace m_firstViewPlace;
    std::string m_path;
    bool m_bImported = false;
    struct SChild {
        QPointer<QMdiSubWindow> frame;
        QObject* widget; // what the frame shows; only compared once it is gone
    };
    std::vector<SChild> m_children;
    std::vector<CCalculatorBar*> m_bars;
    CDocumentWindow* m_pSpreadsheet = nullptr;
};
