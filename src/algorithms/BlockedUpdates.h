#pragma once
// How many elimination steps or reflections are applied together to the
// trailing part of a matrix. Within a block every element still receives the
// updates of its steps one by one, in the order of the steps, each rounded as
// before, so the results are the same bits for any block size; the block only
// changes how often the trailing part travels through the caches. 1 applies
// each step to the whole trailing part before the next (the unblocked form).

#include <cstdint>

namespace blocking {

// Steps per block (at least 1).
std::uint32_t StepsPerBlock();
// For tests and benchmarks: 0 restores the default.
void SetStepsPerBlock(std::uint32_t steps);

// Columns of the trailing part updated together by one thread: a chunk of
// rows × kChunkColumns elements stays in the processor's cache while the
// block's updates pass over it.
constexpr std::uint32_t kChunkColumns = 32;

} // namespace blocking
