#pragma once
// Shared by the language harnesses: splitting an input into command lines, and
// the rule that keeps a fuzzed command small enough to run in milliseconds
// (no run of three or more digits, so no matrix beyond 99 x 99).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_input {

// The lines of data (split at separator), at most maxLines of them.
inline std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size,
                                      std::size_t maxLines, char separator = '\n') {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != static_cast<std::uint8_t>(separator)) {
            lines.back() += static_cast<char>(data[i]);
        } else if (lines.size() == maxLines) {
            break;
        } else {
            lines.emplace_back();
        }
    }
    return lines;
}

// True when text holds no run of three digits (sizes and counts stay below 100).
inline bool StaysSmall(const std::string& text) {
    int run = 0;
    for (char c : text) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run >= 3) return false;
    }
    return true;
}

} // namespace fuzz_input
