#pragma once
// The commands of the main window and its two menu bars: the short one while
// no document window is active, and the full one while a document window is.
// Both bars share one action per command, so a shortcut, a check mark or an
// enabled state holds whichever bar shows. Handlers are connected by the main
// window; commands that have none stay disabled.

#include <QList>
#include <QObject>
#include <initializer_list>
#include <vector>

class CRecentFiles;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

struct SMainActions {
    // File
    QAction* newFile;
    QAction* open;
    QAction* close;
    QAction* save; // Ctrl+S only, in no menu
    QAction* saveAs;
    QAction* print;
    QAction* printSetup;
    QAction* printPreview;
    QAction* exit;
    // Edit, and the editing keys that have no command of their own
    QAction* copy;
    QAction* paste;
    QAction* cut;
    QAction* undo;
    // View
    QAction* toolbar;
    QAction* statusBarShort; // "&Status bar" of the short menu bar
    QAction* statusBar;
    QAction* forceComplex;
    QAction* longDisplay;
    // Window
    QAction* newWindow;
    QAction* cascade;
    QAction* tile;
    QAction* arrangeIcons;
    QAction* split;
    // Help
    QAction* helpIndex;
    QAction* helpContentsShort; // the short bar's Contents, which has no command
    QAction* helpContents;
    QAction* usingHelp;
    QAction* about;
    QAction* help;        // F1
    QAction* contextHelp; // Shift+F1
    // Keys only
    QAction* saveGrid; // Alt+S and the toolbar
    QAction* nextPane;
    QAction* previousPane;
    // The Buttons menu's items; each carries its command id as data.
    std::vector<QAction*> buttonsMenu;
};

class CMainMenus : public QObject {
    Q_OBJECT

public:
    // Creates every action on window (so each shortcut works in all of its
    // children) and both menu bars' menus; toolbar gives the Toolbar item.
    CMainMenus(QMainWindow& window, QToolBar& toolbar, CRecentFiles& recent);
    ~CMainMenus() override;

    const SMainActions& Actions() const { return m_actions; }
    // Shows the full menu bar when documentActive, else the short one.
    void Show(QMenuBar& bar, bool documentActive);
    bool ShowsFull() const { return m_bFull; }

private:
    void CreateActions(QMainWindow& window, QToolBar& toolbar);
    void CreateFileAndEditActions(QMainWindow& window);
    void CreateViewActions(QMainWindow& window, QToolBar& toolbar);
    void CreateWindowAndHelpActions(QMainWindow& window);
    void CreateShortMenus(CRecentFiles& recent);
    void CreateFullMenus(CRecentFiles& recent);
    QMenu* FileMenu(CRecentFiles& recent, bool previewFirst);
    QMenu* ButtonsMenu();
    QMenu* NewMenu(const char* title, std::initializer_list<QAction*> items);

    QMainWindow& m_window;
    SMainActions m_actions{};
    QList<QMenu*> m_short;
    QList<QMenu*> m_full;
    bool m_bFull = false;
    bool m_bShown = false;
};
