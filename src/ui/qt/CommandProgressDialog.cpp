/*
 * Drives the progress dialog of a running command. CommandStarted resets the flag and the timers,
 * Report creates the dialog once the delay has passed and lets Qt process events, and CommandEnded
 * deletes it. A press on Cancel arrives during that event processing and only sets a flag, so the
 * command has to poll IsCancelled and stop by itself.
 */
#include "ui/qt/CommandProgressDialog.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kRange = 1000;         // steps of the bar
constexpr int kEventIntervalMs = 30; // how often the windows get to repaint

} // namespace

CCommandProgressDialog::CCommandProgressDialog(QWidget* parent, int showAfterMs)
    : m_pParent(parent), m_nShowAfterMs(showAfterMs) {}

CCommandProgressDialog::~CCommandProgressDialog() {
    delete m_pDialog.data();
}

void CCommandProgressDialog::CommandStarted() {
    m_bCancelled = false;
    m_started.start();
    m_lastEvents.start();
}

void CCommandProgressDialog::CommandEnded() {
    // The QPointer is null if no dialog was shown or its parent already deleted it, and deleting
    // null does nothing.
    delete m_pDialog.data();
}

void CCommandProgressDialog::Show() {
    m_pDialog = new QProgressDialog(QString(), QStringLiteral("Cancel"), 0, kRange, m_pParent);
    m_pDialog->setWindowTitle(QStringLiteral("Working"));
    m_pDialog->setAccessibleName(QStringLiteral("Command progress"));
    m_pDialog->setWindowModality(Qt::ApplicationModal);
    // Report has already waited, so Qt's own delay is switched off. Without the next two calls the
    // dialog would reset and hide on reaching kRange, even with the command still running.
    m_pDialog->setMinimumDuration(0);
    m_pDialog->setAutoReset(false);
    m_pDialog->setAutoClose(false);
    // Cancel and Esc both reach canceled().
    QObject::connect(m_pDialog.data(), &QProgressDialog::canceled, m_pDialog.data(),
                     [this] { m_bCancelled = true; });
    m_pDialog->show();
}

void CCommandProgressDialog::Report(double fraction, const char* step) {
    if (m_started.elapsed() < m_nShowAfterMs || m_lastEvents.elapsed() < kEventIntervalMs) return;
    m_lastEvents.restart();
    if (m_pDialog == nullptr) Show();
    m_pDialog->setLabelText(QString::fromUtf8(step));
    // A fraction of 0.25 sets the bar to 250; values outside 0 to 1 are clamped to its ends.
    m_pDialog->setValue(static_cast<int>(kRange * std::clamp(fraction, 0.0, 1.0)));
    QCoreApplication::processEvents(QEventLoop::AllEvents, kEventIntervalMs);
}

bool CCommandProgressDialog::IsCancelled() {
    return m_bCancelled;
}
