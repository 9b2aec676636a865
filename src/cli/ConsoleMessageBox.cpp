/*
 * Answers a box at once, without waiting for input, and sends it one of three ways: recorded, held
 * or printed. Recording is tested first, so in JSON mode nothing is ever held and TakeHeld returns
 * an empty list.
 */
#include "cli/ConsoleMessageBox.h"

#include "cli/ConsoleProgress.h"

#include <ostream>
#include <utility>

CConsoleMessageBox::CConsoleMessageBox(std::ostream& err, EAnswer yesNoAnswer, bool bRecord)
    : m_err(err), m_yesNoAnswer(yesNoAnswer), m_bRecord(bRecord) {}

EAnswer CConsoleMessageBox::Show(const std::string& text, EButtons buttons) {
    const EAnswer answer = buttons == EButtons::YesNo ? m_yesNoAnswer : EAnswer::OK;
    if (m_bRecord) {
        m_recorded.push_back({text, buttons, answer});
        return answer;
    }
    if (m_bHold)
        m_held.push_back({text, buttons, answer});
    else
        Print({text, buttons, answer});
    return answer;
}

void CConsoleMessageBox::Print(const CMessageEntry& entry) {
    if (m_pProgress != nullptr) m_pProgress->ClearLine();
    m_err << entry.text;
    if (entry.buttons == EButtons::YesNo) m_err << " [Yes/No] " << AnswerName(entry.answer);
    m_err << '\n' << std::flush;
}

std::vector<CMessageEntry> CConsoleMessageBox::TakeHeld() {
    // Leaves an empty list behind, so a box is handed out once and the next command starts afresh.
    return std::exchange(m_held, {});
}

std::vector<CMessageEntry> CConsoleMessageBox::TakeRecorded() {
    return std::exchange(m_recorded, {});
}
