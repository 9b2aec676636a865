#pragma once
// The console's message box: prints each box on the error stream, or in JSON
// mode keeps it for the record of the running command. While a command runs
// the printed boxes are held back, so that the session can write the one that
// refused or failed the command as a located line instead. OK and OK/Cancel
// boxes answer OK; Yes/No questions answer the answer chosen on the command line.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

using CMessageEntry = CRecordingMessageBox::Entry;

class CConsoleProgress;

class CConsoleMessageBox : public IMessageBox {
public:
    CConsoleMessageBox(std::ostream& err, EAnswer yesNoAnswer, bool bRecord);

    EAnswer Show(const std::string& text, EButtons buttons) override;

    // The boxes kept since the last call (JSON mode), oldest first.
    std::vector<CMessageEntry> TakeRecorded();
    // While holding, boxes that would be printed are kept for TakeHeld instead.
    void Hold(bool bHold) { m_bHold = bHold; }
    std::vector<CMessageEntry> TakeHeld();
    // Prints a box as Show prints it: its text, a question's answer, a line end.
    void Print(const CMessageEntry& entry);
    // A progress line on the error stream that each box first clears (nullptr: none).
    void SetProgressLine(CConsoleProgress* progress) { m_pProgress = progress; }

private:
    std::ostream& m_err;
    EAnswer m_yesNoAnswer;
    bool m_bRecord;
    bool m_bHold = false;
    std::vector<CMessageEntry> m_recorded;
    std::vector<CMessageEntry> m_held;
    CConsoleProgress* m_pProgress = nullptr;
};
