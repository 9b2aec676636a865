// The calculator bar's widgets offscreen: real clicks and keys reach the form,
// the colours and accessible names are set, and nothing is cut off, also in
// the main window of a small screen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "QtTestSupport.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"
#include "ui/CalculatorForm.h"
#include "ui/CalculatorIds.h"
#include "ui/qt/CalculatorBar.h"

namespace {

class DesktopCalculatorBar : public ::testing::Test {
protected:
    void SetUp() override {
        bar.show();
        doc.OnNewDocument();
        doc.U() = CMatrix(2, 2);
        doc.U().SetElement(0, 0, CComplex(2.0));
        doc.U().SetElement(1, 1, CComplex(3.0));
    }

    void Click(int id) { QTest::mouseClick(bar.Button(id), Qt::LeftButton); }

    CRecordingMessageBox messages;
    CKorvDoc doc{messages};
    CCalculatorShared shared;
    CCalculatorBar bar{doc, messages, shared};
};

TEST_F(DesktopCalculatorBar, ClickedButtonsIssueTheirCommands) {
    Click(calc::kDeterminant);
    EXPECT_EQ(doc.Command(), "det(U)");
    Click(calc::kNorm);
    Click(calc::kNorm);
    EXPECT_EQ(doc.Command(), "norm_2(U)");
    Click(calc::kButton14);
    EXPECT_EQ(doc.Command(), "norm_2(U)");
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DesktopCalculatorBar, MenuCaptionChoosesTheSolveCommand) {
    bar.OnMenuCommand(calc::kSetSolveQR);
    EXPECT_EQ(bar.Button(calc::kSolve)->text(), QStringLiteral("Q*R factors"));
    EXPECT_EQ(bar.Button(calc::kSolve)->accessibleName(), QStringLiteral("Q*R factors"));
    EXPECT_EQ(bar.Button(calc::kFactor)->text(), QStringLiteral("L*U decomposition"));
    Click(calc::kSolve);
    EXPECT_EQ(doc.Command(), "qr_solve(U,R)");
}

TEST_F(DesktopCalculatorBar, SaveBoxTypesUpperCaseAndEnterSaves) {
    QComboBox* box = bar.LetterBox(calc::kSaveLetterBox);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("q"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Q"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(doc.Command(), ">>Q");
    EXPECT_EQ(doc.GetRegister('Q')->ElementAt(1, 1), CComplex(3.0));
}

TEST_F(DesktopCalculatorBar, RecallBoxKeepsLowerCaseAndRefusesIt) {
    QComboBox* box = bar.LetterBox(calc::kRecallLetterBox);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("u"));
    EXPECT_EQ(box->currentText(), QStringLiteral("u"));
    Click(calc::kRecallFromLetter);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kRecallLetterMessage});
}

TEST_F(DesktopCalculatorBar, EnterOnAFocusedButtonPressesIt) {
    bar.Button(calc::kIdentity)->setFocus();
    doc.U() = CMatrix(2, 3);
    QTest::keyClick(bar.Button(calc::kIdentity), Qt::Key_Return);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{WarningText(EWarning::NotSquare)});
    EXPECT_EQ(doc.U().ElementAt(1, 1), CComplex(1.0));
}

TEST_F(DesktopCalculatorBar, LetterBoxesStartWithTheirLetters) {
    QComboBox* save = bar.LetterBox(calc::kSaveLetterBox);
    QComboBox* recall = bar.LetterBox(calc::kRecallLetterBox);
    ASSERT_EQ(save->count(), static_cast<int>(calc::kSaveLetterItems.size()));
    ASSERT_EQ(recall->count(), static_cast<int>(calc::kRecallLetterItems.size()));
    EXPECT_EQ(save->itemText(7), QStringLiteral("O"));
    EXPECT_EQ(recall->itemText(15), QStringLiteral("U"));
    EXPECT_EQ(save->currentText(), QStringLiteral("E"));
    EXPECT_EQ(recall->currentText(), QStringLiteral("E"));
    // What a screen reader is told, for the box and for the edit typed into.
    for (const auto& [box, name] : {std::pair{save, QStringLiteral("save to register")},
                                    std::pair{recall, QStringLiteral("recall register")}}) {
        EXPECT_EQ(box->accessibleName(), name);
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box->lineEdit());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(QAccessible::Name), name);
    }
}

TEST_F(DesktopCalculatorBar, ColoursFollowTheDocumentsBrushes) {
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(0, 128, 128));
    for (const calc::SCalculatorButton& button : calc::kButtons)
        EXPECT_EQ(bar.Button(button.id)->palette().color(QPalette::Button), QColor(0, 192, 192))
            << button.id;
    const QList<QLabel*> labels = bar.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 7);
    for (const QLabel* label : labels) {
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 245));
        EXPECT_TRUE(label->autoFillBackground());
    }
    for (int id : {calc::kSaveLetterBox, calc::kRecallLetterBox}) {
        QComboBox* box = bar.LetterBox(id);
        EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 0));
        EXPECT_EQ(box->view()->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
}

TEST_F(DesktopCalculatorBar, ButtonsAreNamedByTheirTrimmedCaption) {
    for (const calc::SCalculatorButton& button : calc::kButtons) {
        QPushButton* widget = bar.Button(button.id);
        ASSERT_NE(widget, nullptr) << button.id;
        EXPECT_EQ(widget->text(), QString(button.caption));
        EXPECT_EQ(widget->accessibleName(), QString(button.caption).trimmed());
        EXPECT_EQ(widget->accessibleDescription(), QString(button.description));
    }
}

// Every control lies inside the form and is wide enough for its text.
TEST_F(DesktopCalculatorBar, NoControlIsClipped) {
    const QRect form = bar.rect();
    EXPECT_EQ(bar.size(), bar.minimumSize());
    EXPECT_EQ(bar.size(), bar.maximumSize());
    EXPECT_EQ(bar.sizeHint(), bar.size());
    for (QWidget* widget : bar.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->isWindow()) continue;
        const QRect inForm(widget->mapTo(&bar, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(form.contains(inForm))
            << widget->metaObject()->className() << " " << widget->accessibleName().toStdString();
    }
    for (const calc::SCalculatorButton& button : calc::kButtons) {
        QPushButton* widget = bar.Button(button.id);
        const int needed = widget->fontMetrics().horizontalAdvance(widget->text());
        EXPECT_GT(widget->contentsRect().width(), needed) << button.id;
        EXPECT_GE(widget->height(), widget->fontMetrics().height()) << button.id;
    }
    // A static text's trailing blanks are not seen; every other character is.
    for (const QLabel* label : bar.findChildren<QLabel*>())
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text().trimmed()))
            << label->text().toStdString();
}

// Tab goes through the groups in reading order: save, recall, the operations,
// the scalar results, then the Solve to Backward rows.
TEST_F(DesktopCalculatorBar, TabOrderFollowsTheGroups) {
    std::vector<QWidget*> expected;
    for (const calc::SCalculatorButton& button : calc::kButtons) {
        expected.push_back(bar.Button(button.id));
        if (button.id == calc::kSaveToLetter)
            expected.push_back(bar.LetterBox(calc::kSaveLetterBox));
        if (button.id == calc::kRecallFromLetter)
            expected.push_back(bar.LetterBox(calc::kRecallLetterBox));
    }
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    expected.front()->setFocus();
    std::vector<QWidget*> visited;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "after " << k << " tabs";
        // The edit of a letter box has the focus for its box.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
        visited.push_back(focus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(DesktopCalculatorBar, SecondBarOfTheDocumentIsNotItsFirstView) {
    CCalculatorBar second(doc, messages, shared);
    ASSERT_EQ(doc.Views().size(), 2u);
    EXPECT_EQ(doc.Views()[0], &bar.Form());
    second.Form().OnButton(calc::kNorm);
    EXPECT_EQ(doc.Command(), "norm_1(U)");
    bar.Form().OnButton(calc::kNorm);
    EXPECT_EQ(doc.Command(), "norm_2(U)");
}

// A main window of a given size holding one new document, as on a small screen.
struct SScreen {
    const char* name;
    QSize size;
    int rows; // the bar's rows there, or 0 where it depends on the font
    bool scrolls;
};

void PrintTo(const SScreen& screen, std::ostream* out) {
    *out << screen.name;
}

// The bar's window in a main window, as the program shows it on a screen.
class DesktopCalculatorBarInWindow : public ::testing::Test {
protected:
    void Open(QSize screen) {
        CTestMainWindow::ForgetRecentFiles();
        window.resize(screen);
        window.show();
        // The layouts settle as they would on screen, before and after the open.
        QCoreApplication::processEvents();
        ASSERT_NE(window.NewDocument(), nullptr);
        children = window.MdiArea()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(children.size(), 2);
        bar = qobject_cast<CCalculatorBar*>(children.at(0)->widget());
        ASSERT_NE(bar, nullptr);
        QCoreApplication::processEvents();
    }

    // Where widget lies in the area's viewport.
    QRect InArea(const QWidget* widget) const {
        return {widget->mapTo(window.MdiArea()->viewport(), QPoint(0, 0)), widget->size()};
    }
    // Whether the whole of widget can be seen: inside the area and the bar's
    // visible part, and not under the spreadsheet's window.
    bool Seen(const QWidget* widget) const {
        const QRect place = InArea(widget);
        return window.MdiArea()->viewport()->rect().contains(place) &&
               InArea(bar).contains(place) && !children.at(1)->geometry().intersects(place);
    }

    // Tab reaches every control of the bar from its first, and each one it
    // reaches is seen whole; where the bar scrolls, its scroll bar is seen too.
    void ExpectEveryControlSeen() {
        EXPECT_GE(children.at(0)->x(), 0);
        EXPECT_LE(children.at(0)->geometry().right(), window.MdiArea()->viewport()->width());
        if (bar->Scrolls()) {
            const QScrollBar* scroll = bar->findChild<QScrollArea*>()->horizontalScrollBar();
            EXPECT_TRUE(scroll->isVisible());
            EXPECT_TRUE(Seen(scroll));
        }
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        bar->Button(calc::kSaveA)->setFocus();
        const std::size_t controls = std::size(calc::kButtons) + 2; // and the two letter boxes
        for (std::size_t k = 0; k < controls; ++k) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "after " << k << " tabs";
            if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
            ASSERT_TRUE(bar->isAncestorOf(focus)) << "after " << k << " tabs";
            EXPECT_TRUE(Seen(focus)) << focus->accessibleName().toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    CRecordingMessageBox messages;
    CTestMainWindow window{messages};
    QList<QMdiSubWindow*> children;
    CCalculatorBar* bar = nullptr;
};

class DesktopCalculatorBarWindow : public DesktopCalculatorBarInWindow,
                                   public ::testing::WithParamInterface<SScreen> {};

// On a wide, a small and a tall screen: one row, and two where the band above
// the spreadsheet is tall enough (at 1024 x 768 the second a line of captioned
// buttons); on the smallest, rows or scrolling by font.
TEST_P(DesktopCalculatorBarWindow, EveryControlCanBeSeenWhole) {
    Open(GetParam().size);
    if (GetParam().rows != 0) {
        EXPECT_EQ(bar->RowCount(), GetParam().rows);
        EXPECT_EQ(bar->Scrolls(), GetParam().scrolls);
    }
    ExpectEveryControlSeen();
}

// A smaller main window refits the bar to the area it has now, and a larger
// one brings the single row back.
TEST_F(DesktopCalculatorBarInWindow, ResizedWindowRefitsTheBar) {
    Open(QSize(1600, 1000));
    window.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->RowCount() > 1 || bar->Scrolls());
    ExpectEveryControlSeen();
    window.resize(1600, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->RowCount(), 1);
    EXPECT_FALSE(bar->Scrolls());
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopCalculatorBarWindow,
                         ::testing::Values(SScreen{"Wide", QSize(1600, 1000), 1, false},
                                           SScreen{"Xga", QSize(1024, 768), 2, false},
                                           SScreen{"Svga", QSize(800, 600), 0, false},
                                           SScreen{"Tall", QSize(900, 1400), 2, false}),
                         RowName());

} // namespace
