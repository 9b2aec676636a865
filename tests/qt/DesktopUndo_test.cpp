// Edit Undo and Redo in the desktop program: every change a user makes there
// (a typed command, the calculator bar's buttons, the grid's Save, Paste,
// Import) is taken back by Ctrl+Z and done again by Ctrl+Y with every
// register bit for bit; inside a cell being edited the keys undo the typing.

#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstring>
#include <functional>

#include "QtTestSupport.h"
#include "document/CommandTransaction.h"
#include "document/UndoHistory.h"
#include "support/RowName.h"
#include "ui/CalculatorIds.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/ExchangeActions.h"
#include "ui/qt/UndoCommands.h"

namespace {

// The registers and the scalar register, each kept exactly.
struct SKept {
    std::vector<CMatrix> registers;
    CComplex scalar;
    std::string command;
};

// A snapshot that later commands cannot alter, since each register is copied. Tests take one
// before and one after a step and compare them with Same.
SKept Keep(const CKorvDoc& doc) {
    SKept kept{{}, doc.Scalar(), doc.Command()};
    for (const CMatrix& reg : doc.Registers())
        kept.registers.push_back(ExactCopy(reg));
    return kept;
}

// Names the first difference found, in the order registers, scalar, command. The loop counts a's
// registers and indexes b with the same number, so both must be snapshots with equally many
// registers.
testing::AssertionResult Same(const SKept& a, const SKept& b) {
    for (std::size_t i = 0; i < a.registers.size(); ++i)
        if (!a.registers[i].IsIdenticalTo(b.registers[i]))
            return testing::AssertionFailure()
                   << "register " << registers::Letter(static_cast<int>(i));
    // Compared as bytes, because == takes 0.0 and -0.0 for equal and a NaN for unequal to itself;
    // undo has to bring back the very bits.
    if (std::memcmp(&a.scalar, &b.scalar, sizeof a.scalar) != 0)
        return testing::AssertionFailure() << "scalar register";
    if (a.command != b.command) return testing::AssertionFailure() << "command text";
    return testing::AssertionSuccess();
}

class DesktopUndo : public DesktopFixture {
protected:
    // Leaves a 4 by 4 matrix in A, a 4 by 1 column in R and the x+y matrix in U, which gives
    // p_pivot(A,R) its operands. The last command typed here is the step that the tests expect to
    // find under their own, so changing it changes the texts they compare.
    void SetUp() override {
        DesktopFixture::SetUp();
        for (const char* command :
             {"init(\"1/(x+y-1)\",4,4)", ">>A", "init(\"1\",4,1)", ">>R", "init(\"x+y\",4,4)"})
            TypeCommand(QString::fromLatin1(command));
    }
    CCalculatorBar& Bar() { return *window->ActiveDocument()->CalculatorBars().front(); }
    CUndoCommands& Undo() { return *window->findChild<CUndoCommands*>(); }
    // The keys go to the main window with the focus on a button, outside every text field.
    void PressOutsideText(QKeyCombination keys) {
        Form().Button(ctl::kSave)->setFocus();
        QTest::keyClick(Form().Button(ctl::kSave), keys.key(), keys.keyboardModifiers());
    }
    // Brings the menu texts up to date before reading one. The result keeps the "&" of the menu
    // shortcut, as in "&Undo 2*U".
    std::string UndoText() {
        Undo().UpdateTexts();
        return window->Actions().undo->text().toStdString();
    }
};

// One user action: label is what the Undo item must show after "&Undo " once change has run.
struct SDesktopChange {
    const char* name;
    std::string label;
    std::function<void(DesktopUndo&)> change;
};

// Gives GoogleTest a readable row name in its messages, as a std::function has no printed form.
void PrintTo(const SDesktopChange& row, std::ostream* out) {
    *out << row.name;
}

// The using lines make protected members of the fixtures public, because the table's functions are
// no members of the class and could not call them otherwise.
class DesktopUndoEvery : public DesktopUndo, public testing::WithParamInterface<SDesktopChange> {
public:
    using DesktopUndo::Bar;
    using DesktopUndo::Cell;
    using DesktopUndo::Form;
    using DesktopUndo::TypeCommand;
    using DesktopUndo::TypeInto;
    CTestMainWindow& Window() { return *window; }
};

// Each change takes a DesktopUndo and casts it down to DesktopUndoEvery. The cast holds because
// the parameterized test, which passes itself, is of that class; a change must not be run on a
// plain DesktopUndo.
std::vector<SDesktopChange> DesktopChanges() {
    // Makes a function that clicks one button of the calculator bar. The id is captured by value,
    // since the function runs long after click has returned.
    auto click = [](int id) {
        return [id](DesktopUndo& test) {
            QTest::mouseClick(static_cast<DesktopUndoEvery&>(test).Bar().Button(id),
                              Qt::LeftButton);
        };
    };
    return {
        {"typedCommand", "p_pivot(A,R)",
         [](DesktopUndo& test) {
             static_cast<DesktopUndoEvery&>(test).TypeCommand(QStringLiteral("p_pivot(A,R)"));
         }},
        {"identity", "Identity into U", click(calc::kIdentity)},
        {"transpose", "Conjugate transpose of U", click(calc::kTranspose)},
        {"inverse", "inv(U)", click(calc::kInverse)},
        {"determinant", "det(U)", click(calc::kDeterminant)},
        {"saveToA", "Store U into A", click(calc::kSaveA)},
        {"gridSave", "Store the grid into U",
         [](DesktopUndo& test) {
             auto& self = static_cast<DesktopUndoEvery&>(test);
             // Typing alone leaves the register as it was; the click on Save below is what stores
             // the grid and makes the step.
             DesktopUndoEvery::TypeInto(self.Cell(1, 2), QStringLiteral("42"));
             QTest::mouseClick(self.Form().Button(ctl::kSave), Qt::LeftButton);
         }},
        {"paste", "Paste into U",
         [](DesktopUndo& test) {
             auto& self = static_cast<DesktopUndoEvery&>(test);
             QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
             // Takes the focus out of the cells and the expression box, so that Paste is meant for
             // the matrix and not for a text field.
             self.Form().Button(ctl::kSave)->setFocus();
             self.Window().PasteAction()->trigger();
         }},
        {"import", "Import into U",
         [](DesktopUndo& test) {
             auto& self = static_cast<DesktopUndoEvery&>(test);
             const QString path = self.Window().Folder().filePath(QStringLiteral("in.csv"));
             QFile file(path);
             // A failing ASSERT leaves only this function, not the test that called it.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("7,8,9\n");
             // Closed here so that the bytes are on disk before the import reads them.
             file.close();
             self.Window().Files().ScriptAnswer(path);
             self.Window().findChild<CExchangeActions*>()->ImportAction()->trigger();
         }},
    };
}

TEST_P(DesktopUndoEvery, CtrlZTakesItBackAndCtrlYDoesItAgain) {
    const SKept before = Keep(Doc());
    GetParam().change(*this);
    const SKept after = Keep(Doc());
    // Without a difference between the two snapshots every comparison below would pass even if the
    // keys did nothing.
    ASSERT_FALSE(Same(before, after)) << "nothing changed";
    EXPECT_EQ(UndoText(), "&Undo " + GetParam().label);

    PressOutsideText(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(Same(before, Keep(Doc())));
    PressOutsideText(Qt::CTRL | Qt::Key_Y);
    EXPECT_TRUE(Same(after, Keep(Doc())));
    // Alt+Backspace and Ctrl+Shift+Z are second keys for Undo and Redo. Running them after the
    // first pair also shows that a step can be taken back and done again repeatedly.
    PressOutsideText(Qt::ALT | Qt::Key_Backspace);
    EXPECT_TRUE(Same(before, Keep(Doc())));
    PressOutsideText(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(Same(after, Keep(Doc())));
    // Only the inv(U) row may put up a message; the other changes, with their undo and redo, must
    // pass without one.
    EXPECT_TRUE(messages.Texts().empty() || GetParam().label == "inv(U)");
}

// The table is built when the tests are registered, before the QApplication exists, so its rows
// may hold functions but must not touch a widget while being built.
INSTANTIATE_TEST_SUITE_P(Changes, DesktopUndoEvery, testing::ValuesIn(DesktopChanges()), RowName());

TEST_F(DesktopUndo, InACellCtrlZUndoesTheTypingAndOutsideItTheCommand) {
    const std::string shown = CellText(0, 0);
    const SKept kept = Keep(Doc());
    QLineEdit* cell = Cell(0, 0);
    cell->setFocus();
    // Puts the cursor at the end with nothing selected, so that the digits are added to the text
    // instead of replacing it.
    cell->end(false);
    QTest::keyClicks(cell, QStringLiteral("77"));
    ASSERT_EQ(CellText(0, 0), shown + "77");
    // One key press takes back both digits, as the edit joins consecutive typing into one undo
    // step of its own.
    QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CellText(0, 0), shown);
    EXPECT_TRUE(Same(kept, Keep(Doc())));
    QTest::keyClick(cell, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CellText(0, 0), shown + "77");

    // The expression box undoes its typing too.
    QComboBox* box = Form().Expression();
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("inv"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // Checks only that the typed word is gone, not which text the box goes back to.
    EXPECT_NE(box->currentText().toStdString(), "inv");
    EXPECT_TRUE(Same(kept, Keep(Doc())));

    // Nothing left to take back in the cell once the display loads it again.
    TypeCommand(QStringLiteral("2*U"));
    EXPECT_EQ(UndoText(), "&Undo 2*U");
    Cell(0, 0)->setFocus();
    // The same key now reaches the document, because the cell has no typing of its own to undo:
    // the 2*U step is taken back and the registers equal the first snapshot again.
    QTest::keyClick(Cell(0, 0), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Same(kept, Keep(Doc())));
    EXPECT_EQ(CellText(0, 0), shown);
}

TEST_F(DesktopUndo, TheItemsNameTheirStepsAndAFreshFileHasNone) {
    TypeCommand(QStringLiteral("p_pivot(A,R)"));
    EXPECT_EQ(UndoText(), "&Undo p_pivot(A,R)");
    PressOutsideText(Qt::CTRL | Qt::Key_Z);
    Undo().UpdateTexts();
    EXPECT_EQ(window->findChild<CUndoCommands*>()->RedoAction()->text().toStdString(),
              "&Redo p_pivot(A,R)");
    // With p_pivot taken back, the next step to undo is the last command of SetUp.
    EXPECT_EQ(UndoText(), "&Undo init(\"x+y\",4,4)");

    // The action belongs to the window, not to one document, so the same pointer is still good
    // after NewDocument below.
    QAction* redo = window->findChild<CUndoCommands*>()->RedoAction();
    EXPECT_TRUE(redo->isEnabled());
    TypeCommand(QStringLiteral("3*U"));
    Undo().UpdateTexts();
    EXPECT_FALSE(redo->isEnabled()) << "a new step leaves nothing to redo";
    EXPECT_EQ(redo->text().toStdString(), "&Redo");

    // A typed >>U stores U into itself, which changes nothing and makes no
    // step; only Save stores the grid.
    TypeCommand(QStringLiteral("4*U"));
    TypeCommand(QStringLiteral(">>U"));
    EXPECT_EQ(UndoText(), "&Undo 4*U");
    TypeInto(Cell(0, 0), QStringLiteral("9"));
    QTest::mouseClick(Form().Button(ctl::kSave), Qt::LeftButton);
    EXPECT_EQ(UndoText(), "&Undo Store the grid into U");
    TypeCommand(QStringLiteral("5*U"));
    EXPECT_EQ(UndoText(), "&Undo 5*U") << "the name is for Save's step alone";

    // The items follow the active document. The new one has no steps, so both items are disabled
    // and Undo loses its step name, although the first document still has a history.
    window->NewDocument();
    EXPECT_EQ(UndoText(), "&Undo");
    EXPECT_FALSE(window->Actions().undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Undo never marks a document modified nor asks anything.
    PressOutsideText(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(messages.Texts().empty());
}

// Paste and Import are no command: the expression box no longer offers the
// last command to run again on the new U, and Undo gives the command back.
TEST_F(DesktopUndo, PasteAndImportEmptyTheExpressionBox) {
    // The text left by the last command of SetUp; the checks below need it there to see it vanish
    // and return.
    ASSERT_EQ(Form().Expression()->currentText(), QStringLiteral("init(\"x+y\",4,4)"));
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
    Form().Button(ctl::kSave)->setFocus();
    window->PasteAction()->trigger();
    EXPECT_EQ(Form().Expression()->currentText(), QString());
    EXPECT_EQ(Doc().Command(), "");
    PressOutsideText(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(Form().Expression()->currentText(), QStringLiteral("init(\"x+y\",4,4)"));

    // A refused paste changes nothing, the command text included.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\n"));
    window->PasteAction()->trigger();
    EXPECT_EQ(Doc().Command(), "init(\"x+y\",4,4)");
    EXPECT_EQ(UndoText(), "&Undo init(\"x+y\",4,4)");
}

} // namespace
