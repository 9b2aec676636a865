#pragma once
// The console's report of a command that was refused or failed: one line on
// the error stream in the form compilers use, FILE:LINE:COLUMN: message, so
// editors can jump to it, and the same text and column in the JSON record.

#include <cstddef>
#include <string>

#include "cli/MatrixJson.h"
#include "document/CommandOutcome.h"

// Where a command line came from: a script's path, "-e" (LINE counts the -e
// options) or "-" (standard input or the terminal), and its 1-based line.
struct SSourceLine {
    std::string m_file = "-";
    std::size_t m_nLine = 0;
};

// The column a report names: the outcome's, 1 when the failure has no place.
std::size_t ReportedColumn(const SCommandOutcome& outcome);

// "FILE:LINE:COLUMN: message", without a line end.
std::string LocatedLine(const SSourceLine& source, std::size_t column, const std::string& message);
// The located line of a command refused or failed.
std::string DiagnosticLine(const SSourceLine& source, const SCommandOutcome& outcome);

// True when a box with text is the one that tells the outcome: the refusal's
// "Column N: ..." box or the first failure's message.
bool IsOutcomeBox(const SCommandOutcome& outcome, const std::string& text);

// {"message", "column", "length", "status": "refused" | "failed"}.
CJson ErrorJson(const std::string& message, std::size_t column, std::size_t length, bool bRefused);
CJson OutcomeErrorJson(const SCommandOutcome& outcome);
