#pragma once
// The matrix-file round trip the harnesses check: U saved and opened again
// comes back with the same elements, caption and cached values, bit for bit.

#include <cstdint>
#include <cstring>
#include <string>

#include "document/ByteArchive.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

namespace file_round_trip {

inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameMatrix(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols() || a.Caption() != b.Caption()) return false;
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c) {
            const CComplex& x = a.Row(r).ElementAt(c);
            const CComplex& y = b.Row(r).ElementAt(c);
            // A real matrix's imaginary parts are stored as flagged zeros, so -0.0 may
            // come back as +0.0; every other part comes back bit for bit.
            const bool sameIm = SameBits(x.m_im, y.m_im) || (x.m_im == 0.0 && y.m_im == 0.0);
            if (!SameBits(x.m_re, y.m_re) || !sameIm) return false;
        }
    return SameBits(a.Determinant().m_re, b.Determinant().m_re) &&
           SameBits(a.Determinant().m_im, b.Determinant().m_im) && SameBits(a.Norm1(), b.Norm1()) &&
           SameBits(a.Condition(), b.Condition());
}

// Saves doc's U and opens the file again in a new document: false when the
// reopened U differs. A U the file cannot hold must be refused with a reason,
// and when bMustSave (U came from a file) must not be refused at all.
inline bool SavesAndReloads(CKorvDoc& doc, bool bMustSave) {
    CByteArchive saved;
    std::string error;
    if (!doc.Serialize(saved, true, error)) return !bMustSave && !error.empty();
    CSilentMessageBox messages;
    CKorvDoc reloaded(messages);
    CByteArchive again(saved.Buffer());
    return reloaded.OnOpenDocument(again, error) && SameMatrix(reloaded.U(), doc.U());
}

} // namespace file_round_trip
