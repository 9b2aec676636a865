#pragma once
// The console's own commands, the lines that start with ':'.

#include <string>

class CConsoleSession;

// Runs one ':' line; returns false for :quit. Unknown commands and bad
// arguments are reported on the error stream and change nothing.
bool RunConsoleCommand(CConsoleSession& session, const std::string& line);

// The text :help prints.
std::string ConsoleHelpText();
