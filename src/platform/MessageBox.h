#pragma once
// The message-box layer: every message, warning and question of the system is
// shown through an IMessageBox, so the desktop program, the console program and
// the tests each decide how a box appears and who answers it.

#include <deque>
#include <string>
#include <vector>

// Caption of every message box (the leading blank belongs to it).
inline constexpr const char* kApplicationTitle = " Razari Dezaduzezi ruz Azad & Odovazo";

// SaveDiscardCancel asks what becomes of unsaved work: Save it, Discard it, or
// Cancel what would lose it.
enum class EButtons { OK, OKCancel, YesNo, SaveDiscardCancel };
enum class EAnswer { OK, Cancel, Yes, No, Save, Discard };

// "OK", "OKCancel", "YesNo", "SaveDiscardCancel"
const char* ButtonsName(EButtons buttons);
// "OK", "Cancel", "Yes", "No", "Save", "Discard"
const char* AnswerName(EAnswer answer);

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // Shows text with the given buttons, captioned kApplicationTitle; returns the choice.
    virtual EAnswer Show(const std::string& text, EButtons buttons) = 0;
};

// Keeps every box shown and answers from a script; when the script is empty it
// answers OK to OK and OK/Cancel boxes, Yes to Yes/No questions and Cancel to
// Save/Discard/Cancel questions (nothing is written or lost unasked).
class CRecordingMessageBox : public IMessageBox {
public:
    struct Entry {
        std::string text;
        EButtons buttons;
        EAnswer answer;
    };

    EAnswer Show(const std::string& text, EButtons buttons) override;

    void ScriptAnswer(EAnswer answer) { m_script.push_back(answer); }
    const std::vector<Entry>& Shown() const { return m_shown; }
    std::vector<std::string> Texts() const;
    void Clear() { m_shown.clear(); }

private:
    std::vector<Entry> m_shown;
    std::deque<EAnswer> m_script;
};

// Answers every box with the default answer and keeps nothing.
class CSilentMessageBox : public IMessageBox {
public:
    EAnswer Show(const std::string& text, EButtons buttons) override;
};

EAnswer DefaultAnswer(EButtons buttons);
