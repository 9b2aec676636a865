// The windows fit the screen: at 1024 x 768 every control of the first
// document's spreadsheet shows without scrolling; a document opened beside it
// cascades within the area and shows every control of its spreadsheet too.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "QtTestSupport.h"
#include "ui/DisplayFormat.h"
#include "ui/qt/CalculatorBar.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/MdiArrange.h"
#include "ui/qt/WindowList.h"

namespace {

class DesktopScreens : public ::testing::Test {
protected:
    void SetUp() override {
        CTestMainWindow::ForgetRecentFiles();
        window.resize(1024, 768);
        window.show();
        QCoreApplication::processEvents();
    }

    // Every control of the spreadsheet's form lies whole inside its viewport
    // and the window (scrolled to first, when scroll is set).
    void ExpectWholeFormShown(CDocumentWindow& spreadsheet, bool scroll = false) {
        QCoreApplication::processEvents();
        const QRect shown = window.rect();
        EXPECT_TRUE(
            window.MdiArea()->viewport()->rect().contains(spreadsheet.parentWidget()->geometry()));
        for (QWidget* control : spreadsheet.Form().findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&spreadsheet.Form()) ||
                control->parentWidget() != &spreadsheet.Form())
                continue;
            if (scroll) {
                const QPoint centre = control->geometry().center();
                spreadsheet.ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                                          control->height() / 2 + 1);
            }
            const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
            const QRect viewport(spreadsheet.viewport()->mapTo(&window, QPoint(0, 0)),
                                 spreadsheet.viewport()->size());
            EXPECT_TRUE(viewport.contains(place))
                << control->accessibleName().toStdString() << " at " << place.x() << ","
                << place.y() << " " << place.width() << "x" << place.height();
            EXPECT_TRUE(shown.contains(place)) << control->accessibleName().toStdString();
        }
    }

    CRecordingMessageBox messages;
    CTestMainWindow window{messages};
};

TEST_F(DesktopScreens, OneDocumentShowsItsWholeForm) {
    CDocumentWindow* first = window.NewDocument();
    ASSERT_NE(first, nullptr);
    ExpectWholeFormShown(*first);
}

TEST_F(DesktopScreens, ASecondDocumentCascadesWithinTheArea) {
    CDocumentWindow* first = window.NewDocument();
    CDocumentWindow* second = window.NewDocument();
    ASSERT_NE(second, nullptr);
    ExpectWholeFormShown(*second);
    const QWidget* firstFrame = first->parentWidget();
    const QWidget* secondFrame = second->parentWidget();
    EXPECT_GT(secondFrame->x(), firstFrame->x());
    EXPECT_GT(secondFrame->y(), firstFrame->y());
    const QWidget* secondBar = window.Documents().back()->CalculatorBars().front()->parentWidget();
    EXPECT_TRUE(window.MdiArea()->viewport()->rect().contains(secondBar->geometry()));
}

// Tile and Cascade keep every window at the size that shows all it holds, from
// the area's top left corner; Tile lets no two windows overlap.
TEST_F(DesktopScreens, TileAndCascadeKeepEveryWindowWhole) {
    window.NewDocument();
    window.NewDocument();
    const QList<QMdiSubWindow*> children = window.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(children.size(), 4);
    for (QAction* arrange : {window.Actions().tile, window.Actions().cascade}) {
        SCOPED_TRACE(arrange->text().toStdString());
        arrange->trigger();
        QCoreApplication::processEvents();
        for (const QMdiSubWindow* child : children) {
            const QSize least = LeastFrameSize(*child);
            EXPECT_GE(child->width(), least.width());
            EXPECT_GE(child->height(), least.height());
            EXPECT_GE(child->x(), 0);
            EXPECT_GE(child->y(), 0);
            EXPECT_GE(least.width(), child->widget()->sizeHint().width() / 2);
            // Each cascaded window that can lie inside the area does, the full-width bars too.
            const QRect area = window.MdiArea()->viewport()->rect();
            if (arrange == window.Actions().cascade && least.width() <= area.width() &&
                least.height() <= area.height()) {
                EXPECT_TRUE(area.contains(child->geometry()))
                    << child->windowTitle().toStdString() << " at " << child->x() << ","
                    << child->y() << " " << child->width() << "x" << child->height();
            }
        }
        const CDocumentWindow* spreadsheet = window.Documents().front()->Spreadsheet();
        EXPECT_TRUE(spreadsheet->viewport()->rect().contains(
            spreadsheet->widget()->geometry().translated(-spreadsheet->widget()->pos())))
            << "the whole form fits its window";
    }
    window.Actions().tile->trigger();
    for (int a = 0; a < children.size(); ++a)
        for (int b = a + 1; b < children.size(); ++b)
            EXPECT_FALSE(children[a]->geometry().intersects(children[b]->geometry())) << a << b;
}

// At 1024 x 768 the calculator bar and the spreadsheet of one document each
// take the area's width: Tile puts one above the other, both inside the area,
// rather than the spreadsheet beside the bar and out of sight.
TEST_F(DesktopScreens, TileKeepsOneDocumentInsideASmallScreen) {
    CDocumentWindow* spreadsheet = window.NewDocument();
    ASSERT_NE(spreadsheet, nullptr);
    window.Actions().tile->trigger();
    QCoreApplication::processEvents();
    const QRect area = window.MdiArea()->viewport()->rect();
    for (const QMdiSubWindow* child : window.MdiArea()->subWindowList()) {
        EXPECT_TRUE(area.contains(child->geometry()))
            << child->windowTitle().toStdString() << " at " << child->x() << "," << child->y();
        EXPECT_GE(child->width(), LeastFrameSize(*child).width());
        EXPECT_GE(child->height(), LeastFrameSize(*child).height());
    }
    ExpectWholeFormShown(*spreadsheet);
}

// Both windows of one document show every control without scrolling: at
// 1024 x 768 the bar in two rows above the whole form; on a screen a little
// lower the form is compact (the scalar boxes under the block buttons, each
// still showing the widest number whole); a larger window brings back the
// whole form and the bar's single row, and a spreadsheet window the user
// sizes takes the form its height has room for.
TEST_F(DesktopScreens, BothWindowsShowWithoutScrolling) {
    struct SCase {
        QSize screen;
        bool compact;
    };
    for (const SCase& screen : {SCase{QSize(1024, 768), false}, SCase{QSize(1024, 730), true},
                                SCase{QSize(1920, 1080), false}}) {
        SCOPED_TRACE(screen.screen.height());
        window.resize(screen.screen);
        QCoreApplication::processEvents();
        CDocumentWindow* spreadsheet = window.NewDocument();
        ASSERT_NE(spreadsheet, nullptr);
        const CCalculatorBar* bar = window.Documents().back()->CalculatorBars().front();
        EXPECT_FALSE(bar->Scrolls());
        EXPECT_EQ(bar->RowCount(), screen.screen.width() > 1024 ? 1 : 2);
        EXPECT_TRUE(window.MdiArea()->viewport()->rect().contains(bar->parentWidget()->geometry()));
        EXPECT_EQ(spreadsheet->Form().Compact(), screen.compact);
        ExpectWholeFormShown(*spreadsheet);
        for (const int id : {ctl::kScalarRe, ctl::kScalarIm}) {
            const auto* box = qobject_cast<QLineEdit*>(spreadsheet->Form().Control(id));
            for (const std::string_view text : WidestCellTexts(true))
                EXPECT_LE(box->fontMetrics().horizontalAdvance(
                              QString::fromLatin1(text.data(), text.size())) +
                              1,
                          TextArea(box))
                    << text;
        }
        if (screen.compact) {
            QWidget* frame = spreadsheet->parentWidget();
            const int compactHeight = frame->height();
            window.resize(1920, 1080);
            QCoreApplication::processEvents();
            EXPECT_FALSE(spreadsheet->Form().Compact());
            ExpectWholeFormShown(*spreadsheet);
            // A window the user makes too low takes the compact form, and a taller one the whole.
            frame->resize(frame->width(), compactHeight);
            EXPECT_TRUE(spreadsheet->Form().Compact());
            frame->resize(frame->width(), compactHeight + CSpreadsheetForm::kCompactSaving);
            EXPECT_FALSE(spreadsheet->Form().Compact());
            ExpectWholeFormShown(*spreadsheet);
        }
        window.Documents().back()->Close();
        QCoreApplication::processEvents();
    }
}

// The Window menu lists every window by number and title, the active one
// checked; choosing one activates it.
TEST_F(DesktopScreens, WindowMenuListsTheWindows) {
    window.NewDocument();
    CDocumentWindow* second = window.NewDocument();
    ASSERT_NE(second, nullptr);
    QMenu* menu = nullptr;
    for (QObject* object : window.Actions().newWindow->associatedObjects())
        if (auto* candidate = qobject_cast<QMenu*>(object);
            candidate && candidate->isVisibleTo(nullptr) == false && menu == nullptr &&
            window.menuBar()->actions().contains(candidate->menuAction()))
            menu = candidate;
    ASSERT_NE(menu, nullptr);
    auto* list = window.findChild<CWindowList*>();
    ASSERT_NE(list, nullptr);
    list->Fill(*menu);
    list->Fill(*menu); // a refill replaces the list
    QStringList listed;
    QAction* checked = nullptr;
    for (QAction* action : menu->actions())
        if (action->isCheckable()) {
            listed << action->text();
            if (action->isChecked()) checked = action;
        }
    EXPECT_EQ(listed, QStringList({"&1 Radiv1.mtx:1", "&2 Radiv1.mtx:2", "&3 Radiv2.mtx:1",
                                   "&4 Radiv2.mtx:2"}));
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), QStringLiteral("&4 Radiv2.mtx:2"));
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("&2 Radiv1.mtx:2")) action->trigger();
    EXPECT_EQ(window.ActiveDocumentWindow(), window.Documents().front()->Spreadsheet());
}

} // namespace
