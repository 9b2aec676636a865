// The desktop program's spreadsheet driven through its real widgets, offscreen.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <functional>

#include "QtTestSupport.h"
#include "ui/qt/QtMessageBox.h"

namespace {

using DesktopSpreadsheet = DesktopFixture;

// Rounds to the nearest integer and adds a point, the form in which the grid prints whole numbers:
// 25 gives "25.". The rounding also absorbs a tiny error from std::pow, so only whole expected
// values may be passed.
std::string WholeText(double value) {
    return std::to_string(std::llround(value)) + ".";
}

// The fixed texts of the form, blanks included, and the expression box's
// examples after the separator, one of which runs when chosen and entered.
TEST_F(DesktopSpreadsheet, FormCarriesItsExactTexts) {
    // Label texts and group titles go into one list, so the check holds whichever of the two
    // widget kinds carries a text.
    QStringList statics;
    for (const QLabel* label : Form().findChildren<QLabel*>())
        statics << label->text();
    for (const QGroupBox* group : Form().findChildren<QGroupBox*>())
        statics << group->title();
    for (const char* text : {"Matrix Expression Evaluation/Construction", "Row dimn Col dimn",
                             "Spread Contents", "S  e  l  e  c  t  ", "Re", "Im"})
        EXPECT_TRUE(statics.contains(QString(text))) << text;
    EXPECT_EQ(Form().Button(ctl::kEvaluate)->text(), QStringLiteral("Evaluate"));
    EXPECT_TRUE(Form().Button(ctl::kEvaluate)->isDefault());
    EXPECT_EQ(Form().Button(ctl::kSave)->text(), QStringLiteral("Save"));

    QComboBox* box = Form().Expression();
    EXPECT_TRUE(box->isEditable());
    const int separator = box->findText(QString::fromLatin1(kHistorySeparator));
    // findText gives -1 for a missing item, and separator + 1 would then point at item 0, so the
    // test stops here.
    ASSERT_GE(separator, 0);
    EXPECT_EQ(box->itemText(separator + 1), QStringLiteral("init(\"x+y^x\",5,5)"));
    EXPECT_EQ(box->itemText(box->count() - 1),
              QStringLiteral("@sin(exp(ln(10)))^2+cos(sqrt(100))^2"));
    const int hilbert = box->findText(QStringLiteral("init(\"1/(x+y-1)\",8,8)"));
    ASSERT_GT(hilbert, separator);
    // Choosing an item of an editable box copies its text into the edit line, and Return then runs
    // it. The cell checked below is x=1, y=2: 1/(1+2-1) = 0.5.
    box->setCurrentIndex(hilbert);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Text(ctl::kRowDim), "8");
    EXPECT_EQ(Text(ctl::kColDim), "8");
    EXPECT_EQ(CellText(0, 1), "0.5");
}

TEST_F(DesktopSpreadsheet, TypedInitCommandShowsTheComplexGrid) {
    TypeCommand(QStringLiteral("init(\"x+i(y^x)\",5,5)"));
    EXPECT_EQ(Text(ctl::kRowDim), "5");
    EXPECT_EQ(Text(ctl::kColDim), "5");
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col) {
            // x is the matrix row and y the column, both counted from 1, while grid cells count
            // from 0. A complex element takes two grid rows. For row 3, column 2 the real part
            // "3." stands in grid row 4 and the imaginary part 2^3, "8.", in grid row 5.
            EXPECT_EQ(CellText(2 * (row - 1), col - 1), WholeText(row)) << row << "," << col;
            EXPECT_EQ(CellText(2 * row - 1, col - 1), WholeText(std::pow(col, row)))
                << row << "," << col;
        }
    // Labels pair up like the cells: an even offset carries the matrix row number (offset 4 gives
    // "3"), the odd one after it marks the imaginary part.
    for (int k = 0; k < 10; k += 2) {
        EXPECT_EQ(Text(ctl::kFirstRowLabel + k), std::to_string(k / 2 + 1));
        EXPECT_EQ(Text(ctl::kFirstRowLabel + k + 1), "+i ");
    }
    // Five complex rows use grid rows 0 to 9, so row 10 is the first one past the matrix.
    EXPECT_EQ(CellText(10, 0), "");
    EXPECT_EQ(Form().Expression()->itemText(0).toStdString(), "init(\"x+i(y^x)\",5,5)");
    EXPECT_EQ(Doc().DisplayCaption(), "init(\"x+i(y^x)\",5,5)");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The real combo box keeps at most 24 items and never loses the typed text
// while its list changes, even when the item it shows is the one removed.
TEST_F(DesktopSpreadsheet, HistoryListOfTheComboBox) {
    QComboBox* box = Form().Expression();
    for (int k = 0; k < 14; ++k) {
        // Item 14 is shown before each command, so the list changes while the box stands on an
        // entry well down the list.
        box->setCurrentIndex(14);
        const QString command = QStringLiteral("@%1/5").arg(k);
        TypeCommand(command);
        ASSERT_EQ(box->currentText(), command);
        ASSERT_EQ(box->itemText(0), command);
        ASSERT_LE(box->count(), 24);
    }
    // Fourteen different commands have gone in at the top, yet the last example is still at the
    // end: making room must not eat the list from its bottom.
    EXPECT_EQ(box->itemText(box->count() - 1).toStdString(), kExampleCommands.back());
    // The last pass has k = 13. The quotient 13/5 is a real 2.6, not cut to an integer.
    EXPECT_EQ(Doc().Scalar(), CComplex(13.0 / 5.0));
}

TEST_F(DesktopSpreadsheet, TypedCellsAreSavedIntoU) {
    TypeInto(Edit(ctl::kRowDim), QStringLiteral("2"));
    TypeInto(Edit(ctl::kColDim), QStringLiteral("2"));
    TypeInto(Cell(0, 0), QStringLiteral("1/4"));
    // U is still shown as real while the cells are typed, so grid row 1 means matrix row 1 here.
    // The complex entry typed next changes that once the grid is saved.
    TypeInto(Cell(1, 1), QStringLiteral("-3"));
    TypeInto(Cell(0, 1), QStringLiteral("2+i(5)"));
    QTest::mouseClick(Form().Button(ctl::kSave), Qt::LeftButton);
    const CMatrix& u = Doc().U();
    ASSERT_EQ(u.Rows(), 2u);
    ASSERT_EQ(u.Cols(), 2u);
    EXPECT_EQ(u.ElementAt(0, 0), CComplex(0.25));
    EXPECT_EQ(u.ElementAt(0, 1), CComplex(2.0, 5.0));
    EXPECT_EQ(u.ElementAt(1, 1), CComplex(-3.0));
    // U is complex now: real parts above imaginary parts.
    EXPECT_EQ(CellText(0, 0), "0.25");
    // Grid row 1 now holds the imaginary parts of matrix row 0, hence the 5 from "2+i(5)". The -3
    // typed at grid row 1 has moved to grid row 2, because matrix row r starts at grid row 2r.
    EXPECT_EQ(CellText(1, 1), "5.");
    EXPECT_EQ(CellText(2, 1), "-3.");
    EXPECT_EQ(Form().Expression()->currentText().toStdString(), ">>U");
    // Fractions, negative numbers and complex expressions are all accepted as cell entries without
    // raising a box.
    EXPECT_TRUE(messages.Shown().empty());
}

// Alt+S in a cell saves the grid, as the Save button does.
TEST_F(DesktopSpreadsheet, AltSInACellSavesTheGrid) {
    // Qt matches a shortcut against the active window, so the key press below may only be sent
    // once activation has really happened.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TypeInto(Edit(ctl::kRowDim), QStringLiteral("2"));
    TypeInto(Cell(1, 0), QStringLiteral("7"));
    QTest::keyClick(Cell(1, 0), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(Doc().U().Rows(), 2u);
    EXPECT_EQ(Doc().U().ElementAt(1, 0), CComplex(7.0));
    EXPECT_EQ(Form().Expression()->currentText().toStdString(), ">>U");
}

// Enter in a cell stores the typed cells; the command waiting in the expression
// box is not run again.
TEST_F(DesktopSpreadsheet, EnterInACellStoresTheTypedCells) {
    // This command would give U five rows. The single row found after Enter is what shows that it
    // did not run.
    Form().Expression()->setEditText(QStringLiteral("init(\"x\",5,1)"));
    TypeInto(Cell(0, 0), QStringLiteral("7/2"));
    QTest::keyClick(Cell(0, 0), Qt::Key_Return);
    EXPECT_EQ(Doc().U().Rows(), 1u);
    EXPECT_EQ(Doc().U().ElementAt(0, 0), CComplex(3.5));
    // The stored value is written back to the cell, so the typed "7/2" is replaced by its result.
    EXPECT_EQ(CellText(0, 0), "3.5");
    EXPECT_EQ(Form().Expression()->currentText().toStdString(), ">>U");
}

TEST_F(DesktopSpreadsheet, EnterInTheContentsBoxEvaluatesAndAddsNoLine) {
    // Control returns a general widget. The cast yields null if the contents box is of another
    // class, and the test stops before using it.
    auto* contents = qobject_cast<QPlainTextEdit*>(Form().Control(ctl::kContents));
    ASSERT_NE(contents, nullptr);
    Form().Expression()->setEditText(QStringLiteral("init(\"x\",4,2)"));
    contents->setFocus();
    // Key_Enter is the keypad key, while the other tests press Key_Return. It must run the waiting
    // command instead of breaking the line in the text box.
    QTest::keyClick(contents, Qt::Key_Enter);
    EXPECT_EQ(Doc().U().Rows(), 4u);
    EXPECT_EQ(Doc().U().Cols(), 2u);
    EXPECT_FALSE(contents->toPlainText().contains('\n'));
}

TEST_F(DesktopSpreadsheet, BlockButtonsPageThroughALargeMatrix) {
    TypeCommand(QStringLiteral("init(\"x+y\",25,12)"));
    struct Step {
        int blockRow, blockCol;
        std::string first, label;
        int filledRows, filledCols;
    };
    // One block shows 20 rows by 8 columns. Block (2, 2) therefore starts at matrix row 21, column
    // 9, where x+y = 30, and has 25-20 = 5 rows and 12-8 = 4 columns left. The list ends on block
    // (1, 1), so a full block must also be redrawn correctly after partly filled ones.
    const Step steps[] = {
        {2, 1, "22.", "21", 5, 8},
        {1, 2, "10.", "1", 20, 4},
        {2, 2, "30.", "21", 5, 4},
        {1, 1, "2.", "1", 20, 8},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.blockRow << step.blockCol);
        QTest::mouseClick(Form().Button(ctl::BlockButtonId(step.blockRow, step.blockCol)),
                          Qt::LeftButton);
        EXPECT_EQ(CellText(0, 0), step.first);
        EXPECT_EQ(Text(ctl::kFirstRowLabel), step.label);
        EXPECT_NE(CellText(step.filledRows - 1, step.filledCols - 1), "");
        // Only a partly filled block has a cell just past its data. With 20 rows or 8 columns in
        // use that index would lie outside the block.
        if (step.filledRows < 20) {
            EXPECT_EQ(CellText(step.filledRows, 0), "");
        }
        if (step.filledCols < 8) {
            EXPECT_EQ(CellText(0, step.filledCols), "");
        }
    }
    // Twelve columns need two blocks across, so the buttons of block columns 3 and 4 are off. The
    // block row plays no part: rows 3 and 4 stay enabled in the first two columns, although 25
    // rows fill only two blocks down.
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(Form().Button(ctl::BlockButtonId(row, col))->isEnabled(), col <= 2);
}

TEST_F(DesktopSpreadsheet, ViewMenuTogglesLongAndForceComplexDisplay) {
    TypeCommand(QStringLiteral("init(\"1/(x+y-1)\",3,3)"));
    EXPECT_EQ(CellText(0, 1), "0.5");
    EXPECT_EQ(CellText(2, 2), "0.2");
    // Triggering the action redraws the same U without a new command. Cell (1, 1) is x=2, y=2, so
    // 1/3 shows 15 places here and 7 after switching back.
    window->LongDisplayAction()->trigger();
    EXPECT_TRUE(window->LongDisplayAction()->isChecked());
    EXPECT_EQ(CellText(1, 1), "0.333333333333333");
    // The pitch is the display mode's fixed one, or wider where the font needs it.
    const int longPitch = Cell(0, 0)->width();
    EXPECT_GE(longPitch, 135);
    // The distance between left edges equals the width, so neighbouring cells touch without gap or
    // overlap.
    EXPECT_EQ(Cell(0, 1)->geometry().left() - Cell(0, 0)->geometry().left(), longPitch);
    window->LongDisplayAction()->trigger();
    EXPECT_FALSE(window->LongDisplayAction()->isChecked());
    EXPECT_GE(Cell(0, 0)->width(), 90);
    EXPECT_LT(Cell(0, 0)->width(), longPitch);
    // Measured at the far end of the block, so that the return to the narrow pitch is seen to
    // reach the later columns too.
    EXPECT_EQ(Cell(7, 7)->geometry().left() - Cell(7, 6)->geometry().left(), Cell(0, 0)->width());
    EXPECT_EQ(CellText(1, 1), "0.3333333");

    window->ForceComplexAction()->trigger();
    EXPECT_TRUE(window->ForceComplexAction()->isChecked());
    // Forcing complex display gives this real matrix two grid rows per matrix row. Grid row 1
    // becomes the zero imaginary part of the first row, and the 1/3 seen before at (1, 1) moves
    // down to (2, 1).
    EXPECT_EQ(CellText(1, 0), "0.");
    EXPECT_EQ(CellText(2, 1), "0.3333333");
    EXPECT_EQ(Text(ctl::kFirstRowLabel + 1), "+i ");
}

// Keeps menu order and the ampersands, so a comparison pins both the sequence of the items and
// their access keys.
QStringList ActionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

TEST_F(DesktopSpreadsheet, ViewMenuItemsShowAndHideTheBars) {
    const QList<QAction*> menus = window->menuBar()->actions();
    EXPECT_EQ(ActionTexts(menus),
              QStringList({"&File", "&Edit", "&View", "&Buttons", "&Window", "&Help"}));
    QMenu* view = menus.at(2)->menu();
    ASSERT_NE(view, nullptr);
    const QList<QAction*> items = view->actions();
    EXPECT_EQ(ActionTexts(items),
              QStringList({"&Toolbar", "&Status Bar", "Force Complex Display", "&Long Display", "",
                           "&Pattern of U", "&Eigenvalues of U"}));
    QToolBar* toolbar = window->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    // The items are taken by index below, so a menu of another length ends the test here.
    ASSERT_EQ(items.size(), 7);
    for (QAction* item : {items.at(0), items.at(1)}) {
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());
    // A second trigger brings the status bar back. isVisible is true only while the window itself
    // is shown as well.
    items.at(1)->trigger();
    EXPECT_TRUE(window->statusBar()->isVisible());
}

TEST_F(DesktopSpreadsheet, TooLargeMatrixIsKeptWithAMessage) {
    TypeCommand(QStringLiteral("init(\"x\",3,20)"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Matrix is too large for display"});
    EXPECT_EQ(Doc().U().Cols(), 20u);
    EXPECT_EQ(Text(ctl::kColDim), "20");
    // Column 8 is the last one of the first block and x is 3 in the third row: the part that fits
    // is still displayed.
    EXPECT_EQ(CellText(2, 7), "3.");
}

// Looks at the grid whenever a box comes.
class CGridWitness : public IMessageBox {
public:
    // Reads the grid at the moment of the call, before the command can go on, and answers at once
    // so that nothing waits for a user.
    EAnswer Show(const std::string&, EButtons buttons) override {
        m_seen.push_back(m_look());
        return DefaultAnswer(buttons);
    }
    // Must be set before the first box comes, since calling an empty std::function throws.
    std::function<std::string()> m_look;
    std::vector<std::string> m_seen;
};

// The box stands over the part of the new U the grid reaches, not over the old block.
TEST(DesktopTooLarge, MessageComesOverTheNewBlock) {
    CTestMainWindow::ForgetRecentFiles();
    // Declared before the window, so it is destroyed after it and outlives the reference handed
    // over.
    CGridWitness witness;
    CTestMainWindow window(witness);
    window.show();
    CDocumentWindow* document = window.NewDocument();
    ASSERT_NE(document, nullptr);
    witness.m_look = [document] {
        return document->Form().Cell(0, 0)->text().toStdString() + " " +
               document->Form().Surface().GetText(ctl::kColDim);
    };
    // The command goes straight to the document, not through the expression box. The first cell
    // must already read 1+7 = 8 and the column box 20 when the one box appears.
    document->Document().EvaluateCommand("init(\"x+7\",3,20)");
    EXPECT_EQ(witness.m_seen, std::vector<std::string>{"8. 20"});
}

TEST_F(DesktopSpreadsheet, FormScrollsOverItsWholeSize) {
    EXPECT_TRUE(Form().rect().contains(Form().childrenRect()));
    window->LongDisplayAction()->trigger();
    // Long display widens the cells, so the form has to grow with them or its right-hand controls
    // would fall outside the area that can be scrolled.
    EXPECT_TRUE(Form().rect().contains(Form().childrenRect()));
    document->resize(500, 300);
    EXPECT_GT(document->horizontalScrollBar()->maximum(), 0);
    // The page steps are fixed and do not follow the viewport: 600 is more than the 500 the window
    // was just given.
    EXPECT_EQ(document->horizontalScrollBar()->pageStep(), 600);
    EXPECT_EQ(document->verticalScrollBar()->pageStep(), 280);
}

TEST_F(DesktopSpreadsheet, MainWindowRoutesToTheActiveDocument) {
    CDocumentWindow* second = window->NewDocument();
    ASSERT_EQ(window->ActiveDocumentWindow(), second);
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx:2"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Radiv2.mtx:2"));
    // The action changes only the active document, which is the one created last.
    window->LongDisplayAction()->trigger();
    EXPECT_TRUE(second->LongDisplay());
    EXPECT_FALSE(document->LongDisplay());
    // The list comes in creation order by default, so its front is the fixture's first document.
    window->MdiArea()->setActiveSubWindow(window->MdiArea()->subWindowList().front());
    EXPECT_EQ(window->ActiveDocumentWindow(), document);
    // The check mark has to follow the document that became active, whose display was never
    // switched to long.
    EXPECT_FALSE(window->LongDisplayAction()->isChecked());
}

// What the status bar shows: its message, or else its visible idle text.
QString StatusText(QMainWindow& window) {
    QStatusBar* bar = window.statusBar();
    if (!bar->currentMessage().isEmpty()) return bar->currentMessage();
    QString shown;
    // Qt hides the ordinary widgets of a status bar while a temporary message is up, so only
    // visible labels count. The window must be shown for any to qualify.
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible()) shown += label->text();
    return shown;
}

TEST_F(DesktopSpreadsheet, StatusBarReturnsToItsIdleText) {
    EXPECT_EQ(StatusText(*window), QStringLiteral("For Help, press F1"));
    window->LongDisplayAction()->showStatusText(window.get());
    EXPECT_EQ(StatusText(*window), QStringLiteral("Display 15 decimal places"));
    // Qt sends a status tip event without text when the pointer leaves an action; the bar must
    // then drop the tip.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(window.get(), &leave);
    EXPECT_EQ(StatusText(*window), QStringLiteral("For Help, press F1"));
}

// Notes the cursor the application shows whenever a box comes up.
class CCursorAtBox : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons) override {
        const QCursor* cursor = QApplication::overrideCursor();
        // No override cursor is noted as an arrow, so a box that comes without the wait cursor can
        // be told from one under it.
        m_shapes.push_back(cursor == nullptr ? Qt::ArrowCursor : cursor->shape());
        return EAnswer::OK;
    }
    std::vector<Qt::CursorShape> m_shapes;
};

// A box raised while the command runs comes up under the wait cursor, and
// the cursor is back once the command is done.
TEST(DesktopWaitCursor, ShowsWhileTheCommandRuns) {
    CCursorAtBox boxes;
    CTestMainWindow window(boxes);
    window.show();
    CDocumentWindow* document = window.NewDocument();
    // Twenty columns raise the "too large" box in the middle of the command, which gives the
    // witness its one look at the cursor.
    document->Form().Expression()->setEditText(QStringLiteral("init(\"x\",3,20)"));
    QTest::mouseClick(document->Form().Button(ctl::kEvaluate), Qt::LeftButton);
    EXPECT_EQ(boxes.m_shapes, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    // Null means that every override set during the command has been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The desktop box gives the user a pointer while it waits, then the wait cursor again.
TEST(DesktopMessageBox, PointerWhileTheBoxWaits) {
    CQtMessageBox box;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as the wait cursor, so the check below fails if the callback never gets to run.
    Qt::CursorShape during = Qt::WaitCursor;
    // Show blocks in the box's own event loop, so the timer is set first and fires inside that
    // loop. The click on OK is what lets Show return.
    QTimer::singleShot(0, [&] {
        during = QApplication::overrideCursor()->shape();
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(box.Show("Matrix is too large for display", EButtons::OK), EAnswer::OK);
    EXPECT_EQ(during, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Override cursors form a stack shared by the whole application. The one pushed at the start
    // is taken off so that it does not reach later tests.
    QApplication::restoreOverrideCursor();
}

// The desktop box is captioned with the application title and answers as clicked.
TEST(DesktopMessageBox, CaptionAndAnswer) {
    CQtMessageBox box;
    QString caption, text;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // Caption and text are copied out while the box is up, before the click closes it.
        caption = shown->windowTitle();
        text = shown->text();
        // Cancel is clicked here and OK in the test before, so the answer is seen to follow the
        // button.
        shown->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(box.Show("Matrix is too large for display", EButtons::OKCancel), EAnswer::Cancel);
    EXPECT_EQ(caption.toStdString(), kApplicationTitle);
    EXPECT_EQ(text.toStdString(), "Matrix is too large for display");
}

} // namespace
