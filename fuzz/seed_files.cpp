// Writes a few valid matrix files into the folder given as argument, as the
// starting corpus of the loader fuzzer.

#include <cstdint>
#include <cstdio>
#include <string>

#include "document/DocumentFile.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

namespace {
// Fills the document's own matrix and saves it through the document, so each seed has passed the
// program's real writer. Returns false after printing the reason when the save fails.
bool SaveSeed(const std::string& path, std::uint32_t rows, std::uint32_t cols, bool complex,
              const std::string& caption) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CMatrix& u = doc.U();
    u.SetSize(rows, cols);
    // Every element differs from its neighbours in the row and column: row 1, column 2 holds 1.5,
    // with imaginary part -1 when complex. Quarters are exact in binary, so no rounding enters the
    // seeds.
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < cols; ++c)
            u.SetElement(r, c, CComplex(r + 0.25 * c, complex ? 1.0 - c : 0.0));
    u.SetCaption(caption);
    std::string error;
    if (SaveDocumentFile(doc, path, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_files FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The && chain stops at the first failed save, leaving the later files unwritten and the exit
    // code 1. The captions cover an empty one, one of 300 characters and one of bytes above 0x7F.
    const bool ok = SaveSeed(folder + "/real1x1.mtx", 1, 1, false, "") &&
                    SaveSeed(folder + "/complex2x2.mtx", 2, 2, true, "Inverse") &&
                    SaveSeed(folder + "/real3x1.mtx", 3, 1, false, std::string(300, 'c')) &&
                    SaveSeed(folder + "/complex80x40.mtx", 80, 40, true, "\xE4\xF6\xFC");
    return ok ? 0 : 1;
}
