#pragma once
// The one table of the exchange formats: each extension with its format, the
// name dialogs and help pages show, its reader and writer, and what it can
// hold. The console's options and help, the file dialogs' filters and the
// help pages are all made from it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ExchangeOptions.h"
#include "exchange/MatrixText.h"

enum class EMatrixFormat {
    Sniffed,      // reading only: found from the bytes (numpy, Matrix Market, else delimited)
    Csv,          // commas
    Tsv,          // tabs
    BlankText,    // blanks
    MatrixMarket, // dense array form when written
    Npy,          // numpy's binary array
    Npz,          // numpy's zip archive of arrays
};

using MatrixReader = CMatrixReadResult (*)(std::string_view bytes, const SReadOptions& options);
using MatrixWriter = bool (*)(const CMatrix& matrix, const SWriteOptions& options,
                              std::string& bytes, std::string& error);

struct SExchangeFormat {
    EMatrixFormat format;
    std::string_view extension; // lower case, with its dot: ".csv"
    std::string_view name;      // what dialogs and help call it: "CSV text"
    MatrixReader read;
    MatrixWriter write;
    bool bKeepsEmptyShape;    // holds a matrix without elements (3 x 0)
    bool bDocumentExtension;  // a Korv document's too: written only when asked for
    std::size_t maxFileBytes; // the largest file read
};

// Every extension, in the order help and dialogs list them.
std::span<const SExchangeFormat> ExchangeFormats();

// The row of a path's extension (any letter case), or nullptr.
const SExchangeFormat* FormatOfExtension(std::string_view path);
// The first row of format; Sniffed gives CSV's.
const SExchangeFormat& FormatRow(EMatrixFormat format);

// The extensions, blank-separated: ".csv .tsv .txt .mm .mtx .npy .npz".
std::string ExtensionList();
// One file-dialog filter per format name ("Matrix Market (*.mm *.mtx)"),
// after one of every matrix file ("Matrix files (*.csv ... *.npz)").
std::vector<std::string> ExchangeDialogFilters();
