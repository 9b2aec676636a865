// korvanel-cli: the console calculator.

#include <iostream>
#include <string>
#include <vector>

#include "cli/ConsoleInterrupt.h"
#include "cli/ConsoleProgram.h"
#include "cli/LineReader.h"

int main(int argc, char** argv) {
    // The program name in argv[0] is left out, so args holds just what the user passed.
    const std::vector<std::string> args(argv + 1, argv + argc);
    InstallConsoleInterrupt();
    return RunConsoleProgram(args, std::cin, StdinIsTerminal(), std::cout, std::cerr);
}
