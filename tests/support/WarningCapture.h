#pragma once
// Installs a document-style warning reporter on a recording message box for the
// lifetime of a test, so tests can see which warnings an operation raised.

#include <string>
#include <vector>

#include "matrix/Warnings.h"
#include "platform/MessageBox.h"

class CWarningCapture {
public:
    CWarningCapture() : m_reporter(&m_messages), m_scope(m_reporter) {}

    // Texts of the boxes shown so far.
    std::vector<std::string> Texts() const { return m_messages.Texts(); }
    bool Saw(EWarning warning) const {
        for (const std::string& text : Texts())
            if (text == WarningText(warning)) return true;
        return false;
    }
    bool None() const { return m_messages.Shown().empty(); }
    void Clear() {
        m_messages.Clear();
        m_reporter.ResetCount();
    }
    CRecordingMessageBox& Messages() { return m_messages; }
    CWarningReporter& Reporter() { return m_reporter; }

private:
    CRecordingMessageBox m_messages;
    CWarningReporter m_reporter;
    CWarningScope m_scope;
};
