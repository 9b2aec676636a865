/*
 * Rewrites one terminal line with the progress of a slow command, limited by two clock checks, and
 * passes a pending Ctrl+C on as cancellation.
 */
#include "cli/ConsoleProgress.h"

#include <cmath>
#include <ostream>

#include "cli/ConsoleInterrupt.h"

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);           // before the first line
constexpr auto kLineInterval = std::chrono::milliseconds(200); // between rewrites

} // namespace

CConsoleProgress::CConsoleProgress(std::ostream& err, bool bShow) : m_err(err), m_bShow(bShow) {}

CConsoleProgress::~CConsoleProgress() {
    ClearLine();
}

void CConsoleProgress::ClearLine() {
    if (!m_bShown) return;
    m_err << "\r\033[K" << std::flush;
    m_bShown = false;
}

void CConsoleProgress::Report(double fraction, const char* step) {
    if (!m_bShow) return;
    const Clock::time_point now = Clock::now();
    if (now - m_start < kQuietTime || now - m_lastLine < kLineInterval) return;
    m_lastLine = now;
    m_bShown = true;
    // Clamped before rounding: 0.456 gives 46, 1.2 gives 100, and a NaN gives 0 because fmax
    // returns the other argument.
    const int percent =
        static_cast<int>(std::lround(100.0 * std::fmin(1.0, std::fmax(0.0, fraction))));
    m_err << "\r\033[K" << step << ": " << percent << "% (Ctrl+C cancels)" << std::flush;
}

bool CConsoleProgress::IsCancelled() {
    // Only looks at the flag; the session takes it after the command and sets the exit status by
    // it.
    return ConsoleInterruptPending();
}
