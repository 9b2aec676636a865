/*
 * Bounds the size of a matrix one command may build by both element count and bytes, the bytes
 * including row objects and maps.
 */
#include "matrix/ElementLimit.h"

#include <algorithm>

#include "matrix/Matrix.h"
#include "platform/MemoryBudget.h"

namespace matrixlimit {

std::uint64_t MatrixBytes(std::uint64_t rows, std::uint64_t cols) {
    const std::uint64_t perRow = sizeof(CVector) + sizeof(std::uint32_t) + cols * sizeof(CComplex);
    return sizeof(CMatrix) + rows * perRow + cols * sizeof(std::uint32_t);
}

bool MatrixFits(std::uint64_t rows, std::uint64_t cols) {
    if (CountedDimension(rows) * CountedDimension(cols) > kMaxMatrixElements) return false;
    // A 4194304 x 1 matrix passes the element count, but its per-row overhead takes it past this
    // square's bytes.
    static const std::uint64_t largestSquare = MatrixBytes(2048, 2048); // 2048 * 2048 elements
    const std::uint64_t cap = std::min(largestSquare, MemoryBudget::CommandBytes() / 8);
    return MatrixBytes(rows, cols) <= cap;
}

} // namespace matrixlimit
