// The spreadsheet grid on real widgets, offscreen: every number shown whole,
// Save keeping what the grid shows, the keys that store the cells, and every
// control reachable by keyboard and on a small screen.

#include <QApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <cmath>
#include <cstring>
#include <limits>

#include "QtTestSupport.h"
#include "support/RowName.h"
#include "ui/DisplayFormat.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using DesktopGrid = DesktopFixture;

// Puts m into U and shows it, as the end of a command does.
void Show(CKorvDoc& doc, const CMatrix& m) {
    doc.U() = m;
    doc.LoadAllViews();
}

// The edit shows its text from the first character: with the cursor at the end
// (the worst case) the character at the left of the text area is the first.
bool ShowsStartWithCursorAtEnd(QLineEdit* edit) {
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    edit->grab(); // paints, which is when the edit scrolls
    const int left = (edit->width() - TextArea(edit)) / 2 + 1;
    const bool shown = edit->cursorPositionAt(QPoint(left, edit->height() / 2)) == 0;
    edit->setCursorPosition(0);
    return shown;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct FitCase {
    const char* name;
    int pointSize;
    bool longDisplay;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopGridFit : public DesktopFixture, public testing::WithParamInterface<FitCase> {};

// The widest text each display can write fits its cell whole, in the form's
// font and in a larger one; the grid's neighbours make room for the wider cells.
TEST_P(DesktopGridFit, WidestTextsFitTheirCells) {
    const FitCase& c = GetParam();
    QFont font = Form().font();
    font.setPointSize(c.pointSize);
    Form().setFont(font);
    if (c.longDisplay) window->LongDisplayAction()->trigger();
    const double widest = c.longDisplay ? -8.88888888888888e-300 : -8.888888e-300;
    CMatrix m(20, 8);
    for (std::uint32_t i = 0; i < 20; ++i)
        for (std::uint32_t j = 0; j < 8; ++j)
            m.SetElement(i, j, CComplex(widest));
    Show(Doc(), m);

    const QFontMetrics metrics = Cell(0, 0)->fontMetrics();
    for (const std::string_view text : WidestCellTexts(c.longDisplay)) {
        const QString shown = QString::fromLatin1(text.data(), text.size());
        EXPECT_LE(metrics.horizontalAdvance(shown) + 1, TextArea(Cell(0, 0))) << text;
        Cell(0, 0)->setText(shown);
        EXPECT_TRUE(ShowsStartWithCursorAtEnd(Cell(0, 0))) << text;
    }
    Show(Doc(), m);
    const std::string expected = c.longDisplay ? FormatLong(widest) : FormatCell(widest);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 8; ++col) {
            QLineEdit* cell = Cell(row, col);
            ASSERT_EQ(CellText(row, col), expected);
            EXPECT_LE(metrics.horizontalAdvance(cell->text()) + 1, TextArea(cell));
            EXPECT_GE(cell->height(), metrics.height() + 4) << row << "," << col;
            if (col > 0) {
                EXPECT_EQ(cell->x(), Cell(row, col - 1)->geometry().right() + 1);
            }
        }
    EXPECT_TRUE(Form().rect().contains(Form().childrenRect()));
}

INSTANTIATE_TEST_SUITE_P(Fonts, DesktopGridFit,
                         testing::Values(FitCase{"Normal8pt", 8, false},
                                         FitCase{"Long8pt", 8, true},
                                         FitCase{"Normal12pt", 12, false},
                                         FitCase{"Long12pt", 12, true}),
                         RowName());

// The inverse of the 8 x 8 Hilbert matrix alternates in sign with entries up
// to 1e10: every cell shows its sign and first digit, and its tooltip the
// element in full.
TEST_F(DesktopGrid, HilbertInverseReadsWhole) {
    TypeCommand(QStringLiteral("init(\"1/(x+y-1)\",8,8)"));
    TypeCommand(QStringLiteral("inv(U)"));
    const CMatrix& u = Doc().U();
    ASSERT_EQ(u.Rows(), 8u);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            QLineEdit* cell = Cell(row, col);
            const double value = u.ElementAt(row, col).m_re;
            EXPECT_EQ(CellText(row, col), FormatCell(value));
            EXPECT_EQ(cell->cursorPosition(), 0);
            EXPECT_TRUE(ShowsStartWithCursorAtEnd(cell)) << row << "," << col;
            EXPECT_EQ(cell->toolTip().toStdString(), FormatFull(value));
        }
    EXPECT_EQ(Cell(8, 0)->toolTip(), QString());
}

TEST_F(DesktopGrid, TooltipsOfAComplexBlockShowEachPart) {
    TypeCommand(QStringLiteral("init(\"x/3+i(y/7)\",2,2)"));
    EXPECT_EQ(Cell(0, 1)->toolTip().toStdString(), FormatFull(1.0 / 3.0));
    EXPECT_EQ(Cell(1, 1)->toolTip().toStdString(), FormatFull(2.0 / 7.0));
    EXPECT_EQ(Cell(1, 1)->toolTip().toStdString(), "0.2857142857142857");
}

TEST_F(DesktopGrid, ScalarLabelShowsTheStartOfALongFormula) {
    TypeCommand(QStringLiteral("@sin(exp(ln(10)))^2+cos(sqrt(100))^2+1/3+2/7+4/9"));
    QLineEdit* label = Edit(ctl::kScalarLabel);
    ASSERT_TRUE(label->text().startsWith(QStringLiteral(" Scalar Register.:>> @sin")));
    EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()), TextArea(label));
    EXPECT_EQ(label->cursorPosition(), 0);
    label->grab();
    // Unscrolled, the fifth character boundary lies where the text's first five end.
    const int left = (label->width() - TextArea(label)) / 2;
    const int five = label->fontMetrics().horizontalAdvance(QStringLiteral(" Scal"));
    EXPECT_EQ(label->cursorPositionAt(QPoint(left + five, label->height() / 2)), 5);
    // The whole of it in the tooltip; the parts beside it still show every long text whole.
    EXPECT_EQ(label->toolTip(), label->text());
    for (const int id : {ctl::kScalarRe, ctl::kScalarIm})
        for (const std::string_view text : WidestCellTexts(true)) {
            const QString shown = QString::fromLatin1(text.data(), text.size());
            EXPECT_LE(Edit(id)->fontMetrics().horizontalAdvance(shown) + 1, TextArea(Edit(id)))
                << text;
        }
}

struct SaveCase {
    const char* name;
    bool complex;
    bool longDisplay;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopGridSave : public DesktopFixture, public testing::WithParamInterface<SaveCase> {};

// Values whose cell text is only a rounding, or no number at all.
CMatrix ValuesBeyondTheirTexts(bool complex) {
    const double parts[] = {kNaN,   kInf,        -kInf, 1.0 / 3.0,           -2e-200 / 3.0,
                            0.1,    7e300 / 3.0, -0.0,  123456789.123456789, -1.0 / 7.0,
                            5e-324, 2.0 / 3.0};
    CMatrix m(3, 4);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j) {
            const std::size_t k = 4 * i + j;
            m.SetElement(i, j, CComplex(parts[k], complex ? parts[11 - k] : 0.0));
        }
    return m;
}

// Save after one edited cell: that cell takes the typed value, every other
// element goes back into U exactly as it was, NaN and infinities included.
TEST_P(DesktopGridSave, KeepsEveryElementTheUserDidNotChange) {
    const SaveCase& c = GetParam();
    if (c.longDisplay) window->LongDisplayAction()->trigger();
    const CMatrix before = ValuesBeyondTheirTexts(c.complex);
    Show(Doc(), before);
    ASSERT_EQ(CellText(0, 0), "1.#QNAN");
    TypeInto(Cell(0, 1), QStringLiteral("5/4"));
    QTest::mouseClick(Form().Button(ctl::kSave), Qt::LeftButton);
    const CMatrix& u = Doc().U();
    ASSERT_EQ(u.Rows(), 3u);
    ASSERT_EQ(u.Cols(), 4u);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j) {
            const CComplex was = before.ElementAt(i, j);
            const CComplex now = u.ElementAt(i, j);
            const bool edited = i == 0 && j == 1;
            EXPECT_TRUE(SameBits(now.m_re, edited ? 1.25 : was.m_re)) << i << "," << j;
            EXPECT_TRUE(SameBits(now.m_im, was.m_im)) << i << "," << j << " " << now.m_im;
        }
    EXPECT_TRUE(messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Displays, DesktopGridSave,
                         testing::Values(SaveCase{"Real", false, false},
                                         SaveCase{"RealLong", false, true},
                                         SaveCase{"Complex", true, false}),
                         RowName());

// A non-finite text typed (or left from another block) reads as its value.
TEST_F(DesktopGrid, TypedNonFiniteTextsReadAsTheirValues) {
    TypeInto(Edit(ctl::kRowDim), QStringLiteral("3"));
    TypeInto(Cell(0, 0), QStringLiteral("-1.#INF"));
    TypeInto(Cell(1, 0), QStringLiteral("1.#INF"));
    TypeInto(Cell(2, 0), QStringLiteral("1.#QNAN"));
    QTest::keyClick(Cell(2, 0), Qt::Key_Return);
    ASSERT_EQ(Doc().U().Rows(), 3u);
    EXPECT_EQ(Doc().U().ElementAt(0, 0), CComplex(-kInf));
    EXPECT_EQ(Doc().U().ElementAt(1, 0), CComplex(kInf));
    EXPECT_TRUE(std::isnan(Doc().U().ElementAt(2, 0).m_re));
}

// Enter in a dimension box stores the cells with the typed dimensions; Enter
// in the expression box runs the command.
TEST_F(DesktopGrid, EnterInADimensionBoxStores) {
    TypeCommand(QStringLiteral("init(\"x+y\",2,2)"));
    TypeInto(Cell(2, 0), QStringLiteral("9"));
    TypeInto(Edit(ctl::kRowDim), QStringLiteral("3"));
    QTest::keyClick(Edit(ctl::kRowDim), Qt::Key_Enter);
    ASSERT_EQ(Doc().U().Rows(), 3u);
    EXPECT_EQ(Doc().U().ElementAt(1, 1), CComplex(4.0));
    EXPECT_EQ(Doc().U().ElementAt(2, 0), CComplex(9.0));
    EXPECT_EQ(Form().Expression()->currentText().toStdString(), ">>U");
}

TEST_F(DesktopGrid, StatusBarNamesTheStoringKeysWhileInTheGrid) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Cell(4, 2)->setFocus();
    EXPECT_EQ(window->statusBar()->currentMessage(), QString(CSpreadsheetForm::kStoreTip));
    Form().Expression()->setFocus();
    EXPECT_EQ(window->statusBar()->currentMessage(), QString());
}

// Tab from the expression box runs through the form in reading order; the
// read-only contents box passes it on and keeps its text.
TEST_F(DesktopGrid, TabRunsThroughTheFormInReadingOrder) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* contents = qobject_cast<QPlainTextEdit*>(Form().Control(ctl::kContents));
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(contents->isReadOnly());
    const QString caption = contents->toPlainText();
    std::vector<QWidget*> expected = {Form().Expression(),          Form().Control(ctl::kEvaluate),
                                      Form().Control(ctl::kRowDim), Form().Control(ctl::kColDim),
                                      Form().Control(ctl::kSave),   contents};
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 2; ++col)
            expected.push_back(Form().Control(ctl::BlockButtonId(row, col)));
    expected.push_back(Form().Control(ctl::kScalarRe));
    expected.push_back(Form().Control(ctl::kScalarIm));
    for (int k = 0; k < 10; ++k)
        expected.push_back(Cell(k / 8, k % 8));
    Form().Expression()->setFocus();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(QApplication::focusWidget(), expected[k]) << "stop " << k;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(contents->toPlainText(), caption);
}

// Every control of a document opened in a 1024 x 768 window can be scrolled
// into view, whole, inside the window.
TEST_F(DesktopGrid, EveryControlIsReachableAt1024x768) {
    window->resize(1024, 768);
    QApplication::processEvents();
    CDocumentWindow* small = window->NewDocument();
    small->ToggleLongDisplay(); // the widest grid
    QApplication::processEvents();
    std::vector<int> ids = {ctl::kExpression,  ctl::kEvaluate, ctl::kRowDim,
                            ctl::kColDim,      ctl::kSave,     ctl::kContents,
                            ctl::kScalarLabel, ctl::kScalarRe, ctl::kScalarIm};
    for (int id = ctl::kFirstBlockButton; id <= ctl::kLastBlockButton; ++id)
        ids.push_back(id);
    for (int id = ctl::kFirstRowLabel; id < ctl::kFirstRowLabel + 20; ++id)
        ids.push_back(id);
    for (int id = ctl::kColumnHeader; id < ctl::kColumnHeader + 8; ++id)
        ids.push_back(id);
    for (int id = ctl::kFirstCell; id < ctl::kFirstCell + 160; ++id)
        ids.push_back(id);
    const QRect shown = window->rect();
    for (const int id : ids) {
        QWidget* control = small->Form().Control(id);
        ASSERT_NE(control, nullptr) << id;
        // The whole control, not only an edit's cursor as ensureWidgetVisible takes it.
        const QPoint centre = control->geometry().center();
        small->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                             control->height() / 2 + 1);
        const QRect inWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        const QRect viewport(small->viewport()->mapTo(window.get(), QPoint(0, 0)),
                             small->viewport()->size());
        EXPECT_TRUE(viewport.contains(inWindow)) << id;
        EXPECT_TRUE(shown.contains(inWindow)) << id;
    }
}

// A typed det or cond shows its result under its label; an edit of U then
// shows the cleared cache's sentinel, not the old result.
TEST_F(DesktopGrid, TypedDeterminantAndConditionAreShown) {
    TypeCommand(QStringLiteral("init(\"x+y^x\",3,3)"));
    TypeCommand(QStringLiteral("det(U)"));
    EXPECT_EQ(Text(ctl::kScalarLabel), " DETERMINANT");
    EXPECT_EQ(Text(ctl::kScalarRe), "16");
    EXPECT_EQ(Text(ctl::kScalarIm), "0");
    TypeCommand(QStringLiteral("cond(U)"));
    EXPECT_EQ(Text(ctl::kScalarLabel), " CONDITION NUMBER");
    EXPECT_EQ(Text(ctl::kScalarRe), "320.625");
    TypeCommand(QStringLiteral("det(U)"));
    TypeInto(Cell(0, 0), QStringLiteral("1"));
    QTest::keyClick(Cell(0, 0), Qt::Key_Return);
    EXPECT_EQ(Text(ctl::kScalarLabel), " DETERMINANT");
    EXPECT_EQ(Text(ctl::kScalarRe), "-123456");
}

} // namespace
