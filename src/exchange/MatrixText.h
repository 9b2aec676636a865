#pragma once
// Shared by the matrix text formats: what a reader gives back, the size check
// every reader makes before it allocates a matrix, and the elements a writer
// writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "matrix/Matrix.h"

// The largest text read: room for a matrix at the element limit written with
// 17 digits, complex.
inline constexpr std::size_t kMaxMatrixTextBytes = 256u * 1024u * 1024u;

struct CMatrixReadResult {
    bool m_bOk = false;
    CMatrix m_matrix;    // the matrix read; meaningful only when m_bOk
    std::string m_error; // why the text was refused
    std::string m_note;  // something the user should know about an accepted text, or ""
};

// A matrix of rows x cols may be built: at least one element (unless
// bEmptyAllowed, for a format that keeps the shape of an empty matrix) and
// within the element limit and the memory budget (matrixlimit::MatrixFits, so
// the rows of a matrix without columns count too). Otherwise false with a message.
bool CheckMatrixSize(std::uint64_t rows, std::uint64_t cols, std::string& error,
                     bool bEmptyAllowed = false);

// The result of a refused text.
CMatrixReadResult ReadFailure(std::string error);

// Element (r, c) as written out: zero outside the row's band or length.
CComplex TextElement(const CMatrix& matrix, std::uint32_t r, std::uint32_t c);
// Some element has a nonzero imaginary part (NaN counts as nonzero).
bool HasImaginaryPart(const CMatrix& matrix);
// Sets the realness flags of a matrix just read.
void MarkRealness(CMatrix& matrix);

// The text without a leading UTF-8 byte-order mark (spreadsheets write one).
std::string_view WithoutByteOrderMark(std::string_view text);
