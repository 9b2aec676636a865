#pragma once
// Progress and cancellation of a long command. The algorithms call
// Progress::Checkpoint at natural points (per elimination column, per
// deflation, per eigenvector); with no listener installed that is one test of
// a pointer. A front end installs a listener for one command with
// CProgressScope; when the listener says the user cancelled, the checkpoint
// throws CCommandAbandoned and the command is abandoned.

#include "platform/CommandAbandoned.h"

class IProgress {
public:
    virtual ~IProgress() = default;
    // fraction in [0, 1] of the current step, named by step ("LU", "QR algorithm").
    virtual void Report(double fraction, const char* step) = 0;
    // True once the user asked to stop the running command.
    virtual bool IsCancelled() = 0;
    // A command starts or ends; CProgressScope calls these around it.
    virtual void CommandStarted() {}
    virtual void CommandEnded() {}
};

namespace Progress {

// The listener of the running command; nullptr when nobody listens.
inline IProgress* s_pListener = nullptr;

// Reports to the listener and throws CCommandAbandoned when it was cancelled.
void ReportAndCheck(IProgress& listener, double fraction, const char* step);

inline void Checkpoint(double fraction, const char* step) {
    if (s_pListener != nullptr) ReportAndCheck(*s_pListener, fraction, step);
}

// Throws CCommandAbandoned when the listener says the user cancelled; for the
// end of a command, whose last part may have no checkpoint of its own.
inline void CheckCancelled() {
    if (s_pListener != nullptr && s_pListener->IsCancelled())
        throw CCommandAbandoned(kCancelledMessage);
}

// Fraction done after item done of total (0 when total is 0).
inline double Fraction(double done, double total) {
    return total > 0.0 ? done / total : 0.0;
}

} // namespace Progress

// Installs listener for its lifetime and restores the one before.
class CProgressScope {
public:
    explicit CProgressScope(IProgress& listener)
        : m_listener(listener), m_pPrevious(Progress::s_pListener) {
        Progress::s_pListener = &listener;
        listener.CommandStarted();
    }
    ~CProgressScope() {
        m_listener.CommandEnded();
        Progress::s_pListener = m_pPrevious;
    }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;

private:
    IProgress& m_listener;
    IProgress* m_pPrevious;
};
