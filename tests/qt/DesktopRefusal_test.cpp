// The desktop's answer to a refused or failed command and to typed cells that
// do not read: the expression box, the selection and the status line, offscreen.

#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

#include "QtTestSupport.h"
#include "language/CommandCheck.h"
#include "support/RowName.h"
#include "ui/qt/StatusLine.h"

namespace {

using DesktopRefusal = DesktopFixture;

struct SelectCase {
    const char* name;
    QString text;
    std::size_t first; // characters (code points)
    std::size_t count;
    QString selected;
    int caret; // UTF-16 index
};

void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopSelect : public DesktopFixture, public testing::WithParamInterface<SelectCase> {};

// Characters are code points: a pasted minus is one UTF-16 unit, an emoji two.
TEST_P(DesktopSelect, SelectsCharactersNotUtf16Units) {
    const SelectCase& c = GetParam();
    for (int id : {ctl::kExpression, ctl::CellId(0, 0)}) {
        SCOPED_TRACE(id);
        Form().Surface().SetText(id, c.text.toStdString());
        Form().Surface().SelectText(id, c.first, c.count);
        QLineEdit* edit = id == ctl::kExpression ? Form().Expression()->lineEdit() : Cell(0, 0);
        EXPECT_EQ(edit->selectedText(), c.selected);
        EXPECT_EQ(edit->cursorPosition(), c.caret);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopSelect,
    testing::Values(SelectCase{"Ascii", QStringLiteral("det(A)q"), 6, 1, QStringLiteral("q"), 6},
                    SelectCase{"UnicodeMinus", QStringLiteral("U\u2212R"), 1, 1,
                               QStringLiteral("\u2212"), 1},
                    SelectCase{"AfterAnEmoji", QString::fromUtf8("\xF0\x9F\x98\x80+U\xE2\x88\x92R"),
                               3, 1, QStringLiteral("\u2212"), 4},
                    SelectCase{"TheEmojiItself", QString::fromUtf8("A\xF0\x9F\x98\x80"), 1, 1,
                               QString::fromUtf8("\xF0\x9F\x98\x80"), 1},
                    SelectCase{"CaretOnly", QStringLiteral("A+"), 2, 0, QString(), 2},
                    SelectCase{"PastTheEnd", QStringLiteral("A+"), 5, 3, QString(), 2}),
    RowName());

// The status line shows the active spreadsheet's word on its last command and
// the idle text for a document that has none.
TEST_F(DesktopRefusal, StatusLineFollowsTheActiveSpreadsheet) {
    CStatusLine* status = window->StatusLine();
    EXPECT_EQ(status->text(), QString::fromLatin1(kIdleStatus));
    Form().Surface().ShowStatus("Column 7: q is not understood");
    EXPECT_EQ(status->text(), QStringLiteral("Column 7: q is not understood"));
    EXPECT_EQ(status->accessibleDescription(), status->text());
    CDocumentWindow* first = document;
    CDocumentWindow* second = window->NewDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(status->text(), QString::fromLatin1(kIdleStatus));
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parent()));
    EXPECT_EQ(status->text(), QStringLiteral("Column 7: q is not understood"));
    Form().Surface().ShowStatus("");
    EXPECT_EQ(status->text(), QString::fromLatin1(kIdleStatus));
}

// A long message never widens the window: it ends in an ellipsis, and its
// tooltip and accessible description hold it whole.
TEST_F(DesktopRefusal, LongStatusKeepsTheWindowWidth) {
    const int least = window->minimumSizeHint().width();
    const QString text = QStringLiteral("Column 1: ") + QString(400, QLatin1Char('x'));
    Form().Surface().ShowStatus(text.toStdString());
    EXPECT_EQ(window->minimumSizeHint().width(), least);
    CStatusLine* status = window->StatusLine();
    EXPECT_TRUE(status->text().endsWith(QChar(0x2026))) << status->text().toStdString();
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()),
              status->contentsRect().width());
    EXPECT_EQ(status->toolTip(), text);
    EXPECT_EQ(status->accessibleDescription(), text);
    Form().Surface().ShowStatus("");
    EXPECT_EQ(status->text(), QString::fromLatin1(kIdleStatus));
    EXPECT_EQ(status->toolTip(), QString());
}

// Refused once the whole-command check is in (det(A)q at column 7, U−R at
// column 2): with Enter, the text stays with the text not understood
// selected, one box is shown, the status line says it, the history skips it.
TEST_F(DesktopRefusal, RefusedCommandKeepsItsTextSelected) {
    const struct {
        QString text;
        QString selected;
        int caret;
    } cases[] = {{QStringLiteral("det(A)q"), QStringLiteral("q"), 6},
                 {QStringLiteral("U\u2212R"), QStringLiteral("\u2212"), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TypeCommand(QStringLiteral("A%+B"));
        messages.Clear();
        // Pasted, as a U+2212 minus would come: the test keyboard types ASCII only.
        QComboBox* box = Form().Expression();
        box->setFocus();
        box->setEditText(c.text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->currentText(), c.text);
        EXPECT_EQ(box->lineEdit()->selectedText(), c.selected);
        EXPECT_EQ(box->lineEdit()->cursorPosition(), c.caret);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(window->StatusLine()->Message().toStdString(), messages.Texts()[0]);
        EXPECT_EQ(box->itemText(0), QStringLiteral("A%+B"));
        EXPECT_EQ(box->findText(c.text), -1);
        // Paging refreshes the view; the typed text stays.
        Form().Button(ctl::BlockButtonId(2, 1))->click();
        Form().Button(ctl::BlockButtonId(1, 1))->click();
        EXPECT_EQ(box->currentText(), c.text);
    }
    TypeCommand(QStringLiteral("A$+B"));
    EXPECT_EQ(window->StatusLine()->text(), QString::fromLatin1(kIdleStatus));
}

// A command that runs and fails: its message in the status line too.
TEST_F(DesktopRefusal, FailedCommandShowsItsMessage) {
    TypeCommand(QStringLiteral("init(\"x\",2,3)"));
    messages.Clear();
    TypeCommand(QStringLiteral("inv(U)"));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(window->StatusLine()->Message().toStdString(), messages.Texts()[0]);
}

// Refused once the formula check is in: Enter in a cell holding 1,5 stores
// nothing, names the cell and selects what the check points at.
TEST_F(DesktopRefusal, BadCellStopsSaveAndIsSelected) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TypeCommand(QStringLiteral("init(\"x+y\",3,3)"));
    const CMatrix before = Doc().U();
    TypeInto(Cell(0, 1), QStringLiteral("7"));
    TypeInto(Cell(1, 2), QStringLiteral("1,5"));
    messages.Clear();
    QTest::keyClick(Cell(1, 2), Qt::Key_Return);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Cell row 2, column 3, character ", 0), 0u)
        << messages.Texts()[0];
    EXPECT_EQ(Doc().U().ElementAt(0, 1), before.ElementAt(0, 1));
    EXPECT_EQ(Doc().Command(), "init(\"x+y\",3,3)");
    EXPECT_EQ(QApplication::focusWidget(), Cell(1, 2));
    const std::optional<SCommandFault> fault = CheckFormula("1,5");
    ASSERT_TRUE(fault);
    EXPECT_EQ(Cell(1, 2)->selectedText(),
              QStringLiteral("1,5").mid(static_cast<qsizetype>(fault->m_nColumn) - 1,
                                        static_cast<qsizetype>(fault->m_nLength)));
    EXPECT_EQ(CellText(0, 1), "7");
}

} // namespace
