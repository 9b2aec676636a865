#include "cli/ConsoleCommands.h"

#include <sstream>
#include <vector>

#include "cli/ConsoleSession.h"
#include "cli/ExchangeCommands.h"
#include "document/UndoHistory.h"
#include "ui/GridBlocks.h"
#include "ui/Help.h"

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The rest of the line after the command word, without surrounding blanks (a path may hold blanks).
std::string RestOfLine(const std::string& line, const std::string& word) {
    std::string rest = line.substr(line.find(word) + word.size());
    rest.erase(0, rest.find_first_not_of(" \t"));
    rest.erase(rest.find_last_not_of(" \t") + 1);
    return rest;
}

// "on" or "off" into flag; false for anything else.
bool ParseSwitch(const std::vector<std::string>& words, bool& flag) {
    if (words.size() != 2) return false;
    if (words[1] == "on")
        flag = true;
    else if (words[1] == "off")
        flag = false;
    else
        return false;
    return true;
}

// A whole number in first..last.
bool ParseInRange(const std::string& text, std::uint32_t first, std::uint32_t last,
                  std::uint32_t& value) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
    value = static_cast<std::uint32_t>(text[0] - '0');
    return value >= first && value <= last;
}

// Refreshes the view the way a menu toggle or block button does: load only.
void RefreshDisplay(CConsoleSession& session, const std::string& line) {
    CKorvDoc& doc = session.Document();
    session.View().Arm(line);
    doc.LoadAllViews();
    session.View().Flush();
}

void ShowBlock(CConsoleSession& session, const std::string& line,
               const std::vector<std::string>& words) {
    std::uint32_t blockRow = 0;
    std::uint32_t blockCol = 0;
    if (words.size() != 3 || !ParseInRange(words[1], 1, kBlockRowCount, blockRow) ||
        !ParseInRange(words[2], 1, kBlockColCount, blockCol)) {
        session.ReportError("usage: :block R C (R 1 to 4, C 1 to 2)");
        return;
    }
    CDisplayOptions& display = session.View().Display();
    display.m_nBlockRow = blockRow;
    display.m_nBlockCol = blockCol;
    // As the block buttons do: the caption of this refresh names the block.
    CKorvDoc& doc = session.Document();
    const std::string caption = doc.DisplayCaption();
    doc.SetDisplayCaption(caption + BlockCaptionSuffix(blockRow, blockCol));
    RefreshDisplay(session, line);
    doc.SetDisplayCaption(caption);
}

void ShowRegister(CConsoleSession& session, const std::string& line,
                  const std::vector<std::string>& words) {
    const bool bLetter = words.size() == 2 && words[1].size() == 1;
    if (!bLetter || session.Document().GetRegister(words[1][0]) == nullptr) {
        session.ReportError("usage: :show L (L a register, A to Z without O)");
        return;
    }
    session.View().ShowRegister(words[1][0], line);
}

void Toggle(CConsoleSession& session, const std::string& line,
            const std::vector<std::string>& words, bool CDisplayOptions::*flag) {
    if (!ParseSwitch(words, session.View().Display().*flag)) {
        session.ReportError("usage: " + words[0] + " on|off");
        return;
    }
    RefreshDisplay(session, line);
}

void OpenOrSave(CConsoleSession& session, const std::string& line,
                const std::vector<std::string>& words) {
    const std::string path = RestOfLine(line, words[0]);
    if (path.empty()) {
        session.ReportError("usage: " + words[0] + " PATH");
        return;
    }
    if (words[0] == ":open")
        session.OpenDocument(path, line);
    else
        session.SaveDocument(path);
}

// :help lists the console commands; :help WORD prints the help of a word or topic.
void ShowHelp(CConsoleSession& session, const std::string& line,
              const std::vector<std::string>& words) {
    if (words.size() < 2) {
        session.View().WriteOutput(line, ConsoleHelpText());
        return;
    }
    const std::string word = RestOfLine(line, words[0]);
    if (const std::optional<std::string> text = HelpTopicText(word))
        session.View().WriteOutput(line, *text);
    else
        session.ReportError("no help for '" + word + "' (:help topics lists the topics and words)");
}

// :undo and :redo show the document as the step leaves it; :history lists the steps.
void UndoOrRedo(CConsoleSession& session, const std::string& line, bool undo) {
    session.View().Arm(line);
    CKorvDoc& doc = session.Document();
    if (!(undo ? UndoLastStep(doc) : RedoNextStep(doc)))
        session.ReportError(undo ? "nothing to undo" : "nothing to redo");
    session.View().Flush();
}

void ShowHistory(CConsoleSession& session, const std::string& line) {
    const CUndoHistory& history = session.Document().History();
    const std::vector<std::string> labels = history.Labels();
    std::string text = labels.empty() ? "no steps to undo or redo\n" : "";
    for (std::size_t k = 0; k < labels.size(); ++k)
        text += std::to_string(k + 1) + (k < history.DoneCount() ? "  " : "  (undone) ") +
                labels[k] + "\n";
    session.View().WriteOutput(line, text);
}

} // namespace

bool RunConsoleCommand(CConsoleSession& session, const std::string& line) {
    const std::vector<std::string> words = SplitWords(line);
    const std::string name = words.empty() ? ":" : words[0];
    if (name == ":quit") return false;
    if (name == ":help")
        ShowHelp(session, line, words);
    else if (name == ":show")
        ShowRegister(session, line, words);
    else if (name == ":block")
        ShowBlock(session, line, words);
    else if (name == ":long")
        Toggle(session, line, words, &CDisplayOptions::m_bLongDisplay);
    else if (name == ":complex")
        Toggle(session, line, words, &CDisplayOptions::m_bForceComplex);
    else if (name == ":open" || name == ":save")
        OpenOrSave(session, line, words);
    else if (name == ":import")
        ImportCommand(session, line, words);
    else if (name == ":export")
        ExportCommand(session, line, words);
    else if (name == ":undo" || name == ":redo")
        UndoOrRedo(session, line, name == ":undo");
    else if (name == ":history")
        ShowHistory(session, line);
    else
        session.ReportError("unknown console command '" + name + "' (:help lists them)");
    return true;
}

std::string ConsoleHelpText() {
    return "Console commands:\n"
           "  :show L          print register L\n"
           "  :open PATH       open a matrix file (U from the file, registers reset)\n"
           "  :save PATH       save U to a matrix file\n"
           "  :import L PATH   read register L from .csv .tsv .txt .mm .mtx (- stdin)\n"
           "  :export L PATH [--digits N] [--mm]\n"
           "                   write register L to .csv .tsv .txt .mm (- stdout); 17 digits\n"
           "                   read back exactly; --mm writes Matrix Market to a .mtx name\n"
           "  :block R C       start the display at block R (1 to 4), C (1 to 2)\n"
           "  :long on|off     cells in the long text (15 digits)\n"
           "  :complex on|off  an imaginary row for every matrix row\n"
           "  :undo, :redo     take back the last step, or do an undone one again\n"
           "  :history         the steps :undo takes back, oldest first\n"
           "  :help            this list\n"
           "  :help WORD       help on a word or topic (:help p_pivot, :help topics)\n"
           "  :quit            leave\n"
           "Every other line is a calculator command, for example init(\"x+y\",3,3) or @1/5.\n";
}
