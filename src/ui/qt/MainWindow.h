#pragma once
// The main window: menus, toolbar and status bar around an MDI area in which
// every document shows its calculator bars and its spreadsheet. It holds no
// document state; document commands go to the active document, view commands
// to its spreadsheet and Buttons menu items to its calculator bar.

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "ui/CalculatorForm.h"
#include "ui/SpreadsheetView.h"
#include "ui/qt/MainMenus.h"

class CCalculatorBar;
class CDesktopDocument;
class CDocumentWindow;
class CLockIndicators;
class CRecentFiles;
class IFileChooser;
class IMessageBox;
class CStatusLine;
class QMdiArea;
class QToolBar;

inline constexpr const char* kCannotOpen = "Cannot open the Calculator Form";
inline constexpr const char* kNewFileTitle = "New Matrix File";
inline constexpr const char* kIdleStatus = "For Help, press F1";

class CMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // messages shows every box of every document; files asks for file names
    // (the toolkit's dialogs when nullptr). Both must outlive the window.
    explicit CMainWindow(IMessageBox& messages, IFileChooser* files = nullptr,
                         QWidget* parent = nullptr);
    ~CMainWindow() override;

    // File New: asks for a name, creates the file when it is missing (after a
    // question) and opens it. The new document's spreadsheet, or nullptr.
    CDocumentWindow* FileNew();
    // Opens the matrix file at path in its two windows, or activates it when it
    // is open already; on failure the reason and "Cannot open the Calculator
    // Form" are shown and nullptr returned.
    CDocumentWindow* OpenDocument(const std::string& path);
    // Opens the paths other starts of the program handed over, in order; the
    // ones that cannot be opened are named together in one box.
    void OpenHandedOver(const QStringList& paths);
    // Window New Window: another calculator bar for the active document.
    CCalculatorBar* NewWindow();

    // The document of the active child window, or nullptr.
    CDesktopDocument* ActiveDocument() const;
    // The spreadsheet that receives the view commands: the active document's.
    CDocumentWindow* ActiveDocumentWindow() const;
    // The calculator bar that receives the Buttons menu: the active one, or the
    // active document's first.
    CCalculatorBar* ActiveCalculatorBar() const;
    std::vector<CDesktopDocument*> Documents() const { return m_documents; }
    QMdiArea* MdiArea() const { return m_pMdiArea; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    CRecentFiles& RecentFiles() { return *m_pRecent; }
    CLockIndicators& LockIndicators() { return *m_pLocks; }
    const SMainActions& Actions() const { return m_pMenus->Actions(); }
    // Whether the full menu bar (a document window active) shows.
    bool ShowsDocumentMenus() const { return m_pMenus->ShowsFull(); }
    // The status line's own text: the active spreadsheet's word on its last
    // command, or the idle text.
    CStatusLine* StatusLine() const { return m_pStatusLine; }

    QAction* ForceComplexAction() const { return Actions().forceComplex; }
    QAction* LongDisplayAction() const { return Actions().longDisplay; }
    QAction* SaveGridAction() const { return Actions().saveGrid; }
    QAction* CopyAction() const { return Actions().copy; }
    QAction* PasteAction() const { return Actions().paste; }
    QAction* PrintAction() const { return Actions().print; }
    QAction* PrintPreviewAction() const { return Actions().printPreview; }
    QAction* PrintSetupAction() const { return Actions().printSetup; }
    QAction* HelpIndexAction() const { return Actions().helpIndex; }
    QAction* HelpContentsAction() const { return Actions().helpContents; }
    QAction* UsingHelpAction() const { return Actions().usingHelp; }
    QAction* HelpAction() const { return Actions().help; }
    QAction* ContextHelpAction() const { return Actions().contextHelp; }
    QAction* AboutAction() const { return Actions().about; }

signals:
    // One of the documents was shown anew: what follows its state (Undo, Redo) updates.
    void documentShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Files dragged over any control of the window (a cell would take their
    // names as text) are the window's to open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolBar();
    void RestoreToolBarPlace();
    void SaveToolBarPlace();
    void ConnectFileCommands();
    void ConnectViewCommands();
    void ConnectWindowCommands();
    // Enables the commands, sets the check marks and picks the menu bar for
    // the active window.
    void UpdateActions();
    // The status line follows the active spreadsheet.
    void ShowCommandStatus();
    void AskOpenDocument();
    // Opens path as OpenDocument does, but says why it could not in error instead of a box.
    CDocumentWindow* TryOpenDocument(const std::string& path, std::string& error);
    void SaveActiveDocument(bool askForName);
    // Saves the document (asking for a name when askForName or when it was
    // imported); false when it was not saved.
    bool SaveDocument(CDesktopDocument& document, bool askForName);
    // The name Save As offers: the document's own, or for an imported one a
    // Korv name beside its source that no file has yet.
    QString OfferedName(const CDesktopDocument& document) const;
    // Asks Save / Discard / Cancel for the modified documents before they
    // close; true when they may close (saved, or their changes discarded).
    bool MayCloseModified(const std::vector<CDesktopDocument*>& modified);
    void ShowAbout();
    void OnButtonsMenu(int id);
    void OnDocumentClosed(CDesktopDocument* document);
    CDesktopDocument* FindDocument(const std::string& path) const;
    template <typename Command> void ToActive(Command command);

    IMessageBox& m_messages;
    std::unique_ptr<IFileChooser> m_pOwnFiles; // when none was given
    IFileChooser& m_files;
    CSpreadsheetShared m_spreadsheetShared;
    CCalculatorShared m_calculatorShared;
    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar = nullptr;
    CRecentFiles* m_pRecent = nullptr;
    CMainMenus* m_pMenus = nullptr;
    CLockIndicators* m_pLocks = nullptr;
    CStatusLine* m_pStatusLine = nullptr;
    std::vector<CDesktopDocument*> m_documents;
};
