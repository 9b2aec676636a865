#pragma once
// The recent-file list of File menus: the two files opened last, newest first,
// kept between runs in the program's settings.

#include <QObject>
#include <QStringList>
#include <array>

class QAction;
class QMenu;

// The settings' organisation and application names.
inline constexpr const char* kSettingsOrganisation = "Halden Software-KORVANEL";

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
    // The menu items, one per entry ("&1 name"); hidden when unused, and while
    // the list is empty the first shows "Recent File", disabled.
    const std::array<QAction*, kSize>& Actions() const { return m_actions; }

signals:
    void openRequested(const QString& path);

private:
    void Store();
    void UpdateActions();

    QStringList m_files;
    std::array<QAction*, kSize> m_actions{};
};
