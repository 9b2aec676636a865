#include "ui/TextMatrixFile.h"

#include <utility>

#include "document/KorvDoc.h"
#include "exchange/MatrixExchange.h"
#include "exchange/MatrixMarket.h"

namespace {

// What the user calls the text, by its name or its separator.
const char* TextKind(const std::string& path, const std::string& text) {
    switch (FormatOfPath(path)) {
    case EMatrixFormat::Csv:
        return "a CSV text";
    case EMatrixFormat::Tsv:
        return "a TSV text";
    default:
        break;
    }
    if (text.find(',') != std::string::npos) return "a CSV text";
    if (text.find('\t') != std::string::npos) return "a TSV text";
    return "a text of numbers";
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the file as delimited text; false (result refused) for anything else.
bool ReadDelimited(const std::string& path, std::string& text, CMatrixReadResult& result) {
    if (!ReadTextFile(path, text, result.m_error)) return false;
    // A Korv document holds binary counts: a zero byte is never part of a text.
    if (text.empty() || text.find('\0') != std::string::npos || IsMatrixMarketText(text)) {
        result.m_error = "\"" + path + "\" is not a matrix written as text.";
        return false;
    }
    // A .mtx name says Korv or Matrix Market, neither of which this is.
    const EMatrixFormat byName = FormatOfPath(path);
    result = ReadMatrixText(text, byName == EMatrixFormat::MatrixMarket ? EMatrixFormat::Sniffed
                                                                        : byName);
    return result.m_bOk;
}

} // namespace

std::string TextMatrixMessage(const std::string& path) {
    std::string text;
    CMatrixReadResult result;
    if (!ReadDelimited(path, text, result)) return std::string();
    return FileName(path) + " is " + TextKind(path, text) +
           ": use File Import to read it into a register";
}

CMatrixReadResult ReadTextMatrixFile(const std::string& path) {
    std::string text;
    CMatrixReadResult result;
    if (ReadDelimited(path, text, result)) result.m_matrix.SetCaption(FileName(path));
    return result;
}

bool OpenTextMatrixDocument(CKorvDoc& doc, const std::string& path, std::string& error) {
    CMatrixReadResult result = ReadTextMatrixFile(path);
    if (result.m_bOk) {
        doc.U() = std::move(result.m_matrix);
        doc.InitCalculator();
    }
    error = result.m_error;
    return result.m_bOk;
}
