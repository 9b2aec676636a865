#include "cli/ConsoleSession.h"

#include <unistd.h>

#include <new>
#include <ostream>

#include "cli/ConsoleCommands.h"
#include "cli/ConsoleInterrupt.h"
#include "cli/ConsoleProgress.h"
#include "cli/LineReader.h"
#include "document/DocumentFile.h"
#include "platform/CommandAbandoned.h"
#include "platform/WholeFile.h"

namespace {

CConsoleOutputOptions OutputOptions(const CCliOptions& options) {
    CConsoleOutputOptions output;
    output.m_bJson = options.bJson;
    output.m_bQuiet = options.bQuiet;
    output.m_registers = options.registers;
    return output;
}

} // namespace

CConsoleSession::CConsoleSession(const CCliOptions& options, std::ostream& out, std::ostream& err)
    : m_err(err), m_messages(err, options.yesNoAnswer, options.bJson),
      m_pDoc(std::make_unique<CKorvDoc>(m_messages)),
      m_view(*m_pDoc, m_messages, out, err, OutputOptions(options)),
      m_bShowProgress(!options.bJson && isatty(STDERR_FILENO) != 0),
      m_bStopOnError(options.bStopOnError), m_bForce(options.bForce) {
    m_bCommandsFromStdin = !options.HasCommandSources();
    m_readDefaults.header = options.header;
    m_writeDefaults.complexFormat = options.complexFormat;
    m_view.Display().m_bLongDisplay = options.bLong;
    m_view.Display().m_bForceComplex = options.bComplex;
    m_pDoc->AddView(m_view);
}

CConsoleSession::~CConsoleSession() {
    m_pDoc->RemoveView(m_view);
}

bool CConsoleSession::Start(const std::string& path) {
    if (path.empty()) return m_pDoc->OnNewDocument();
    std::string error;
    return OpenDocumentFile(*m_pDoc, path, error) || FileFailure(error);
}

bool CConsoleSession::RunLine(const std::string& line, const SSourceLine& source) {
    m_source = source;
    if (NoteInterrupt()) return false; // SIGTERM or SIGHUP while the line was read
    const bool bGoOn = RunOneLine(line);
    // A result the view could not show for want of memory is lost output: a failure.
    if (m_view.TakeRefreshFailure() && !m_bInteractive) NoteFailure();
    return bGoOn && !m_bStopped;
}

bool CConsoleSession::RunOneLine(const std::string& line) {
    if (line.empty() || line[0] != ':') {
        Evaluate(line);
        return true;
    }
    // A console command that runs out of memory is abandoned, a failure; the session goes on.
    m_view.BeginLine();
    bool bGoOn = true;
    try {
        bGoOn = RunConsoleCommand(*this, line);
    } catch (const std::bad_alloc&) {
        RefuseLine("not enough memory for '" + line.substr(0, 40) + "'");
    }
    m_view.EndLine(line, bGoOn);
    return bGoOn;
}

bool CConsoleSession::RunLines(ILineReader& reader, bool bScript, const std::string& file) {
    SSourceLine source{file, 0};
    std::string line;
    while (reader.ReadLine(line)) {
        ++source.m_nLine;
        if (NoteInterrupt()) return false;
        if (bScript && IsSkippedScriptLine(line)) continue;
        if (!RunLine(line, source)) return false;
    }
    // The read ended: at the end of the input, or by SIGTERM or SIGHUP.
    return !NoteInterrupt();
}

int CConsoleSession::ExitStatus() const {
    if (m_nTermination != 0) return kExitSignalBase + m_nTermination;
    if (m_bInterrupted) return kExitInterrupted;
    return m_bFailed ? kExitFailure : kExitOk;
}

void CConsoleSession::Evaluate(const std::string& command) {
    NoteInterrupt(); // a Ctrl+C between two script lines
    m_view.Arm(command);
    // The boxes wait for the end of the command: the one that refuses or fails
    // it is written as the located line in its place.
    m_messages.Hold(true);
    {
        // Ctrl+C cancels the command at its next checkpoint; EvaluateCommand
        // then puts every register back and shows "Command cancelled".
        CConsoleProgress progress(m_err, m_bShowProgress);
        m_messages.SetProgressLine(&progress);
        const CProgressScope listening(progress);
        m_pDoc->EvaluateCommand(command);
        m_messages.SetProgressLine(nullptr);
    }
    m_messages.Hold(false);
    NoteInterrupt();
    const SCommandOutcome& outcome = m_pDoc->LastOutcome();
    ReportOutcome(outcome);
    m_view.Finish(outcome);
    // As after the Evaluate button: a display of a later block is captioned with
    // this command. A refused command changes nothing, that caption included.
    if (outcome.m_status != ECommandStatus::Refused) m_pDoc->SetDisplayCaption(m_pDoc->Command());
    // At a terminal the person has seen the report: the session goes on as it was.
    if (!outcome.Ran() && !m_bInteractive) NoteFailure();
}

bool CConsoleSession::RunCancellable(const std::function<void()>& work) {
    NoteInterrupt(); // a Ctrl+C between two script lines
    bool bDone = true;
    try {
        CConsoleProgress progress(m_err, m_bShowProgress);
        const CProgressScope listening(progress);
        work();
    } catch (const CCommandAbandoned& abandoned) {
        bDone = false;
        RefuseLine(abandoned.what());
    }
    NoteInterrupt();
    return bDone;
}

void CConsoleSession::ReportOutcome(const SCommandOutcome& outcome) {
    bool bReported = outcome.Ran();
    for (const CMessageEntry& entry : m_messages.TakeHeld()) {
        if (!bReported && entry.buttons == EButtons::OK && IsOutcomeBox(outcome, entry.text)) {
            m_err << DiagnosticLine(m_source, outcome) << '\n';
            bReported = true;
        } else {
            m_messages.Print(entry);
        }
    }
    if (!bReported) m_err << DiagnosticLine(m_source, outcome) << '\n';
    m_err << std::flush;
}

bool CConsoleSession::OpenDocument(const std::string& path, const std::string& command) {
    // File Open makes a new document; the console then shows that one instead.
    auto opened = std::make_unique<CKorvDoc>(m_messages);
    std::string error;
    if (!OpenDocumentFile(*opened, path, error)) return FileFailure(error);
    m_pDoc->RemoveView(m_view);
    m_pDoc = std::move(opened);
    m_view.SetDocument(*m_pDoc);
    m_pDoc->AddView(m_view);
    // The view's first exchange with its new document shows the opened matrix.
    m_view.Arm(command);
    m_pDoc->LoadAllViews();
    m_view.Flush();
    return true;
}

bool CConsoleSession::SaveDocument(const std::string& path) {
    std::string error;
    return SaveDocumentFile(*m_pDoc, path, error, m_bForce) || SaveFailure(path, error);
}

bool CConsoleSession::SaveFailure(const std::string& path, std::string error) {
    if (!m_bForce && IsReadOnlyFile(path)) error += " The file is read-only; --force replaces it.";
    return FileFailure(error);
}

bool CConsoleSession::FileFailure(const std::string& error) {
    ReportError(error);
    NoteFileError();
    return false;
}

bool CConsoleSession::NoteInterrupt() {
    if (TakeConsoleInterrupt() && !m_bInteractive) m_bInterrupted = true;
    m_nTermination = ConsoleTerminationSignal();
    if (m_nTermination != 0) m_bStopped = true;
    return m_nTermination != 0;
}

void CConsoleSession::NoteFailure() {
    m_bFailed = true;
    if (m_bStopOnError && !m_bInteractive) m_bStopped = true;
}

void CConsoleSession::ReportError(const std::string& text) {
    m_err << "korvanel-cli: " << text << '\n' << std::flush;
    m_view.NoteLineError(text, false);
}

void CConsoleSession::RefuseLine(const std::string& message) {
    m_err << LocatedLine(m_source, 1, message) << '\n' << std::flush;
    m_view.NoteLineError(message, true);
    if (!m_bInteractive) NoteFailure();
}
