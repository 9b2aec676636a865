#pragma once
// Signals in the console calculator. Ctrl+C (SIGINT) only sets a flag: a
// running command sees it at its next progress checkpoint, or at its end, and
// is cancelled; the line reader sees it at the prompt and clears the line. The
// program goes on. SIGTERM and SIGHUP (the terminal closed) cancel the running
// command the same way and then end the program with 128 + the signal's number
// (143, 129); a second one ends it at once.

// Installs the handlers, except for a signal that came ignored (nohup, "&" in a
// script). At a terminal SIGINT ends a read at the prompt, so that the reader
// starts a fresh line; elsewhere a read of the next script line goes on after it.
// SIGTERM and SIGHUP always end a read.
void InstallConsoleInterrupt(bool bTerminal = true);

// True once Ctrl+C was pressed since the last TakeConsoleInterrupt, or once
// SIGTERM or SIGHUP came: the running command is to be cancelled.
bool ConsoleInterruptPending();
// Whether Ctrl+C was pressed since the last call; clears it.
bool TakeConsoleInterrupt();
// SIGTERM or SIGHUP when one came (it stays), else 0.
int ConsoleTerminationSignal();
