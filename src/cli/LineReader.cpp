#include "cli/LineReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <utility>

#include <editline/readline.h>

#include "cli/ConsoleInterrupt.h"
#include "cli/History.h"

namespace {

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Reads the history through a descriptor opened without blocking or following
// links: libedit itself opens by name.
void ReadHistoryFile(const std::string& path) {
    std::string why;
    const int fd = OpenHistoryFile(path, why);
    if (fd < 0) return;
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    read_history(::access(opened.c_str(), R_OK) == 0 ? opened.c_str() : path.c_str());
    ::close(fd);
}

// Writes the history to a new file beside path and renames it over path, only
// while path is missing or a regular file: a link or FIFO put there since the
// start is left alone, never written through or opened.
bool WriteHistoryFile(const std::string& path) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    ::close(fd);
    struct stat info {};
    const bool bPlace = ::lstat(path.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
    if (bPlace && write_history(temporary.c_str()) == 0 &&
        ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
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
    if (!m_historyPath.empty()) ReadHistoryFile(m_historyPath);
}

bool CEditLineReader::ReadLine(std::string& line) {
    char* text = readline(m_prompt.c_str());
    // Ctrl+C at the prompt ends the read: drop the line and prompt afresh, as shells do.
    while (text == nullptr && ConsoleTerminationSignal() == 0 && TakeConsoleInterrupt()) {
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
    // SIGTERM or SIGHUP at the prompt ends the session; the history is saved already.
    if (ConsoleTerminationSignal() != 0) return false;
    DropCarriageReturn(line);
    if (!IsBlank(line)) {
        add_history(line.c_str());
        if (!m_historyPath.empty() && !WriteHistoryFile(m_historyPath)) {
            std::fprintf(stderr, "korvanel-cli: cannot write the history file \"%s\"\n",
                         m_historyPath.c_str());
            m_historyPath.clear(); // said once; the history stays in memory
        }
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
