#pragma once
// The console's message box: prints each box on the error stream, or in JSON
// mode keeps it for the record of the running command. OK and OK/Cancel boxes
// answer OK; Yes/No questions answer the answer chosen on the command line.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/MessageBox.h"

using CMessageEntry = CRecordingMessageBox::Entry;

class CConsoleMessageBox : public IMessageBox {
public:
    CConsoleMessageBox(std::ostream& err, EAnswer yesNoAnswer, bool bRecord);

    EAnswer Show(const std::string& text, EButtons buttons) override;

    // The boxes kept since the last call (JSON mode), oldest first.
    std::vector<CMessageEntry> TakeRecorded();
    bool Recording() const { return m_bRecord; }

private:
    std::ostream& m_err;
    EAnswer m_yesNoAnswer;
    bool m_bRecord;
    std::vector<CMessageEntry> m_recorded;
};
