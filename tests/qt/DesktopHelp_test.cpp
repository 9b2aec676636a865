// The help window: topics load, links lead to other topics, Ctrl+F finds words
// across pages, and context help opens the statements from the expression box.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBlock>

#include "QtTestSupport.h"
#include "ui/Help.h"
#include "ui/qt/HelpWindow.h"

namespace {

// A fresh window is made for each test, and the fixture owns it. It is shown before the test body
// runs because the clicks and key presses need a window with real geometry and focus.
class DesktopHelp : public ::testing::Test {
protected:
    void SetUp() override {
        help = std::make_unique<CHelpWindow>();
        help->show();
        // A fatal failure in SetUp keeps the test body from running, so no test clicks into a
        // window that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help.get()));
    }

    // The file name leaves the fragment out: a source of words.html#p_pivot gives words.html.
    // Tests that care about the section read the fragment separately.
    QString Page() const { return help->Browser()->source().fileName(); }
    QString Text() const { return help->Browser()->toPlainText(); }

    // Clicks the link whose text is linkText in the page shown.
    void ClickLink(const QString& linkText) {
        // The link is found in the document, scrolled into view and clicked at its place on
        // screen, so the browser follows it as it would for a user. The assertion leaves only this
        // helper; the calling test goes on to its own checks.
        CHelpBrowser* browser = help->Browser();
        QTextCursor cursor = browser->document()->find(linkText);
        // The first place where the text is a link, not a mention.
        while (!cursor.isNull()) {
            // A second cursor does the probing, because the found one must keep its selection as
            // the starting point of the next find.
            QTextCursor inside(browser->document());
            // charFormat() describes the character before the position. One past the start
            // therefore reads the first letter of the match, while the start itself would read
            // whatever stands before the link.
            inside.setPosition(cursor.selectionStart() + 1);
            if (inside.charFormat().isAnchor()) break;
            cursor = browser->document()->find(linkText, cursor);
        }
        ASSERT_FALSE(cursor.isNull()) << linkText.toStdString();
        // Setting the position drops the selection and leaves the cursor inside the first letter
        // of the link, where the click has to land.
        cursor.setPosition(cursor.selectionStart() + 1);
        browser->setTextCursor(cursor);
        // Scrolling must come before cursorRect(), whose result depends on the scroll position; a
        // link below the visible part would otherwise be clicked outside the viewport.
        browser->ensureCursorVisible();
        const QPoint at = browser->cursorRect(cursor).center();
        // cursorRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the browser widget around it.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<CHelpWindow> help;
};

TEST_F(DesktopHelp, EveryTopicOfTheListLoadsItsPage) {
    EXPECT_EQ(Page(), QStringLiteral("index.html"));
    const std::vector<SHelpContentsEntry> contents = HelpContents();
    // This is fatal because the loop uses the list row as an index into contents; the two must
    // have the same length and order.
    ASSERT_EQ(help->Topics()->count(), static_cast<int>(contents.size()));
    for (int row = 0; row < help->Topics()->count(); ++row) {
        QListWidgetItem* item = help->Topics()->item(row);
        const QRect rect = help->Topics()->visualItemRect(item);
        QTest::mouseClick(help->Topics()->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(Page().toStdString(), contents[row].m_page);
        // The page must mention the title shown in the list, which catches an entry that loads an
        // existing but wrong page.
        EXPECT_TRUE(Text().contains(item->text())) << contents[row].m_page;
        EXPECT_EQ(help->Topics()->currentRow(), row);
    }
}

// The history here is index.html, words.html, then words.html#p_pivot. A jump within a page counts
// as a step of its own, so the first step back drops just the fragment and the second returns to
// the index.
TEST_F(DesktopHelp, LinksLeadToTheirTopicAndBackReturns) {
    ClickLink(QStringLiteral("Words of the language"));
    EXPECT_EQ(Page(), QStringLiteral("words.html"));
    ClickLink(QStringLiteral("p_pivot"));
    EXPECT_EQ(help->Browser()->source().fragment(), QStringLiteral("p_pivot"));
    help->Browser()->backward();
    EXPECT_EQ(help->Browser()->source().fragment(), QString());
    help->Browser()->backward();
    EXPECT_EQ(Page(), QStringLiteral("index.html"));
}

TEST_F(DesktopHelp, CtrlFFindsAWordOnAnotherPage) {
    EXPECT_FALSE(help->SearchBox()->isVisible());
    QTest::keyClick(help.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(help->SearchBox()->isVisible());
    EXPECT_TRUE(help->SearchBox()->hasFocus());
    QTest::keyClicks(help->SearchBox(), QStringLiteral("eigenvectors"));
    QTest::keyClick(help->SearchBox(), Qt::Key_Return);
    EXPECT_NE(Page(), QStringLiteral("index.html"));
    // A hit is left selected in the browser. The comparison ignores case, since the page may write
    // the word with a capital.
    EXPECT_EQ(help->Browser()->textCursor().selectedText().toLower(),
              QStringLiteral("eigenvectors"));
    // The position is the end of the selected hit. A later hit on the same page must lie beyond
    // it; on another page the positions cannot be compared, so a changed page is accepted instead.
    const int first = help->Browser()->textCursor().position();
    const QString firstPage = Page();
    QTest::keyClick(help->SearchBox(), Qt::Key_Return);
    EXPECT_TRUE(Page() != firstPage || help->Browser()->textCursor().position() > first)
        << "Enter again finds the next place";
}

TEST_F(DesktopHelp, SearchForAWordNoPageHoldsSaysSo) {
    // The search starts away from the index, so the last check can tell that a failed search
    // leaves the reader on the page shown before.
    help->ShowTopic("p_pivot");
    EXPECT_FALSE(help->FindNext(QStringLiteral("xyzzy-frob")));
    EXPECT_TRUE(help->SearchNote()->text().contains(QStringLiteral("not in the help")));
    EXPECT_EQ(Page(), QStringLiteral("words.html"));
}

TEST_F(DesktopHelp, TopicOfAWordOpensItsSection) {
    help->ShowTopic("qr_alg");
    EXPECT_EQ(Page(), QStringLiteral("words.html"));
    EXPECT_EQ(help->Browser()->source().fragment(), QStringLiteral("qr_alg"));
    // A word without a section falls back to the index instead of staying at qr_alg.
    help->ShowTopic("no-such-word");
    EXPECT_EQ(Page(), QStringLiteral("index.html"));
}

TEST(DesktopContextHelp, ExpressionBoxOpensTheStatementsOtherwiseTheContents) {
    QWidget owner;
    OpenContextHelp(&owner, EHelpPlace::ExpressionBox);
    // The window is found as a child of owner, which also destroys it. The second call must reuse
    // it, and so the pointer stays good for the last check.
    CHelpWindow* help = owner.findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("language.html"));
    OpenContextHelp(&owner, EHelpPlace::Elsewhere);
    EXPECT_EQ(owner.findChildren<CHelpWindow*>().size(), 1) << "one help window per owner";
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("index.html"));
}

using DesktopHelpCommands = DesktopFixture;

// Only direct children count here, whereas the later count with findChildren() searches the whole
// tree and would also notice a second window nested deeper.
CHelpWindow* HelpOf(QWidget& window) {
    return window.findChild<CHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST_F(DesktopHelpCommands, HelpMenuAndF1OpenOneHelpWindow) {
    for (QAction* action : {window->HelpIndexAction(), window->HelpContentsAction(),
                            window->UsingHelpAction(), window->HelpAction()})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    window->HelpContentsAction()->trigger();
    CHelpWindow* help = HelpOf(*window);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("index.html"));
    window->UsingHelpAction()->trigger();
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("using-help.html"));

    // F1 with the focus in the expression box: the statements of the language.
    help->close();
    // A widget has focus only while its window is active, and the help window had taken over. The
    // pointer help is used again after close(), so closing must hide the window, not delete it.
    QApplication::setActiveWindow(window.get());
    Form().Expression()->setFocus();
    // The box has a line edit of its own, and either of the two may hold the focus.
    ASSERT_TRUE(Form().Expression()->hasFocus() || Form().Expression()->lineEdit()->hasFocus());
    window->HelpAction()->trigger();
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("language.html"));
    EXPECT_EQ(window->findChildren<CHelpWindow*>().size(), 1);

    // F1 in a grid cell, a dimension box or a block button: the page of the grid.
    for (QWidget* control : {static_cast<QWidget*>(Cell(3, 2)), Form().Control(ctl::kRowDim),
                             Form().Control(ctl::kFirstBlockButton)}) {
        // Going back to the contents first makes sure that grid.html comes from this key press and
        // is not left over from the control before.
        window->HelpContentsAction()->trigger();
        QApplication::setActiveWindow(window.get());
        control->setFocus();
        ASSERT_TRUE(control->hasFocus()) << control->accessibleName().toStdString();
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("grid.html"))
            << control->accessibleName().toStdString();
    }
}

TEST_F(DesktopHelpCommands, PrintCommandsFollowTheActiveDocument) {
    EXPECT_TRUE(window->PrintAction()->isEnabled());
    EXPECT_TRUE(window->PrintPreviewAction()->isEnabled());
    EXPECT_TRUE(window->PrintSetupAction()->isEnabled());
    for (QMdiSubWindow* child : window->MdiArea()->subWindowList())
        child->close();
    // Pending events of the closed windows are handled before the states of the actions are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->PrintAction()->isEnabled());
    EXPECT_FALSE(window->PrintPreviewAction()->isEnabled());
}

} // namespace
