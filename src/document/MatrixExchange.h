#pragma once
// Moving a matrix between a register and a text file, a stream or a clipboard
// text: the format chosen by the file's extension (.csv, .tsv, .txt for
// delimited text, .mtx and .mm for Matrix Market) or found in the text, and
// the size limits of reading.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "document/MatrixText.h"

class CKorvDoc;

enum class EMatrixFormat {
    Sniffed,      // reading only: Matrix Market when the banner starts the text, else delimited
    Csv,          // commas
    Tsv,          // tabs
    BlankText,    // blanks
    MatrixMarket, // dense array form when written
};

// The largest text read: room for a matrix at the element limit written with
// 17 digits, complex.
inline constexpr std::size_t kMaxMatrixTextBytes = 256u * 1024u * 1024u;

// The format of a path's extension (any letter case); Sniffed for any other name.
EMatrixFormat FormatOfPath(const std::string& path);

// The format an export to path writes. Matrix Market to a .mtx name only with
// bMatrixMarket (a .mtx name is also a Korv document's); bMatrixMarket writes
// Matrix Market to any name, and "-" (standard output) gets CSV. False with a
// message for a name whose format is not known.
bool ExportFormat(const std::string& path, bool bMatrixMarket, EMatrixFormat& format,
                  std::string& error);

// Reads text in format (delimited text finds its own separator).
CMatrixReadResult ReadMatrixText(std::string_view text,
                                 EMatrixFormat format = EMatrixFormat::Sniffed);
// The text of matrix in format (Sniffed writes CSV).
std::string WriteMatrixText(const CMatrix& matrix, EMatrixFormat format, int digits);

// Reads all of stream (at most kMaxMatrixTextBytes); name is used in messages.
bool ReadTextStream(std::FILE* stream, const std::string& name, std::string& text,
                    std::string& error);
// Reads the file at path; a folder, a missing file or one too large is refused.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Reads the matrix file at path in the format of its extension; the matrix is
// captioned with the file's name. A .mtx file that is not Matrix Market is read
// as a Korv document, giving its U. Messages name the path.
CMatrixReadResult ImportMatrixFile(const std::string& path);

// The file at path starts with the Matrix Market banner.
bool IsMatrixMarketFile(const std::string& path);

// File Open of a Matrix Market file: its matrix becomes U of doc (a freshly
// constructed document), captioned with the file's name, then InitCalculator.
// On failure error names the path and doc is unchanged.
bool OpenMatrixMarketDocument(CKorvDoc& doc, const std::string& path, std::string& error);

// The caption of a matrix pasted into U.
inline constexpr const char* kPastedCaption = "pasted";

// Edit Paste: text (Matrix Market or delimited) becomes U of doc, captioned
// "pasted" and without cached results, then the views are refreshed once. A
// refused text shows its reason in doc's message box and changes nothing.
// note receives what the reader had to say about an accepted text ("" if
// nothing).
bool PasteIntoU(CKorvDoc& doc, std::string_view text, std::string& note);

// File Import and Export of U: the same, from and to a file by its name.
bool ImportIntoU(CKorvDoc& doc, const std::string& path, std::string& note);

// Delimited text cannot hold the shape of a matrix without elements (3 x 0
// would be three empty lines, 0 x 3 nothing at all): such a matrix is written
// to Matrix Market only, whose size line keeps it. False with a message naming
// path for a delimited format.
bool CheckExportShape(const CMatrix& matrix, EMatrixFormat format, const std::string& path,
                      std::string& error);

// Writes matrix to path in format through a temporary file, so a failed write
// leaves an existing file as it was; an empty matrix in delimited text is
// refused (CheckExportShape) and nothing is written. A read-only file there is
// refused unless bReplaceReadOnly.
bool ExportMatrixFile(const CMatrix& matrix, const std::string& path, EMatrixFormat format,
                      int digits, std::string& error, bool bReplaceReadOnly = false);
