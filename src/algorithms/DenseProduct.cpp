// The product of two dense matrices, in tiles of four rows by up to four
// columns held in registers while the inner index runs over a block. Each
// element of the product is still 0 + t(k₀) + t(k₀+1) + … with its terms
// t(k) = a(i,k)·b(k,j) added in ascending k, the same operations on every
// vector width, so the bits depend neither on the tiling nor on the path.

#include <algorithm>

#include "algorithms/DenseLanes.h"
#include "algorithms/DenseMatrix.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadPool.h"
#include "platform/Progress.h"

namespace {

using lanes::Load;
using lanes::Store;
using lanes::V4;

// Rows and inner indices of a block whose columns of a stay in cache while
// every tile of the product passes over them.
constexpr std::uint32_t kRowBlock = 192;
constexpr std::uint32_t kInnerBlock = 128;

struct SBlock {
    const CDenseMatrix& a;
    const CDenseMatrix& b;
    CDenseMatrix& product;
    std::uint32_t rowFirst, rowLast, innerFirst, innerLast, colFirst, colLast;
};

// Columns j..j+C−1 of the product over the block's rows and inner indices.
template <int C, bool bReal, typename T>
[[gnu::always_inline]] inline void Accumulate(const SBlock& s, std::uint32_t j, std::uint32_t i) {
    T accRe[C], accIm[C];
    for (int c = 0; c < C; ++c) {
        Load(accRe[c], s.product.Re(j + c) + i);
        Load(accIm[c], s.product.Im(j + c) + i);
    }
    for (std::uint32_t k = s.innerFirst; k < s.innerLast; ++k) {
        T xr, xi;
        Load(xr, s.a.Re(k) + i);
        Load(xi, s.a.Im(k) + i);
        for (int c = 0; c < C; ++c) {
            const double br = s.b.Re(j + c)[k], bi = s.b.Im(j + c)[k];
            if constexpr (bReal) {
                accRe[c] += xr * br;
            } else {
                accRe[c] += xr * br - xi * bi;
                accIm[c] += xr * bi + xi * br;
            }
        }
    }
    for (int c = 0; c < C; ++c) {
        Store(s.product.Re(j + c) + i, accRe[c]);
        Store(s.product.Im(j + c) + i, accIm[c]);
    }
}

template <int C, bool bReal>
[[gnu::always_inline]] inline void Tile(const SBlock& s, std::uint32_t j) {
    std::uint32_t i = s.rowFirst;
    for (; i + 4 <= s.rowLast; i += 4)
        Accumulate<C, bReal, V4>(s, j, i);
    for (; i < s.rowLast; ++i)
        Accumulate<C, bReal, double>(s, j, i);
}

template <bool bReal> [[gnu::always_inline]] inline void Block(const SBlock& s) {
    std::uint32_t j = s.colFirst;
    for (; j + 4 <= s.colLast; j += 4)
        Tile<4, bReal>(s, j);
    for (; j < s.colLast; ++j)
        Tile<1, bReal>(s, j);
}

__attribute__((target("avx2"))) void BlockAvx2(const SBlock& s, bool bReal) {
    if (bReal)
        Block<true>(s);
    else
        Block<false>(s);
}

void BlockBase(const SBlock& s, bool bReal) {
    if (bReal)
        Block<true>(s);
    else
        Block<false>(s);
}

// The products of a block of inner indices and a chunk of the product's
// columns, split over the threads in groups of four columns: each element is
// formed by one thread with the same operations.
void MultiplyChunk(const SBlock& chunk, bool bReal) {
    const bool bWide = simd::UseAvx2();
    const std::uint32_t m = chunk.a.Rows();
    const std::size_t work =
        std::size_t{m} * (chunk.innerLast - chunk.innerFirst) * (chunk.colLast - chunk.colFirst);
    const std::uint32_t groups = (chunk.colLast - chunk.colFirst + 3) / 4;
    parallel::ForRows(std::max(m, chunk.product.Cols()), work, groups,
                      [&](std::uint32_t begin, std::uint32_t end) {
                          SBlock s = chunk;
                          s.colFirst = chunk.colFirst + 4 * begin;
                          s.colLast = std::min(chunk.colLast, chunk.colFirst + 4 * end);
                          for (s.rowFirst = 0; s.rowFirst < m; s.rowFirst += kRowBlock) {
                              s.rowLast = std::min(m, s.rowFirst + kRowBlock);
                              if (bWide)
                                  BlockAvx2(s, bReal);
                              else
                                  BlockBase(s, bReal);
                          }
                      });
}

} // namespace

CDenseMatrix Multiply(const CDenseMatrix& a, const CDenseMatrix& b) {
    const std::uint32_t m = a.Rows(), inner = a.Cols(), n = b.Cols();
    CDenseMatrix product(m, n);
    const bool bReal = a.IsReal() && b.IsReal();
    // Chunks of columns of some ten million element updates each, with a
    // checkpoint before each.
    constexpr std::size_t kChunkWork = std::size_t{1} << 24;
    const std::size_t columnWork = std::max<std::size_t>(1, std::size_t{m} * kInnerBlock);
    const auto chunkCols = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(kChunkWork / columnWork / 4 * 4, 4, std::max(n, 4u)));
    for (std::uint32_t k = 0; k < inner; k += kInnerBlock)
        for (std::uint32_t j = 0; j < n; j += chunkCols) {
            Progress::Checkpoint(Progress::Fraction(double(k) * n + j, double(inner) * n),
                                 "Matrix product");
            const SBlock chunk{a,
                               b,
                               product,
                               0,
                               0,
                               k,
                               std::min(inner, k + kInnerBlock),
                               j,
                               std::min(n, j + chunkCols)};
            MultiplyChunk(chunk, bReal);
        }
    return product;
}
