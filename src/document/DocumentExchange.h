#pragma once
// The exchange formats meeting a document: imports that may name a Korv
// document, File Open of a Matrix Market file, and Edit Paste and File Import
// into U.

#include <string>
#include <string_view>

#include "exchange/ExchangeFormats.h"
#include "exchange/ExchangeOptions.h"
#include "exchange/MatrixText.h"

class CKorvDoc;

// Reads the matrix file at path in the format of its extension; the matrix is
// captioned with the file's name. A .mtx file that is not Matrix Market is read
// as a Korv document, giving its U. Messages name the path.
CMatrixReadResult ImportMatrixFile(const std::string& path, const SReadOptions& options = {});

// File Open of a Matrix Market or .npy file: its matrix becomes U of doc (a
// freshly constructed document), captioned with the file's name, then
// InitCalculator. A .npz opens as a workspace: InitCalculator, then the
// archive's registers. On failure error names the path and doc is unchanged.
bool OpenImportedDocument(CKorvDoc& doc, const std::string& path, EMatrixFormat format,
                          std::string& error);

// The caption of a matrix pasted into U.
inline constexpr const char* kPastedCaption = "pasted";

// Edit Paste: text (Matrix Market or delimited) becomes U of doc, captioned
// "pasted" and without cached results, then the views are refreshed once. A
// refused text shows its reason in doc's message box and changes nothing.
// note receives what the reader had to say about an accepted text ("" if
// nothing).
bool PasteIntoU(CKorvDoc& doc, std::string_view text, std::string& note);

// File Import of U: the same, from a file by its name (from a numpy archive
// of several arrays, the one named options.member, by default U).
bool ImportIntoU(CKorvDoc& doc, const std::string& path, std::string& note,
                 SReadOptions options = {});
