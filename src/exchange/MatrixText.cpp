/*
 * Helpers shared by the matrix text readers and writers: readers judge a size before allocating
 * and report refusals through one kind of result, while writers fetch elements through TextElement
 * so that short rows read as zeros.
 */
#include "exchange/MatrixText.h"

#include "matrix/ElementLimit.h"

bool CheckMatrixSize(std::uint64_t rows, std::uint64_t cols, std::string& error,
                     bool bEmptyAllowed) {
    if (!bEmptyAllowed && (rows == 0 || cols == 0)) {
        error = "the text holds no matrix elements";
        return false;
    }
    // An empty shape that was let through above is still judged, so a huge row count without
    // columns can be refused.
    const matrixlimit::ESizeVerdict verdict = matrixlimit::JudgeMatrixSize(rows, cols);
    if (verdict == matrixlimit::ESizeVerdict::Fits) return true;
    error = "a " + std::to_string(rows) + " x " + std::to_string(cols) + " matrix is too large: ";
    if (verdict == matrixlimit::ESizeVerdict::TooManyElements)
        error += "a matrix holds at most " + std::to_string(matrixlimit::kMaxMatrixElements) +
                 " elements";
    else
        error += "it needs more memory than one command may take";
    return false;
}

CMatrixReadResult ReadFailure(std::string error) {
    // A new result has m_bOk false, so setting the message is enough.
    CMatrixReadResult result;
    result.m_error = std::move(error);
    return result;
}

CComplex TextElement(const CMatrix& matrix, std::uint32_t r, std::uint32_t c) {
    const CVector& row = matrix.Row(r);
    if (c >= row.GetLength()) return CComplex();
    return row.ElementAt(c);
}

// Stops at the first hit. An imaginary part of negative zero equals 0.0 and does not count.
bool HasImaginaryPart(const CMatrix& matrix) {
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r)
        for (std::uint32_t c = 0; c < matrix.Cols(); ++c)
            if (TextElement(matrix, r, c).m_im != 0.0) return true;
    return false;
}

void MarkRealness(CMatrix& matrix) {
    matrix.ScanReal();
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // substr stops at the text's end, so a text shorter than the mark is simply unequal.
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    return text;
}
