#pragma once
// The console's own commands, the lines that start with ':'.

#include <string>

class CConsoleSession;

// Runs one ':' line; returns false for :quit. Unknown commands, bad arguments
// and steps that cannot be taken change nothing; they are reported at their
// line (FILE:LINE:1: message) and count as failures, as refused commands do.
bool RunConsoleCommand(CConsoleSession& session, const std::string& line);

// The text :help prints.
std::string ConsoleHelpText();
