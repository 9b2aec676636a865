#pragma once
// The whole console program behind main: options, the session and the sources
// of commands. Returns the exit status.

#include <iosfwd>
#include <string>
#include <vector>

// args: the arguments after the program name. bTerminal: in is an interactive
// terminal, read with a prompt, line editing and history.
int RunConsoleProgram(const std::vector<std::string>& args, std::istream& in, bool bTerminal,
                      std::ostream& out, std::ostream& err);

// "korvanel-cli " followed by the version number.
std::string VersionText();
