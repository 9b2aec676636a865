#pragma once
// Sources of command lines: a terminal with a prompt, line editing and history,
// or any stream read line by line.

#include <iosfwd>
#include <string>

class ILineReader {
public:
    virtual ~ILineReader() = default;
    // Reads the next line without its line end; false at the end of input.
    virtual bool ReadLine(std::string& line) = 0;
};

// Plain getline on a stream; a trailing carriage return is dropped.
class CStreamLineReader : public ILineReader {
public:
    explicit CStreamLineReader(std::istream& in) : m_in(in) {}
    bool ReadLine(std::string& line) override;

private:
    std::istream& m_in;
};

// The terminal: libedit's readline with the prompt; non-blank lines enter the
// history. Ctrl+C at the prompt discards the line typed so far and prompts again.
class CEditLineReader : public ILineReader {
public:
    // With a history file, the history is read from it first and written back
    // after every line, so the up arrow reaches earlier sessions.
    explicit CEditLineReader(std::string prompt, std::string historyPath = "");
    bool ReadLine(std::string& line) override;

    // Lines kept in the history file.
    static constexpr int kHistoryLines = 1000;

private:
    std::string m_prompt;
    std::string m_historyPath;
};

// True when the line is skipped in a command file: blank, or starting with '#'.
bool IsSkippedScriptLine(const std::string& line);

// True when standard input is a terminal.
bool StdinIsTerminal();
