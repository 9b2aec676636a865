/*
 * Creates the main window's actions once and arranges them in two sets of menus, a short one for
 * when no document is active and a full one for when one is. Both sets share the same action
 * objects, so a changed check mark or enabled state shows in either. The actions must exist before
 * the menus, which take their pointers from m_actions. Show then swaps the sets in the menu bar
 * without rebuilding them.
 */
#include "ui/qt/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "ui/CalculatorIds.h"
#include "ui/qt/RecentFiles.h"

namespace {

// A command of the main window: its text with mnemonic, its keys (the first is
// shown in menus) and its status-bar prompt.
QAction* Command(QMainWindow& window, const char* text, const QList<QKeySequence>& keys,
                 const char* prompt) {
    auto* action = new QAction(QString::fromLatin1(text), &window);
    action->setShortcuts(keys);
    action->setStatusTip(QString::fromLatin1(prompt));
    // Adding the action to the window itself keeps its shortcuts working when no menu in the bar
    // holds it, as with Copy while the short menus are shown.
    window.addAction(action);
    return action;
}

// Accepts a plain key as well as one with modifiers, since Qt::Key converts to QKeyCombination.
QKeySequence Key(QKeyCombination combination) {
    return QKeySequence(combination);
}

} // namespace

CMainMenus::CMainMenus(QMainWindow& window, QToolBar& toolbar, CRecentFiles& recent)
    : QObject(&window), m_window(window) {
    CreateActions(window, toolbar);
    CreateShortMenus(recent);
    CreateFullMenus(recent);
}

CMainMenus::~CMainMenus() = default;

void CMainMenus::CreateActions(QMainWindow& window, QToolBar& toolbar) {
    CreateFileAndEditActions(window);
    CreateViewActions(window, toolbar);
    CreateWindowAndHelpActions(window);
    SMainActions& a = m_actions;
    // The actions are stored in table order, and ButtonsMenu relies on buttonsMenu[k] belonging to
    // kButtonsMenu[k]. They are not added to the window, and their id travels as the action's
    // data.
    for (const calc::SButtonsMenuItem& item : calc::kButtonsMenu) {
        auto* action = new QAction(QString::fromLatin1(item.item), &window);
        action->setData(item.id);
        action->setStatusTip(QString::fromLatin1(item.prompt));
        a.buttonsMenu.push_back(action);
    }
}

void CMainMenus::CreateFileAndEditActions(QMainWindow& window) {
    SMainActions& a = m_actions;
    a.newFile = Command(window, "&New", {Key(Qt::CTRL | Qt::Key_N)}, "Create a new matrix file");
    a.open =
        Command(window, "&Open...", {Key(Qt::CTRL | Qt::Key_O)}, "Open an existing matrix file");
    a.close = Command(window, "&Close", {}, "Close the active document and its windows");
    // Save, Cut, Undo and Save grid are placed in none of the menus built here; their shortcuts
    // reach them through the window.
    a.save = Command(window, "Save", {Key(Qt::CTRL | Qt::Key_S)}, "Save the active document");
    a.saveAs = Command(window, "Save &As...", {}, "Save the active document under a new name");
    a.print =
        Command(window, "&Print...", {Key(Qt::CTRL | Qt::Key_P)}, "Print the display register");
    a.printSetup = Command(window, "P&rint Setup...", {}, "Change the printer and its options");
    a.printPreview = Command(window, "Print Pre&view", {}, "Show the pages as they will print");
    a.exit = Command(window, "E&xit", {}, "Quit the program");

    a.copy = Command(window, "&Copy", {Key(Qt::CTRL | Qt::Key_C), Key(Qt::CTRL | Qt::Key_Insert)},
                     "Copy the display register to the clipboard");
    a.paste =
        Command(window, "&Paste", {Key(Qt::CTRL | Qt::Key_V), Key(Qt::SHIFT | Qt::Key_Insert)},
                "Paste a matrix from the clipboard into the display register");
    a.cut =
        Command(window, "Cut", {Key(Qt::CTRL | Qt::Key_X), Key(Qt::SHIFT | Qt::Key_Delete)}, "");
    a.undo =
        Command(window, "Undo", {Key(Qt::CTRL | Qt::Key_Z), Key(Qt::ALT | Qt::Key_Backspace)}, "");
    a.saveGrid =
        Command(window, "Save grid", {Key(Qt::ALT | Qt::Key_S)}, "Store the typed cells into U");
}

void CMainMenus::CreateViewActions(QMainWindow& window, QToolBar& toolbar) {
    SMainActions& a = m_actions;
    // This action belongs to the toolbar and follows its visibility by itself, so it needs no
    // handler and one action serves both View menus.
    a.toolbar = toolbar.toggleViewAction();
    a.toolbar->setText(QStringLiteral("&Toolbar"));
    a.toolbar->setStatusTip(QStringLiteral("Show or hide the toolbar"));
    // The two View menus spell the text differently, so there are two actions for one setting.
    // Both must exist before the handler below is connected, as it uses both.
    a.statusBarShort = Command(window, "&Status bar", {}, "Show or hide the status bar");
    a.statusBar = Command(window, "&Status Bar", {}, "Show or hide the status bar");
    for (QAction* item : {a.statusBarShort, a.statusBar}) {
        item->setCheckable(true);
        item->setChecked(true);
        // Keeps the pair equal. Switching one off switches the other off, whose own toggled signal
        // runs this again; by then both are off, setChecked changes nothing and the chain ends.
        connect(item, &QAction::toggled, this, [this](bool on) {
            m_actions.statusBarShort->setChecked(on);
            m_actions.statusBar->setChecked(on);
            m_window.statusBar()->setVisible(on);
        });
    }
    a.forceComplex = Command(window, "Force Complex Display", {},
                             "Force the display to show a real and imaginary row");
    a.forceComplex->setCheckable(true);
    a.longDisplay = Command(window, "&Long Display", {}, "Display 15 decimal places");
    a.longDisplay->setCheckable(true);
}

void CMainMenus::CreateWindowAndHelpActions(QMainWindow& window) {
    SMainActions& a = m_actions;
    a.newWindow =
        Command(window, "&New Window", {}, "Open another calculator bar for the active document");
    a.cascade = Command(window, "&Cascade", {}, "Arrange the windows so they overlap");
    a.tile = Command(window, "&Tile", {}, "Arrange the windows side by side");
    a.arrangeIcons =
        Command(window, "&Arrange Icons", {}, "Arrange the minimized windows at the bottom");
    a.split = Command(window, "S&plit", {}, "Split the active window into panes");

    a.helpIndex = Command(window, "&Index", {}, "List the help topics");
    a.helpContentsShort = Command(window, "&Contents", {}, "Show the help contents");
    a.helpContents = Command(window, "&Contents", {}, "Show the help contents");
    a.usingHelp = Command(window, "&Using Help", {}, "How to use the help");
    a.about = Command(window, "&About korvanel...", {}, "Show the program's name and version");
    // Help, Context Help and the two pane commands are also in no menu here and work by their
    // keys.
    a.help = Command(window, "Help", {Key(Qt::Key_F1)}, "Help on the active window");
    a.contextHelp = Command(window, "Context Help", {Key(Qt::SHIFT | Qt::Key_F1)},
                            "Select an object on which to get Help");
    a.nextPane = Command(window, "Next Pane", {Key(Qt::Key_F6)}, "");
    a.previousPane = Command(window, "Previous Pane", {Key(Qt::SHIFT | Qt::Key_F6)}, "");
}

QMenu* CMainMenus::NewMenu(const char* title, std::initializer_list<QAction*> items) {
    // The window owns the menu, so it survives being taken out of the bar. It also lets
    // CExchangeActions find the menu among the window's children.
    auto* menu = new QMenu(QString::fromLatin1(title), &m_window);
    for (QAction* item : items) {
        // A null item stands for a separator.
        if (item == nullptr)
            menu->addSeparator();
        else
            menu->addAction(item);
    }
    return menu;
}

QMenu* CMainMenus::FileMenu(CRecentFiles& recent, bool previewFirst) {
    const SMainActions& a = m_actions;
    // CExchangeActions recognises the full File menu by Print Preview standing directly after
    // Print. Changing this order, or putting an item between them, would make it miss that menu.
    QAction* first = previewFirst ? a.printPreview : a.printSetup;
    QAction* second = previewFirst ? a.printSetup : a.printPreview;
    QMenu* file = NewMenu(
        "&File", {a.newFile, a.open, a.close, a.saveAs, nullptr, a.print, first, second, nullptr});
    // Together with the separator ending the list above, this one encloses the place for the
    // recent files. With nothing between them QMenu draws the two as one line, as it collapses
    // adjacent separators by default.
    QAction* afterRecent = file->addSeparator();
    file->addAction(a.exit);
    recent.AttachTo(*file, afterRecent);
    return file;
}

QMenu* CMainMenus::ButtonsMenu() {
    QMenu* buttons = NewMenu("&Buttons", {});
    QMenu* submenu = nullptr;
    for (std::size_t k = 0; k < calc::kButtonsMenu.size(); ++k) {
        const QString title = QString::fromLatin1(calc::kButtonsMenu[k].submenu);
        // A new submenu starts whenever the title differs from the previous entry's. Titles A, A,
        // B give two submenus but A, B, A gives three, so entries of one submenu must be adjacent
        // in the table.
        if (submenu == nullptr || submenu->title() != title) submenu = buttons->addMenu(title);
        submenu->addAction(m_actions.buttonsMenu[k]);
    }
    return buttons;
}

void CMainMenus::CreateShortMenus(CRecentFiles& recent) {
    const SMainActions& a = m_actions;
    // The vector order is the order in the bar. Split is left out of this Window menu, which is
    // how CExchangeActions can tell the full one by it.
    m_short = {FileMenu(recent, false), NewMenu("&View", {a.toolbar, a.statusBarShort}),
               NewMenu("&Window", {a.newWindow, a.cascade, a.tile, a.arrangeIcons}),
               NewMenu("&Help", {a.helpIndex, a.helpContentsShort, a.usingHelp, nullptr, a.about})};
}

void CMainMenus::CreateFullMenus(CRecentFiles& recent) {
    const SMainActions& a = m_actions;
    m_full = {FileMenu(recent, true),
              NewMenu("&Edit", {a.copy, a.paste}),
              NewMenu("&View", {a.toolbar, a.statusBar, a.forceComplex, a.longDisplay}),
              ButtonsMenu(),
              NewMenu("&Window", {a.newWindow, a.cascade, a.tile, a.arrangeIcons, a.split}),
              NewMenu("&Help", {a.helpIndex, a.helpContents, a.usingHelp, nullptr, a.about})};
}

void CMainMenus::Show(QMenuBar& bar, bool documentActive) {
    // Does nothing when the right set is already in place. m_bShown lets the very first call
    // through, even if documentActive happens to equal m_bFull.
    if (m_bShown && documentActive == m_bFull) return;
    m_bShown = true;
    m_bFull = documentActive;
    // Clearing takes the menus out of the bar but does not delete them, so the other set can
    // return later.
    bar.clear();
    for (QMenu* menu : documentActive ? m_full : m_short)
        bar.addMenu(menu);
}
