#pragma once
// Ctrl+C in the console calculator: the signal only sets a flag. A running
// command sees it at its next progress checkpoint and is cancelled; the line
// reader sees it at the prompt and clears the line. The program goes on.

// Installs the SIGINT handler (without SA_RESTART, so a read at the prompt
// returns and the reader can start a fresh line), unless SIGINT came ignored.
void InstallConsoleInterrupt();

// True once Ctrl+C was pressed since the last TakeConsoleInterrupt.
bool ConsoleInterruptPending();
// Returns ConsoleInterruptPending and clears it.
bool TakeConsoleInterrupt();
