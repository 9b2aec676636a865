#pragma once
// Opening and saving a calculator document as a matrix file, for the front
// ends: each returns whether it succeeded and, when not, a message for the user
// that names the file and says what went wrong.

#include <string>

class CKorvDoc;

// Reads the file at path into doc: U from the file, then InitCalculator. A file
// that cannot be read or is not a sound matrix file leaves doc unchanged. A
// Matrix Market or .npy file is imported into U instead, a .npz opens as a
// workspace; *pImported (when given) says so, since such a document has no
// Korv file to save to.
bool OpenDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error,
                      bool* pImported = nullptr);

// Writes doc's U to path. A U the file cannot hold is refused and nothing is
// written; a failed write leaves any previous file at path as it was. A
// read-only file there is refused unless bReplaceReadOnly.
bool SaveDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error,
                      bool bReplaceReadOnly = false);
