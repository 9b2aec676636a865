#pragma once
// The record of a matrix file: the display matrix's counts, element parts, real
// flag, three cached results and caption, and the reserved fields, in file
// order. The format trusts its counts; the reader does not: every count and
// length is checked against the record's limits and the bytes left before
// anything is allocated, so no file can make it read out of bounds or allocate
// more than the file's size warrants.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "matrix/Complex.h"
#include "matrix/Matrix.h"

class CByteArchive;

inline constexpr std::uint32_t kFileMaxRows = 80;
inline constexpr std::uint32_t kFileMaxCols = 40;
inline constexpr const char* kFileLimitsText =
    "a matrix file holds 1 to 80 rows and 1 to 40 columns";

class FileMatrix {
public:
    FileMatrix() = default;

    // Sizes the element parts to rows x cols, all zero (Fits says whether a
    // matrix can be written; the record itself accepts any size).
    void SetSize(std::uint32_t rows, std::uint32_t cols);

    // Writes every field in file order.
    void Write(CByteArchive& archive) const;
    // Reads a record; on failure error says why and this record is unchanged.
    bool Read(CByteArchive& archive, std::string& error);
    bool Serialize(CByteArchive& archive, bool storing, std::string& error);

    // A matrix of rows x cols fits the record: 1 to 80 rows, 1 to 40 columns.
    static bool Fits(std::uint32_t rows, std::uint32_t cols);
    // The size in bytes of the file Write produces.
    std::size_t FileBytes() const;

    double Real(std::uint32_t r, std::uint32_t c) const { return m_real[r * m_nCols + c]; }
    double Imag(std::uint32_t r, std::uint32_t c) const { return m_imag[r * m_nCols + c]; }
    void SetElement(std::uint32_t r, std::uint32_t c, const CComplex& value) {
        m_real[r * m_nCols + c] = value.m_re;
        m_imag[r * m_nCols + c] = value.m_im;
    }

    std::uint32_t m_nRows = 0;
    std::uint32_t m_nCols = 0;
    std::vector<double> m_real; // row by row, m_nRows * m_nCols
    std::vector<double> m_imag;
    std::uint32_t m_nRealFlag = 0;
    CComplex m_det{kSentinelAssigned, kSentinelAssigned};
    double m_norm1 = kSentinelAssigned;
    double m_cond = kSentinelAssigned;
    std::string m_caption;

private:
    bool ReadTrailingFields(CByteArchive& archive, std::string& error);
};
