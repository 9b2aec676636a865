// korvanel-cli: the console calculator.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/ConsoleInterrupt.h"
#include "cli/ConsoleProgram.h"
#include "cli/LineReader.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    InstallConsoleInterrupt(StdinIsTerminal());
    // A closed pipe is a failed write the program reports and ends with status
    // 1, instead of a signal that ends it without a word.
    std::signal(SIGPIPE, SIG_IGN);
    return RunConsoleProgram(args, std::cin, StdinIsTerminal(), std::cout, std::cerr);
}
