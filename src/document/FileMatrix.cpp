/*
 * Converts a matrix record to and from the bytes of a CByteArchive. Serialize picks the direction:
 * Write puts the fields out in one fixed order, and Read takes them back in that same order. Read
 * checks the counts, then the bytes left, then sizes and fills a scratch record, and hands the
 * optional tail to ReadTrailingFields. Write, Read, ReadTrailingFields and FileBytes all encode
 * the same layout, so a change to one field has to be made in each of them.
 */
#include "document/FileMatrix.h"

#include "document/ByteArchive.h"

namespace {
std::string SizeText(std::uint32_t rows, std::uint32_t cols) {
    return std::to_string(rows) + " x " + std::to_string(cols);
}

// The result is false in every case, so a caller can set the message and fail in one return
// statement.
bool Truncated(const char* field, std::string& error) {
    error = std::string("The file is damaged: it ends inside its ") + field + ".";
    return false;
}

// Reads a text field, with the archive's reason when the text is unreadable.
bool ReadText(CByteArchive& archive, const char* field, std::string& text, std::string& error) {
    if (archive.ReadString(text)) return true;
    error = std::string("The file is damaged: ") + archive.FailureText() + " (" + field + ").";
    return false;
}
} // namespace

void FileMatrix::SetSize(std::uint32_t rows, std::uint32_t cols) {
    m_nRows = rows;
    m_nCols = cols;
    // Widening rows first makes the product a std::size_t rather than a 32-bit one.
    m_real.assign(std::size_t(rows) * cols, 0.0);
    m_imag.assign(std::size_t(rows) * cols, 0.0);
}

bool FileMatrix::Fits(std::uint32_t rows, std::uint32_t cols) {
    return rows >= 1 && rows <= kFileMaxRows && cols >= 1 && cols <= kFileMaxCols;
}

std::size_t FileMatrix::FileBytes() const {
    const std::size_t length = m_caption.size();
    // The caption's length prefix grows with the caption: 254 characters take 1 byte, 255 take 3,
    // and 65534 take 7. A 2 x 2 record with no caption comes to 8 + 64 + 4 + 32 + 8 + 2 + 1 = 119
    // bytes.
    const std::size_t prefix = length < 0xFF ? 1 : length < 0xFFFE ? 3 : 7;
    // counts, elements, real flag, four doubles, two reserved words, two empty texts
    return 8 + 16 * std::size_t(m_nRows) * m_nCols + 4 + 32 + 8 + 2 + prefix + length;
}

void FileMatrix::Write(CByteArchive& archive) const {
    archive.WriteUInt32(m_nRows);
    archive.WriteUInt32(m_nCols);
    // All real parts go out before the first imaginary part; the two are not interleaved.
    for (double part : m_real)
        archive.WriteDouble(part);
    for (double part : m_imag)
        archive.WriteDouble(part);
    archive.WriteUInt32(m_nRealFlag);
    archive.WriteDouble(m_det.m_re);
    archive.WriteDouble(m_det.m_im);
    archive.WriteDouble(m_norm1);
    archive.WriteDouble(m_cond);
    archive.WriteUInt32(0); // reserved word
    archive.WriteString(m_caption);
    archive.WriteUInt32(0); // reserved flag
    archive.WriteString("");
    archive.WriteString("");
}

bool FileMatrix::Read(CByteArchive& archive, std::string& error) {
    // Filled in place of *this, so that each early return leaves the caller's record as it was.
    FileMatrix record;
    std::uint32_t rows = 0, cols = 0;
    if (!archive.ReadUInt32(rows) || !archive.ReadUInt32(cols)) {
        error = "The file is too short to be a matrix file: it ends before its row and "
                "column counts.";
        return false;
    }
    if (!Fits(rows, cols)) {
        error = "The file holds a " + SizeText(rows, cols) +
                " matrix and cannot be opened: " + kFileLimitsText + ".";
        return false;
    }
    // Fits has bounded the counts by now, so one block is at most 80 * 40 * 8 = 25600 bytes.
    const std::size_t blockBytes = std::size_t(rows) * cols * 8;
    if (archive.Remaining() < 2 * blockBytes) {
        error = "The file is damaged: it ends inside its matrix elements (" +
                std::to_string(2 * blockBytes) + " bytes expected, " +
                std::to_string(archive.Remaining()) + " present).";
        return false;
    }
    record.SetSize(rows, cols);
    // The results of these reads can go unchecked because both blocks were found present above.
    for (double& part : record.m_real)
        archive.ReadDouble(part);
    for (double& part : record.m_imag)
        archive.ReadDouble(part);
    if (!record.ReadTrailingFields(archive, error)) return false;
    *this = std::move(record);
    return true;
}

// Each field after the elements is read only while the file has data; an absent
// field keeps its default and so do all after it. A field cut short is damage.
bool FileMatrix::ReadTrailingFields(CByteArchive& archive, std::string& error) {
    // A file that ends right after its elements is complete, not damaged.
    if (!archive.HasData()) return true;
    if (!archive.ReadUInt32(m_nRealFlag)) return Truncated("real flag", error);
    struct DoubleField {
        double* value;
        const char* name;
    };
    const DoubleField doubles[] = {{&m_det.m_re, "determinant"},
                                   {&m_det.m_im, "determinant"},
                                   {&m_norm1, "1-norm"},
                                   {&m_cond, "condition number"}};
    for (const DoubleField& field : doubles) {
        if (!archive.HasData()) return true;
        if (!archive.ReadDouble(*field.value)) return Truncated(field.name, error);
    }
    // Read only to move the archive past the reserved fields; the values are dropped.
    std::uint32_t reserved = 0;
    if (!archive.HasData()) return true;
    if (!archive.ReadUInt32(reserved)) return Truncated("reserved word", error);
    if (!archive.HasData()) return true;
    if (!ReadText(archive, "caption", m_caption, error)) return false;
    if (!archive.HasData()) return true;
    if (!archive.ReadUInt32(reserved)) return Truncated("reserved flag", error);
    std::string ignored;
    for (int text = 0; text < 2; ++text) {
        if (!archive.HasData()) return true;
        if (!ReadText(archive, "reserved text", ignored, error)) return false;
    }
    return true; // bytes after the last field are ignored
}

bool FileMatrix::Serialize(CByteArchive& archive, bool storing, std::string& error) {
    if (!storing) return Read(archive, error);
    Write(archive);
    return true;
}
