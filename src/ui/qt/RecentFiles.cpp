#include "ui/qt/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>

#include "ui/qt/ProgramSettings.h"

namespace {

const QString kListKey = QStringLiteral("Recent File List/Files");

} // namespace

CRecentFiles::CRecentFiles(QObject* parent) : QObject(parent) {
    // Stored data may hold anything, so empty, repeated and surplus paths are dropped: a, a, b, c
    // loads as a, b.
    for (const QString& path : ProgramSettings().value(kListKey).toStringList())
        if (!path.isEmpty() && !m_files.contains(path) && m_files.size() < kSize) m_files << path;
    for (int k = 0; k < kSize; ++k) {
        m_actions[k] = new QAction(this);
        connect(m_actions[k], &QAction::triggered, this, [this, k] {
            // The path is looked up when the item is chosen, so the connection stays right as the
            // list changes.
            if (k < m_files.size()) emit openRequested(m_files.at(k));
        });
    }
    UpdateActions();
}

void CRecentFiles::Add(const QString& path) {
    // Relative and absolute names of one file become the same entry; Remove converts its path
    // likewise. Adding A to the list B, A gives A, B.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > kSize)
        m_files.removeLast();
    Store();
}

void CRecentFiles::Remove(const QString& path) {
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0) Store();
}

void CRecentFiles::Store() {
    QSettings settings = ProgramSettings();
    settings.setValue(kListKey, m_files);
    settings.sync();
    UpdateActions();
}

void CRecentFiles::UpdateActions() {
    for (int k = 0; k < kSize; ++k) {
        QAction* action = m_actions[k];
        const bool used = k < m_files.size();
        action->setEnabled(used);
        // A & in a file name is shown, not taken as the mnemonic.
        QString name = used ? QDir::toNativeSeparators(m_files.at(k)) : QString();
        name.replace(QChar('&'), QStringLiteral("&&"));
        // An empty list shows one disabled "Recent File" item.
        action->setText(used     ? QStringLiteral("&%1 %2").arg(k + 1).arg(name)
                        : k == 0 ? QStringLiteral("Recent File")
                                 : QString());
        action->setStatusTip(used ? QStringLiteral("Open this document") : QString());
    }
    for (const SPlace& place : m_places)
        Place(place);
}

void CRecentFiles::AttachTo(QMenu& menu, QAction* before) {
    m_places.push_back({&menu, before});
    Place(m_places.back());
}

void CRecentFiles::Place(const SPlace& place) {
    // The pointer clears itself when the menu is deleted.
    if (place.menu.isNull()) return;
    // Taking the items out first lets them go back in list order and drops those no longer used.
    for (QAction* action : m_actions)
        place.menu->removeAction(action);
    const qsizetype shown = std::max<qsizetype>(m_files.size(), 1);
    for (qsizetype k = 0; k < shown; ++k)
        place.menu->insertAction(place.before, m_actions[static_cast<std::size_t>(k)]);
}
