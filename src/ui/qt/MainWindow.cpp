/*
 * Builds the main window and sends its commands to whichever document is active. The constructor
 * creates the actions first, then connects them, and at the end lets UpdateActions derive the
 * enabled states, check marks, status text and menu bar. That method runs again on each activation
 * of a child window and after a document closes, so these states are recomputed rather than
 * tracked. Commands find their target at the moment they are triggered, through ActiveDocument and
 * the lookups built on it, and do nothing when there is none. Closing asks about modified
 * documents before it closes the first one.
 */
#include "ui/qt/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "platform/MessageBox.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/DocumentWindow.h"
#include "ui/qt/EditKeys.h"
#include "ui/qt/ExchangeActions.h"
#include "ui/qt/ExpressionHistory.h"
#include "ui/qt/FileChooser.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/LockIndicators.h"
#include "ui/qt/MdiArrange.h"
#include "ui/qt/PictureExport.h"
#include "ui/qt/PrintCommands.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/RecentFiles.h"
#include "ui/qt/StatusLine.h"
#include "ui/qt/UndoCommands.h"
#include "ui/qt/WindowList.h"

namespace {

// Where the toolbar and the docks were when the program last ended.
constexpr const char* kWindowStateKey = "mainWindow/state";

// Returns the given chooser, or makes one that own keeps alive. The constructor binds m_files to
// the result, which relies on m_pOwnFiles being declared before m_files: declared after it, the
// pointer would be initialised later and lose the new chooser.
IFileChooser& ChooserOr(IFileChooser* given, std::unique_ptr<IFileChooser>& own) {
    if (given != nullptr) return *given;
    own = std::make_unique<CQtFileChooser>();
    return *own;
}

} // namespace

CMainWindow::CMainWindow(IMessageBox& messages, IFileChooser* files, QWidget* parent)
    : QMainWindow(parent), m_messages(messages), m_files(ChooserOr(files, m_pOwnFiles)),
      m_pMdiArea(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("korvanel"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    // The filter sits on the application because drags over a child control go to that control and
    // not to this window.
    qApp->installEventFilter(this);
    // Only a chooser made here gets this window as its parent. With a given one m_pOwnFiles is
    // null, and so is the result of the cast.
    if (auto* own = dynamic_cast<CQtFileChooser*>(m_pOwnFiles.get())) own->SetParent(this);
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setAccessibleName(QStringLiteral("documents"));
    setCentralWidget(m_pMdiArea);
    m_pRecent = new CRecentFiles(this);
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    // Actions() reads from m_pMenus, so the menus must exist before the toolbar is filled or a
    // command connected. They in turn need the toolbar and the recent files made above.
    m_pMenus = new CMainMenus(*this, *m_pToolBar, *m_pRecent);
    CreateToolBar();
    RestoreToolBarPlace();
    ConnectFileCommands();
    ConnectViewCommands();
    ConnectWindowCommands();
    ConnectPrintCommands(*this, m_messages);
    ConnectHelpCommands(*this);
    const SMainActions& a = Actions();
    // The undo commands come before the edit keys, which take their redo action.
    auto* undo = new CUndoCommands(*this);
    auto* keys = new CEditKeys(*this, {a.copy, a.paste, a.cut, a.undo, undo->RedoAction()});
    connect(keys, &CEditKeys::commandPending, undo, &CUndoCommands::UpdateTexts);
    new CExchangeActions(*this, m_files, m_messages);
    new CPictureCommands(*this, m_files, m_messages);
    new CExpressionHistoryKeeper(*this);
    new CWindowList(*this);
    // A message (a menu item's prompt) covers the status line while it shows.
    m_pStatusLine = new CStatusLine(QString::fromLatin1(kIdleStatus));
    m_pStatusLine->setAccessibleName(QStringLiteral("status"));
    statusBar()->addWidget(m_pStatusLine, 1);
    statusBar()->setAccessibleName(QStringLiteral("status bar"));
    m_pLocks = new CLockIndicators(*statusBar());
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainWindow::UpdateActions);
    // No child window has been activated yet, so the first states are set by hand. This uses the
    // status line and the menus and must stay after both are created.
    UpdateActions();
}

// The documents' windows go before the rest of the main window, which they
// would otherwise tell of every activation while it is taken apart.
CMainWindow::~CMainWindow() {
    // Deleting the documents below would otherwise activate the remaining child windows one after
    // another and run UpdateActions in a half-dismantled window.
    m_pMdiArea->disconnect(this);
    // The member list is emptied before the first delete, so a lookup made meanwhile cannot meet a
    // document that is already gone.
    const std::vector<CDesktopDocument*> documents = m_documents;
    m_documents.clear();
    for (CDesktopDocument* document : documents) {
        document->disconnect(this);
        delete document;
    }
}

// Calls a member function of the active spreadsheet, and does nothing when there is none.
template <typename Command> void CMainWindow::ToActive(Command command) {
    if (CDocumentWindow* window = ActiveDocumentWindow()) (window->*command)();
}

void CMainWindow::CreateToolBar() {
    const SMainActions& a = Actions();
    // saveState and restoreState recognise a toolbar by its object name; changing it would lose
    // the place stored for the toolbar.
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pToolBar->setAccessibleName(QStringLiteral("Toolbar"));
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setMovable(true);
    setDockOptions(dockOptions() | QMainWindow::AllowNestedDocks);
    // The desktop theme's image where it has one, else the style's own.
    const struct {
        QAction* action;
        const char* tip;
        const char* themeIcon;
        QStyle::StandardPixmap fallback;
    } buttons[] = {{a.open, "Open", "document-open", QStyle::SP_DialogOpenButton},
                   {a.saveAs, "Save As", "document-save-as", QStyle::SP_DialogSaveButton},
                   {a.print, "Print", "document-print", QStyle::SP_FileDialogDetailedView},
                   {a.saveGrid, "Save grid", "document-save", QStyle::SP_DialogApplyButton},
                   {a.about, "About", "help-about", QStyle::SP_MessageBoxInformation}};
    // Icon and tip are set on the shared actions themselves, so the menu items that use them carry
    // them too.
    for (const auto& button : buttons) {
        button.action->setIcon(QIcon::fromTheme(QString::fromLatin1(button.themeIcon),
                                                style()->standardIcon(button.fallback)));
        button.action->setToolTip(QString::fromLatin1(button.tip));
        m_pToolBar->addAction(button.action);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    // The button that shows the buttons a short toolbar has no room for.
    for (QToolButton* more : m_pToolBar->findChildren<QToolButton*>())
        if (more->defaultAction() == nullptr)
            more->setAccessibleName(QStringLiteral("more toolbar buttons"));
}

// The toolbar docks under the menu bar, where it covers no window; the user
// may float it or dock it elsewhere, and it is found there the next time.
void CMainWindow::RestoreToolBarPlace() {
    const QByteArray state =
        ProgramSettings().value(QString::fromLatin1(kWindowStateKey)).toByteArray();
    // Without a stored state, as on the first start, the toolbar stays at the top where
    // CreateToolBar put it. The call needs the toolbar already added and named.
    if (!state.isEmpty()) restoreState(state);
}

void CMainWindow::SaveToolBarPlace() {
    // The state covers toolbars and docks, not the size or position of the window.
    ProgramSettings().setValue(QString::fromLatin1(kWindowStateKey), saveState());
}

void CMainWindow::ConnectFileCommands() {
    const SMainActions& a = Actions();
    connect(a.newFile, &QAction::triggered, this, &CMainWindow::FileNew);
    connect(a.open, &QAction::triggered, this, &CMainWindow::AskOpenDocument);
    connect(a.close, &QAction::triggered, this, [this] {
        if (CDesktopDocument* document = ActiveDocument()) document->RequestClose();
    });
    // False saves without insisting on a name, though an imported document is still asked for one;
    // true, for Save As, always asks.
    connect(a.save, &QAction::triggered, this, [this] { SaveActiveDocument(false); });
    connect(a.saveAs, &QAction::triggered, this, [this] { SaveActiveDocument(true); });
    // Exit goes through close() and so through closeEvent, which asks the same question as the
    // window's close box.
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(m_pRecent, &CRecentFiles::openRequested, this,
            [this](const QString& path) { OpenDocument(path.toStdString()); });
    connect(a.about, &QAction::triggered, this, &CMainWindow::ShowAbout);
}

void CMainWindow::ConnectViewCommands() {
    const SMainActions& a = Actions();
    // Save grid calls the active spreadsheet's own Save, while Ctrl+S above saves the document.
    connect(a.saveGrid, &QAction::triggered, this, [this] { ToActive(&CDocumentWindow::Save); });
    connect(a.forceComplex, &QAction::triggered, this,
            [this] { ToActive(&CDocumentWindow::ToggleForceComplex); });
    connect(a.longDisplay, &QAction::triggered, this,
            [this] { ToActive(&CDocumentWindow::ToggleLongDisplay); });
    // One handler serves every item: the command id is read from the item's data when it is
    // triggered.
    for (QAction* item : a.buttonsMenu)
        connect(item, &QAction::triggered, this,
                [this, item] { OnButtonsMenu(item->data().toInt()); });
}

void CMainWindow::ConnectWindowCommands() {
    const SMainActions& a = Actions();
    connect(a.newWindow, &QAction::triggered, this, &CMainWindow::NewWindow);
    connect(a.cascade, &QAction::triggered, this, [this] { CascadeWindows(*m_pMdiArea); });
    connect(a.tile, &QAction::triggered, this, [this] { TileWindows(*m_pMdiArea); });
    connect(a.arrangeIcons, &QAction::triggered, this, [this] { ArrangeIcons(*m_pMdiArea); });
}

CDesktopDocument* CMainWindow::ActiveDocument() const {
    // The current child window, unlike the active one, is still reported while the program itself
    // is not active.
    const QMdiSubWindow* child = m_pMdiArea->currentSubWindow();
    for (CDesktopDocument* document : m_documents)
        if (document->Holds(child)) return document;
    return nullptr;
}

CDocumentWindow* CMainWindow::ActiveDocumentWindow() const {
    CDesktopDocument* document = ActiveDocument();
    return document == nullptr ? nullptr : document->Spreadsheet();
}

CCalculatorBar* CMainWindow::ActiveCalculatorBar() const {
    CDesktopDocument* document = ActiveDocument();
    if (document == nullptr) return nullptr;
    const QMdiSubWindow* child = m_pMdiArea->currentSubWindow();
    // An active calculator bar takes the command itself. If the spreadsheet is active and the
    // document has bars A and B, the command goes to A, the first; a document without bars gives
    // nullptr.
    if (auto* bar = qobject_cast<CCalculatorBar*>(child->widget())) return bar;
    const std::vector<CCalculatorBar*> bars = document->CalculatorBars();
    return bars.empty() ? nullptr : bars.front();
}

void CMainWindow::OnButtonsMenu(int id) {
    if (CCalculatorBar* bar = ActiveCalculatorBar()) bar->OnMenuCommand(id);
}

CCalculatorBar* CMainWindow::NewWindow() {
    CDesktopDocument* document = ActiveDocument();
    return document == nullptr ? nullptr : document->AddCalculatorBar();
}

void CMainWindow::ShowAbout() {
    if (ActiveDocument() == nullptr) return;
    CAboutBox about(this);
    // "Getting Started ---" closes the box first: help opened under a modal box
    // could not be used until the box was gone.
    bool help = false;
    // The handler only sets the flag and closes the box. The flag is read after exec() has
    // returned, when the box no longer blocks other windows.
    connect(&about, &CAboutBox::helpIndexRequested, &about, [&about, &help] {
        help = true;
        about.accept();
    });
    about.exec();
    // Triggering the menu's action opens help by the same path as the Help menu, set up in
    // ConnectHelpCommands.
    if (help && HelpIndexAction()->isEnabled()) HelpIndexAction()->trigger();
}

void CMainWindow::ShowCommandStatus() {
    const CDocumentWindow* window = ActiveDocumentWindow();
    m_pStatusLine->ShowMessage(window != nullptr ? window->Status() : QString());
}

// Two conditions are kept apart: document commands need an active document, view, copy and print
// commands its spreadsheet. Whatever changes the active document has to lead here, or the menus
// keep the old states.
void CMainWindow::UpdateActions() {
    const SMainActions& a = Actions();
    CDocumentWindow* window = ActiveDocumentWindow();
    const bool document = ActiveDocument() != nullptr;
    const bool spreadsheet = window != nullptr;
    for (QAction* action : {a.close, a.save, a.saveAs, a.newWindow, a.about})
        action->setEnabled(document);
    for (QAction* action : {a.forceComplex, a.longDisplay, a.saveGrid, a.copy, a.paste})
        action->setEnabled(spreadsheet);
    for (QAction* action : a.buttonsMenu)
        action->setEnabled(ActiveCalculatorBar() != nullptr);
    // Print and Print Preview act on the active document; Print Setup and help on the program.
    for (QAction* action : {a.print, a.printPreview})
        action->setEnabled(spreadsheet);
    for (QAction* action :
         {a.printSetup, a.helpIndex, a.helpContents, a.usingHelp, a.help, a.contextHelp})
        action->setEnabled(true);
    // Commands that no window handles.
    for (QAction* action : {a.cut, a.split, a.nextPane, a.previousPane, a.helpContentsShort})
        action->setEnabled(false);
    ShowCommandStatus();
    // The test of spreadsheet guards the null window and clears the mark when there is none.
    // setChecked does not emit triggered, so setting the mark does not toggle the mode back.
    a.forceComplex->setChecked(spreadsheet && window->ForceComplex());
    a.longDisplay->setChecked(spreadsheet && window->LongDisplay());
    m_pMenus->Show(*menuBar(), document);
}

void CMainWindow::OnDocumentClosed(CDesktopDocument* document) {
    // The document leaves the list before the update, so ActiveDocument cannot return it. This
    // removes the pointer only and deletes nothing.
    std::erase(m_documents, document);
    UpdateActions();
}

// Exit and the window's close box: one question for every modified document.
void CMainWindow::closeEvent(QCloseEvent* event) {
    std::vector<CDesktopDocument*> modified;
    for (CDesktopDocument* document : m_documents)
        if (document->Modified()) modified.push_back(document);
    // The question covers all modified documents before any is closed, so after Cancel every one
    // of them is still open.
    if (!modified.empty() && !MayCloseModified(modified)) {
        event->ignore();
        return;
    }
    // OnDocumentClosed erases from m_documents, which would invalidate the iteration if it ran
    // during the loop; the copy is unaffected.
    const std::vector<CDesktopDocument*> documents = m_documents;
    for (CDesktopDocument* document : documents)
        document->Close();
    // Reached only when the window really closes, so a cancelled exit leaves the stored toolbar
    // place as it was.
    SaveToolBarPlace();
    event->accept();
}
