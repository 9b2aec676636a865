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
#include <functional>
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
    // Opens a matrix written as text (CSV and the like) as a new calculator
    // whose U holds it, as a Matrix Market file opens; saving asks for a Korv
    // file's name. False with the reason when the text cannot be read.
    bool OpenImported(const std::string& path, std::string& error);
    // Writes U to path and keeps it as the document's file (no longer
    // modified); false with the reason. A read-only file there is replaced
    // only when bReplaceReadOnly.
    bool SaveAs(const std::string& path, std::string& error, bool bReplaceReadOnly = false);
    const std::string& Path() const { return m_path; }
    // The file was Matrix Market or text, imported into U: saving asks for a
    // Korv file's name and never writes over it unasked.
    bool Imported() const { return m_bImported; }
    // The document has changes its file does not hold.
    bool Modified() const;
    // The file's name: the title of every window of the document, with a "*"
    // while it is modified.
    QString Title() const;
    QString FileName() const;

    // Window New Window: another calculator bar for this document.
    CCalculatorBar* AddCalculatorBar();
    // Another window showing the document (a picture of U); it closes with the document.
    QMdiSubWindow* AddWindow(QWidget* widget) { return AddChild(widget); }
    // Closes every window of the document, without asking anything.
    void Close();
    // Asked before a modified document closes (File Close, the spreadsheet's
    // close box); it returns false to keep the document open.
    void SetCloseCheck(std::function<bool(CDesktopDocument&)> check) {
        m_closeCheck = std::move(check);
    }
    // File Close: closes the document once the close check (when modified) allows it.
    bool RequestClose();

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
    // The views showed the document (after a command, a store, an undo).
    void shown();

protected:
    // The spreadsheet's close box asks first while the document is modified.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CFirstViewPlace : public IDocumentView {
    public:
        void UpdateData(bool) override {}
    };
    // Writes Title() into the calculator bars' and the spreadsheet's windows.
    void UpdateTitles();
    // Opens the calculator bar and the spreadsheet of a document just read.
    void ShowWindows(const std::string& path);
    bool MayClose();

    QMdiSubWindow* AddChild(QWidget* widget);
    void OpenSpreadsheet();
    // The lowest bottom edge of the document's shown calculator bars (or its cascade place).
    int BarsBottom() const;
    // While the spreadsheet lies where it opened, under its bars, it stays below them.
    void KeepSpreadsheetBelowBars();
    // While it lies under its bars, the spreadsheet takes the compact form
    // only when the room from the bars to the area's bottom is too low for
    // the whole form, and its window grows to show the form it takes.
    void FitSpreadsheetForm();
    // The compact form exactly when a spreadsheet window of height is too low for the whole form.
    void FitFormToHeight(int height);
    void PlaceSpreadsheet(const QRect& place);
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
    std::function<bool(CDesktopDocument&)> m_closeCheck;
    std::string m_path;
    bool m_bImported = false;
    int m_nCascade = 0;      // where the document's first windows start, down and right
    bool m_bStacked = false; // the spreadsheet lies where it was placed under the bars
    bool m_bPlacing = false; // the document itself is placing the spreadsheet
    bool m_bClosing = false; // the windows are closing: nothing more is asked
    struct SChild {
        QPointer<QMdiSubWindow> frame;
        QObject* widget; // what the frame shows; only compared once it is gone
    };
    std::vector<SChild> m_children;
    std::vector<CCalculatorBar*> m_bars;
    CDocumentWindow* m_pSpreadsheet = nullptr;
};
