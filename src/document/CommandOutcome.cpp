/*
 * Notes the first failure text until Forget clears it; later failures are shown but not noted.
 */
#include "document/CommandOutcome.h"

#include "matrix/Warnings.h"

EAnswer CFailureNotingMessageBox::Show(const std::string& text, EButtons buttons) {
    if (buttons == EButtons::OK && text != kTooManyMessages && !m_bFailed) {
        m_bFailed = true;
        m_first = text;
    }
    return m_sink.Show(text, buttons);
}
