#pragma once
// Splits the row updates of one elimination or reflection step over the
// processor's cores. Each index is handled by exactly one thread, running the
// same operations in the same order as one thread would, so results do not
// depend on the number of threads. Warnings the work raises are collected and
// reported by the calling thread; progress checkpoints are not reached inside
// it (InParallelWork), and a pool thread that meets one sees no listener.
//
// KORV_THREADS=N in the environment sets the number of threads (default: the
// processors the process may use, after its affinity and cgroup quota); steps smaller than the
// threshold run on the calling thread alone.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace parallel {

// The threads a step may use, the calling thread included (at least 1).
unsigned ThreadCount();
// Sets the thread count (0: every usable processor); for tests and benchmarks.
void SetThreadCount(unsigned count);

// Steps on matrices of at least minOrder run in parallel, in slices of at
// least workPerSlice element updates (a few tenths of a millisecond each): a
// split also moves the rows it touches between the processors' caches, and
// below that much arithmetic per slice the moving costs more than the
// threads save (measured at orders 300 to 1024 on 2 to 15 threads).
struct CThresholds {
    std::uint32_t minOrder = 256;
    std::size_t workPerSlice = std::size_t{1} << 21;
};
CThresholds Thresholds();
// For tests, which split small matrices.
void SetThresholds(const CThresholds& thresholds);

// The slices worth cutting a step of order `order` doing about `work` element
// updates into: 1 below the threshold order, else as many threads as each get
// enough work to outweigh waking them.
unsigned SlicesFor(std::uint32_t order, std::size_t work);

// Calls body(begin, end) on consecutive pieces of [0, count) that cover it,
// each once, on up to `slices` threads (the calling thread among them; a few
// pieces per thread, taken by whichever thread is free), and returns once all
// are done. An exception thrown by a piece is rethrown here. Pieces hold at
// least minPiece indices where count allows.
void ForSlices(std::uint32_t count, unsigned slices,
               const std::function<void(std::uint32_t begin, std::uint32_t end)>& body,
               std::uint32_t minPiece = 1);

// Calls body(p, pieces) once for each piece p of a few per slice, piece p on
// the same thread from one call to the next while that thread is free to
// start it (the caller runs its share too): work that gives each piece the
// same rows at every step keeps those rows in that processor's cache. The
// pieces of a thread that is late are taken by the others, so a delayed
// thread holds nobody up for long.
void ForOwnedPieces(unsigned slices,
                    const std::function<void(unsigned piece, unsigned pieces)>& body);

// True on a pool thread, and on the calling thread while it takes part in a
// split: progress checkpoints (which may throw and call the front end) are
// not reached from there.
bool InParallelWork();

// ForSlices with SlicesFor(order, work) slices.
inline void ForRows(std::uint32_t order, std::size_t work, std::uint32_t count,
                    const std::function<void(std::uint32_t begin, std::uint32_t end)>& body,
                    std::uint32_t minPiece = 1) {
    ForSlices(count, SlicesFor(order, work), body, minPiece);
}

} // namespace parallel
