/*
 * Turns a command's outcome into a located text line and a JSON error object, which take their
 * column from the same function and so agree, and recognises the message box that repeats the
 * outcome.
 */
#include "cli/CommandDiagnostic.h"

#include <algorithm>

#include "language/CommandCheck.h"

std::size_t ReportedColumn(const SCommandOutcome& outcome) {
    return std::max<std::size_t>(outcome.m_nColumn, 1);
}

std::string LocatedLine(const SSourceLine& source, std::size_t column, const std::string& message) {
    return source.m_file + ":" + std::to_string(source.m_nLine) + ":" + std::to_string(column) +
           ": " + message;
}

std::string DiagnosticLine(const SSourceLine& source, const SCommandOutcome& outcome) {
    return LocatedLine(source, ReportedColumn(outcome), outcome.m_message);
}

bool IsOutcomeBox(const SCommandOutcome& outcome, const std::string& text) {
    switch (outcome.m_status) {
    case ECommandStatus::Refused:
        // Rebuilds the box text from the raw column, not the reported one; the match must be
        // exact.
        return text == FaultText({outcome.m_nColumn, outcome.m_nLength, outcome.m_message});
    case ECommandStatus::Failed:
        return text == outcome.m_message;
    default:
        return false;
    }
}

CJson ErrorJson(const std::string& message, std::size_t column, std::size_t length, bool bRefused) {
    CJson error;
    error["message"] = message;
    error["column"] = column;
    error["length"] = length;
    error["status"] = bRefused ? "refused" : "failed";
    return error;
}

// Meant for refused or failed outcomes: any status but Refused is written as "failed".
CJson OutcomeErrorJson(const SCommandOutcome& outcome) {
    return ErrorJson(outcome.m_message, ReportedColumn(outcome), outcome.m_nLength,
                     outcome.m_status == ECommandStatus::Refused);
}
