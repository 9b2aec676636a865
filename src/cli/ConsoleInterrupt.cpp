/*
 * Signal handlers only note what arrived in two flags, and ordinary code polls them at moments of
 * its own choosing. One flag is cleared when it is taken; the other keeps the signal's number for
 * the rest of the run.
 */
#include "cli/ConsoleInterrupt.h"

#include <csignal>

namespace {

// A volatile sig_atomic_t is a type that a handler may write while the program reads it.
volatile std::sig_atomic_t s_bInterrupt = 0;
volatile std::sig_atomic_t s_nTermination = 0;

extern "C" void OnInterrupt(int) {
    s_bInterrupt = 1;
}

extern "C" void OnTermination(int signal) {
    if (s_nTermination != 0) {
        // Asked again while the command is still being cancelled: end now.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the default action strikes when the
        // handler returns.
        std::raise(signal);
        return;
    }
    s_nTermination = signal;
}

void Install(int signal, void (*handler)(int), bool bRestart) {
    struct sigaction inherited {};
    if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = bRestart ? SA_RESTART : 0;
    sigaction(signal, &action, nullptr);
}

} // namespace

void InstallConsoleInterrupt(bool bTerminal) {
    Install(SIGINT, OnInterrupt, !bTerminal);
    Install(SIGTERM, OnTermination, false);
    Install(SIGHUP, OnTermination, false);
}

bool ConsoleInterruptPending() {
    return s_bInterrupt != 0 || s_nTermination != 0;
}

bool TakeConsoleInterrupt() {
    const bool pending = s_bInterrupt != 0;
    s_bInterrupt = 0;
    return pending;
}

int ConsoleTerminationSignal() {
    return s_nTermination;
}
