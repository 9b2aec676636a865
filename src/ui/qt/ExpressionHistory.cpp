/*
 * Moves the expression box's list between the program's settings and the combo boxes. The keeper
 * reads the saved list once at construction, gives it to each spreadsheet's box on first
 * activation, and from then on copies whichever list last gained a row. That copy reaches the
 * settings when the main window gets its close event.
 */
#include "ui/qt/ExpressionHistory.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/qt/DocumentWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/SpreadsheetForm.h"

namespace {

// A marker on boxes already attached, so each is attached once.
constexpr const char* kAttached = "korvHistoryAttached";

} // namespace

QStringList SavedExpressionHistory() {
    // A missing key gives an empty list. Surplus entries go from the end, so of 30 stored the
    // first 24 stay.
    QStringList entries =
        ProgramSettings().value(QString::fromLatin1(kHistorySettingsKey)).toStringList();
    while (entries.size() > kHistoryEntries)
        entries.removeLast();
    return entries;
}

void ForgetExpressionHistory() {
    ProgramSettings().remove(QString::fromLatin1(kHistorySettingsKey));
}

void SaveExpressionHistory(const QComboBox& box) {
    QStringList entries;
    for (int k = 0; k < box.count() && k < kHistoryEntries; ++k)
        entries << box.itemText(k);
    ProgramSettings().setValue(QString::fromLatin1(kHistorySettingsKey), entries);
}

void RestoreExpressionHistory(QComboBox& box, const QStringList& entries) {
    if (entries.isEmpty()) return;
    // Clearing and refilling an editable box also changes its edit text, so the text is taken
    // first and put back last.
    const QString typed = box.currentText();
    box.clear();
    box.addItems(entries.mid(0, kHistoryEntries));
    // The box keeps the text it shows; the list only offers the older commands.
    box.setEditText(typed);
}

CExpressionHistoryKeeper::CExpressionHistoryKeeper(CMainWindow& window)
    : QObject(&window), m_window(window), m_saved(SavedExpressionHistory()) {
    connect(window.MdiArea(), &QMdiArea::subWindowActivated, this,
            &CExpressionHistoryKeeper::Attach);
    window.installEventFilter(this);
}

bool CExpressionHistoryKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Without any change m_latest is empty and the saved list stays. The event is only observed,
    // and the window still handles it.
    if (watched == &m_window && event->type() == QEvent::Close && !m_latest.isEmpty())
        ProgramSettings().setValue(QString::fromLatin1(kHistorySettingsKey), m_latest);
    return QObject::eventFilter(watched, event);
}

void CExpressionHistoryKeeper::Attach(QMdiSubWindow* child) {
    auto* spreadsheet =
        qobject_cast<CDocumentWindow*>(child != nullptr ? child->widget() : nullptr);
    // Qt also signals with a null child when no subwindow is active any more.
    if (spreadsheet == nullptr) return;
    QComboBox* box = spreadsheet->Form().Expression();
    if (box->property(kAttached).toBool()) return;
    box->setProperty(kAttached, true);
    // Filled before the connection is made, so the restored list does not count as a change.
    RestoreExpressionHistory(*box, m_saved);
    // A command entering a list makes it the one to keep.
    connect(box->model(), &QAbstractItemModel::rowsInserted, box, [this, box] {
        m_latest.clear();
        for (int k = 0; k < box->count() && k < kHistoryEntries; ++k)
            m_latest << box->itemText(k);
    });
}
