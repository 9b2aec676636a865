#pragma once
// The lexemes the whole-command check reads: numbers, words, operators,
// parentheses, commas and quoted texts, each with its byte position in the
// command. A character the language has no use for ends the check at once
// with a fault that names it (by its code point when it is not ASCII).

#include <cstddef>
#include <string>
#include <string_view>

#include "language/CommandCheck.h"

enum class ELexeme { End, Number, Word, Operator, Open, Close, Comma, Quoted, Range };

struct SLexeme {
    ELexeme m_kind = ELexeme::End;
    std::size_t m_nPos = 0;  // byte position in the command
    std::string_view m_text; // the characters as typed (a quoted text with its quotes)
};

// Thrown inside the check when a fault is found; m_fault counts bytes until the
// check turns its place into characters.
struct SFaultFound {
    SCommandFault m_fault;
};

// Throws the fault of the characters at [pos, pos + length) of the command.
[[noreturn]] void Refuse(std::size_t pos, std::size_t length, std::string message);

// The text of a lexeme for a message: in quotes, or "the end of the command".
std::string Quoted(const SLexeme& lexeme);

class CCheckScanner {
public:
    // Reads text, which starts at byte base of the command. In a number list
    // (rows(1..3)) numbers are digit runs and ".." is a lexeme of its own.
    CCheckScanner(std::string_view text, std::size_t base, bool numberList = false);

    // The next lexeme, without taking it.
    const SLexeme& Peek() const { return m_next; }
    // Takes the next lexeme and returns it.
    SLexeme Take();
    // Byte position, in the command, where the scanned text ends.
    std::size_t EndPos() const { return m_nBase + m_text.size(); }

private:
    // Reads the lexeme at m_nPos into m_next; throws on a character not understood.
    void Scan();
    void ScanNumber(std::size_t start);
    [[noreturn]] void RefuseCharacter(std::size_t start) const;
    SLexeme Make(ELexeme kind, std::size_t start, std::size_t end) const;

    std::string_view m_text;
    std::size_t m_nBase;
    bool m_bNumberList;
    std::size_t m_nPos = 0;
    SLexeme m_next;
};
