// Matrices between the desktop program and the world: copy and paste through
// the real clipboard, pasting a spreadsheet block, the cell's own copy and
// paste, and the register browser and viewer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>

#include "QtTestSupport.h"
#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "support/MatrixRows.h"
#include "support/RowName.h"
#include "ui/qt/Clipboard.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/ExchangeActions.h"
#include "ui/qt/ExpressionHistory.h"
#include "ui/qt/RegisterBrowser.h"
#include "ui/qt/RegisterViewer.h"

namespace {

// Counts refreshes from document to view: UpdateData(false) is a load and adds 1, UpdateData(true)
// is a store and adds 0. Tests read m_nLoads to learn whether a command refreshed its views.
struct CLoadCounter : IDocumentView {
    void UpdateData(bool store) override { m_nLoads += store ? 0 : 1; }
    int m_nLoads = 0;
};

// A fresh document with a view that counts its refreshes.
struct CTestDocument {
    // The view is attached after OnNewDocument, so nothing the set-up does reaches the counter and
    // a test starts from 0 loads.
    CTestDocument() {
        doc.OnNewDocument();
        doc.AddView(view);
    }
    // The view is declared last and so is destroyed before doc. Removing it here keeps the
    // document from holding a view that is already gone.
    ~CTestDocument() { doc.RemoveView(view); }
    // Must stay declared before doc, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    CRecordingMessageBox messages;
    CKorvDoc doc{messages};
    CLoadCounter view;
};

// Compares with != and no tolerance, so a copy that loses the last digit of a value fails.
// Captions and column names are not compared. The first difference is reported with row and column
// counted from 1.
testing::AssertionResult SameElements(const CMatrix& a, const CMatrix& b) {
    // The sizes must agree before the loops run, because they index b with the bounds of a.
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return testing::AssertionFailure()
               << a.Rows() << "x" << a.Cols() << " for " << b.Rows() << "x" << b.Cols();
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c)
            if (a.ElementAt(r, c).m_re != b.ElementAt(r, c).m_re ||
                a.ElementAt(r, c).m_im != b.ElementAt(r, c).m_im)
                return testing::AssertionFailure() << "element " << r + 1 << "," << c + 1;
    return testing::AssertionSuccess();
}

TEST(DesktopExchange, CopiedUPastesIntoAFreshDocumentThroughTheClipboard) {
    CTestDocument from;
    from.doc.U() = FromRows({{1.5, {2, -1}}, {0.25, 1e-20}, {-3, 7}});
    QClipboard& clipboard = *QApplication::clipboard();
    // The second argument is the cell being edited; with null the command works on U.
    CopyCommand(from.doc, nullptr, clipboard);
    // One complex element makes the others carry an imaginary part too, so 1.5 becomes 1.5+0i; a
    // purely real U is written without it. 1e-20 has to keep its exponent and not turn into 0.
    EXPECT_EQ(clipboard.mimeData()->text(),
              QStringLiteral("1.5+0i\t2-1i\n0.25+0i\t1e-20+0i\n-3+0i\t7+0i\n"));
    EXPECT_TRUE(clipboard.mimeData()->hasFormat(QString::fromLatin1(kCsvMimeType)));

    CTestDocument to;
    // Stores a determinant, whatever its value, so that the HasDeterminant check after the paste
    // has something to see cleared.
    to.doc.U().SetDeterminant(to.doc.U().Determinant());
    QString note;
    ASSERT_TRUE(PasteCommand(to.doc, nullptr, clipboard, note));
    EXPECT_TRUE(SameElements(to.doc.U(), from.doc.U()));
    EXPECT_EQ(to.doc.U().Caption(), "pasted");
    EXPECT_FALSE(to.doc.U().HasDeterminant()) << "caches cleared";
    // The whole paste refreshes the views once, not once per element.
    EXPECT_EQ(to.view.m_nLoads, 1);
    EXPECT_TRUE(note.isEmpty());
}

TEST(DesktopExchange, SpreadsheetBlockPastesAsItsMatrix) {
    // Tabs separate the elements here, so the comma in 2,5 can be read as a decimal comma. The
    // lines end in CR LF, 4e2 reads as 400, and the blank line at the end adds no row.
    QApplication::clipboard()->setText(QStringLiteral("Re\tIm\r\n1\t2,5\r\n-3\t4e2\r\n\r\n"));
    CTestDocument doc;
    QString note;
    ASSERT_TRUE(PasteCommand(doc.doc, nullptr, *QApplication::clipboard(), note));
    EXPECT_TRUE(SameElements(doc.doc.U(), FromRows({{1, 2.5}, {-3, 400}}))) << "a decimal comma";
    // A skipped heading is no failure: the paste returns true, and the note tells the user what
    // was left out.
    EXPECT_EQ(note, QStringLiteral("Line 1 holds no numbers and was skipped as column names."));
}

TEST(DesktopExchange, RefusedPasteSaysWhyAndChangesNothing) {
    // Two elements in the first line and one in the second cannot form a matrix.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\n"));
    CTestDocument doc;
    doc.doc.U() = FromRows({{9}});
    QString note;
    EXPECT_FALSE(PasteCommand(doc.doc, nullptr, *QApplication::clipboard(), note));
    EXPECT_TRUE(SameElements(doc.doc.U(), FromRows({{9}})));
    // No load is counted, since U did not change. The reason goes to the document's message box.
    EXPECT_EQ(doc.view.m_nLoads, 0);
    ASSERT_EQ(doc.messages.Texts().size(), 1u);
    EXPECT_EQ(doc.messages.Texts()[0],
              "Cannot paste the clipboard: line 2 has 1 elements where line 1 has 2.");
}

TEST(DesktopExchange, ACellBeingEditedKeepsItsCopyAndPaste) {
    CTestDocument doc;
    doc.doc.U() = FromRows({{1, 2}});
    // The cell belongs to no window and has no focus, so the choice between cell and U rests on
    // the pointer passed in, the selection and the clipboard text.
    QLineEdit cell(QStringLiteral("3.25"));
    QClipboard& clipboard = *QApplication::clipboard();

    cell.selectAll();
    CopyCommand(doc.doc, &cell, clipboard);
    EXPECT_EQ(clipboard.text(), QStringLiteral("3.25")) << "selected cell text";
    cell.deselect();
    CopyCommand(doc.doc, &cell, clipboard);
    EXPECT_EQ(clipboard.text(), QStringLiteral("1\t2\n")) << "no selection: U";

    QString note;
    clipboard.setText(QStringLiteral("7.5"));
    // Empties the cell first, so that the text checked below can come from the paste alone and not
    // be mixed with the 3.25.
    cell.clear();
    // False does not mean failure here: the return value tells whether U was replaced, and this
    // value went into the cell instead.
    EXPECT_FALSE(PasteCommand(doc.doc, &cell, clipboard, note));
    EXPECT_EQ(cell.text(), QStringLiteral("7.5")) << "a single value goes into the cell";
    // Two elements are more than a cell can hold, so the same call now leaves the cell aside and
    // replaces U.
    clipboard.setText(QStringLiteral("5\t6\n"));
    EXPECT_TRUE(PasteCommand(doc.doc, &cell, clipboard, note));
    EXPECT_TRUE(SameElements(doc.doc.U(), FromRows({{5, 6}}))) << "a block goes into U";
}

TEST(DesktopExchange, ViewerFormatsOnDemandAndCopiesTheSelection) {
    // Over four million elements, of which two are set. The checks ask for the text of single
    // cells, up to the far corner.
    CMatrix big(2048, 2048);
    big.SetElement(2047, 2047, CComplex(1.0 / 3.0));
    big.SetElement(0, 1, CComplex(-2.0));
    CRegisterViewer viewer('A', big);
    CRegisterModel& model = *viewer.Model();
    EXPECT_EQ(model.rowCount(), 2048);
    EXPECT_EQ(model.columnCount(), 2048);
    EXPECT_EQ(model.CellText(2047, 2047), QStringLiteral("0.3333333"));
    // Ticking the box changes the digits of the same element at once, with no call to reload the
    // model.
    viewer.LongBox()->setChecked(true);
    EXPECT_EQ(model.CellText(2047, 2047), QStringLiteral("0.333333333333333"));
    // The grid's forms: the imaginary parts in a row of their own under the real parts.
    viewer.ComplexBox()->setChecked(true);
    // Matrix row r, counted from 0, takes table rows 2r and 2r+1, so 2048 rows become 4096.
    // Element (0, 1) has its real part at table row 0 and its imaginary part at row 1; the last
    // matrix row starts at 4094, labelled 4094 / 2 + 1 = 2048.
    EXPECT_EQ(model.rowCount(), 4096);
    EXPECT_EQ(model.CellText(0, 1), QStringLiteral("-2"));
    EXPECT_EQ(model.CellText(1, 1), QStringLiteral("0"));
    EXPECT_EQ(model.headerData(4094, Qt::Vertical).toString(), QStringLiteral("2048"));
    EXPECT_EQ(model.headerData(4095, Qt::Vertical).toString(), QStringLiteral("+i"));
    EXPECT_EQ(model.CellText(4094, 2047), QStringLiteral("0.333333333333333"));

    // Table rows 0 to 3 are the matrix rows 1 and 2.
    viewer.View()->selectionModel()->select(QItemSelection(model.index(0, 0), model.index(3, 2)),
                                            QItemSelectionModel::Select);
    // Four selected table rows give two lines of text, because the two table rows of a matrix row
    // are joined again. The imaginary parts are all 0, so the elements are written as plain reals.
    viewer.CopySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0\t-2\t0\n0\t0\t0\n"));
}

TEST(DesktopExchange, BrowserListsEveryRegisterAndRecallsIntoU) {
    CTestDocument doc;
    CMatrix& b = *doc.doc.GetRegister('B');
    b.SetSize(2, 2, "k");
    b.CopyContents(FromRows({{1, {0, 1}}, {2, 3}}));
    b.SetCaption("mine");
    // Deliberately not the determinant of these elements, which is 1*3 - i*2 = 3 - 2i. The
    // browser's "det 4, 0" therefore shows the stored value and no fresh calculation.
    b.SetDeterminant(CComplex(4, 0));
    CRegisterBrowser browser(doc.doc);
    QTableWidget& table = *browser.Table();
    // One row per letter from A to Z without O. Letters before O sit at their place in the
    // alphabet counted from 0 (B at 1), later ones a row higher: P at 15 - 1 = 14, U at 20 - 1 =
    // 19, Z at 24. The row numbers in the other tests follow from this.
    ASSERT_EQ(table.rowCount(), 25);
    EXPECT_EQ(table.item(24, 0)->text(), QStringLiteral("Z"));
    EXPECT_EQ(table.item(14, 0)->text(), QStringLiteral("P")) << "no O";
    const QStringList row = {QStringLiteral("B"),       QStringLiteral("2 x 2"),
                             QStringLiteral("k"),       QStringLiteral("mine"),
                             QStringLiteral("complex"), QStringLiteral("det 4, 0")};
    for (int col = 0; col < row.size(); ++col)
        EXPECT_EQ(table.item(1, col)->text(), row[col]);

    // RecallSelected and OpenSelected take no letter; they work on the row of the table's current
    // cell.
    table.setCurrentCell(1, 0);
    browser.RecallSelected();
    EXPECT_TRUE(SameElements(doc.doc.U(), b));
    EXPECT_EQ(table.item(19, 1)->text(), QStringLiteral("2 x 2")) << "U's row follows the refresh";
    CRegisterViewer* viewer = browser.OpenSelected();
    // Element (0, 1) is i: its real part 0 is in table row 0 and its imaginary part 1 in row 1.
    // The viewer opens a complex matrix in this two-row form without the box being ticked by hand.
    EXPECT_EQ(viewer->Model()->CellText(0, 1), QStringLiteral("0."));
    EXPECT_EQ(viewer->Model()->CellText(1, 1), QStringLiteral("1."));
    EXPECT_EQ(viewer->Model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("+i"));
}

// A viewer shows its register as it is after each command: new size, values
// and caption, a complex result in two rows per matrix row; it closes once the
// register is empty. A viewer of another register stays as it was.
TEST(DesktopExchange, ViewerFollowsItsRegister) {
    CTestDocument doc;
    // A command's result goes into U, which makes it 30 x 12 before the viewer opens.
    doc.doc.EvaluateCommand("init(\"x\",30,12)");
    CRegisterBrowser browser(doc.doc);
    browser.Table()->setCurrentCell(19, 0);
    ASSERT_EQ(browser.SelectedLetter(), 'U');
    // The viewer is destroyed once its register is empty. A QPointer then becomes null, where a
    // plain pointer would dangle and could not be tested.
    QPointer<CRegisterViewer> viewer = browser.OpenSelected();
    browser.Table()->setCurrentCell(0, 0);
    QPointer<CRegisterViewer> viewerA = browser.OpenSelected();
    // Kept to show later that commands changing U leave the viewer of A alone.
    const QString titleA = viewerA->windowTitle();
    ASSERT_TRUE(viewer->windowTitle().startsWith(QStringLiteral("Register U (30 x 12)")));

    doc.doc.EvaluateCommand("init(\"x+y\",12,12)");
    EXPECT_TRUE(viewer->windowTitle().startsWith(QStringLiteral("Register U (12 x 12)")))
        << viewer->windowTitle().toStdString();
    EXPECT_EQ(viewer->Model()->rowCount(), 12);
    // x and y count from 1, so the last element of the 12 x 12 matrix is 12 + 12 = 24.
    EXPECT_EQ(viewer->Model()->CellText(11, 11), QStringLiteral("24."));
    EXPECT_EQ(viewerA->windowTitle(), titleA);

    doc.doc.EvaluateCommand("init(\"x+i(y)\",2,2)");
    EXPECT_EQ(viewer->Model()->rowCount(), 4);
    // Table row 3 holds the imaginary parts of the second matrix row; in the second column y is 2.
    EXPECT_EQ(viewer->Model()->CellText(3, 1), QStringLiteral("2."));
    EXPECT_TRUE(viewer->ComplexBox()->isChecked());
    // A complex register needs the two-row form, so the box is ticked and locked until the
    // register is real again.
    EXPECT_FALSE(viewer->ComplexBox()->isEnabled());
    // Real again: the box shows what the table shows, the user's own choice.
    doc.doc.EvaluateCommand("init(\"x\",3,3)");
    EXPECT_EQ(viewer->Model()->rowCount(), 3);
    EXPECT_FALSE(viewer->ComplexBox()->isChecked());
    EXPECT_TRUE(viewer->ComplexBox()->isEnabled());

    doc.doc.U().SetSize(0, 0, "");
    // U was emptied directly and not by a command, so the views have to be told.
    doc.doc.LoadAllViews();
    // An object given to deleteLater goes when its DeferredDelete event is handled. No event loop
    // runs here, and Qt delivers these events on such a call only if their type is named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull()) << "closed once its register is empty";
    EXPECT_FALSE(viewerA.isNull());
}

// ---- through the main window's commands --------------------------------

using DesktopExchangeWindow = DesktopFixture;

TEST_F(DesktopExchangeWindow, EditCopyAndPasteCarryUBetweenDocuments) {
    // 1/3 has no finite decimal form, so the exact comparison below holds only if the clipboard
    // text carries enough digits to read back the same double.
    Doc().U() = FromRows({{1.0 / 3.0, {0, -2}}, {5, 6}});
    window->CopyAction()->trigger();
    // The new window becomes the active one, so the main window's Paste action, triggered next,
    // reaches it and not the copied document.
    CDocumentWindow* second = window->NewDocument();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(window->ActiveDocumentWindow(), second);
    window->PasteAction()->trigger();
    EXPECT_TRUE(SameElements(second->Document().U(), FromRows({{1.0 / 3.0, {0, -2}}, {5, 6}})))
        << "the shortest text that reads back, on the clipboard";
    EXPECT_EQ(second->Form().Surface().GetText(ctl::kContents), "pasted");
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DesktopExchangeWindow, CopyInACellWithSelectedTextCopiesTheText) {
    QLineEdit* cell = Cell(0, 0);
    cell->setFocus();
    cell->setText(QStringLiteral("42.5"));
    cell->selectAll();
    // Emptied first, so that text left by an earlier test cannot satisfy the check.
    QApplication::clipboard()->clear();
    QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("42.5"));
}

TEST_F(DesktopExchangeWindow, AnOpenedMatrixMarketFileIsImportedAndSavingAsksForAName) {
    // Korv's own files use the .mtx extension too, so the name alone does not tell the two formats
    // apart.
    const QString path = window->Folder().filePath(QStringLiteral("collection.mtx"));
    {
        // The block ends the life of the QFile, which flushes and closes it before the program
        // reads the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%%MatrixMarket matrix coordinate real general\n2 2 1\n2 1 7\n");
    }
    CDocumentWindow* opened = window->OpenDocument(path.toStdString());
    ASSERT_NE(opened, nullptr) << (messages.Texts().empty() ? "" : messages.Texts()[0]);
    EXPECT_TRUE(SameElements(opened->Document().U(), FromRows({{0, 0}, {7, 0}})));
    // Drops the dialog requests recorded so far, so the one counted below belongs to Save.
    window->Files().Clear();
    window->Actions().save->trigger();
    ASSERT_EQ(window->Files().Requests().size(), 1u) << "Save asks for a Korv file's name";
    EXPECT_EQ(window->Files().Requests()[0].mode, SFileRequest::EMode::Save);
}

TEST_F(DesktopExchangeWindow, FileImportAndExportGoThroughTheFileDialogs) {
    auto* exchange = window->findChild<CExchangeActions*>();
    ASSERT_NE(exchange, nullptr);
    const QString in = window->Folder().filePath(QStringLiteral("in.csv"));
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // With a semicolon between the elements the comma is a decimal comma: the row is 1 and
        // 2.5, not three elements.
        file.write("1;2,5\n");
    }
    window->Files().ScriptAnswer(in);
    exchange->ImportAction()->trigger();
    EXPECT_TRUE(SameElements(Doc().U(), FromRows({{1, 2.5}})));
    // An import takes the file's name as caption, where a paste uses "pasted".
    EXPECT_EQ(Text(ctl::kContents), "in.csv");

    const QString out = window->Folder().filePath(QStringLiteral("out.tsv"));
    window->Files().ScriptAnswer(out);
    // The format follows the extension of the chosen name: .tsv gives tabs between the elements,
    // with a decimal point.
    exchange->ExportAction()->trigger();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("1\t2.5\n"));
    // Neither command showed a box so far, so the single message counted further down is the
    // refusal.
    EXPECT_TRUE(messages.Shown().empty());

    // A name of no known format is refused in the dialog's own words: no console option.
    const QString bare = window->Folder().filePath(QStringLiteral("out.dat"));
    window->Files().ScriptAnswer(bare);
    exchange->ExportAction()->trigger();
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0],
              "\"out.dat\" has no known extension: name the file .csv, .tsv or .txt for matrix "
              "text, or .mm or .mtx for Matrix Market.");
    EXPECT_FALSE(QFile::exists(bare));
}

// One row of the table: name labels the test, path is what was typed, filter is the dialog's
// chosen filter and saved is the path expected back.
struct FilterCase {
    const char* name;
    const char* path;
    const char* filter;
    const char* saved;
};

// googletest finds this by argument-dependent lookup and shows the row's name; without it a
// failing row would be printed as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopFilterExtension : public testing::TestWithParam<FilterCase> {};

// The file dialogs' Save: a name typed without an extension takes the chosen filter's.
TEST_P(DesktopFilterExtension, NameWithoutExtensionTakesTheFilters) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(WithFilterExtension(QString::fromLatin1(c.path), QString::fromLatin1(c.filter)),
              QString::fromLatin1(c.saved));
}

// The first pattern of a filter supplies the extension, so "*.csv *.tsv *.txt" gives .csv, and a
// bare * supplies none. Only the last part of the path is searched for a dot: /d.x/out still gets
// .png. An empty path means the dialog was cancelled and must not turn into ".png".
const FilterCase kFilterCases[] = {
    {"TextFilterGivesCsv", "/d/out", "Matrix text (*.csv *.tsv *.txt)", "/d/out.csv"},
    {"MarketFilterGivesMm", "/d/out", "Matrix Market (*.mm *.mtx)", "/d/out.mm"},
    {"PictureFilterGivesSvg", "/d/plot", "SVG picture (*.svg)", "/d/plot.svg"},
    {"KorvFilterGivesMtx", "/d/m5", "Korv Files (*.mtx)", "/d/m5.mtx"},
    {"AllFilesKeepsTheName", "/d/out", "All files (*)", "/d/out"},
    {"AnExtensionIsKept", "/d/out.tsv", "Matrix text (*.csv *.tsv *.txt)", "/d/out.tsv"},
    {"ADottedFolderIsNoExtension", "/d.x/out", "PNG picture (*.png)", "/d.x/out.png"},
    {"CancelStaysEmpty", "", "PNG picture (*.png)", ""},
};

INSTANTIATE_TEST_SUITE_P(Filters, DesktopFilterExtension, testing::ValuesIn(kFilterCases),
                         RowName());

TEST_F(DesktopExchangeWindow, WindowRegistersOpensTheBrowserOfTheActiveDocument) {
    auto* exchange = window->findChild<CExchangeActions*>();
    ASSERT_NE(exchange, nullptr);
    // Becomes true if any menu below the main window holds the action; the test does not tell
    // which menu it is.
    bool bInWindowMenu = false;
    for (QMenu* menu : window->findChildren<QMenu*>())
        bInWindowMenu = bInWindowMenu || menu->actions().contains(exchange->RegistersAction());
    EXPECT_TRUE(bInWindowMenu);
    exchange->RegistersAction()->trigger();
    CRegisterBrowser* browser = exchange->ShowRegisters();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(exchange->ShowRegisters(), browser) << "one browser per document";
    // Typed into the form after the browser is open, so U's row can show 2 x 3 only if the browser
    // follows the document.
    TypeCommand(QStringLiteral("init(\"x+y\",2,3)"));
    EXPECT_EQ(browser->Table()->item(19, 1)->text(), QStringLiteral("2 x 3")) << "refreshed with U";
}

TEST_F(DesktopExchangeWindow, ExpressionHistorySurvivesARestart) {
    TypeCommand(QStringLiteral("@1/5"));
    TypeCommand(QStringLiteral("init(\"x\",2,2)"));
    window->close(); // the program ends
    const QStringList saved = SavedExpressionHistory();
    // Other entries may follow the two typed here, hence a lower bound. The newest comes first,
    // the reverse of the typing order.
    ASSERT_GE(saved.size(), 2);
    EXPECT_EQ(saved[0], QStringLiteral("init(\"x\",2,2)"));
    EXPECT_EQ(saved[1], QStringLiteral("@1/5"));

    // The old window has to be gone before the next is built. Assigning directly would construct
    // the new one first, and both would exist for a while.
    window.reset();
    window = std::make_unique<CTestMainWindow>(messages);
    window->show();
    CDocumentWindow* next = window->NewDocument();
    ASSERT_NE(next, nullptr);
    QComboBox* box = next->Form().Expression();
    ASSERT_GE(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("init(\"x\",2,2)"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("@1/5"));
    // Destroyed before the history is forgotten, so that nothing the window does while it ends can
    // write the entries back.
    window.reset();
    ForgetExpressionHistory(); // later tests start with the examples
}

TEST(ExpressionHistory, RestoresAtMostTwentyFourEntries) {
    QComboBox full;
    for (int k = 0; k < 30; ++k)
        full.addItem(QString::number(k));
    // Thirty entries, 0 to 29, are offered for saving. The first 24 come back in their order, so
    // the entry at index 23 reads "23" and the earlier example has not shifted them.
    SaveExpressionHistory(full);
    QComboBox fresh;
    fresh.setEditable(true);
    fresh.addItem(QStringLiteral("example"));
    RestoreExpressionHistory(fresh, SavedExpressionHistory());
    EXPECT_EQ(fresh.count(), kHistoryEntries);
    EXPECT_EQ(fresh.itemText(23), QStringLiteral("23"));
    // Leaves nothing saved for the second half of the test, and for the tests that follow.
    ForgetExpressionHistory();
    QComboBox after;
    after.addItem(QStringLiteral("example"));
    RestoreExpressionHistory(after, SavedExpressionHistory());
    EXPECT_EQ(after.itemText(0), QStringLiteral("example")) << "nothing saved: the list stays";
}

} // namespace
