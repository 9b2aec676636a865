#pragma once
// The most elements one command may build in a matrix, how a dimension counts
// against it, and whether a matrix of a given size may be built at all.

#include <cstdint>

namespace matrixlimit {

inline constexpr std::uint64_t kMaxMatrixElements = std::uint64_t{1} << 22;

// A dimension as it counts against the limit: an empty one counts as one, so
// that the rows of a matrix without columns (and its row storage) are bounded too.
inline constexpr std::uint64_t CountedDimension(std::uint64_t n) {
    return n == 0 ? 1 : n;
}

// Bytes a rows x cols matrix holds with its row objects and maps, so that the
// rows of a zero-column matrix count as well.
std::uint64_t MatrixBytes(std::uint64_t rows, std::uint64_t cols);
// True when one command may build a rows x cols matrix: within kMaxMatrixElements
// (each count at least 1), no more memory than the largest square matrix of
// that limit, and no more than an eighth of the command's memory budget.
bool MatrixFits(std::uint64_t rows, std::uint64_t cols);

} // namespace matrixlimit
