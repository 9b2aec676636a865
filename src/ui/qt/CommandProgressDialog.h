#pragma once
// The desktop program's listener for the commands of one document: a command
// that runs longer than half a second shows a modal progress dialog with a
// Cancel button (Esc cancels too). While it shows, the windows repaint, and
// being application-modal it keeps every other window, so every other
// command, from starting until the command ends.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include "platform/Progress.h"

class QWidget;

class CCommandProgressDialog : public IProgress {
public:
    static constexpr int kShowAfterMs = 500;

    // parent: the window the dialog is centred on (may be nullptr); showAfterMs:
    // how long a command runs before the dialog shows.
    explicit CCommandProgressDialog(QWidget* parent, int showAfterMs = kShowAfterMs);
    ~CCommandProgressDialog() override;
    CCommandProgressDialog(const CCommandProgressDialog&) = delete;
    CCommandProgressDialog& operator=(const CCommandProgressDialog&) = delete;

    void Report(double fraction, const char* step) override;
    bool IsCancelled() override;
    void CommandStarted() override;
    void CommandEnded() override;

    // The dialog while it shows (tests press its Cancel button); else nullptr.
    QProgressDialog* Dialog() const { return m_pDialog; }

private:
    void Show();

    QPointer<QWidget> m_pParent;
    int m_nShowAfterMs;
    QPointer<QProgressDialog> m_pDialog;
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    bool m_bCancelled = false;
};
