#pragma once
// What became of the last command a document was asked to evaluate: it ran, it
// was refused before anything ran (a text not understood whole), or it failed
// while running (a message with an OK button, or the command was abandoned).
// Warnings of the matrix routines are results, not failures.

#include <cstddef>
#include <string>

#include "platform/MessageBox.h"

enum class ECommandStatus { Ran, Refused, Failed };

struct SCommandOutcome {
    ECommandStatus m_status = ECommandStatus::Ran;
    // 1-based column in the command as typed of the text not understood (or of
    // the operator that failed), 0 when the failure has no place.
    std::size_t m_nColumn = 0;
    // Characters of the text not understood, from m_nColumn (0 when unknown).
    std::size_t m_nLength = 0;
    // The first failure message shown, without its column.
    std::string m_message;

    bool Ran() const { return m_status == ECommandStatus::Ran; }
};

// Passes every box on to the front end's sink and notes the first message with
// an OK button that is not the warning reporter's last word: such a message
// tells that a command was rejected or abandoned.
class CFailureNotingMessageBox : public IMessageBox {
public:
    explicit CFailureNotingMessageBox(IMessageBox& sink) : m_sink(sink) {}
    EAnswer Show(const std::string& text, EButtons buttons) override;

    void Forget() {
        m_bFailed = false;
        m_first.clear();
    }
    bool Failed() const { return m_bFailed; }
    const std::string& FirstFailure() const { return m_first; }
    IMessageBox& Sink() { return m_sink; }

private:
    IMessageBox& m_sink;
    bool m_bFailed = false;
    std::string m_first;
};
