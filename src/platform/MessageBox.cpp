/*
 * Names the button sets and answers, and supplies message boxes that reply without a user.
 * DefaultAnswer is the common rule: the silent box returns it directly, and the recording box
 * falls back on it once its script has run out.
 */
#include "platform/MessageBox.h"

const char* ButtonsName(EButtons buttons) {
    switch (buttons) {
    case EButtons::OK:
        return "OK";
    case EButtons::OKCancel:
        return "OKCancel";
    case EButtons::YesNo:
        return "YesNo";
    case EButtons::SaveDiscardCancel:
        return "SaveDiscardCancel";
    }
    // Reached only by a value that is none of the enumerators.
    return "OK";
}

const char* AnswerName(EAnswer answer) {
    switch (answer) {
    case EAnswer::OK:
        return "OK";
    case EAnswer::Cancel:
        return "Cancel";
    case EAnswer::Yes:
        return "Yes";
    case EAnswer::No:
        return "No";
    case EAnswer::Save:
        return "Save";
    case EAnswer::Discard:
        return "Discard";
    }
    return "OK";
}

EAnswer DefaultAnswer(EButtons buttons) {
    switch (buttons) {
    case EButtons::YesNo:
        return EAnswer::Yes;
    case EButtons::SaveDiscardCancel:
        return EAnswer::Cancel;
    // Covers OK and OKCancel, so an unattended run carries on past warnings.
    default:
        return EAnswer::OK;
    }
}

EAnswer CRecordingMessageBox::Show(const std::string& text, EButtons buttons) {
    EAnswer answer = DefaultAnswer(buttons);
    // Each box uses up one scripted answer, oldest first, whether or not its buttons offer that
    // answer.
    if (!m_script.empty()) {
        answer = m_script.front();
        m_script.pop_front();
    }
    m_shown.push_back({text, buttons, answer});
    return answer;
}

std::vector<std::string> CRecordingMessageBox::Texts() const {
    std::vector<std::string> texts;
    for (const Entry& entry : m_shown)
        texts.push_back(entry.text);
    return texts;
}

EAnswer CSilentMessageBox::Show(const std::string&, EButtons buttons) {
    return DefaultAnswer(buttons);
}
