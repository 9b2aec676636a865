#include "matrix/ElementLimit.h"

#include <algorithm>

#include "matrix/Matrix.h"
#include "platform/MemoryBudget.h"

namespace matrixlimit {

namespace {

// The largest n in [0, kMaxMatrixElements] for which fits(n) holds; fits is
// monotone (true up to some n, false after), as MatrixFits is in each dimension.
template <typename Fits> std::uint64_t LargestFitting(Fits fits) {
    if (!fits(0)) return 0;
    std::uint64_t low = 0, high = kMaxMatrixElements; // fits(low) holds
    if (fits(high)) return high;
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace

std::uint64_t MatrixBytes(std::uint64_t rows, std::uint64_t cols) {
    const std::uint64_t perRow = sizeof(CVector) + sizeof(std::uint32_t) + cols * sizeof(CComplex);
    return sizeof(CMatrix) + rows * perRow + cols * sizeof(std::uint32_t);
}

ESizeVerdict JudgeMatrixSize(std::uint64_t rows, std::uint64_t cols) {
    // A product that overflows 64 bits is beyond the limit too.
    std::uint64_t elements = 0;
    if (__builtin_mul_overflow(CountedDimension(rows), CountedDimension(cols), &elements) ||
        elements > kMaxMatrixElements)
        return ESizeVerdict::TooManyElements;
    // Both dimensions are now at most kMaxMatrixElements, so MatrixBytes cannot overflow.
    static const std::uint64_t largestSquare = MatrixBytes(2048, 2048); // 2048 * 2048 elements
    const std::uint64_t cap = std::min(largestSquare, MemoryBudget::CommandBytes() / 8);
    return MatrixBytes(rows, cols) <= cap ? ESizeVerdict::Fits : ESizeVerdict::TooManyBytes;
}

std::uint64_t MostRowsThatFit(std::uint64_t cols) {
    return LargestFitting([cols](std::uint64_t rows) { return MatrixFits(rows, cols); });
}

std::uint64_t MostColsThatFit(std::uint64_t rows) {
    return LargestFitting([rows](std::uint64_t cols) { return MatrixFits(rows, cols); });
}

} // namespace matrixlimit
