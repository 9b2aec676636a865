#pragma once
// The Caps Lock, Num Lock and Scroll Lock panes of the status bar: each shows
// its text ("CAP", "NUM", "SCRL") while its lock is on and is blank otherwise.
// The states are read from the X server's keyboard where there is one; on
// other platforms they follow the lock keys pressed in the program.

#include <QObject>
#include <array>

class QKeyEvent;
class QLabel;
class QStatusBar;

class CLockIndicators : public QObject {
    Q_OBJECT

public:
    enum ELock { Caps, Num, Scroll };

    // Adds the three panes to the right end of bar.
    explicit CLockIndicators(QStatusBar& bar);

    // Reads the states again; done after every key and when the program is activated.
    void Refresh();
    // A key the program received: the fallback when no states can be read.
    void OnKey(const QKeyEvent& event);
    bool IsOn(ELock lock) const { return m_on[lock]; }
    QLabel* Pane(ELock lock) const { return m_panes[lock]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadStates();
    void Show();

    std::array<QLabel*, 3> m_panes{};
    std::array<bool, 3> m_on{};
};
