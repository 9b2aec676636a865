/*
 * Splits a ':' line into words, looks the first one up in a table and runs the function stored
 * beside it. Handlers receive the session, the raw line and the words; those that take arguments
 * check them before acting and refuse a bad line through the session, which reports it. Output
 * goes through the session's view. The table also supplies the :help list, so a command and its
 * description are changed in one place. The result tells the caller whether to go on reading
 * lines.
 */
#include "cli/ConsoleCommands.h"

#include <array>
#include <sstream>
#include <vector>

#include "algorithms/Accuracy.h"
#include "cli/ConsoleSession.h"
#include "cli/ExchangeCommands.h"
#include "document/UndoHistory.h"
#include "exchange/ExchangeFormats.h"
#include "ui/BlockCaption.h"
#include "ui/GridBlocks.h"
#include "ui/Help.h"

namespace {

constexpr const char* kNoAccuracyText = "the last command made no accuracy figures";

using Words = std::vector<std::string>;

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The rest of the line after the command word, without surrounding blanks (a path may hold blanks).
std::string RestOfLine(const std::string& line, const std::string& word) {
    // The word is the first non-blank text of the line, so its first occurrence is the command
    // itself, and ":open  my file " leaves "my file".
    std::string rest = line.substr(line.find(word) + word.size());
    rest.erase(0, rest.find_first_not_of(" \t"));
    // For an empty rest the search gives npos, and npos + 1 wraps to 0, so the erase is harmless.
    rest.erase(rest.find_last_not_of(" \t") + 1);
    return rest;
}

// "on" or "off" into flag; false for anything else.
bool ParseSwitch(const std::vector<std::string>& words, bool& flag) {
    // The flag is written only for a valid word, because Toggle passes the live display option.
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
    // Exactly one digit is accepted, so "10" and "04" both fail. The value is set before the range
    // test: "5" in 1..4 stores 5 and returns false, so callers may use it only after true.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
    value = static_cast<std::uint32_t>(text[0] - '0');
    return value >= first && value <= last;
}

// Refreshes the view the way a menu toggle or block button does: load only.
void RefreshDisplay(CConsoleSession& session, const std::string& line) {
    CKorvDoc& doc = session.Document();
    // Arm comes before the load and Flush after it, the same order CConsoleSession::OpenDocument
    // keeps.
    session.View().Arm(line);
    doc.LoadAllViews();
    session.View().Flush();
}

void ShowBlock(CConsoleSession& session, const std::string& line,
               const std::vector<std::string>& words) {
    std::uint32_t blockRow = 0;
    std::uint32_t blockCol = 0;
    // Both numbers go into locals first, so ":block 2 x" is refused without moving the display to
    // row 2.
    if (words.size() != 3 || !ParseInRange(words[1], 1, kBlockRowCount, blockRow) ||
        !ParseInRange(words[2], 1, kBlockColCount, blockCol)) {
        session.RefuseLine("usage: :block R C (R 1 to 4, C 1 to 2)");
        return;
    }
    CDisplayOptions& display = session.View().Display();
    display.m_nBlockRow = blockRow;
    display.m_nBlockCol = blockCol;
    RefreshWithBlockCaption(session.Document(), blockRow, blockCol,
                            [&] { RefreshDisplay(session, line); });
}

void ShowRegister(CConsoleSession& session, const std::string& line,
                  const std::vector<std::string>& words) {
    // Tested before GetRegister, so a missing or empty argument is not indexed. Which letters name
    // a register is left to the document, which gives null for the others.
    const bool bLetter = words.size() == 2 && words[1].size() == 1;
    if (!bLetter || session.Document().GetRegister(words[1][0]) == nullptr) {
        session.RefuseLine("usage: :show L (L a register, A to Z without O)");
        return;
    }
    session.View().ShowRegister(words[1][0], line);
}

// The option is a template argument, so one body serves :long and :complex and each instance still
// has the signature Stay expects.
template <bool CDisplayOptions::*flag>
void Toggle(CConsoleSession& session, const std::string& line,
            const std::vector<std::string>& words) {
    if (!ParseSwitch(words, session.View().Display().*flag)) {
        session.RefuseLine("usage: " + words[0] + " on|off");
        return;
    }
    RefreshDisplay(session, line);
}

template <bool bOpen>
void OpenOrSave(CConsoleSession& session, const std::string& line,
                const std::vector<std::string>& words) {
    // Taken from the raw line and not from the words, so blanks inside a path survive.
    const std::string path = RestOfLine(line, words[0]);
    if (path.empty()) {
        session.RefuseLine("usage: " + words[0] + " PATH");
        return;
    }
    // Both session calls report their own failures, so their results are not needed here.
    if (bOpen)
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
    // The whole rest of the line is looked up, so a topic is not cut at its first blank.
    const std::string word = RestOfLine(line, words[0]);
    if (const std::optional<std::string> text = HelpTopicText(word))
        session.View().WriteOutput(line, *text);
    else
        session.RefuseLine("no help for '" + word + "' (:help topics lists the topics and words)");
}

// :undo and :redo show the document as the step leaves it; :history lists the steps.
template <bool undo>
void UndoOrRedo(CConsoleSession& session, const std::string& line,
                const std::vector<std::string>&) {
    session.View().Arm(line);
    CKorvDoc& doc = session.Document();
    // A refusal does not return early: both outcomes go on to the Flush that pairs with the Arm
    // above.
    if (!(undo ? UndoLastStep(doc) : RedoNextStep(doc)))
        session.RefuseLine(undo ? "nothing to undo" : "nothing to redo");
    session.View().Flush();
}

void ShowHistory(CConsoleSession& session, const std::string& line,
                 const std::vector<std::string>&) {
    const CUndoHistory& history = session.Document().History();
    const std::vector<std::string> labels = history.Labels();
    std::string text = labels.empty() ? "no steps to undo or redo\n" : "";
    for (std::size_t k = 0; k < labels.size(); ++k)
        text += std::to_string(k + 1) + (k < history.DoneCount() ? "  " : "  (undone) ") +
                labels[k] + "\n";
    session.View().WriteOutput(line, text);
}

void ShowAccuracy(CConsoleSession& session, const std::string& line,
                  const std::vector<std::string>&) {
    // Having no figures is not refused: the fallback sentence is ordinary output and does not
    // count as a failure.
    const std::optional<SAccuracy>& accuracy = session.Document().LastAccuracy();
    session.View().WriteOutput(
        line, (accuracy ? AccuracyLine(*accuracy) : std::string(kNoAccuracyText)) + "\n");
}

// One line of the :help list: how the command is written and what it does;
// further lines of the text start with '\n'.
struct SHelpLine {
    // Null in an unused slot of a command's help array; ConsoleHelpText skips such slots.
    const char* usage;
    const char* text;
};

// Runs a command that never leaves the console.
template <void (*run)(CConsoleSession&, const std::string&, const Words&)>
bool Stay(CConsoleSession& session, const std::string& line, const Words& words) {
    // With the handler as a template argument, Stay<f> is itself a plain function that fits the
    // table's action pointer.
    run(session, line, words);
    return true;
}

// The false passes through RunConsoleCommand and the session's RunLine, which ends the reading
// loop.
bool Leave(CConsoleSession&, const std::string&, const Words&) {
    return false;
}

// A console command: its word, what it runs (false to leave the console) and
// its lines in the :help list.
struct SConsoleCommand {
    const char* word;
    bool (*action)(CConsoleSession& session, const std::string& line, const Words& words);
    // Slots left out are value-initialized to null. The entry for :redo leaves out both, since its
    // help stands in the line of :undo.
    std::array<SHelpLine, 2> help;
};

// In the order :help lists them.
const SConsoleCommand kConsoleCommands[] = {
    {":show", Stay<ShowRegister>, {{{":show L", "print register L"}}}},
    {":open",
     Stay<OpenOrSave<true>>,
     {{{":open PATH", "open a matrix file (U from the file, registers reset)"}}}},
    {":save", Stay<OpenOrSave<false>>, {{{":save PATH", "save U to a matrix file"}}}},
    {":import",
     Stay<ImportCommand>,
     {{{":import L PATH [--header auto|yes|no]", "\nread register L from a file (- stdin) of"
                                                 "\nFORMATS; L all reads every register"
                                                 "\nof a .npz archive"}}}},
    {":export",
     Stay<ExportCommand>,
     {{{":export L PATH [--digits N] [--mm] [--complex-format i|j|pair]",
        "\nwrite register L to a file (- stdout) of"
        "\nFORMATS, numbers in the shortest"
        "\ntext that reads back exactly; --mm writes Matrix Market to a .mtx"
        "\nname; L all writes every register, the scalar and the captions to a"
        "\n.npz archive"}}}},
    {":block",
     Stay<ShowBlock>,
     {{{":block R C", "start the display at block R (1 to 4), C (1 to 2)"}}}},
    {":long",
     Stay<Toggle<&CDisplayOptions::m_bLongDisplay>>,
     {{{":long on|off", "cells in the long text (15 digits)"}}}},
    {":complex",
     Stay<Toggle<&CDisplayOptions::m_bForceComplex>>,
     {{{":complex on|off", "an imaginary row for every matrix row"}}}},
    {":undo",
     Stay<UndoOrRedo<true>>,
     {{{":undo, :redo", "take back the last step, or do an undone one again"}}}},
    {":redo", Stay<UndoOrRedo<false>>, {}},
    {":history", Stay<ShowHistory>, {{{":history", "the steps :undo takes back, oldest first"}}}},
    {":accuracy",
     Stay<ShowAccuracy>,
     {{{":accuracy", "the accuracy figures of the last command's numerical word, again"}}}},
    {":help",
     Stay<ShowHelp>,
     {{{":help", "this list"},
       {":help WORD", "help on a word or topic (:help p_pivot, :help topics)"}}}},
    {":quit", Leave, {{{":quit", "leave"}}}},
};

// "  USAGE  TEXT" with the text in one column; a usage too long for its column
// puts the text on the lines below it.
std::string HelpLineText(const SHelpLine& help) {
    // Text starts after 2 + 17 = 19 characters: ":show L" has 7, so it gets 10 blanks of padding.
    constexpr std::size_t kUsageWidth = 17;
    const std::string indent(2 + kUsageWidth, ' ');
    std::string usage = help.usage;
    std::string out = "  " + usage;
    // A usage of 17 characters or more gets no padding, so its text must begin with '\n' or it
    // would run straight on from the usage.
    if (usage.size() < kUsageWidth) out += std::string(kUsageWidth - usage.size(), ' ');
    std::string text = help.text;
    // The extensions come from the format table.
    const std::string marker = "FORMATS";
    // Only the first marker is replaced, so a help text can use it once. This comes before the
    // loop below, so line breaks in the inserted list would be indented too.
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), ExtensionList());
    for (const char c : text)
        out += c == '\n' ? "\n" + indent : std::string(1, c);
    return out + "\n";
}

} // namespace

bool RunConsoleCommand(CConsoleSession& session, const std::string& line) {
    const std::vector<std::string> words = SplitWords(line);
    // A line without words gets the name ":", which no entry has, so it is refused like an unknown
    // command.
    const std::string name = words.empty() ? ":" : words[0];
    // The word must match in full; ":sh" does not find :show.
    for (const SConsoleCommand& command : kConsoleCommands)
        if (name == command.word) return command.action(session, line, words);
    session.RefuseLine("unknown console command '" + name + "' (:help lists them)");
    // An unknown command is reported, but the console stays open.
    return true;
}

std::string ConsoleHelpText() {
    std::string text = "Console commands:\n";
    for (const SConsoleCommand& command : kConsoleCommands)
        for (const SHelpLine& help : command.help)
            if (help.usage != nullptr) text += HelpLineText(help);
    return text +
           "Every other line is a calculator command, for example init(\"x+y\",3,3) or @1/5.\n";
}
