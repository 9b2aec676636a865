#include "cli/ExchangeCommands.h"

#include <cstdio>

#include "cli/CliOptions.h"
#include "cli/ConsoleSession.h"
#include "document/KorvDoc.h"
#include "document/MatrixExchange.h"
#include "document/NumberText.h"

namespace {

constexpr const char* kStandardStream = "-";

std::string SizeText(const CMatrix& m) {
    return std::to_string(m.Rows()) + " x " + std::to_string(m.Cols());
}

// Reads path ("-": standard input) in the format of its name.
CMatrixReadResult ReadSource(CConsoleSession& session, const std::string& path) {
    if (path != kStandardStream) return ImportMatrixFile(path);
    if (session.CommandsFromStandardInput())
        return ReadFailure("standard input holds the commands: name a file to import");
    std::string text;
    std::string error;
    if (!ReadTextStream(stdin, "standard input", text, error)) return ReadFailure(error);
    CMatrixReadResult result = ReadMatrixText(text);
    if (!result.m_bOk)
        result.m_error = "Cannot read standard input: " + result.m_error + ".";
    else
        result.m_matrix.SetCaption("imported");
    return result;
}

bool Import(CConsoleSession& session, char letter, const std::string& path,
            const std::string& line) {
    CMatrixReadResult result;
    if (!session.RunCancellable([&] { result = ReadSource(session, path); })) return false;
    if (!result.m_bOk) {
        session.ReportError(result.m_error);
        session.NoteFileError();
        return false;
    }
    if (!result.m_note.empty()) session.ReportError(path + ": " + result.m_note);
    CKorvDoc& doc = session.Document();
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

bool Export(CConsoleSession& session, char letter, const std::string& path, int digits,
            bool bMatrixMarket, const std::string& line) {
    EMatrixFormat format = EMatrixFormat::Csv;
    std::string error;
    const CMatrix& matrix = *session.Document().GetRegister(letter);
    bool bDone = ExportFormat(path, bMatrixMarket, format, error) &&
                 CheckExportShape(matrix, format, path, error);
    if (bDone && path == kStandardStream) {
        std::string text;
        if (!session.RunCancellable([&] { text = WriteMatrixText(matrix, format, digits); }))
            return false;
        session.View().WriteOutput(line, text);
        return true;
    }
    if (!bDone) {
        session.ReportError(error);
        session.NoteFileError();
        return false;
    }
    // The text is formed before the file is touched: a cancel leaves the old file.
    bool bWritten = false;
    if (!session.RunCancellable([&] {
            bWritten =
                ExportMatrixFile(matrix, path, format, digits, error, session.ReplacesReadOnly());
        }))
        return false;
    if (!bWritten) return session.SaveFailure(path, error);
    if (!session.View().Output().m_bQuiet)
        session.View().WriteOutput(line, std::string(1, letter) + " (" + SizeText(matrix) +
                                             ") written to " + path + "\n");
    return true;
}

// The register a word names, or 0.
char RegisterOf(CConsoleSession& session, const std::string& word) {
    if (word.size() != 1 || session.Document().GetRegister(word[0]) == nullptr) return 0;
    return word[0];
}

// The rest of the line after the words before it (a path may hold blanks).
std::string PathAfter(const std::string& line, const std::vector<std::string>& words,
                      std::size_t first, std::size_t last) {
    std::size_t from = 0;
    for (std::size_t k = 0; k < first; ++k)
        from = line.find(words[k], from) + words[k].size();
    std::size_t to = line.size();
    if (last < words.size()) to = line.rfind(words[last]);
    std::string path = line.substr(from, to - from);
    path.erase(0, path.find_first_not_of(" \t"));
    path.erase(path.find_last_not_of(" \t") + 1);
    return path;
}

} // namespace

void ImportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words) {
    const char letter = words.size() >= 3 ? RegisterOf(session, words[1]) : 0;
    if (letter == 0) {
        session.RefuseLine("usage: :import L PATH (L a register, A to Z without O)");
        return;
    }
    Import(session, letter, PathAfter(line, words, 2, words.size()), line);
}

void ExportCommand(CConsoleSession& session, const std::string& line,
                   const std::vector<std::string>& words) {
    const char* usage = "usage: :export L PATH [--digits N] [--mm] (N 1 to 17)";
    const char letter = words.size() >= 3 ? RegisterOf(session, words[1]) : 0;
    // Options follow the path; everything between the letter and them is the path.
    std::size_t end = words.size();
    int digits = kExchangeDigits;
    bool bMatrixMarket = false;
    bool bOk = letter != 0;
    while (bOk && end > 3) {
        if (words[end - 1] == "--mm") {
            bMatrixMarket = true;
            --end;
        } else if (end > 4 && words[end - 2] == "--digits") {
            const std::string& value = words[end - 1];
            bOk = value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos;
            digits = bOk ? std::stoi(value) : 0;
            bOk = bOk && digits >= 1 && digits <= kExactDigits;
            end -= 2;
        } else {
            break;
        }
    }
    if (!bOk) {
        session.RefuseLine(usage);
        return;
    }
    Export(session, letter, PathAfter(line, words, 2, end), digits, bMatrixMarket, line);
}

bool RunExchangeSource(CConsoleSession& session, const CCommandSource& source,
                       const CCliOptions& options) {
    const std::string option =
        source.kind == CCommandSource::EKind::Import ? "--import" : "--export";
    const std::string line = option + " " + source.letter + "=" + source.text;
    if (source.kind == CCommandSource::EKind::Import)
        return Import(session, source.letter, source.text, line);
    return Export(session, source.letter, source.text, options.exportDigits, options.bMatrixMarket,
                  line);
}

bool RunExchangeSources(CConsoleSession& session, const CCliOptions& options, bool bImports) {
    const auto kind = bImports ? CCommandSource::EKind::Import : CCommandSource::EKind::Export;
    for (const CCommandSource& source : options.sources)
        if (source.kind == kind && !RunExchangeSource(session, source, options)) return false;
    return true;
}
