#pragma once
// How much memory one command may hold: derived from the machine's physical
// memory and the process's address-space and data-segment limits (ulimit -v,
// ulimit -d). They are read once and kept, since every command asks several
// times and the limits change only when someone sets them: Refresh reads them
// again (after memory ran out, and where the program itself sets a limit).

#include <cstdint>

namespace MemoryBudget {

// The least of physical memory, RLIMIT_AS and RLIMIT_DATA (those that are set).
std::uint64_t AvailableBytes();

// The bytes one command may hold in registers, operand slots and temporaries:
// half of AvailableBytes, leaving the rest to the program, its libraries and
// the allocator's slack.
std::uint64_t CommandBytes();

// Reads the physical memory and the limits again at the next call.
void Refresh();

} // namespace MemoryBudget
