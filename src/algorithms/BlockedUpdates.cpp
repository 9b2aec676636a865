/*
 * Keeps one block size, initially 32, for the whole program, so a new setting reaches every later
 * reader.
 */
#include "algorithms/BlockedUpdates.h"

#include <algorithm>

namespace blocking {

namespace {
constexpr std::uint32_t kDefaultSteps = 32;
std::uint32_t g_steps = kDefaultSteps;
} // namespace

std::uint32_t StepsPerBlock() {
    return g_steps;
}

void SetStepsPerBlock(std::uint32_t steps) {
    g_steps = steps == 0 ? kDefaultSteps : std::max(1u, steps);
}

} // namespace blocking
