#pragma once
// The grammar half of the whole-command check: a matrix expression and a
// scalar formula, each read whole. Both throw SFaultFound (CheckScanner.h) at
// the first fault; positions are bytes of the command.

#include <cstddef>
#include <string_view>

// command[begin, end) is one matrix expression (the whole of a command when
// wholeCommand, where a word may stand alone: "inv" is inv(U)).
void CheckMatrixExpression(std::string_view command, std::size_t begin, std::size_t end,
                           bool wholeCommand);

// command[begin, end) is one scalar formula, not empty.
void CheckFormulaText(std::string_view command, std::size_t begin, std::size_t end);

// A quoted lexeme (with its quotes) at pos holds one scalar formula.
void CheckQuotedFormula(std::string_view command, std::size_t pos, std::string_view quoted);
