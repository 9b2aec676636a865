#include "document/DocumentFile.h"

#include <cstdint>
#include <vector>

#include "document/ByteArchive.h"
#include "document/KorvDoc.h"

bool OpenDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(path, data, error)) return false;
    CByteArchive archive(std::move(data));
    std::string why;
    if (!doc.OnOpenDocument(archive, why)) {
        error = "Cannot open \"" + path + "\". " + why;
        return false;
    }
    return true;
}

bool SaveDocumentFile(CKorvDoc& doc, const std::string& path, std::string& error) {
    CByteArchive archive;
    std::string why;
    if (!doc.Serialize(archive, true, why)) {
        error = "Cannot save \"" + path + "\". " + why;
        return false;
    }
    return WriteFileSafely(path, archive.Buffer(), error);
}
