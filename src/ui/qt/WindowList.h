#pragma once
// The list of open windows at the foot of the Window menu, numbered as in
// every multi-document program ("&1 m5.mtx:1"), the active one checked;
// choosing one activates it. The list is made afresh each time the menu opens.

#include <QObject>

class CMainWindow;
class QMenu;

class CWindowList : public QObject {
    Q_OBJECT

public:
    // Attaches to every Window menu of window (those holding New Window).
    explicit CWindowList(CMainWindow& window);

    // Puts the list of windows into menu, replacing the one it held.
    void Fill(QMenu& menu);

private:
    CMainWindow& m_window;
};
