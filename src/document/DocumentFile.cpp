#include "document/DocumentFile.h"

#include <cstdint>
#include <vector>

#include "document/ByteArchive.h"
#include "document/DocumentExchange.h"
#include "document/KorvDoc.h"
#include "exchange/MatrixExchange.h"
#include "platform/WholeFile.h"

bool OpenDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error, bool* pImported) {
    // Every open path comes here: only a regular file is looked at, and nothing blocks.
    if (!IsReadableRegularFile(path, error)) return false;
    // A .mtx name is also Matrix Market's, and numpy's files are no Korv
    // documents either: such a file is imported, not called damaged.
    const EMatrixFormat format = ExchangeFormatOfFile(path);
    const bool bImported = format != EMatrixFormat::Sniffed;
    if (pImported != nullptr) *pImported = bImported;
    if (bImported) return OpenImportedDocument(doc, path, format, error);
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(path, kMaxArchiveFileBytes, data, error)) return false;
    CByteArchive archive(std::move(data));
    std::string why;
    if (!doc.OnOpenDocument(archive, why)) {
        error = "Cannot open \"" + path + "\". " + why;
        return false;
    }
    return true;
}

bool SaveDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error,
                      bool bReplaceReadOnly) {
    CByteArchive archive;
    std::string why;
    if (!doc.Serialize(archive, true, why)) {
        error = "Cannot save \"" + path + "\". " + why;
        return false;
    }
    return WriteFileSafely(path, archive.Buffer(), error, bReplaceReadOnly);
}
