// Feeds arbitrary bytes to the matrix-file loader. Whatever the bytes, opening
// must not crash or read out of bounds; a refused file must leave the document
// unchanged; an accepted one must save again and reload to the same matrix.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/ByteArchive.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

namespace {
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameMatrix(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols() || a.m_caption != b.m_caption) return false;
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c) {
            const CComplex& x = a.Row(r).ElementAt(c);
            const CComplex& y = b.Row(r).ElementAt(c);
            // A real matrix's imaginary parts are stored as flagged zeros, so -0.0 may
            // come back as +0.0; every other part comes back bit for bit.
            const bool sameIm = SameBits(x.m_im, y.m_im) || (x.m_im == 0.0 && y.m_im == 0.0);
            if (!SameBits(x.m_re, y.m_re) || !sameIm) return false;
        }
    return SameBits(a.m_det.m_re, b.m_det.m_re) && SameBits(a.m_det.m_im, b.m_det.m_im) &&
           SameBits(a.m_norm1, b.m_norm1) && SameBits(a.m_cond, b.m_cond);
}
} // namespace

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
    CByteArchive saved;
    if (!doc.Serialize(saved, true, error)) __builtin_trap();
    CSilentMessageBox otherMessages;
    CKorvDoc reloaded(otherMessages);
    CByteArchive again(saved.Buffer());
    if (!reloaded.OnOpenDocument(again, error) || !SameMatrix(reloaded.U(), doc.U()))
        __builtin_trap();
    return 0;
}
