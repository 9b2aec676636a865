#pragma once
// The main window's commands that move matrices in and out: Edit Copy and
// Paste of U through the clipboard, File Import... and Export... of U as
// delimited text or Matrix Market, and Window Registers, the register browser
// of the active document.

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
    // The active document's register browser, opened when it is not yet; nullptr without one.
    CRegisterBrowser* ShowRegisters();

private:
    void Copy();
    void Paste();
    void Import();
    void Export();
    void AddToMenus();
    void ShowNote(const QString& note);

    CMainWindow& m_window;
    IFileChooser& m_files;
    IMessageBox& m_messages;
    QAction* m_pImport;
    QAction* m_pExport;
    QAction* m_pRegisters;
    std::map<const CDesktopDocument*, QPointer<CRegisterBrowser>> m_browsers;
};
