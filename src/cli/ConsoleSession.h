#pragma once
// One console session: the message box, the document and the console view,
// and the evaluation of command lines against them. The session remembers
// whether a file could not be opened or saved, for the exit status.

#include <iosfwd>
#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/ConsoleMessageBox.h"
#include "cli/ConsoleView.h"
#include "document/KorvDoc.h"

class ILineReader;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130; // a script line was cancelled with Ctrl+C

class CConsoleSession {
public:
    CConsoleSession(const CCliOptions& options, std::ostream& out, std::ostream& err);
    ~CConsoleSession();
    CConsoleSession(const CConsoleSession&) = delete;
    CConsoleSession& operator=(const CConsoleSession&) = delete;

    // File New, or File Open of path when it is not empty; false when it cannot be opened.
    bool Start(const std::string& path);

    // Runs one line: a console command (leading ':') or a calculator command.
    // Returns false once :quit was given.
    bool RunLine(const std::string& line);
    // Runs every line of reader until the end or :quit; when bScript, blank lines
    // and lines starting with '#' are skipped. Returns false after :quit.
    bool RunLines(ILineReader& reader, bool bScript);

    // Replaces the document by one opened from path, as File Open does; on
    // failure the current document stays and the failure is reported.
    bool OpenDocument(const std::string& path, const std::string& command);
    bool SaveDocument(const std::string& path);

    // Reports a failure of the console itself (not a message box) on the error stream.
    void ReportError(const std::string& text);
    void NoteFileError() { m_nExitStatus = kExitFileError; }
    int ExitStatus() const { return m_nExitStatus; }
    // At a terminal Ctrl+C only cancels; in a script it also sets kExitInterrupted.
    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }

    // No -e or -f was given: standard input holds the commands, so nothing may import from it.
    bool CommandsFromStandardInput() const { return m_bCommandsFromStdin; }

    CKorvDoc& Document() { return *m_pDoc; }
    CConsoleView& View() { return m_view; }

private:
    void Evaluate(const std::string& command);
    // Reports a file that could not be opened or saved; returns false.
    bool FileFailure(const std::string& error);
    // Takes a pending Ctrl+C; outside a terminal session it sets kExitInterrupted.
    void NoteInterrupt();

    std::ostream& m_err;
    CConsoleMessageBox m_messages;
    std::unique_ptr<CKorvDoc> m_pDoc;
    CConsoleView m_view;
    int m_nExitStatus = kExitOk;
    bool m_bShowProgress;
    bool m_bInteractive = false;
    bool m_bCommandsFromStdin;
};
