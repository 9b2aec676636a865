#pragma once
// Moving a matrix between a register and a file, a stream or a clipboard
// text: the format chosen by the file's extension (the table of
// ExchangeFormats.h) or found in the bytes, and the size limits of reading.

#include <string>
#include <string_view>

#include "exchange/ExchangeFormats.h"

// The format of a path's extension (any letter case); Sniffed for any other name.
EMatrixFormat FormatOfPath(const std::string& path);

// The format an export to path writes. Matrix Market to a .mtx name only with
// bMatrixMarket (a .mtx name is also a Korv document's); bMatrixMarket writes
// Matrix Market to any name, and "-" (standard output) gets CSV. False with a
// message for a name whose format is not known.
bool ExportFormat(const std::string& path, bool bMatrixMarket, EMatrixFormat& format,
                  std::string& error);

// Reads bytes in format; Sniffed finds numpy's formats and Matrix Market by
// their first bytes, else reads delimited text (which finds its own separator).
CMatrixReadResult ReadMatrixText(std::string_view bytes,
                                 EMatrixFormat format = EMatrixFormat::Sniffed,
                                 const SReadOptions& options = {});
// The bytes of matrix in format (Sniffed writes CSV); false with a message.
bool WriteMatrixBytes(const CMatrix& matrix, EMatrixFormat format, const SWriteOptions& options,
                      std::string& bytes, std::string& error);
// The text of matrix in a text format (Sniffed writes CSV).
std::string WriteMatrixText(const CMatrix& matrix, EMatrixFormat format, int digits);

// Reads the file at path (platform/WholeFile: a folder, a pipe, a missing file
// or one above maxBytes is refused).
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  std::size_t maxBytes = kMaxMatrixTextBytes);

// Reads a .mtx file that lacks the Matrix Market banner: a Korv document,
// which a higher layer knows how to open.
using DocumentMatrixReader = CMatrixReadResult (*)(const std::string& path);

// Reads the file at path in format, or with readDocument when the name is a
// .mtx one and the text has no Matrix Market banner. The matrix is captioned
// with the file's name when it has none of its own. Messages name the path.
CMatrixReadResult ReadMatrixFile(const std::string& path, EMatrixFormat format,
                                 DocumentMatrixReader readDocument = nullptr,
                                 const SReadOptions& options = {});

// The file at path starts with the Matrix Market banner.
bool IsMatrixMarketFile(const std::string& path);
// The exchange format a file's first bytes show: Matrix Market, Npy or Npz;
// Sniffed for anything else (a Korv document, a text, no readable file).
EMatrixFormat ExchangeFormatOfFile(const std::string& path);

// Delimited text cannot hold the shape of a matrix without elements (3 x 0
// would be three empty lines, 0 x 3 nothing at all): such a matrix is written
// to the formats that keep it only. False with a message naming path for a
// delimited format.
bool CheckExportShape(const CMatrix& matrix, EMatrixFormat format, const std::string& path,
                      std::string& error);

// Writes matrix to path in format through a temporary file, so a failed write
// leaves an existing file as it was; an empty matrix in delimited text is
// refused (CheckExportShape) and nothing is written. A read-only file there is
// refused unless bReplaceReadOnly.
bool ExportMatrixFile(const CMatrix& matrix, const std::string& path, EMatrixFormat format,
                      const SWriteOptions& options, std::string& error,
                      bool bReplaceReadOnly = false);
