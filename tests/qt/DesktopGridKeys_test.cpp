// The keys of a spreadsheet in the grid, on real widgets offscreen: the
// arrows between cells (Left and Right at the ends of a cell's text), Home
// and End, Ctrl+Home and Ctrl+End, the page keys between blocks; and the
// typed cells asked about before a page key shows another block.

#include "QtTestSupport.h"
#include "support/RowName.h"

namespace {

struct KeyCase {
    const char* name;
    int row, col; // the cell the key is typed in, entered as by the arrows
    int cursor;   // -1: the text stays selected; else the cursor's place
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toRow, toCol; // the cell with the focus afterwards
    std::uint32_t blockRow, blockCol;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// U is real 25 x 12: block (1, 1) fills all 20 x 8 cells, (1, 2) 20 x 4, (2, 1) 5 x 8.
const KeyCase kKeyCases[] = {
    {"DownToTheNextRow", 0, 0, -1, Qt::Key_Down, kPlain, 1, 0, 1, 1},
    {"UpAtTheTopStays", 0, 3, -1, Qt::Key_Up, kPlain, 0, 3, 1, 1},
    {"UpToThePreviousRow", 7, 3, 1, Qt::Key_Up, kPlain, 6, 3, 1, 1},
    {"DownAtTheBottomStays", 19, 2, -1, Qt::Key_Down, kPlain, 19, 2, 1, 1},
    {"RightOfASelectedText", 4, 4, -1, Qt::Key_Right, kPlain, 4, 5, 1, 1},
    {"RightAtTheTextsEnd", 4, 4, 99, Qt::Key_Right, kPlain, 4, 5, 1, 1},
    {"RightInsideTheTextStays", 4, 4, 0, Qt::Key_Right, kPlain, 4, 4, 1, 1},
    {"LeftAtTheTextsStart", 4, 4, 0, Qt::Key_Left, kPlain, 4, 3, 1, 1},
    {"LeftInsideTheTextStays", 4, 4, 1, Qt::Key_Left, kPlain, 4, 4, 1, 1},
    {"LeftAtTheFirstColumnStays", 4, 0, -1, Qt::Key_Left, kPlain, 4, 0, 1, 1},
    {"RightAtTheLastColumnStays", 4, 7, -1, Qt::Key_Right, kPlain, 4, 7, 1, 1},
    {"HomeToTheRowsFirstCell", 9, 5, -1, Qt::Key_Home, kPlain, 9, 0, 1, 1},
    {"HomeInsideTheTextStays", 9, 5, 1, Qt::Key_Home, kPlain, 9, 5, 1, 1},
    {"EndToTheRowsLastCell", 9, 2, -1, Qt::Key_End, kPlain, 9, 7, 1, 1},
    {"CtrlHomeToTheFirstCell", 9, 5, 1, Qt::Key_Home, kCtrl, 0, 0, 1, 1},
    {"CtrlEndToTheLastCell", 3, 1, 1, Qt::Key_End, kCtrl, 19, 7, 1, 1},
    {"PageDownToTheNextBlock", 3, 1, -1, Qt::Key_PageDown, kPlain, 3, 1, 2, 1},
    {"PageUpInTheFirstBlockStays", 3, 1, -1, Qt::Key_PageUp, kPlain, 3, 1, 1, 1},
    {"CtrlPageDownToTheNextColumns", 3, 1, 1, Qt::Key_PageDown, kCtrl, 3, 1, 1, 2},
    {"CtrlPageUpInTheFirstColumnsStays", 3, 1, -1, Qt::Key_PageUp, kCtrl, 3, 1, 1, 1},
};

class DesktopGridKeys : public DesktopFixture, public testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        TypeCommand(QStringLiteral("init(\"x+y/100\",25,12)"));
        QApplication::setActiveWindow(window.get());
    }
    // Enters the cell as the arrows do, then puts the cursor at place (-1: all selected).
    void Enter(int row, int col, int cursor) {
        Form().EnterCell({row, col});
        if (cursor >= 0) Cell(row, col)->setCursorPosition(cursor);
    }
    QLineEdit* Focused() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

TEST_P(DesktopGridKeys, KeyMovesAsInASpreadsheet) {
    const KeyCase& c = GetParam();
    Enter(c.row, c.col, c.cursor);
    const int cursorBefore = Cell(c.row, c.col)->cursorPosition();
    QTest::keyClick(Cell(c.row, c.col), c.key, c.modifiers);
    EXPECT_EQ(document->View().BlockRow(), c.blockRow);
    EXPECT_EQ(document->View().BlockCol(), c.blockCol);
    ASSERT_EQ(Focused(), Cell(c.toRow, c.toCol))
        << (Focused() ? Focused()->accessibleName().toStdString() : "no cell");
    const bool moved = c.toRow != c.row || c.toCol != c.col || c.blockRow != 1 || c.blockCol != 1;
    if (moved) {
        // Arrived as in a spreadsheet: the whole text selected, so typing replaces it.
        EXPECT_EQ(Focused()->selectedText(), Focused()->text());
    } else if (c.cursor > 0 && c.key != Qt::Key_Up && c.key != Qt::Key_Down) {
        // The key edited instead: the cursor moved inside the text.
        EXPECT_NE(Focused()->cursorPosition(), cursorBefore);
    }
    EXPECT_TRUE(messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopGridKeys, testing::ValuesIn(kKeyCases), RowName());

using DesktopGridPaging = DesktopFixture;

// The page keys show the block's rows, and End and Ctrl+End stop at the last
// cell the block fills.
TEST_F(DesktopGridPaging, PageKeysShowTheOtherBlocksAndEndStopsAtTheirLastCell) {
    TypeCommand(QStringLiteral("init(\"x+y/100\",25,12)"));
    QApplication::setActiveWindow(window.get());
    Form().EnterCell({0, 0});
    QTest::keyClick(Cell(0, 0), Qt::Key_PageDown);
    EXPECT_EQ(Text(ctl::kFirstRowLabel), "21");
    EXPECT_EQ(CellText(0, 0), "21.01");
    QTest::keyClick(Cell(0, 0), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Cell(4, 7));
    QTest::keyClick(Cell(4, 7), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(document->View().BlockCol(), 2u);
    EXPECT_EQ(CellText(0, 0), "21.09");
    QTest::keyClick(Cell(4, 7), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Cell(4, 3));
    QTest::keyClick(Cell(4, 3), Qt::Key_PageUp);
    EXPECT_EQ(document->View().BlockRow(), 1u);
    QTest::keyClick(Cell(4, 3), Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), Cell(4, 3));
    EXPECT_EQ(Text(ctl::kFirstRowLabel), "1");
}

// Typing a new matrix beyond U's elements: End and Ctrl+End reach the last typed cell.
TEST_F(DesktopGridPaging, EndReachesTheCellsTypedBeyondU) {
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(Doc().U().Rows(), 1u);
    TypeInto(Cell(2, 3), QStringLiteral("5"));
    Form().EnterCell({0, 0});
    QTest::keyClick(Cell(0, 0), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), Cell(2, 3));
    QTest::keyClick(Cell(2, 3), Qt::Key_Home);
    EXPECT_EQ(QApplication::focusWidget(), Cell(2, 0));
    QTest::keyClick(Cell(2, 0), Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), Cell(2, 3));
}

// Typed cells are not dropped by a page key: the question of the block
// buttons comes, and Cancel stays on the block with the typing in place.
TEST_F(DesktopGridPaging, PageKeyWithTypedCellsAsks) {
    TypeCommand(QStringLiteral("init(\"x\",25,2)"));
    QApplication::setActiveWindow(window.get());
    messages.Clear();
    TypeInto(Cell(2, 1), QStringLiteral("9"));
    messages.ScriptAnswer(EAnswer::Cancel);
    QTest::keyClick(Cell(2, 1), Qt::Key_PageDown);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].buttons, EButtons::SaveDiscardCancel);
    EXPECT_EQ(document->View().BlockRow(), 1u);
    EXPECT_EQ(CellText(2, 1), "9");
    EXPECT_EQ(QApplication::focusWidget(), Cell(2, 1));

    messages.ScriptAnswer(EAnswer::Save);
    QTest::keyClick(Cell(2, 1), Qt::Key_PageDown);
    EXPECT_EQ(document->View().BlockRow(), 2u);
    EXPECT_EQ(Doc().U().ElementAt(2, 1), CComplex(9.0));
}

// Save chosen with a typed text that does not read: the block stays and the
// cursor goes to that text, as the message says, not back to the cell paged from.
TEST_F(DesktopGridPaging, PageKeyWithATextThatDoesNotReadStaysOnIt) {
    TypeCommand(QStringLiteral("init(\"x\",25,2)"));
    QApplication::setActiveWindow(window.get());
    messages.Clear();
    TypeInto(Cell(4, 1), QStringLiteral("1,5"));
    Form().EnterCell({2, 0});
    messages.ScriptAnswer(EAnswer::Save);
    QTest::keyClick(Cell(2, 0), Qt::Key_PageDown);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_NE(messages.Shown()[1].text.find("row 5, column 2"), std::string::npos)
        << messages.Shown()[1].text;
    EXPECT_EQ(document->View().BlockRow(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Cell(4, 1));
    EXPECT_EQ(CellText(4, 1), "1,5");
}

} // namespace
