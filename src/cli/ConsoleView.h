#pragma once
// The console as a view of the document. Every load refresh does what the
// spreadsheet's load does to the document (U's realness into m_bRealDisplay)
// and takes the document's result flags; the refresh that ends a command the
// console ran prints the display, or in JSON mode makes the command's record,
// written once the command is over and its outcome known. Refreshes nobody
// asked for (start-up, InitCalculator) print nothing.

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/ConsoleMessageBox.h"
#include "cli/DisplayPrinter.h"
#include "cli/MatrixJson.h"
#include "document/CommandOutcome.h"
#include "document/DocumentView.h"

class CKorvDoc;

struct CConsoleOutputOptions {
    bool m_bJson = false;
    bool m_bQuiet = false;               // no text display (JSON records are still written)
    std::string m_registers = "UVWXYZR"; // registers of each JSON record
};

class CConsoleView : public IDocumentView {
public:
    CConsoleView(CKorvDoc& doc, CConsoleMessageBox& messages, std::ostream& out, std::ostream& err,
                 CConsoleOutputOptions output);

    void UpdateData(bool store) override;

    // The next load refresh belongs to this command and prints its output.
    void Arm(const std::string& command);
    // Prints the armed command's output if no refresh has printed it yet, and
    // writes its JSON record.
    void Flush();
    // Flush for a calculator command, told how it ended: a refused command
    // prints no display (nothing ran), and the JSON record of a refused or
    // failed command carries an "error" member.
    void Finish(const SCommandOutcome& outcome);
    // True once a refresh outside a command ran out of memory (and was
    // reported) since the last call.
    bool TakeRefreshFailure();

    // Prints register letter in the display form (JSON: a record with that register).
    void ShowRegister(char letter, const std::string& command);
    // Writes a console command's text: stdout in text mode, an "output" record in JSON mode.
    void WriteOutput(const std::string& command, const std::string& text);

    // Around a console (':') line. In JSON mode every such line has one record:
    // the one it wrote, or else {"command", "output": ""} at its end; the first
    // failure noted while it runs is that record's "error" member (column 1).
    void BeginLine();
    void NoteLineError(const std::string& message, bool bRefused);
    // bRecord false (the line left the console): no record of its own.
    void EndLine(const std::string& line, bool bRecord);

    void SetDocument(CKorvDoc& doc) { m_pDoc = &doc; }
    CKorvDoc& Document() { return *m_pDoc; }
    CDisplayOptions& Display() { return m_display; }
    const CConsoleOutputOptions& Output() const { return m_output; }

private:
    void Load();
    CJson CommandRecord(const std::string& command);
    void WriteRecord();
    void PrintDisplay(bool bReal);
    void WriteLeftoverMessages();
    // Runs a refresh of the console's own; running out of memory there is reported.
    template <typename Refresh> void Guarded(Refresh refresh);

    CKorvDoc* m_pDoc;
    CConsoleMessageBox& m_messages;
    std::ostream& m_out;
    std::ostream& m_err;
    CConsoleOutputOptions m_output;
    CDisplayOptions m_display;
    CScalarLineFlags m_flags; // the document's result flags as the last exchange took them
    CScalarLine m_scalarLine;
    std::optional<std::string> m_pending;
    std::optional<CJson> m_record; // the armed command's record without its registers
    bool m_bRefreshFailed = false;
    bool m_bLineOpen = false; // a record is being written
    bool m_bInLine = false;   // a console line runs
    bool m_bLineRecorded = false;
    std::optional<CJson> m_lineError; // the running console line's failure
};
