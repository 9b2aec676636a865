#pragma once
// What korvanel --help and --version print. Both are answered before any
// application object exists, so they need no display and load no platform
// plugin.

#include <string>

// The help text: the usage lines, every option of the program, FILE.
std::string StartUsageText();

// "korvanel " followed by the project's version.
std::string StartVersionText();

// The answer to -h/--help/-?/--help-all or -v/--version among the arguments after the
// program name (up to a "--"), help first; "" when neither is asked for.
std::string StartAnswer(int argc, const char* const* argv);
