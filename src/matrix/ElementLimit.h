#pragma once
// The most elements one command may build in a matrix, and how a dimension
// counts against it.

#include <cstdint>

inline constexpr std::uint64_t kMaxMatrixElements = std::uint64_t{1} << 22;

// A dimension as it counts against the limit: an empty one counts as one, so
// that the rows of a matrix without columns (and its row storage) are bounded too.
inline constexpr std::uint64_t CountedDimension(std::uint64_t n) {
    return n == 0 ? 1 : n;
}
