#pragma once
// Files a document cannot be opened from but File Import can read: a matrix
// written as delimited text (CSV, TSV, numbers separated by blanks). Opening
// such a file says what it is and points at Import, instead of reading its
// characters as the counts of a Korv document.

#include <string>

#include "exchange/MatrixText.h"

class CKorvDoc;

// The message for the file at path when it holds a matrix as delimited text
// ("data.csv is a CSV text: use File Import to read it into a register"); empty
// when it does not (a Korv document, Matrix Market, a file that cannot be
// read, or text that is no matrix).
std::string TextMatrixMessage(const std::string& path);

// The matrix of such a file, captioned with the file's name.
CMatrixReadResult ReadTextMatrixFile(const std::string& path);

// File Open of such a file: its matrix becomes U of doc (a freshly constructed
// document), then InitCalculator, as after opening Matrix Market. On failure
// error says why and doc is unchanged.
bool OpenTextMatrixDocument(CKorvDoc& doc, const std::string& path, std::string& error);
