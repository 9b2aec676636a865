/*
 * Answers each box at once, without waiting for input, and either prints it or stores it with its
 * answer until TakeRecorded.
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
    // A progress line ends without a newline, so the box text would otherwise continue on it.
    if (m_pProgress != nullptr) m_pProgress->ClearLine();
    m_err << text;
    if (buttons == EButtons::YesNo) m_err << " [Yes/No] " << AnswerName(answer);
    m_err << '\n' << std::flush;
    return answer;
}

std::vector<CMessageEntry> CConsoleMessageBox::TakeRecorded() {
    return std::exchange(m_recorded, {});
}
