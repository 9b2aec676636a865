// Runs up to eight lines of arbitrary bytes through the console calculator's
// line handling, in JSON mode into memory. Console commands that touch files
// (:open, :save, :import, :export and the like) are left out, since a fuzzed
// path could name any file; everything else must run without a fault and every
// output line must be one JSON record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "console_run.h"
#include "fuzz_input.h"

namespace {

// Console commands that only show or change the display.
bool IsSafeLine(const std::string& line) {
    if (line.empty() || line[0] != ':') return true;
    for (const char* safe : {":show", ":block", ":long", ":complex", ":help", ":quit"})
        if (line.rfind(safe, 0) == 0) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz_input::Lines(data, size, 8);
    for (const std::string& line : lines)
        if (!fuzz_input::StaysSmall(line) || !IsSafeLine(line)) return 0;
    console_run::RunAsJson(lines);
    return 0;
}
