#pragma once
// One console session: the message box, the document and the console view,
// and the evaluation of command lines against them. Each command refused or
// failed is reported as FILE:LINE:COLUMN: message on the error stream. The
// session remembers what went wrong, for the exit status, and with
// --stop-on-error a script stops at its first error.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "cli/CliOptions.h"
#include "cli/CommandDiagnostic.h"
#include "cli/ConsoleMessageBox.h"
#include "cli/ConsoleView.h"
#include "document/KorvDoc.h"

class ILineReader;

inline constexpr int kExitOk = 0;
// A command was refused or failed, a file could not be read or written, or the
// output could not be written.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130; // a script line was cancelled with Ctrl+C
// SIGTERM or SIGHUP ended the program: 128 + the signal's number (143, 129).
inline constexpr int kExitSignalBase = 128;

class CConsoleSession {
public:
    CConsoleSession(const CCliOptions& options, std::ostream& out, std::ostream& err);
    ~CConsoleSession();
    CConsoleSession(const CConsoleSession&) = delete;
    CConsoleSession& operator=(const CConsoleSession&) = delete;

    // File New, or File Open of path when it is not empty; false when it cannot be opened.
    bool Start(const std::string& path);

    // Runs one line, from source: a console command (leading ':') or a
    // calculator command. Returns false once :quit was given or the session stopped.
    bool RunLine(const std::string& line, const SSourceLine& source);
    // Runs every line of reader, named file in reports, until the end, :quit or
    // a stop; when bScript, blank lines and lines starting with '#' are skipped
    // (they still count in the line numbers). Returns false after :quit or a stop.
    bool RunLines(ILineReader& reader, bool bScript, const std::string& file);

    // Replaces the document by one opened from path, as File Open does; on
    // failure the current document stays and the failure is reported.
    bool OpenDocument(const std::string& path, const std::string& command);
    bool SaveDocument(const std::string& path);
    // --force: saves and exports replace a read-only file.
    bool ReplacesReadOnly() const { return m_bForce; }
    // --header and --complex-format: what imports and exports do unless a
    // ':' line says otherwise.
    const SReadOptions& ReadDefaults() const { return m_readDefaults; }
    const SWriteOptions& WriteDefaults() const { return m_writeDefaults; }
    // Reports a save or export to path that failed with error; false.
    bool SaveFailure(const std::string& path, std::string error);

    // Runs work (a ':' line's reading or writing of a file) as a command runs:
    // Ctrl+C, SIGTERM or SIGHUP cancels it at its next checkpoint. False when
    // it was cancelled, which is reported as the line's failure.
    bool RunCancellable(const std::function<void()>& work);

    // Reports a failure of the console itself (not a message box) on the error stream.
    void ReportError(const std::string& text);
    // Reports that the ':' line running could not be understood or could not do
    // what it asks: FILE:LINE:1: message, and a failure as a refused command is.
    void RefuseLine(const std::string& message);
    // A file could not be opened, read, saved or written.
    void NoteFileError() { NoteFailure(); }
    // 128 + the signal after SIGTERM or SIGHUP, else kExitInterrupted after a
    // Ctrl+C in a script, else kExitFailure after any error, else kExitOk.
    int ExitStatus() const;
    // --stop-on-error met an error: nothing more runs, not even the exports.
    bool Stopped() const { return m_bStopped; }
    // At a terminal Ctrl+C only cancels, and a command refused or failed is
    // reported but neither stops the session nor sets the exit status; in a
    // script Ctrl+C also sets kExitInterrupted.
    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }

    // No -e or -f was given: standard input holds the commands, so nothing may import from it.
    bool CommandsFromStandardInput() const { return m_bCommandsFromStdin; }

    CKorvDoc& Document() { return *m_pDoc; }
    CConsoleView& View() { return m_view; }

private:
    // RunLine without the checks after it; false after :quit.
    bool RunOneLine(const std::string& line);
    void Evaluate(const std::string& command);
    // Writes the boxes the command showed, the one that refused or failed it as
    // the located line.
    void ReportOutcome(const SCommandOutcome& outcome);
    void NoteFailure();
    // Reports a file that could not be opened or saved; returns false.
    bool FileFailure(const std::string& error);
    // Takes a pending Ctrl+C; outside a terminal session it sets kExitInterrupted.
    // After SIGTERM or SIGHUP the session stops; true then.
    bool NoteInterrupt();

    std::ostream& m_err;
    SSourceLine m_source; // where the line running came from
    CConsoleMessageBox m_messages;
    std::unique_ptr<CKorvDoc> m_pDoc;
    CConsoleView m_view;
    bool m_bShowProgress;
    bool m_bStopOnError;
    bool m_bForce;
    SReadOptions m_readDefaults;
    SWriteOptions m_writeDefaults;
    bool m_bFailed = false;
    bool m_bInterrupted = false;
    int m_nTermination = 0; // the SIGTERM or SIGHUP that stopped the session
    bool m_bStopped = false;
    bool m_bInteractive = false;
    bool m_bCommandsFromStdin;
};
