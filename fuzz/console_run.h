#pragma once
// Shared by the console harnesses: lines run through one console session in
// JSON mode, into memory.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleSession.h"

namespace console_run {

// Runs lines in order until one ends the session; traps unless every output
// line is one JSON record.
inline void RunAsJson(const std::vector<std::string>& lines) {
    CCliOptions options;
    options.bJson = true;
    std::ostringstream out, err;
    {
        CConsoleSession session(options, out, err);
        if (!session.Start("")) __builtin_trap();
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (!session.RunLine(lines[k], SSourceLine{"-", k + 1})) break;
    }
    std::istringstream records(out.str());
    for (std::string record; std::getline(records, record);)
        if (!nlohmann::json::accept(record)) __builtin_trap();
}

} // namespace console_run
