/*
 * Binds extensions, names and limits to readers and writers in one constant table, wrapping
 * functions where their signatures differ from the table's. Lookups by extension or format walk
 * the rows from the top and hand out a pointer or reference into the table, valid for the whole
 * run. The extension list and the dialog filters are built from the same rows, in the same order.
 */
#include "exchange/ExchangeFormats.h"

#include "exchange/DelimitedText.h"
#include "exchange/MatrixMarket.h"
#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"

namespace {

// Shared by the three delimited rows: the separator is found in the text, so a .csv file holding
// tabs still reads.
CMatrixReadResult ReadDelimited(std::string_view bytes, const SReadOptions& options) {
    return ReadDelimitedText(bytes, options.header);
}

CMatrixReadResult ReadMarket(std::string_view bytes, const SReadOptions&) {
    return ReadMatrixMarket(bytes);
}

CMatrixReadResult ReadArray(std::string_view bytes, const SReadOptions&) {
    return ReadNpy(bytes);
}

// The separator is a template argument so that each instance is a plain function whose address
// fits MatrixWriter.
template <char separator>
bool WriteDelimited(const CMatrix& matrix, const SWriteOptions& options, std::string& bytes,
                    std::string&) {
    bytes = WriteDelimitedText(matrix, separator, options.digits, options.complexFormat);
    return true;
}

bool WriteMarket(const CMatrix& matrix, const SWriteOptions& options, std::string& bytes,
                 std::string&) {
    bytes = WriteMatrixMarket(matrix, options.digits);
    return true;
}

bool WriteArray(const CMatrix& matrix, const SWriteOptions&, std::string& bytes, std::string&) {
    bytes = WriteNpy(matrix);
    return true;
}

constexpr std::size_t kNpzFileBytes = 26 * kMaxNpyBytes; // every register and the text member

// Row order matters: FormatRow takes the first row of a format, so Matrix Market resolves to .mm,
// and falls back to the top row. Rows sharing a name must stay adjacent to share a dialog filter.
constexpr SExchangeFormat kFormats[] = {
    {EMatrixFormat::Csv, ".csv", "CSV text", ReadDelimited, WriteDelimited<','>, false, false,
     kMaxMatrixTextBytes},
    {EMatrixFormat::Tsv, ".tsv", "TSV text", ReadDelimited, WriteDelimited<'\t'>, false, false,
     kMaxMatrixTextBytes},
    {EMatrixFormat::BlankText, ".txt", "Text of numbers", ReadDelimited,
     WriteDelimited<kBlankSeparated>, false, false, kMaxMatrixTextBytes},
    {EMatrixFormat::MatrixMarket, ".mm", "Matrix Market", ReadMarket, WriteMarket, true, false,
     kMaxMatrixTextBytes},
    {EMatrixFormat::MatrixMarket, ".mtx", "Matrix Market", ReadMarket, WriteMarket, true, true,
     kMaxMatrixTextBytes},
    {EMatrixFormat::Npy, ".npy", "NumPy array", ReadArray, WriteArray, true, false, kMaxNpyBytes},
    {EMatrixFormat::Npz, ".npz", "NumPy archive", ReadNpz, WriteNpz, true, false, kNpzFileBytes},
};

} // namespace

std::span<const SExchangeFormat> ExchangeFormats() {
    return kFormats;
}

// A dot before the last slash belongs to a directory: "run.1/data" has no extension, while
// "run.1/data.CSV" gives ".csv".
const SExchangeFormat* FormatOfExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return nullptr;
    const std::string extension = AsciiLower(path.substr(dot));
    for (const SExchangeFormat& row : kFormats)
        if (row.extension == extension) return &row;
    return nullptr;
}

const SExchangeFormat& FormatRow(EMatrixFormat format) {
    for (const SExchangeFormat& row : kFormats)
        if (row.format == format) return row;
    return kFormats[0];
}

std::string ExtensionList() {
    std::string list;
    for (const SExchangeFormat& row : kFormats)
        list += (list.empty() ? "" : " ") + std::string(row.extension);
    return list;
}

std::vector<std::string> ExchangeDialogFilters() {
    std::vector<std::string> filters;
    std::string every;
    for (const SExchangeFormat& row : kFormats) {
        const std::string pattern = "*" + std::string(row.extension);
        every += (every.empty() ? "" : " ") + pattern;
        // Compares with the latest filter only. For .mtx that is "Matrix Market (*.mm)", so the
        // pattern goes in before the closing parenthesis, giving "Matrix Market (*.mm *.mtx)".
        const bool bSameName = !filters.empty() && filters.back().rfind(row.name, 0) == 0;
        if (bSameName)
            filters.back().insert(filters.back().size() - 1, " " + pattern);
        else
            filters.push_back(std::string(row.name) + " (" + pattern + ")");
    }
    filters.insert(filters.begin(), "Matrix files (" + every + ")");
    return filters;
}
