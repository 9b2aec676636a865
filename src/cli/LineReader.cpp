#include "cli/LineReader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <utility>

#include <editline/readline.h>

#include "cli/ConsoleInterrupt.h"

namespace {

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

bool CStreamLineReader::ReadLine(std::string& line) {
    if (!std::getline(m_in, line)) return false;
    DropCarriageReturn(line);
    return true;
}

CEditLineReader::CEditLineReader(std::string prompt, std::string historyPath)
    : m_prompt(std::move(prompt)), m_historyPath(std::move(historyPath)) {
    rl_readline_name = "korvanel-cli";
    using_history();
    stifle_history(kHistoryLines);
    // A missing file is the first session; nothing to report.
    if (!m_historyPath.empty()) read_history(m_historyPath.c_str());
}

bool CEditLineReader::ReadLine(std::string& line) {
    char* text = readline(m_prompt.c_str());
    // Ctrl+C at the prompt ends the read: drop the line and prompt afresh, as shells do.
    while (text == nullptr && TakeConsoleInterrupt()) {
        std::fputc('\n', rl_outstream != nullptr ? rl_outstream : stdout);
        text = readline(m_prompt.c_str());
    }
    if (text == nullptr) {
        // End of input (Ctrl-D) at the prompt: end the prompt's line for the shell after us.
        std::fputc('\n', rl_outstream != nullptr ? rl_outstream : stdout);
        return false;
    }
    line = text;
    std::free(text);
    DropCarriageReturn(line);
    if (!IsBlank(line)) {
        add_history(line.c_str());
        if (!m_historyPath.empty()) write_history(m_historyPath.c_str());
    }
    return true;
}

bool IsSkippedScriptLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

bool StdinIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}
