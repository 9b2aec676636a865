#pragma once
// The editing keys of the accelerator table (Copy, Paste, Cut and Undo in
// their Ctrl, Insert, Delete and Backspace forms) are commands of the main
// window: typed in any control of it, a cell or the expression box included,
// they trigger their command (which may do nothing) and never reach the control.

#include <QKeySequence>
#include <QObject>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;

class CEditKeys : public QObject {
    Q_OBJECT

public:
    // Watches every key of the application aimed at window; the keys of the
    // given actions become those actions' commands.
    CEditKeys(QWidget& window, std::vector<QAction*> actions);

signals:
    // A key is about to run its command: whatever enables the command follows first.
    void commandPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* CommandOf(const QKeyEvent& event) const;

    QWidget& m_window;
    std::vector<QAction*> m_actions;
};
