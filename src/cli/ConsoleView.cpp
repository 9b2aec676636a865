#include "cli/ConsoleView.h"

#include <new>
#include <ostream>
#include <utility>

#include "algorithms/Accuracy.h"
#include "cli/CommandDiagnostic.h"
#include "cli/CommandRecord.h"
#include "document/KorvDoc.h"
#include "language/ExprEvaluator.h"

CConsoleView::CConsoleView(CKorvDoc& doc, CConsoleMessageBox& messages, std::ostream& out,
                           std::ostream& err, CConsoleOutputOptions output)
    : m_pDoc(&doc), m_messages(messages), m_out(out), m_err(err), m_output(std::move(output)) {}

void CConsoleView::UpdateData(bool store) {
    // The console has no controls the user edits, so a store refresh has nothing to write.
    if (!store) Load();
}

void CConsoleView::Arm(const std::string& command) {
    Guarded([this] { WriteRecord(); });
    WriteLeftoverMessages();
    m_pending = command;
}

void CConsoleView::Flush() {
    Guarded([this] {
        if (m_pending) Load();
        WriteRecord();
    });
}

void CConsoleView::Finish(const SCommandOutcome& outcome) {
    Guarded([&] {
        if (m_pending && outcome.m_status == ECommandStatus::Refused) {
            // The document refreshed nothing; a load here would note U's realness
            // into the document. The record shows the registers as they stay.
            const std::string command = *std::exchange(m_pending, std::nullopt);
            if (m_output.m_bJson) m_record = CommandRecord(command);
        }
        if (m_pending) Load();
        if (m_record && !outcome.Ran()) (*m_record)["error"] = OutcomeErrorJson(outcome);
        WriteRecord();
    });
}

template <typename Refresh> void CConsoleView::Guarded(Refresh refresh) {
    // A refresh outside a command that runs out of memory loses its output,
    // not the session: the line ends, the loss is reported and the program goes on.
    try {
        refresh();
    } catch (const std::bad_alloc&) {
        m_pending.reset();
        m_record.reset();
        // A record cut short still ends its line, so the next one stands alone.
        if (std::exchange(m_bLineOpen, false)) m_out << '\n' << std::flush;
        m_err << "korvanel-cli: cannot show the result: " << kTooLargeMessage << '\n' << std::flush;
        m_bRefreshFailed = true;
    }
}

bool CConsoleView::TakeRefreshFailure() {
    return std::exchange(m_bRefreshFailed, false);
}

void CConsoleView::Load() {
    CKorvDoc& doc = *m_pDoc;
    const bool bReal = ScanRealness(doc.U());
    doc.SetRealDisplay(bReal);
    m_flags.m_bShowDeterminant = doc.ShowsDeterminant();
    m_flags.m_bShowCondition = doc.ShowsCondition();
    m_flags.m_bShowNorm = doc.ShowsNorm();
    m_scalarLine = MakeScalarLine(doc.Scalar(), doc.Command(), doc.U(), m_flags);
    if (!m_pending) return;
    const std::string command = *std::exchange(m_pending, std::nullopt);
    if (m_output.m_bJson)
        m_record = CommandRecord(command);
    else if (!m_output.m_bQuiet)
        PrintDisplay(bReal);
}

CJson CConsoleView::CommandRecord(const std::string& command) {
    return MakeCommandRecord(command, m_messages.TakeRecorded(), *m_pDoc, m_scalarLine);
}

void CConsoleView::WriteRecord() {
    if (!m_record) return;
    CJson head = *std::exchange(m_record, std::nullopt);
    if (m_lineError) head["error"] = *std::exchange(m_lineError, std::nullopt);
    m_bLineRecorded = m_bInLine;
    m_bLineOpen = true;
    WriteRecordLine(m_out, head, *m_pDoc, m_output.m_registers);
    m_bLineOpen = false;
    m_out << std::flush;
}

void CConsoleView::PrintDisplay(bool bReal) {
    CKorvDoc& doc = *m_pDoc;
    const bool bFirstBlock = m_display.m_nBlockRow == 1 && m_display.m_nBlockCol == 1;
    const std::string& caption = bFirstBlock ? doc.U().Caption() : doc.DisplayCaption();
    m_out << FormatMatrixDisplay(doc.U(), bReal, caption, m_display)
          << FormatScalarLine(m_scalarLine) << '\n';
    if (const std::optional<SAccuracy>& accuracy = doc.LastAccuracy())
        m_out << AccuracyLine(*accuracy) << '\n';
    m_out << std::flush;
}

void CConsoleView::ShowRegister(char letter, const std::string& command) {
    WriteLeftoverMessages();
    const CMatrix* matrix = m_pDoc->GetRegister(letter);
    if (matrix == nullptr) return;
    if (m_output.m_bJson) {
        Guarded([&] {
            CJson head;
            head["command"] = command;
            m_bLineRecorded = m_bInLine;
            m_bLineOpen = true;
            WriteRecordLine(m_out, head, *m_pDoc, std::string(1, letter));
            m_bLineOpen = false;
            m_out << std::flush;
        });
        return;
    }
    // The realness scan caches its answer in the matrix it scans: scan a copy, so
    // that looking at a register changes nothing in it.
    CMatrix scanned(*matrix);
    scanned.ForgetRealness();
    CDisplayOptions whole = m_display;
    whole.m_nBlockRow = whole.m_nBlockCol = 1;
    m_out << FormatMatrixDisplay(*matrix, ScanRealness(scanned), matrix->Caption(), whole) << '\n'
          << std::flush;
}

void CConsoleView::WriteOutput(const std::string& command, const std::string& text) {
    if (!m_output.m_bJson) {
        m_out << text << std::flush;
        return;
    }
    CJson record;
    record["command"] = command;
    record["output"] = text;
    if (m_lineError) record["error"] = *std::exchange(m_lineError, std::nullopt);
    m_bLineRecorded = m_bInLine;
    m_out << JsonLine(record) << '\n' << std::flush;
}

void CConsoleView::BeginLine() {
    m_bInLine = true;
    m_bLineRecorded = false;
    m_lineError.reset();
}

void CConsoleView::NoteLineError(const std::string& message, bool bRefused) {
    if (m_bInLine && !m_lineError) m_lineError = ErrorJson(message, 1, 0, bRefused);
}

void CConsoleView::EndLine(const std::string& line, bool bRecord) {
    const bool bWrite = m_output.m_bJson && bRecord && !m_bLineRecorded;
    m_bInLine = false;
    const std::optional<CJson> error = std::exchange(m_lineError, std::nullopt);
    if (!bWrite) return;
    CJson record;
    record["command"] = line;
    record["output"] = "";
    if (error) record["error"] = *error;
    m_out << JsonLine(record) << '\n' << std::flush;
}

// In text mode the list is empty, as the message box has already printed its text.
void CConsoleView::WriteLeftoverMessages() {
    // Boxes shown outside any command belong to no record: they go to the error stream.
    for (const CMessageEntry& entry : m_messages.TakeRecorded())
        m_err << entry.text << '\n';
}
