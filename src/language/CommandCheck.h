#pragma once
// The whole-command check that runs before anything is evaluated: a command is
// understood whole or refused with the place and the text not understood, so no
// typo, stray or pasted character quietly computes something else. It reads the
// text only; U's dimensions let it check the row and column numbers of the
// statements that edit U.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where and why a command is refused.
struct SCommandFault {
    // 1-based, in the command as typed; columns and lengths count characters
    // (Unicode code points of the UTF-8 text), not bytes.
    std::size_t m_nColumn = 1;
    std::size_t m_nLength = 1; // characters not understood, at least one
    std::string m_message;     // what is wrong, with a hint where one helps
};

// What the check needs to know of the document: U's rows and columns as read.
struct SCheckContext {
    std::uint64_t m_nRows = 0;
    std::uint64_t m_nCols = 0;
};

// Nothing when the command is understood whole; otherwise the first fault.
std::optional<SCommandFault> CheckCommand(std::string_view command, const SCheckContext& u);

// Nothing when formula is one whole scalar formula (as a grid cell, a set or
// init formula or a scalar statement holds); otherwise the first fault, its
// column counted within formula.
std::optional<SCommandFault> CheckFormula(std::string_view formula);

// True for a command that is one binary operator alone ("+", "%+", ...): the
// interpreter answers it with the message naming the missing operand.
bool IsLoneOperator(std::string_view text);

// The text a message box shows for a fault: its column, then its message.
std::string FaultText(const SCommandFault& fault);
