/*
 * Moves matrices between the document's registers and files or the standard streams. The ':'
 * commands take the register from the second word, strip options off the end of the line and treat
 * what lies between as the path, while command-line sources arrive already parsed. Both then go
 * through Import or Export, where the letter for "all" branches off to a whole workspace archive.
 * A single-register import fills a separate result first, so a failed or cancelled read leaves the
 * register as it was.
 */
#include "cli/ExchangeCommands.h"

#include <cstdio>

#include "cli/CliOptions.h"
#include "cli/ConsoleSession.h"
#include "document/DocumentExchange.h"
#include "document/KorvDoc.h"
#include "document/Workspace.h"
#include "exchange/MatrixExchange.h"
#include "exchange/NumberText.h"
#include "platform/WholeFile.h"

namespace {

constexpr const char* kStandardStream = "-";

std::string SizeText(const CMatrix& m) {
    return std::to_string(m.Rows()) + " x " + std::to_string(m.Cols());
}

// Reads path ("-": standard input) in the format of its name.
CMatrixReadResult ReadSource(CConsoleSession& session, const std::string& path,
                             const SReadOptions& options) {
    if (path != kStandardStream) return ImportMatrixFile(path, options);
    // Reading on would swallow the command lines still waiting on the same stream.
    if (session.CommandsFromStandardInput())
        return ReadFailure("standard input holds the commands: name a file to import");
    std::vector<std::uint8_t> data;
    std::string error;
    if (!ReadWholeStream(stdin, "standard input", kMaxMatrixTextBytes, data, error))
        return ReadFailure(error);
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    CMatrixReadResult result = ReadMatrixText(bytes, EMatrixFormat::Sniffed, options);
    if (!result.m_bOk)
        result.m_error = "Cannot read standard input: " + result.m_error + ".";
    else
        result.m_matrix.SetCaption("imported");
    return result;
}

// Returns false so that a caller can report and leave in one statement. Both calls are needed:
// ReportError also carries the notes of imports that succeeded, and NoteFileError is what marks a
// failure in the session.
bool FileFailure(CConsoleSession& session, const std::string& error) {
    session.ReportError(error);
    session.NoteFileError();
    return false;
}

// ":import all PATH": the registers of a workspace archive.
bool ImportAll(CConsoleSession& session, const std::string& path, const std::string& line) {
    if (path == kStandardStream)
        return FileFailure(session, "every register is read from a .npz file, not standard input");
    std::vector<std::string> history;
    std::string note;
    std::string error;
    if (!OpenWorkspace(session.Document(), path, history, note, error))
        return FileFailure(session, error);
    if (!note.empty()) session.ReportError(path + ": " + note);
    if (!session.View().Output().m_bQuiet)
        session.View().WriteOutput(line, "registers read from " + path + "\n");
    return true;
}

bool ExportAll(CConsoleSession& session, const std::string& path, const std::string& line) {
    if (path == kStandardStream || FormatOfPath(path) != EMatrixFormat::Npz)
        return FileFailure(session,
                           "\"" + path + "\": every register is written to a .npz archive");
    std::string error;
    if (!SaveWorkspace(session.Document(), {}, path, error, session.ReplacesReadOnly()))
        return session.SaveFailure(path, error);
    if (!session.View().Output().m_bQuiet)
        session.View().WriteOutput(line, "every register written to " + path + "\n");
    return true;
}

bool Import(CConsoleSession& session, char letter, const std::string& path, const std::string& line,
            SReadOptions options) {
    if (letter == kAllRegistersLetter) return ImportAll(session, path, line);
    options.member = std::string(1, letter);
    CMatrixReadResult result;
    // A false here means cancelled and already reported; a read that ran but failed is told apart
    // by m_bOk below.
    if (!session.RunCancellable([&] { result = ReadSource(session, path, options); })) return false;
    if (!result.m_bOk) return FileFailure(session, result.m_error);
    if (!result.m_note.empty()) session.ReportError(path + ": " + result.m_note);
    CKorvDoc& doc = session.Document();
    // The pointer is used unchecked, so letter must name an existing register; RegisterOf ensures
    // that for ':' lines. The reference stays in use after the move, for the size and realness in
    // the message.
    CMatrix& target = *doc.GetRegister(letter);
    target = std::move(result.m_matrix);
    // U is on show: the views take the new matrix, as after a command.
    doc.LoadAllViews();
    if (!session.View().Output().m_bQuiet)
        session.View().WriteOutput(line, std::string(1, letter) + " := " + SizeText(target) +
                                             (target.IsReal() ? " real" : " complex") +
                                             " matrix from " + path + "\n");
    return true;
}

bool Export(CConsoleSession& session, char letter, const std::string& path, SWriteOptions options,
            bool bMatrixMarket, const std::string& line) {
    if (letter == kAllRegistersLetter) return ExportAll(session, path, line);
    options.member = std::string(1, letter);
    EMatrixFormat format = EMatrixFormat::Csv;
    std::string error;
    const CMatrix& matrix = *session.Document().GetRegister(letter);
    // The shape can be checked only once the format is known, and both checks come before any text
    // is formed or written.
    bool bDone = ExportFormat(path, bMatrixMarket, format, error) &&
                 CheckExportShape(matrix, format, path, error);
    if (bDone && path == kStandardStream) {
        std::string text;
        if (!session.RunCancellable(
                [&] { WriteMatrixBytes(matrix, format, options, text, error); }))
            return false;
        // Written even in quiet mode, unlike the confirmations, because here the text is the
        // result itself.
        session.View().WriteOutput(line, text);
        return true;
    }
    if (!bDone) return FileFailure(session, error);
    // The text is formed before the file is touched: a cancel leaves the old file.
    bool bWritten = false;
    // A cancel returns false with the report already made; a write that ran but failed leaves
    // bWritten false and is reported by SaveFailure.
    if (!session.RunCancellable([&] {
            bWritten =
                ExportMatrixFile(matrix, path, format, options, error, session.ReplacesReadOnly());
        }))
        return false;
    if (!bWritten) return session.SaveFailure(path, error);
    if (!session.View().Output().m_bQuiet)
        session.View().WriteOutput(line, std::string(1, letter) + " (" + SizeText(matrix) +
                                             ") written to " + path + "\n");
    return true;
}

// The register a word names, kAllRegistersLetter for "all", or 0.
char RegisterOf(CConsoleSession& session, const std::string& word) {
    if (word == "all") return kAllRegistersLetter;
    if (word.size() != 1 || session.Document().GetRegister(word[0]) == nullptr) return 0;
    return word[0];
}

// The options that may follow the path of a ':' line, taken from its end;
// end becomes the index of the first of them. False for a malformed value.
struct SLineOptions {
    SReadOptions read;
    SWriteOptions write;
    bool bMatrixMarket = false;
};

// The result is false only for a malformed value; true with bTaken false means the words before
// end belong to the path. The caller must keep end above 3, so that words[end - 2] exists and a
// path word remains after --mm is taken.
bool TakeLineOption(const std::vector<std::string>& words, std::size_t& end, bool bExport,
                    SLineOptions& options, bool& bTaken) {
    bTaken = true;
    if (bExport && words[end - 1] == "--mm") {
        options.bMatrixMarket = true;
        --end;
        return true;
    }
    const std::string& name = words[end - 2];
    const std::string& value = words[end - 1];
    // A pair needs two words beyond the command, the letter and one path word. In ":import A
    // --header yes" end is 4, so nothing is taken and "--header yes" is the path.
    bTaken = end > 4;
    if (bTaken && bExport && name == "--digits") {
        // At most two digits keep std::stoi within range. "12" gives 12, while "100" or "x" gives
        // 0, which the range test below refuses.
        const bool bNumber =
            value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos;
        options.write.digits = bNumber ? std::stoi(value) : 0;
        end -= 2;
        return options.write.digits >= 1 && options.write.digits <= kExactDigits;
    }
    if (bTaken && bExport && name == "--complex-format") {
        end -= 2;
        return ParseComplexFormat(value, options.write.complexFormat);
    }
    if (bTaken && !bExport && name == "--header") {
        end -= 2;
        return ParseHeaderMode(value, options.read.header);
    }
    // An unknown option, or one of the other direction, stays in the path: ":export A m.csv
    // --header yes" names the file "m.csv --header yes".
    bTaken = false;
    return true;
}

// Takes the options at the end of words; false for a malformed one.
bool TakeLineOptions(const std::vector<std::string>& words, std::size_t& end, bool bExport,
                     SLineOptions& options) {
    bool bTaken = true;
    // Each option taken shortens end by one or two words, so the loop stops at the first word that
    // is no option or when a single path word is left.
    while (bTaken && end > 3)
        if (!TakeLineOption(words, end, bExport, options, bTaken)) return false;
    return true;
}

// The rest of the line after the words before it (a path may hold blanks).
std::string PathAfter(const std::string& line, const std::vector<std::string>& words,
                      std::size_t first, std::size_t last) {
    // The path is cut from the line itself rather than joined from words, which keeps its inner
    // blanks as typed. For ":import A my file.csv --header yes" first is 2 and last is 4, which
    // leaves "my file.csv".
    std::size_t from = 0;
    for (std::size_t k = 0; k < first; ++k)
        from = line.find(words[k], from) + words[k].size();
    std::size_t to = line.size();
    if (last < words.size()) to = line.rfind(words[last]);
    std::string path = line.substr(from, to - from);
    // With nothing but blanks both searches give npos: the first erase empties the path, and npos
    // + 1 wraps to 0 in the second.
    path.erase(0, path.find_first_not_of(" \t"));
    path.erase(path.find_last_not_of(" \t") + 1);
    return path;
}

} // namespace

void ImportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words) {
    const char letter = words.size() >= 3 ? RegisterOf(session, words[1]) : 0;
    std::size_t end = words.size();
    SLineOptions options{session.ReadDefaults(), session.WriteDefaults()};
    if (letter == 0 || !TakeLineOptions(words, end, false, options)) {
        session.RefuseLine("usage: :import L PATH [--header auto|yes|no] (L a register, A to Z "
                           "without O, or all for a .npz archive)");
        return;
    }
    Import(session, letter, PathAfter(line, words, 2, end), line, options.read);
}

void ExportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words) {
    const char letter = words.size() >= 3 ? RegisterOf(session, words[1]) : 0;
    // Options follow the path; everything between the letter and them is the path.
    std::size_t end = words.size();
    SLineOptions options{session.ReadDefaults(), session.WriteDefaults()};
    if (letter == 0 || !TakeLineOptions(words, end, true, options)) {
        session.RefuseLine("usage: :export L PATH [--digits N] [--mm] [--complex-format i|j|pair] "
                           "(N 1 to 17; L all for a .npz archive)");
        return;
    }
    Export(session, letter, PathAfter(line, words, 2, end), options.write, options.bMatrixMarket,
           line);
}

bool RunExchangeSource(CConsoleSession& session, const CCommandSource& source,
                       const CCliOptions& options) {
    const std::string option =
        source.kind == CCommandSource::EKind::Import ? "--import" : "--export";
    const std::string letter =
        source.letter == kAllRegistersLetter ? "all" : std::string(1, source.letter);
    // The source is turned back into option form, such as "--import A=m.csv", to stand as the
    // command in the output record.
    const std::string line = option + " " + letter + "=" + source.text;
    if (source.kind == CCommandSource::EKind::Import)
        return Import(session, source.letter, source.text, line, session.ReadDefaults());
    SWriteOptions write = session.WriteDefaults();
    write.digits = options.exportDigits;
    return Export(session, source.letter, source.text, write, options.bMatrixMarket, line);
}

bool RunExchangeSources(CConsoleSession& session, const CCliOptions& options, bool bImports) {
    const auto kind = bImports ? CCommandSource::EKind::Import : CCommandSource::EKind::Export;
    // Sources of the other kind are passed over, so imports and exports each run in a pass of
    // their own, in the order given. What ran before a failure stays done.
    for (const CCommandSource& source : options.sources)
        if (source.kind == kind && !RunExchangeSource(session, source, options)) return false;
    return true;
}
