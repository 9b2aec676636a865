#pragma once
// The one rule that decides whether a command may build a matrix of a given
// size: the most elements it may hold, how an empty dimension counts against
// that, and the memory it may take. Every reader, generator and operator asks
// JudgeMatrixSize (or MatrixFits) before it allocates.

#include <cstdint>

namespace matrixlimit {

inline constexpr std::uint64_t kMaxMatrixElements = std::uint64_t{1} << 22;

// A dimension as it counts against the limit: an empty one counts as one, so
// that the rows of a matrix without columns (and its row storage) are bounded too.
inline constexpr std::uint64_t CountedDimension(std::uint64_t n) {
    return n == 0 ? 1 : n;
}

// Bytes a rows x cols matrix holds with its row objects and maps, so that the
// rows of a zero-column matrix count as well. Only meaningful for sizes that
// JudgeMatrixSize has let through or for matrices that exist.
std::uint64_t MatrixBytes(std::uint64_t rows, std::uint64_t cols);

enum class ESizeVerdict {
    Fits,
    TooManyElements, // rows x cols (each counted at least 1) beyond kMaxMatrixElements
    TooManyBytes,    // more memory than the largest square matrix or an eighth of the budget
};

// Whether one command may build a rows x cols matrix: within kMaxMatrixElements
// (each count at least 1, the product never overflowing), no more memory than
// the largest square matrix of that limit, and no more than an eighth of the
// command's memory budget.
ESizeVerdict JudgeMatrixSize(std::uint64_t rows, std::uint64_t cols);

inline bool MatrixFits(std::uint64_t rows, std::uint64_t cols) {
    return JudgeMatrixSize(rows, cols) == ESizeVerdict::Fits;
}

// The most rows a matrix of cols columns may have (0 when not even one fits).
std::uint64_t MostRowsThatFit(std::uint64_t cols);
// The most columns a matrix of rows rows may have (0 when not even one fits).
std::uint64_t MostColsThatFit(std::uint64_t rows);

} // namespace matrixlimit
