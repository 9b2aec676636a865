// Feeds arbitrary bytes to the matrix-file loader. Whatever the bytes, opening
// must not crash or read out of bounds; a refused file must leave the document
// unchanged; an accepted one must save again and reload to the same matrix.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/ByteArchive.h"
#include "document/KorvDoc.h"
#include "file_round_trip.h"
#include "platform/MessageBox.h"

using file_round_trip::SameMatrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CKorvDoc untouched(messages);
    CByteArchive archive(data, size);
    std::string error;
    if (!doc.OnOpenDocument(archive, error)) {
        if (error.empty() || !SameMatrix(doc.U(), untouched.U())) __builtin_trap();
        return 0;
    }
    if (!file_round_trip::SavesAndReloads(doc, true)) __builtin_trap();
    return 0;
}
