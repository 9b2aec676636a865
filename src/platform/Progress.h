#pragma once
// Progress and cancellation of a long command. The algorithms call
// Progress::Checkpoint at natural points (per elimination column, per
// deflation, per eigenvector, per row of a product, every few thousand
// elements of a file); with no listener installed that is one test of a
// pointer. A front end installs a listener for one command with
// CProgressScope; when the listener says the user cancelled, the checkpoint
// throws CCommandAbandoned and the command is abandoned. Checkpoints only
// read: they never change what a command computes.

#include <cstdint>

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

// The listener of the command running on this thread; nullptr when nobody
// listens. Per thread, so that a checkpoint reached on a pool thread that
// computes part of a step sees no listener: the front end is called, and the
// command abandoned, only on the thread that runs the command.
inline constinit thread_local IProgress* t_pListener = nullptr;

inline IProgress* Listener() {
    return t_pListener;
}

// Reports to the listener and throws CCommandAbandoned when it was cancelled.
void ReportAndCheck(IProgress& listener, double fraction, const char* step);

inline void Checkpoint(double fraction, const char* step) {
    if (IProgress* listener = Listener()) ReportAndCheck(*listener, fraction, step);
}

// Throws CCommandAbandoned when the listener says the user cancelled; for the
// end of a command, whose last part may have no checkpoint of its own.
inline void CheckCancelled() {
    IProgress* listener = Listener();
    if (listener != nullptr && listener->IsCancelled()) throw CCommandAbandoned(kCancelledMessage);
}

// Fraction done after item done of total (0 when total is 0).
inline double Fraction(double done, double total) {
    return total > 0.0 ? done / total : 0.0;
}

// A checkpoint in a loop of many small items (the elements of a file), at
// item 0 and then once in every kItemStride items, so that the listener is
// asked a few hundred times per million elements.
inline constexpr std::uint64_t kItemStride = 4096;
inline void CheckpointEvery(std::uint64_t item, double done, double total, const char* step) {
    if (item % kItemStride == 0) Checkpoint(Fraction(done, total), step);
}

} // namespace Progress

// Installs listener for its lifetime and restores the one before.
class CProgressScope {
public:
    explicit CProgressScope(IProgress& listener)
        : m_listener(listener), m_pPrevious(Progress::Listener()) {
        Progress::t_pListener = &listener;
        listener.CommandStarted();
    }
    ~CProgressScope() {
        m_listener.CommandEnded();
        Progress::t_pListener = m_pPrevious;
    }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;

private:
    IProgress& m_listener;
    IProgress* m_pPrevious;
};
