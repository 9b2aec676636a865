// Work is never lost: the modified mark in the titles, the Save / Discard /
// Cancel question when a modified document closes or the program ends, a
// Matrix Market source that is never replaced unasked, and a text matrix
// opened as a document that says what it is and offers Import.

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>
#include <ostream>

#include "QtTestSupport.h"
#include "document/DocumentFile.h"
#include "support/RowName.h"
#include "ui/CalculatorIds.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/PrintCommands.h"

namespace {

using DesktopKeepWork = DesktopFixture;

// The size line says 2 rows, 2 columns and 1 stored entry; the entry puts 7 at row 2, column 1.
// Tests compare files with this text byte for byte to see that nothing was written over them.
const char* kMatrixMarketText = "%%MatrixMarket matrix coordinate real general\n2 2 1\n2 1 7\n";

// The file is closed when the QFile goes out of scope, so the caller finds the whole text on disk.
// A failed open is reported with EXPECT_TRUE, since a fatal assertion cannot be used in a function
// that returns a value.
QString WriteText(const QTemporaryDir& folder, const QString& name, const char* text) {
    QString path = folder.filePath(name); // not const: returned by move
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// A file that cannot be opened gives an empty array, so a comparison with the expected text fails
// instead of passing by accident.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Windows closed with deleteLater() are removed by deferred-delete events, which processEvents()
// alone need not deliver when no event loop is running. They are sent first, and the ordinary
// events that follow from them are handled after.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The widget must sit directly in its sub-window; with any other parent the cast gives null.
QMdiSubWindow* Frame(QWidget* widget) {
    return qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

// The star stands between the file name and the window number, as in Radiv1.mtx*:2. Saving moves
// the reference state: after the save, one command sets the mark and one undo clears it, although
// the document still differs from its first state.
TEST_F(DesktopKeepWork, TitleMarksChangesUntilSaveOrUndoBack) {
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx:2"));
    TypeCommand(QStringLiteral("init(\"x+y\",2,2)"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx*:2"));
    // The calculator bar is another window on the same document, numbered 1, and must show the
    // mark at the same time.
    EXPECT_EQ(window->Documents().front()->CalculatorBars().front()->windowTitle(),
              QStringLiteral("Radiv1.mtx*:1"));
    window->Actions().save->trigger();
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx:2"));
    TypeCommand(QStringLiteral("@1/5"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx*:2"));
    window->Actions().undo->trigger();
    EXPECT_EQ(document->windowTitle(), QStringLiteral("Radiv1.mtx:2"));
    EXPECT_TRUE(messages.Shown().empty());
}

// One answer to the question with what must follow from it: whether the document goes away and
// whether its file is written. PrintTo lets a failing test show the name of the row instead of its
// raw bytes.
struct SCloseCase {
    const char* name;
    EAnswer answer;
    bool closed;
    bool saved;
    friend void PrintTo(const SCloseCase& row, std::ostream* os) { *os << row.name; }
};

class DesktopCloseModified : public DesktopFixture, public testing::WithParamInterface<SCloseCase> {
protected:
    // File Close, the spreadsheet's close box and Exit, each on a modified document.
    void CheckAnswer(const std::function<void()>& close, bool wholeProgram) {
        // The path is copied before close() runs, because with Save or Discard there is no
        // document left to ask afterwards.
        const QString path = QString::fromStdString(window->Documents().front()->Path());
        TypeCommand(QStringLiteral("init(\"x\",3,3)"));
        // Messages from typing the command are dropped, so the count of one below covers the
        // closing question alone.
        messages.Clear();
        messages.ScriptAnswer(GetParam().answer);
        close();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].buttons, EButtons::SaveDiscardCancel);
        EXPECT_EQ(messages.Shown()[0].text, "Save the changes to Radiv1.mtx?");
        // The list of documents and the visible state are checked after the deferred deletions
        // have run.
        Settle();
        EXPECT_EQ(window->Documents().empty(), GetParam().closed);
        // Exit must also take the main window away unless the answer was Cancel. The other two
        // ways of closing make no claim about it.
        if (wholeProgram) {
            EXPECT_EQ(window->isVisible(), !GetParam().closed);
        }
        // The file starts with no bytes, so its size tells whether a save took place: above 0
        // after Save, still 0 after Discard and Cancel.
        EXPECT_EQ(QFileInfo(path).size() > 0, GetParam().saved) << "the file was empty";
    }
};

TEST_P(DesktopCloseModified, FileCloseAsks) {
    CheckAnswer([this] { window->Actions().close->trigger(); }, false);
}

TEST_P(DesktopCloseModified, SpreadsheetCloseBoxAsks) {
    // The sub-window is closed, not the document widget inside it, because the close box belongs
    // to the frame.
    CheckAnswer([this] { Frame(document)->close(); }, false);
}

TEST_P(DesktopCloseModified, ExitAsks) {
    CheckAnswer([this] { window->Actions().exit->trigger(); }, true);
}

// Three answers with three ways to close make nine tests. Cancel must leave both the document and
// its file as they were.
INSTANTIATE_TEST_SUITE_P(Answers, DesktopCloseModified,
                         testing::Values(SCloseCase{"Save", EAnswer::Save, true, true},
                                         SCloseCase{"Discard", EAnswer::Discard, true, false},
                                         SCloseCase{"Cancel", EAnswer::Cancel, false, false}),
                         RowName());

// Three documents are open and two of them are changed. The program asks once, naming those two in
// the order they were opened, and not once per document.
TEST_F(DesktopKeepWork, ExitAsksOnceForEveryModifiedDocument) {
    TypeCommand(QStringLiteral("init(\"x\",2,2)"));
    CDocumentWindow* second = window->NewDocument();
    ASSERT_NE(second, nullptr);
    window->NewDocument(); // not modified: not named
    second->Evaluate();
    second->Document().EvaluateCommand("init(\"y\",2,2)");
    messages.Clear();
    // No answer is scripted for this question, so the test also shows that a missing answer keeps
    // the program and all three documents open.
    window->close();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Save the changes to these documents?\nRadiv1.mtx\nRadiv2.mtx");
    EXPECT_TRUE(window->isVisible()) << "unanswered, the question cancels";
    EXPECT_EQ(window->Documents().size(), 3u);
}

TEST_F(DesktopKeepWork, UnmodifiedDocumentsCloseWithoutAQuestion) {
    window->Actions().close->trigger();
    Settle();
    EXPECT_TRUE(window->Documents().empty());
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DesktopKeepWork, MatrixMarketSourceIsNeverReplacedUnasked) {
    const QString source = WriteText(window->Folder(), QStringLiteral("m5.mtx"), kMatrixMarketText);
    ASSERT_NE(window->OpenDocument(source.toStdString()), nullptr);
    EXPECT_EQ(window->ActiveDocumentWindow()->windowTitle(), QStringLiteral("m5.mtx:2"));
    // Earlier file requests are cleared so that Requests()[0] is the one made by the save below.
    window->Files().Clear();
    // Ctrl+S with the source's name given back: asked, and No keeps the text.
    window->Files().ScriptAnswer(source);
    messages.ScriptAnswer(EAnswer::No);
    window->Actions().save->trigger();
    // Save does not write straight back to a Matrix Market source. It asks for a name as Save As
    // does and proposes one with -korv added, here m5-korv.mtx.
    ASSERT_EQ(window->Files().Requests().size(), 1u);
    EXPECT_EQ(window->Files().Requests()[0].start,
              window->Folder().filePath(QStringLiteral("m5-korv.mtx")));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("m5.mtx is a Matrix Market text file"), std::string::npos);
    EXPECT_NE(messages.Texts()[0].find("Korv document"), std::string::npos);
    EXPECT_EQ(messages.Shown()[0].buttons, EButtons::YesNo);
    EXPECT_EQ(Contents(source), QByteArray(kMatrixMarketText));
    // The offered name takes no question and leaves the source alone.
    window->Files().ScriptAnswer(window->Files().Requests()[0].start);
    window->Actions().save->trigger();
    // The count is still 1 from the first attempt, as the messages were not cleared in between; a
    // second question would make it 2.
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(Contents(source), QByteArray(kMatrixMarketText));
    EXPECT_EQ(window->ActiveDocumentWindow()->windowTitle(), QStringLiteral("m5-korv.mtx:2"));
}

// Here the document itself did not come from a text file. The question depends on what the chosen
// target holds, not on where the document was read from.
TEST_F(DesktopKeepWork, MatrixMarketSaveAsOverAnotherMatrixMarketFileAsks) {
    const QString other = WriteText(window->Folder(), QStringLiteral("b.mtx"), kMatrixMarketText);
    window->Files().ScriptAnswer(other);
    messages.ScriptAnswer(EAnswer::No);
    window->Actions().saveAs->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    // rfind() with position 0 can match only at the start, so this tests that the message begins
    // with the file's name.
    EXPECT_EQ(messages.Texts()[0].rfind("b.mtx is a Matrix Market text file", 0), 0u);
    EXPECT_EQ(Contents(other), QByteArray(kMatrixMarketText));
}

// A text file to open and the words the message must use for it; kind is placed after "is" in the
// expected sentence.
struct SOpenTextCase {
    const char* name;
    const char* file;
    const char* text;
    const char* kind;
    friend void PrintTo(const SOpenTextCase& row, std::ostream* os) { *os << row.name; }
};

class DesktopOpenText : public DesktopFixture, public testing::WithParamInterface<SOpenTextCase> {};

TEST_P(DesktopOpenText, SaysWhatItIsAndOffersImport) {
    const QString path =
        WriteText(window->Folder(), QString::fromLatin1(GetParam().file), GetParam().text);
    // For the first row this gives "data.csv is a CSV text: use File Import to read it into a
    // register." and then the offer to import.
    const std::string said = std::string(GetParam().file) + " is " + GetParam().kind +
                             ": use File Import to read it into a register.\nImport it now "
                             "into a new document?";
    messages.ScriptAnswer(EAnswer::No);
    EXPECT_EQ(window->OpenDocument(path.toStdString()), nullptr);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{said}) << "no counts, no Cannot open";
    EXPECT_EQ(window->Documents().size(), 1u);

    // The same file is opened again with no answer scripted, and this time the import goes ahead.
    CDocumentWindow* imported = window->OpenDocument(path.toStdString());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Document().U().Rows(), 2u);
    // Indices are 0-based, so (1, 1) is the last number of the text's second line, 4.
    EXPECT_EQ(imported->Document().U().ElementAt(1, 1), CComplex(4.0));
    EXPECT_EQ(imported->windowTitle(), QString::fromLatin1(GetParam().file) + QStringLiteral(":2"));
    EXPECT_EQ(imported->Form().Surface().GetText(ctl::kContents), GetParam().file);
    // Saving offers a Korv name beside the text and never writes over it.
    window->Files().Clear();
    window->Actions().save->trigger();
    ASSERT_EQ(window->Files().Requests().size(), 1u);
    // The proposed name ends in mtx even when the source is data.csv, so accepting it cannot hit
    // the text file.
    EXPECT_EQ(QFileInfo(window->Files().Requests()[0].start).suffix(), QStringLiteral("mtx"));
    EXPECT_EQ(Contents(path), QByteArray(GetParam().text));
}

// CsvNamedMtx has the extension of a matrix document but CSV inside, so the kind must be told from
// the content and not from the name.
INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopOpenText,
    testing::Values(SOpenTextCase{"Csv", "data.csv", "1,2\n3,4\n", "a CSV text"},
                    SOpenTextCase{"CsvNamedMtx", "grid.mtx", "1,2\n3,4\n", "a CSV text"},
                    SOpenTextCase{"Tsv", "data.tsv", "1\t2\n3\t4\n", "a TSV text"}),
    RowName());

// The command line's printing says the same, without reading counts from the text.
TEST_F(DesktopKeepWork, PrintingATextMatrixFileSaysWhatItIs) {
    const QString path = WriteText(window->Folder(), QStringLiteral("data.csv"), "1,2\n3,4\n");
    std::string error;
    // Printing has nobody to ask, so it returns false and gives the first sentence of the message
    // without the offer to import.
    EXPECT_FALSE(PrintFileToPdf(path.toStdString(),
                                window->Folder().filePath(QStringLiteral("out.pdf")).toStdString(),
                                error));
    EXPECT_EQ(error, "data.csv is a CSV text: use File Import to read it into a register");
}

// With 25 rows U has a second block row to move to. The typed 9 has not been put into U yet when
// the block button is pressed.
TEST_F(DesktopKeepWork, BlockButtonWithTypedCellsAsks) {
    TypeCommand(QStringLiteral("init(\"x\",25,2)"));
    messages.Clear();
    TypeInto(Cell(0, 0), QStringLiteral("9"));
    auto* block21 = qobject_cast<QPushButton*>(Form().Control(ctl::BlockButtonId(2, 1)));
    ASSERT_NE(block21, nullptr);
    messages.ScriptAnswer(EAnswer::Save);
    block21->click();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].buttons, EButtons::SaveDiscardCancel);
    // With Save, both things must happen: the view moves to block row 2 and the typed value
    // reaches U.
    EXPECT_EQ(document->View().BlockRow(), 2u);
    EXPECT_EQ(Doc().U().ElementAt(0, 0), CComplex(9.0));
}

} // namespace
