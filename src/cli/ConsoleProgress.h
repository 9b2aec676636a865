#pragma once
// The console's listener for one command: Ctrl+C cancels it, and on a terminal
// a command that runs longer than a second shows a progress line on standard
// error, rewritten in place and cleared when the command ends.

#include <chrono>
#include <iosfwd>

#include "platform/Progress.h"

class CConsoleProgress : public IProgress {
public:
    // bShow: standard error is a terminal and the output is not JSON.
    CConsoleProgress(std::ostream& err, bool bShow);
    ~CConsoleProgress() override;
    CConsoleProgress(const CConsoleProgress&) = delete;
    CConsoleProgress& operator=(const CConsoleProgress&) = delete;

    void Report(double fraction, const char* step) override;
    bool IsCancelled() override;
    // Clears the progress line when one is shown, so other text starts a clean line.
    void ClearLine();

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& m_err;
    bool m_bShow;
    bool m_bShown = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastLine{};
};
