/*
 * Cuts the columns into chunks of kChunk and gives each chunk the whole block by one of two
 * routes: the AVX2 chain, or ApplyEach, which clips each reflection to its own first column. The
 * chain's links are built once, before the slices start, and the slices only read them. Each slice
 * fetches its sums through ThreadSums and reuses them for all its chunks.
 */
#include "algorithms/BlockedReflections.h"

#include <algorithm>

#include "algorithms/ReflectionKernels.h"
#include "algorithms/SimdAvx2.h"
#include "algorithms/SimdPath.h"

namespace reflections {

namespace {

constexpr std::uint32_t kChunk = simd::kChainColumns;

// Every reflection of the block on the columns [start, end), one after the
// other; each on the columns from its first on.
void ApplyEach(const std::vector<CReflection>& block, CComplex* sums, std::uint32_t start,
               std::uint32_t end) {
    for (const CReflection& h : block) {
        const std::uint32_t begin = std::max(start, h.firstColumn);
        if (begin < end) ReflectColumnSlice(sums, h.v, h.rows, h.rowCount, h.beta, begin, end);
    }
}

} // namespace

void ApplyBlock(const std::vector<CReflection>& block, std::uint32_t c0, std::uint32_t c1,
                std::uint32_t order) {
    if (c0 >= c1 || block.empty()) return;
    std::size_t work = 0;
    std::uint32_t chainFrom = 0; // the chain applies to chunks from here on
    std::vector<simd::CChainLink> links;
    links.reserve(block.size());
    for (const CReflection& h : block) {
        // The clamps keep the unsigned difference from wrapping: with c1 = 40 and firstColumn = 50
        // it is 0.
        work += std::size_t{h.rowCount} * (c1 - std::min(c1, std::max(c0, h.firstColumn)));
        chainFrom = std::max(chainFrom, h.firstColumn);
        links.push_back({h.rows, h.v, h.rowCount, h.beta});
    }
#if defined(__x86_64__)
    const bool bChain = simd::UseAvx2();
#else
    const bool bChain = false;
#endif
    const std::uint32_t chunks = (c1 - c0 + kChunk - 1) / kChunk;
    parallel::ForSlices(
        chunks, parallel::SlicesFor(order, work),
        [&](std::uint32_t first, std::uint32_t last) {
            CComplex* sums = ThreadSums(kChunk);
            for (std::uint32_t chunk = first; chunk < last; ++chunk) {
                const std::uint32_t start = c0 + chunk * kChunk;
                const std::uint32_t end = std::min(c1, start + kChunk);
#if defined(__x86_64__)
                // The chain takes one start for all links, so the chunk must be full and begin no
                // earlier than the largest firstColumn; with first columns 5, 6 and 7, a chunk
                // starting at 6 goes to ApplyEach.
                if (bChain && end - start == kChunk && start >= chainFrom) {
                    simd::ReflectChainAvx2(links.data(), static_cast<std::uint32_t>(links.size()),
                                           start);
                    continue;
                }
#endif
                ApplyEach(block, sums, start, end);
            }
        },
        4);
}

} // namespace reflections
