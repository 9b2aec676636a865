#pragma once
// Runs the built korvanel-cli as a separate process with given arguments and
// standard input, and collects its output streams and exit status.

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

struct CProgramRun {
    std::string out;
    std::string err;
    int status = -1; // exit status; -1 when the program did not exit normally
};

// The program beside the test binary (both are built into the same bin folder).
std::string ConsoleProgramPath();

// Where the program's standard output goes: a file the run reads back, a full
// device, or a pipe whose reading end is closed.
enum class EStandardOutput { Collected, FullDevice, ClosedPipe };

CProgramRun RunConsoleProgramProcess(const std::vector<std::string>& args,
                                     const std::string& input = "",
                                     EStandardOutput output = EStandardOutput::Collected);
