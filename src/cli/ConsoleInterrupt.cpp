/*
 * Turns SIGINT into a flag that ordinary code polls; one function only looks at it, another takes
 * it and clears it.
 */
#include "cli/ConsoleInterrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t s_bInterrupt = 0;

extern "C" void OnInterrupt(int) {
    s_bInterrupt = 1;
}

} // namespace

void InstallConsoleInterrupt() {
    // A program started in the background (nohup, "&" in a script) keeps Ctrl+C ignored.
    struct sigaction inherited {};
    if (sigaction(SIGINT, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

bool ConsoleInterruptPending() {
    return s_bInterrupt != 0;
}

bool TakeConsoleInterrupt() {
    // Copied before the reset, which would lose the answer; several presses before one take count
    // as one.
    const bool pending = s_bInterrupt != 0;
    s_bInterrupt = 0;
    return pending;
}
