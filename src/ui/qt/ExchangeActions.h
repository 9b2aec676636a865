#pragma once
// The main window's commands that move matrices in and out: Edit Copy and
// Paste of U through the clipboard, File Import... and Export... of U as
// any exchange format, File Save Workspace... and Open Workspace... of every
// register, the scalar and the expression history, and Window Registers, the
// register browser of the active document.

#include <QObject>
#include <QPointer>
#include <map>

class CDesktopDocument;
class CMainWindow;
class CRegisterBrowser;
class IFileChooser;
class IMessageBox;
class QAction;

inline constexpr const char* kImportTitle = "Import Matrix";
inline constexpr const char* kExportTitle = "Export Matrix";
inline constexpr const char* kSaveWorkspaceTitle = "Save Workspace";
inline constexpr const char* kOpenWorkspaceTitle = "Open Workspace";
inline constexpr const char* kHeaderChoiceLabel = "Column names:";
// File Import's choices, in the order of EHeaderMode.
inline constexpr const char* kHeaderChoices[] = {"Found from the text", "First line", "None"};
inline constexpr const char* kComplexChoiceLabel = "Complex numbers:";
// File Export's choices, in the order of EComplexFormat.
inline constexpr const char* kComplexChoices[] = {"1.5-2i", "1.5-2j (Python, numpy)", "(1.5,-2)"};

class CExchangeActions : public QObject {
    Q_OBJECT

public:
    // Connects Copy and Paste and adds Import..., Export... to the File menu and
    // Registers to the Window menu of the document menu bar. files and messages
    // must outlive window.
    CExchangeActions(CMainWindow& window, IFileChooser& files, IMessageBox& messages);

    QAction* ImportAction() const { return m_pImport; }
    QAction* ExportAction() const { return m_pExport; }
    QAction* RegistersAction() const { return m_pRegisters; }
    QAction* SaveWorkspaceAction() const { return m_pSaveWorkspace; }
    QAction* OpenWorkspaceAction() const { return m_pOpenWorkspace; }
    // The active document's register browser, opened when it is not yet; nullptr without one.
    CRegisterBrowser* ShowRegisters();

private:
    void Copy();
    void Paste();
    void Import();
    void Export();
    void AddToMenus();
    void ShowNote(const QString& note);
    void SaveWorkspace();
    void OpenWorkspace();

    CMainWindow& m_window;
    IFileChooser& m_files;
    IMessageBox& m_messages;
    QAction* m_pImport;
    QAction* m_pExport;
    QAction* m_pRegisters;
    QAction* m_pSaveWorkspace;
    QAction* m_pOpenWorkspace;
    int m_nHeaderChoice = 0;  // File Import's column-names choice, kept for the next import
    int m_nComplexChoice = 0; // File Export's complex-number choice, kept likewise
    std::map<const CDesktopDocument*, QPointer<CRegisterBrowser>> m_browsers;
};
