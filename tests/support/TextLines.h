#pragma once
// The lines of a display or console text, for tests that look at some of them.

#include <sstream>
#include <string>
#include <vector>

// The lines of text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
