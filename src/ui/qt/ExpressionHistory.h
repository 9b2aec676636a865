#pragma once
// The expression box's history list survives a restart: whenever a list
// changes it is written to the program's settings, and every spreadsheet
// that opens starts with the list last written. The list keeps its own rule
// of at most 24 entries; so does what is restored.

#include <QObject>
#include <QStringList>

class CMainWindow;
class QComboBox;
class QMdiSubWindow;

inline constexpr const char* kHistorySettingsKey = "Expression history";
inline constexpr int kHistoryEntries = 24;

// The list last written (at most kHistoryEntries entries).
QStringList SavedExpressionHistory();
// Forgets the saved list.
void ForgetExpressionHistory();
// Writes the entries of box's list.
void SaveExpressionHistory(const QComboBox& box);
// Replaces box's list by entries, when there are any; the text the box shows stays.
void RestoreExpressionHistory(QComboBox& box, const QStringList& entries);

// Attaches every spreadsheet the main window opens, when it first becomes the
// active window: gives it the list saved when the program started. The list
// that changed last is saved when the main window closes.
class CExpressionHistoryKeeper : public QObject {
    Q_OBJECT

public:
    explicit CExpressionHistoryKeeper(CMainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Attaches the expression box of a spreadsheet window when child is one.
    void Attach(QMdiSubWindow* child);

    CMainWindow& m_window;
    QStringList m_saved;  // the list as the program found it when it started
    QStringList m_latest; // the list that changed last, "" before any change
};
