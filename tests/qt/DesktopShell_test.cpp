// The application shell offscreen: the two windows of a document, File New,
// the menu bars, New Window, closing, the toolbar and status bar, the editing
// keys, the Buttons menu and the About box.

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"
#include "ui/CalculatorForm.h"
#include "ui/CalculatorIds.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/LockIndicators.h"
#include "ui/qt/RecentFiles.h"

namespace {

using DesktopShell = DesktopFixture;

// Deletes what closing left to be deleted later.
void Settle() {
    // Outside a running event loop, processEvents() leaves deletions queued by deleteLater() from
    // this level pending, so they are sent by type first, for any receiver (nullptr). The second
    // call then handles whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* Shown(const QMdiSubWindow* child) {
    return child->widget();
}

TEST_F(DesktopShell, DocumentOpensInACalculatorBarAndASpreadsheetBelowIt) {
    // In creation order the bar is at 0 and the spreadsheet at 1 whichever of them is active, so
    // the indices below stay valid.
    const QList<QMdiSubWindow*> children =
        window->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(children.size(), 2);
    auto* bar = qobject_cast<CCalculatorBar*>(Shown(children.at(0)));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Shown(children.at(1)), document);
    EXPECT_EQ(window->MdiArea()->currentSubWindow(), children.at(1));
    // The bar's window fits the form; the spreadsheet takes the area below it
    // to the bottom.
    EXPECT_EQ(children.at(0)->size(), children.at(0)->sizeHint());
    const QSize area = window->MdiArea()->viewport()->size();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar at y 0 with
    // height 100 has bottom 99, so the spreadsheet must start at 100 and, in an area 600 high, be
    // 500 high.
    const int top = children.at(0)->geometry().bottom() + 1;
    EXPECT_EQ(children.at(1)->geometry(), QRect(0, top, area.width(), area.height() - top));
    // The calculator bar is the document's first view, the spreadsheet its second.
    ASSERT_EQ(Doc().Views().size(), 2u);
    EXPECT_EQ(Doc().Views().at(0), &bar->Form());
    EXPECT_EQ(Doc().Views().at(1), &document->View());
    // The number after the colon counts the windows of one document, bar first. The main window's
    // own title must stay free of the document's name.
    EXPECT_EQ(children.at(0)->windowTitle(), QStringLiteral("Radiv1.mtx:1"));
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Radiv")));
}

// The texts keep their ampersands, so a comparison checks the mnemonic letter as well as the
// wording.
QStringList MenuTitles(const QMenuBar& bar) {
    QStringList titles;
    for (const QAction* menu : bar.actions())
        titles << menu->text();
    return titles;
}

// A window with no document yet, as the program is before its first open.
class DesktopStart : public ::testing::Test {
protected:
    // Declared before the window on purpose: members are built in this order and destroyed in
    // reverse, so the message box exists before the window is given it and outlives the window.
    CRecordingMessageBox messages;
    CTestMainWindow window{messages};
};

TEST_F(DesktopStart, FileNewAsksForANewMatrixFileAndCancelLeavesNoDocument) {
    window.show();
    // No answer is scripted for the file request, which therefore counts as cancelled; the request
    // itself is still recorded and is examined below.
    EXPECT_EQ(window.FileNew(), nullptr);
    ASSERT_EQ(window.Files().Requests().size(), 1u);
    const SFileRequest& asked = window.Files().Requests().front();
    EXPECT_EQ(asked.mode, SFileRequest::EMode::OpenOrNew);
    EXPECT_EQ(asked.title, QStringLiteral("New Matrix File"));
    EXPECT_EQ(asked.filters,
              QStringList({"Korv Files (*.mtx)", "Korv Files (*.mtx)", "All Files (*.*)"}));
    EXPECT_TRUE(window.Documents().empty());
    EXPECT_FALSE(window.ShowsDocumentMenus());
    // Without a document the Edit and Buttons menus are absent, which leaves four titles.
    EXPECT_EQ(MenuTitles(*window.menuBar()), QStringList({"&File", "&View", "&Window", "&Help"}));
    EXPECT_TRUE(messages.Shown().empty());
}

// A missing name is created (after a Yes) with the extension the filter
// promises, empty, and opens as a new calculator; No creates nothing.
TEST_F(DesktopStart, FileNewCreatesAMissingFileOnlyAfterYes) {
    const QString folder = window.Folder().path();
    // Both answers are scripted before FileNew(), which asks its questions and returns within the
    // one call. The name is given without an extension, so the check for declined.mtx looks for
    // the file under the name it would have been given.
    window.Files().ScriptAnswer(folder + QStringLiteral("/declined"));
    messages.ScriptAnswer(EAnswer::No);
    EXPECT_EQ(window.FileNew(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/declined.mtx")));

    window.Files().ScriptAnswer(folder + QStringLiteral("/fresh"));
    messages.ScriptAnswer(EAnswer::Yes);
    CDocumentWindow* opened = window.FileNew();
    ASSERT_NE(opened, nullptr);
    // Two boxes by now: the declined question at index 0 and the one for fresh at index 1. The
    // second must name the file with its extension added.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown().at(1).buttons, EButtons::YesNo);
    EXPECT_NE(messages.Texts().at(1).find("fresh.mtx"), std::string::npos);
    const QFileInfo created(folder + QStringLiteral("/fresh.mtx"));
    EXPECT_TRUE(created.isFile());
    EXPECT_EQ(created.size(), 0);
    // The returned window is the spreadsheet, the document's second window, so its title ends in
    // 2.
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("fresh.mtx:2"));
    CSilentMessageBox quiet;
    CKorvDoc fresh(quiet);
    // A file of zero length holds no matrix size to compare with, so the expected size is taken
    // from a separate document just set up by OnNewDocument().
    fresh.OnNewDocument();
    EXPECT_EQ(opened->Document().U().Rows(), fresh.U().Rows());
    EXPECT_EQ(opened->Document().U().Cols(), fresh.U().Cols());
    EXPECT_TRUE(window.ShowsDocumentMenus());

    // A file that cannot be made: the message, and no document.
    messages.Clear();
    // The folders in this path do not exist, so the file cannot be made there. Only the last
    // message is compared, which leaves room for a question before it, and the document count
    // stays at the one opened above.
    window.Files().ScriptAnswer(folder + QStringLiteral("/missing/folder/new.mtx"));
    EXPECT_EQ(window.FileNew(), nullptr);
    EXPECT_EQ(messages.Texts().back(), "Cannot open the Calculator Form");
    EXPECT_EQ(window.Documents().size(), 1u);
}

TEST_F(DesktopStart, FileNewWithAnExistingNameOpensItUnchanged) {
    const std::string path = window.Folder().filePath(QStringLiteral("kept.mtx")).toStdString();
    // The source document gets a message box of its own, so that the later check for no messages
    // concerns the window's box alone.
    CRecordingMessageBox quiet;
    CKorvDoc source(quiet);
    source.U() = CMatrix(3, 2);
    // Indices start at 0, so (2, 1) is the last element of the 3 by 2 matrix. Finding it in the
    // right cell after opening shows that both dimensions and the element order survived.
    source.U().SetElement(2, 1, CComplex(7.0));
    std::string error;
    ASSERT_TRUE(SaveDocumentFile(source, path, error)) << error;
    // Taken before the file is opened, to be compared at the end: a file that was emptied or
    // created anew would differ in size.
    const qint64 size = QFileInfo(QString::fromStdString(path)).size();

    window.Files().ScriptAnswer(QString::fromStdString(path));
    CDocumentWindow* opened = window.FileNew();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(opened->Document().U().Rows(), 3u);
    // The cell shows a whole number with its decimal point and no digits after it.
    EXPECT_EQ(opened->Form().Cell(2, 1)->text().toStdString(), "7.");
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), size);
}

// A menu's items as shown: the text, a tab and the shortcut; "-" for a
// separator, ">" after a submenu's title and "<recent>" for a recent file.
QStringList MenuItems(const QMenu& menu, CMainWindow& window) {
    // Recent files are recognised by their action, not by their text, because the text depends on
    // which files were opened.
    const auto& recent = window.RecentFiles().Actions();
    QStringList items;
    for (QAction* item : menu.actions()) {
        // The order of these tests matters. A separator is listed even when hidden, since it is
        // tested before visibility; any other hidden item is left out before its submenu, recent
        // file or shortcut is looked at.
        if (item->isSeparator()) {
            items << QStringLiteral("-");
        } else if (!item->isVisible()) {
            continue;
        } else if (item->menu() != nullptr) {
            items << item->text() + QStringLiteral(">");
        } else if (std::find(recent.begin(), recent.end(), item) != recent.end()) {
            items << QStringLiteral("<recent>");
        } else {
            // PortableText gives the same spelling on each platform and in each language.
            // shortcut() is the first key of an action, so Copy is listed with Ctrl+C although it
            // also answers to Ctrl+Insert.
            const QString key = item->shortcut().toString(QKeySequence::PortableText);
            items << (key.isEmpty() ? item->text() : item->text() + QStringLiteral("\t") + key);
        }
    }
    return items;
}

using MenuBarItems = std::vector<std::pair<QString, QStringList>>;

// expected holds in the order of actual (other items may stand between).
bool InOrder(const QStringList& expected, const QStringList& actual) {
    // Each search starts just after the previous match, so a repeated item needs a match of its
    // own. Expected "-", "<recent>", "-" holds in "-", "<recent>", "<recent>", "-" (matches at 0,
    // 1 and 3) but not in "-", "<recent>". An empty expected list holds in anything.
    qsizetype at = 0;
    for (const QString& item : expected) {
        at = actual.indexOf(item, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

// The menu bar's menus and, within each, the given items in their order.
void ExpectMenus(CMainWindow& window, const MenuBarItems& expected) {
    const QList<QAction*> menus = window.menuBar()->actions();
    // The menus must match in number, which also keeps at(k) within range below. A failed ASSERT
    // here leaves this helper only; the calling test goes on.
    ASSERT_EQ(static_cast<std::size_t>(menus.size()), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const QAction* menu = menus.at(static_cast<int>(k));
        EXPECT_EQ(menu->text(), expected[k].first);
        const QStringList items = MenuItems(*menu->menu(), window);
        // Extra items in a menu pass, while a missing or misplaced one fails and prints the menu
        // as it was found.
        EXPECT_TRUE(InOrder(expected[k].second, items))
            << expected[k].first.toStdString() << ": " << items.join(" | ").toStdString();
    }
}

TEST_F(DesktopShell, MenuBarsFollowWhetherADocumentWindowIsActive) {
    // These two parts of the File menu are shared by both menu bars. What stands between them
    // differs: Print Preview comes before Print Setup with a document open and after it without
    // one.
    const QStringList fileStart = {
        "&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "Save &As...", "-", "&Print...\tCtrl+P"};
    const QStringList fileEnd = {"-", "<recent>", "-", "E&xit"};
    ExpectMenus(*window,
                {{"&File", fileStart + QStringList{"Print Pre&view", "P&rint Setup..."} + fileEnd},
                 {"&Edit", {"&Copy\tCtrl+C", "&Paste\tCtrl+V"}},
                 {"&View", {"&Toolbar", "&Status Bar", "Force Complex Display", "&Long Display"}},
                 {"&Buttons", {"Set &Solve button>", "Set &Factor button>", "Set &Eigen button>"}},
                 {"&Window", {"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "S&plit"}},
                 {"&Help", {"&Index", "&Contents", "&Using Help", "-", "&About korvanel..."}}});
    EXPECT_TRUE(window->AboutAction()->isEnabled());
    // Split is listed in the Window menu but disabled, and ExpectMenus() compares texts only, so
    // the enabled state is checked separately here and below.
    EXPECT_FALSE(window->Actions().split->isEnabled());

    window->Actions().close->trigger();
    // The closed windows must really be gone before the menu bar is read again.
    Settle();
    ExpectMenus(*window,
                {{"&File", fileStart + QStringList{"P&rint Setup...", "Print Pre&view"} + fileEnd},
                 {"&View", {"&Toolbar", "&Status bar"}},
                 {"&Window", {"&New Window", "&Cascade", "&Tile", "&Arrange Icons"}},
                 {"&Help", {"&Index", "&Contents", "&Using Help", "-", "&About korvanel..."}}});
    EXPECT_FALSE(window->AboutAction()->isEnabled());
    EXPECT_FALSE(window->Actions().helpContentsShort->isEnabled());
}

// Every key of the accelerator table names its command.
TEST_F(DesktopShell, AcceleratorTableGivesEveryKeyItsCommand) {
    const SMainActions& a = window->Actions();
    const std::vector<std::pair<QKeyCombination, QAction*>> table = {
        {Qt::CTRL | Qt::Key_C, a.copy},          {Qt::CTRL | Qt::Key_Insert, a.copy},
        {Qt::CTRL | Qt::Key_V, a.paste},         {Qt::SHIFT | Qt::Key_Insert, a.paste},
        {Qt::CTRL | Qt::Key_X, a.cut},           {Qt::SHIFT | Qt::Key_Delete, a.cut},
        {Qt::CTRL | Qt::Key_Z, a.undo},          {Qt::ALT | Qt::Key_Backspace, a.undo},
        {Qt::CTRL | Qt::Key_N, a.newFile},       {Qt::CTRL | Qt::Key_O, a.open},
        {Qt::CTRL | Qt::Key_P, a.print},         {Qt::CTRL | Qt::Key_S, a.save},
        {Qt::ALT | Qt::Key_S, a.saveGrid},       {QKeyCombination(Qt::Key_F1), a.help},
        {Qt::SHIFT | Qt::Key_F1, a.contextHelp}, {QKeyCombination(Qt::Key_F6), a.nextPane},
        {Qt::SHIFT | Qt::Key_F6, a.previousPane}};
    for (const auto& [key, command] : table) {
        // shortcuts() is searched rather than shortcut(), because several commands have two keys,
        // such as Ctrl+V and Shift+Insert for Paste.
        EXPECT_TRUE(command->shortcuts().contains(QKeySequence(key)))
            << QKeySequence(key).toString().toStdString();
        // In Qt a shortcut works only while its action belongs to some widget. Belonging to the
        // main window itself keeps the keys independent of which menus are on the bar at the time.
        EXPECT_TRUE(window->actions().contains(command)) << command->text().toStdString();
    }
}

// The editing keys typed in a cell or the expression box never reach the
// control: each runs its command instead (Cut and Undo have none).
TEST_F(DesktopShell, EditingKeysNeverReachTheControls) {
    const SMainActions& a = window->Actions();
    struct SKey {
        QKeyCombination key;
        QAction* command;
    };
    const std::vector<SKey> keys = {
        {Qt::CTRL | Qt::Key_X, a.cut},   {Qt::SHIFT | Qt::Key_Delete, a.cut},
        {Qt::CTRL | Qt::Key_Z, a.undo},  {Qt::ALT | Qt::Key_Backspace, a.undo},
        {Qt::CTRL | Qt::Key_V, a.paste}, {Qt::SHIFT | Qt::Key_Insert, a.paste},
        {Qt::CTRL | Qt::Key_C, a.copy},  {Qt::CTRL | Qt::Key_Insert, a.copy}};
    // Shortcuts are matched against the active window, so the window has to be active before keys
    // are sent.
    window->activateWindow();
    for (QLineEdit* edit : {Cell(0, 0), Form().Expression()->lineEdit()}) {
        for (const SKey& key : keys) {
            const std::string name = QKeySequence(key.key).toString().toStdString();
            // Paste and Copy have effects of their own; here it matters that they run.
            QSignalSpy runs(key.command, &QAction::triggered);
            // The text is typed again for each key because Paste may have changed it. With "1"
            // selected, a Cut that reached the control would leave "2", and an Undo that reached
            // it would have the typing to take back.
            TypeInto(edit, QStringLiteral("12"));
            edit->setSelection(0, 1);
            QTest::keyClick(edit, key.key.key(), key.key.keyboardModifiers());
            // A disabled action does not emit triggered, so a run is expected of enabled commands
            // only. The text check below applies either way.
            if (key.command->isEnabled()) {
                EXPECT_EQ(runs.count(), 1) << name;
            }
            if (key.command == a.cut || key.command == a.undo) {
                EXPECT_EQ(edit->text(), QStringLiteral("12")) << name;
            }
        }
    }
}

TEST_F(DesktopShell, NewWindowAddsACalculatorBarThatEveryRefreshReaches) {
    CCalculatorBar* third = window->NewWindow();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 3);
    ASSERT_EQ(Doc().Views().size(), 3u);
    EXPECT_EQ(Doc().Views().at(2), &third->Form());
    // Every bar shows its letter again after a command of the spreadsheet.
    third->Form().m_saveLetter = "Q";
    // The command is meant to come from the spreadsheet, so its window is made the active one
    // again after the new bar was opened.
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(document->parentWidget()));
    TypeCommand(QStringLiteral("init(\"x\",2,2)"));
    EXPECT_EQ(third->Surface().GetText(calc::kSaveLetterBox), "Q");
    // Shows that the command really ran, so the refresh checked above came from it.
    EXPECT_EQ(Doc().U().Rows(), 2u);
}

TEST_F(DesktopShell, ClosingTheDocumentClosesAllItsWindowsWithoutAsking) {
    // A third window, so that closing has to reach beyond the pair a document opens with.
    window->NewWindow();
    // The spy is connected before closing, while the document still exists. The signal must come
    // once for the document, not once for each of its windows.
    QSignalSpy closed(window->Documents().front(), &CDesktopDocument::closed);
    qobject_cast<QMdiSubWindow*>(document->parentWidget())->close();
    Settle();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(window->Documents().empty());
    EXPECT_FALSE(window->ShowsDocumentMenus());
    EXPECT_TRUE(messages.Shown().empty());
}

// With its calculator bar closed the spreadsheet stays, and its typed cells
// are still stored: it never becomes the first view, which storing skips.
TEST_F(DesktopShell, SpreadsheetWithoutItsCalculatorBarStillStoresTypedCells) {
    TypeCommand(QStringLiteral("init(\"x\",2,2)"));
    // The first window created is the calculator bar. Closing it removes that window alone, unlike
    // closing the spreadsheet, which ends the document.
    window->MdiArea()->subWindowList(QMdiArea::CreationOrder).front()->close();
    Settle();
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
    ASSERT_EQ(window->ActiveDocumentWindow(), document);
    EXPECT_NE(Doc().Views().front(), &document->View());
    TypeInto(Cell(0, 0), QStringLiteral("5"));
    // Typing changes the cell's text only; this command moves it into the matrix, where the next
    // line reads it.
    window->SaveGridAction()->trigger();
    EXPECT_EQ(Doc().U().ElementAt(0, 0).m_re, 5.0);

    CCalculatorBar* bar = window->NewWindow();
    ASSERT_NE(bar, nullptr);
    // The new bar takes the first place and the spreadsheet comes after it, two views in all, as
    // when the document was opened.
    EXPECT_EQ(Doc().Views().front(), &bar->Form());
    EXPECT_EQ(Doc().Views().size(), 2u);
}

// The Buttons menu reaches the active bar, or the document's first bar while
// the spreadsheet is active.
TEST_F(DesktopShell, ButtonsMenuSetsTheCaptionOfTheDocumentsBar) {
    // The spreadsheet is active here, so this is the document's first bar, the one the next
    // command must reach.
    CCalculatorBar* first = window->ActiveCalculatorBar();
    ASSERT_NE(first, nullptr);
    const auto& items = window->Actions().buttonsMenu;
    // Finds a menu item by the command id stored in its data. The id must be present in the menu,
    // since the result of the search is dereferenced at once.
    const auto item = [&items](int id) {
        return *std::find_if(items.begin(), items.end(),
                             [id](QAction* action) { return action->data().toInt() == id; });
    };
    item(calc::kSetSolveQR)->trigger();
    EXPECT_EQ(first->Button(calc::kSolve)->text(), QStringLiteral("Q*R factors"));
    EXPECT_EQ(item(calc::kSetSolveQR)->statusTip(),
              QStringLiteral("Solve <display> * X = RHS via Q*R factors"));

    // The new bar becomes the active one, so the Eigen choice must change its caption and leave
    // the first bar at "Power method".
    CCalculatorBar* second = window->NewWindow();
    item(calc::kSetEigenQR)->trigger();
    EXPECT_EQ(second->Button(calc::kEigen)->text(), QStringLiteral("QR algorithm"));
    EXPECT_EQ(first->Button(calc::kEigen)->text(), QStringLiteral("Power method"));
}

TEST_F(DesktopShell, ToolbarHoldsItsFiveButtonsDockedUnderTheMenuBar) {
    QToolBar* toolbar = window->ToolBar();
    QStringList tips;
    for (const QAction* action : toolbar->actions())
        tips << action->toolTip();
    EXPECT_EQ(tips, QStringList({"Open", "Save As", "Print", "Save grid", "About"}));
    const SMainActions& a = window->Actions();
    // The buttons are the very actions of the main window and not copies, so enabling or disabling
    // a command affects its button too.
    EXPECT_EQ(toolbar->actions(),
              QList<QAction*>({a.open, a.saveAs, a.print, a.saveGrid, a.about}));
    for (const QAction* action : toolbar->actions())
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->toolTip().toStdString();
    EXPECT_TRUE(toolbar->isFloatable());
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_FALSE(toolbar->isFloating());
    EXPECT_EQ(window->toolBarArea(toolbar), Qt::TopToolBarArea);
    // Nothing of the documents lies under it.
    const QRect bar(toolbar->mapTo(window.get(), QPoint(0, 0)), toolbar->size());
    const QRect area(window->MdiArea()->mapTo(window.get(), QPoint(0, 0)),
                     window->MdiArea()->size());
    EXPECT_FALSE(bar.intersects(area));
}

// Where the user put the toolbar is where the next start finds it.
TEST_F(DesktopShell, ToolbarPlaceIsRemembered) {
    // removeToolBar() also hides the toolbar, which is why show() is called after it is added on
    // the left.
    window->removeToolBar(window->ToolBar());
    window->addToolBar(Qt::LeftToolBarArea, window->ToolBar());
    window->ToolBar()->show();
    // Closing the window must store the place, since the second window reads it while being built,
    // with the first one still in existence.
    window->close();
    CRecordingMessageBox again;
    CTestMainWindow next(again);
    EXPECT_EQ(next.toolBarArea(next.ToolBar()), Qt::LeftToolBarArea);
}

TEST_F(DesktopShell, ArrangeIconsLinesUpTheMinimizedWindowsAlongTheBottom) {
    const QList<QMdiSubWindow*> children =
        window->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* child : children)
        child->showMinimized();
    window->Actions().arrangeIcons->trigger();
    const int bottom = window->MdiArea()->viewport()->height();
    // The left edge expected of the next window: the sum of the widths before it, so they stand
    // side by side without gaps in creation order. With widths of 160 the edges are 0, 160 and so
    // on.
    int x = 0;
    for (const QMdiSubWindow* child : children) {
        EXPECT_EQ(child->geometry().left(), x);
        EXPECT_EQ(child->geometry().bottom() + 1, bottom);
        x += child->width();
    }
}

// Without an X server the panes follow the lock keys pressed in the program.
TEST_F(DesktopShell, StatusBarShowsTheLockIndicators) {
    CLockIndicators& locks = window->LockIndicators();
    // The lock may be on or off when the test starts, so the check is that one key press reverses
    // it, not that it ends up on.
    const bool caps = locks.IsOn(CLockIndicators::Caps);
    QTest::keyClick(window->windowHandle(), Qt::Key_CapsLock);
    EXPECT_NE(locks.IsOn(CLockIndicators::Caps), caps);
    // A pane is blank while its lock is off; its accessible name, checked next, names the lock in
    // words.
    EXPECT_EQ(locks.Pane(CLockIndicators::Caps)->text(),
              locks.IsOn(CLockIndicators::Caps) ? QStringLiteral("CAP") : QString());
    EXPECT_EQ(locks.Pane(CLockIndicators::Num)->accessibleName(), QStringLiteral("Num Lock"));
    EXPECT_EQ(locks.Pane(CLockIndicators::Scroll)->parentWidget(), window->statusBar());
}

TEST_F(DesktopShell, AboutBoxShowsTheVersionAndAsksForHelp) {
    QString text;
    int icons = 0;
    bool asked = false;
    // The About box is modal, so trigger() below does not return until it closes. This function is
    // queued beforehand and runs inside the box's own event loop, where it examines the box and
    // closes it.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            // A label without a picture returns a null pixmap, so only picture labels are counted.
            // The text kept is that of the last label that has one.
            if (!label->pixmap().isNull()) ++icons;
            if (!label->text().isEmpty()) text = label->text();
        }
        EXPECT_EQ(about->palette().color(QPalette::Window), QColor(0, 128, 128));
        EXPECT_EQ(about->GettingStartedButton()->text(), QStringLiteral("Getting Started ---"));
        // Connected before the click, because the signal is emitted during it.
        QObject::connect(about, &CAboutBox::helpIndexRequested, [&asked] { asked = true; });
        about->GettingStartedButton()->click();
        EXPECT_FALSE(about->isVisible()); // the box makes way for the help
    });
    // The spy has to be in place before the box opens, as the request for help is made while
    // trigger() is still running.
    QSignalSpy helpIndex(window->HelpIndexAction(), &QAction::triggered);
    window->AboutAction()->trigger();
    EXPECT_EQ(text, QStringLiteral("KORVANEL  Version 2.01"));
    EXPECT_EQ(icons, 2);
    EXPECT_TRUE(asked);
    // The box emits its request in either case, but a disabled action does not emit triggered, so
    // the expected count depends on whether the help index is enabled.
    EXPECT_EQ(helpIndex.count(), window->HelpIndexAction()->isEnabled() ? 1 : 0);
}

} // namespace
