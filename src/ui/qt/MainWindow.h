#pragma once
// The main window: menus, toolbar and status bar around an MDI area of
// document windows. It holds no document state; every document command goes
// to the active document window.

#include <QMainWindow>

#include "ui/SpreadsheetView.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class CDocumentWindow;
class IMessageBox;

class CMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // messages shows every box of every document; it must outlive the window.
    explicit CMainWindow(IMessageBox& messages, QWidget* parent = nullptr);
    ~CMainWindow() override;

    // Opens a new calculator document in its own child window and activates it.
    CDocumentWindow* NewDocument();
    // Opens the matrix file at path in a new child window; on failure the
    // reason and "Cannot open the Calculator Form" are shown and nullptr returned.
    CDocumentWindow* OpenDocument(const std::string& path);
    // The document window that receives the view commands, or nullptr.
    CDocumentWindow* ActiveDocumentWindow() const;
    QMdiArea* MdiArea() const { return m_pMdiArea; }

    QAction* ForceComplexAction() const { return m_pForceComplex; }
    QAction* LongDisplayAction() const { return m_pLongDisplay; }
    QAction* SaveGridAction() const { return m_pSaveGrid; }

private:
    void CreateFileMenu();
    void CreateViewMenu();
    void CreateWindowMenu();
    void AddDocumentWindow(CDocumentWindow* window);
    // Enables the document commands and sets the check marks from the active window.
    void UpdateActions();
    void CloseActiveDocument();
    void AskOpenDocument();
    void SaveActiveDocument(bool askForName);
    template <typename Command> void ToActive(Command command);

    IMessageBox& m_messages;
    CSpreadsheetShared m_shared;
    int m_nUntitledCount = 0; // documents opened without a file so far
    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar = nullptr;
    QAction* m_pClose = nullptr;
    QAction* m_pSave = nullptr;
    QAction* m_pSaveAs = nullptr;
    QAction* m_pForceComplex = nullptr;
    QAction* m_pLongDisplay = nullptr;
    QAction* m_pSaveGrid = nullptr;
};
