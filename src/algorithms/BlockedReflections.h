#pragma once
// A block of Householder reflections applied from the left to the columns of
// a matrix, chunk of columns by chunk: each column receives the reflections
// one after the other, in the block's order, with the operations
// ReflectColumnRange performs on it, so the bits are those of applying each
// reflection to the whole matrix in turn. A chunk stays in the cache while
// the block passes over it; chunks are independent and go to several threads
// where the work is worth it.

#include <cstdint>
#include <vector>

#include "matrix/Complex.h"

namespace reflections {

// H = I − β·v·vᴴ on rows rows[0..rowCount) (each pointing at column 0 of its
// row) and the columns from firstColumn on.
struct CReflection {
    CComplex* const* rows = nullptr;
    const CComplex* v = nullptr;
    std::uint32_t rowCount = 0;
    double beta = 0.0;
    std::uint32_t firstColumn = 0;
};

// Applies block[0], block[1], … to the columns [c0, c1) of their rows; order
// is the matrix's order, for the threshold of splitting (ThreadPool.h).
void ApplyBlock(const std::vector<CReflection>& block, std::uint32_t c0, std::uint32_t c1,
                std::uint32_t order);

} // namespace reflections
