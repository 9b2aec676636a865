// The data of the pattern picture of a 2048 x 2048 U: every element read once
// into at most 2048 x 2048 cells, and coarser grids such as the table's.

#include <benchmark/benchmark.h>

#include "BenchMatrices.h"
#include "ui/PatternGrid.h"

namespace {

void BM_PatternGrid2048(benchmark::State& state) {
    static const CMatrix u = benchmatrices::RandomMatrix(2048, 2048, 7);
    const auto cells = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CPatternGrid::Of(u, cells));
}
BENCHMARK(BM_PatternGrid2048)->Arg(2048)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
