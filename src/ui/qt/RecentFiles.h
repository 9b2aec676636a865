#pragma once
// The recent-file list of File menus: the two files opened last, newest first,
// kept between runs in the program's settings.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <vector>

class QAction;
class QMenu;

class CRecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int kSize = 2;

    // Reads the list from the settings.
    explicit CRecentFiles(QObject* parent = nullptr);

    // path goes to the top of the list (once); the list is saved at once.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }
    // The menu items, one per entry ("&1 name"); while the list is empty the
    // first shows "Recent File", disabled.
    const std::array<QAction*, kSize>& Actions() const { return m_actions; }
    // Keeps the entries in menu just before the item before: only the used ones
    // (or the "Recent File" item), so no empty item is ever listed.
    void AttachTo(QMenu& menu, QAction* before);

signals:
    void openRequested(const QString& path);

private:
    struct SPlace {
        QPointer<QMenu> menu;
        QAction* before;
    };

    void Store();
    void UpdateActions();
    void Place(const SPlace& place);

    QStringList m_files;
    std::array<QAction*, kSize> m_actions{};
    std::vector<SPlace> m_places;
};
