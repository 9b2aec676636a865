// Storing and loading the display matrix U through a file record.

#include <string>

#include "document/ByteArchive.h"
#include "document/FileMatrix.h"
#include "document/KorvDoc.h"

namespace {
std::string SizeText(const CMatrix& u) {
    return std::to_string(u.Rows()) + " x " + std::to_string(u.Cols());
}

// The element (r, c) of U as stored: zero outside the row's band or length.
CComplex StoredElement(const CMatrix& u, std::uint32_t r, std::uint32_t c) {
    const CVector& row = u.Row(r);
    if (c >= row.GetLength()) return CComplex();
    return row.ElementAt(c);
}

// Refuses what the record cannot hold, so every file written opens again.
bool CheckStorable(const CMatrix& u, std::string& error) {
    if (!FileMatrix::Fits(u.Rows(), u.Cols())) {
        error = "U is a " + SizeText(u) + " matrix and cannot be saved: " + kFileLimitsText + ".";
        return false;
    }
    return true;
}

void StoreU(CMatrix& u, bool realDisplay, FileMatrix& record) {
    record.SetSize(u.Rows(), u.Cols());
    record.m_nRealFlag = u.ScanReal() ? 1 : 0;
    for (std::uint32_t r = 0; r < u.Rows(); ++r)
        for (std::uint32_t c = 0; c < u.Cols(); ++c) {
            CComplex value = StoredElement(u, r, c);
            if (realDisplay) value.m_im = 0.0;
            record.SetElement(r, c, value);
        }
    record.m_det = u.Determinant();
    record.m_norm1 = u.Norm1();
    record.m_cond = u.Condition();
    record.m_caption = u.Caption();
}

// U from a record that was read completely: the caches hold the file's values
// with their computed flags clear; a real file's imaginary parts stay zero.
void LoadU(const FileMatrix& record, CMatrix& u) {
    u.SetSize(record.m_nRows, record.m_nCols, "");
    const bool real = record.m_nRealFlag != 0;
    for (std::uint32_t r = 0; r < record.m_nRows; ++r)
        for (std::uint32_t c = 0; c < record.m_nCols; ++c)
            u.Row(r).SetElement(c, CComplex(record.Real(r, c), real ? 0.0 : record.Imag(r, c)));
    u.KeepUnverifiedRealness(real);
    u.KeepUnverifiedResults(record.m_det, record.m_cond, record.m_norm1);
    u.SetCaption(record.m_caption);
}
} // namespace

bool CKorvDoc::Serialize(CByteArchive& archive, bool storing, std::string& error) {
    CMatrix& u = U();
    if (!storing) {
        FileMatrix record;
        if (!record.Serialize(archive, false, error)) return false;
        LoadU(record, u);
        return true;
    }
    if (!CheckStorable(u, error)) return false;
    FileMatrix record;
    StoreU(u, m_bRealDisplay, record);
    if (record.FileBytes() > kMaxArchiveFileBytes) {
        error = "U cannot be saved: its caption of " + std::to_string(u.Caption().size()) +
                " characters is too long for a matrix file.";
        return false;
    }
    return record.Serialize(archive, true, error);
}
