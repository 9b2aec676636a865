#include "language/CommandCheck.h"

std::optional<SCommandFault> CheckCommand(std::string_view, const SCheckContext&) {
    return std::nullopt;
}

std::optional<SCommandFault> CheckFormula(std::string_view) {
    return std::nullopt;
}

std::string FaultText(const SCommandFault& fault) {
    return "Column " + std::to_string(fault.m_nColumn) + ": " + fault.m_message;
}
