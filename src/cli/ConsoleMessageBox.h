#pragma once
// The console's message box: prints each box on the error stream, or in JSON
// mode keeps it for the record of the running command. OK and OK/Cancel boxes
// answer OK; Yes/No questions answer the answer chosen on the command line.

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
    bool Recording() const { return m_bRecord; }
    // A progress line on the error stream that each box first clears (nullptr: none).
    void SetProgressLine(CConsoleProgress* progress) { m_pProgress = progress; }

private:
    std::ostream& m_err;
    EAnswer m_yesNoAnswer;
    bool m_bRecord;
    std::vector<CMessageEntry> m_recorded;
    CConsoleProgress* m_pProgress = nullptr;
};
