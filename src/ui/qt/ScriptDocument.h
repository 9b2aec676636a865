#pragma once
// The document of a command-line job (--print-pdf, --picture): a matrix file
// opened as File Open does, with silent message boxes and no window, and the
// rule that the job never writes its output over the file it reads.

#include <string>

#include "document/DocumentView.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

class CScriptDocument {
public:
    CScriptDocument();
    CScriptDocument(const CScriptDocument&) = delete;
    CScriptDocument& operator=(const CScriptDocument&) = delete;

    // Opens filePath for a job writing outPath; false with a one-line reason
    // when the file cannot be opened or outPath is that same file (doing says
    // what the job does to it: "printed", "drawn").
    bool Open(const std::string& filePath, const std::string& outPath, const char* doing,
              std::string& error);

    CKorvDoc& Doc() { return m_doc; }
    IMessageBox& Messages() { return m_messages; }

private:
    // Stands in for the calculator bar, the first view of every document, so a
    // spreadsheet view added later is the second view as in every window.
    class CFirstViewPlace : public IDocumentView {
    public:
        void UpdateData(bool) override {}
    };

    CSilentMessageBox m_messages;
    CKorvDoc m_doc;
    CFirstViewPlace m_firstView;
};
