// Cost of the number texts of one grid refresh: a refresh writes up to 160 cells,
// and the console prints whole matrices, so a text should take well under a
// microsecond.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "ui/DisplayFormat.h"

namespace {

// Values over a wide exponent range, as results of a computation are.
std::vector<double> RefreshValues() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<double> values(160);
    for (double& v : values)
        v = mantissa(random) * std::pow(10.0, exponent(random));
    return values;
}

// Formats the values of one refresh with `format` in each iteration.
template <typename Format> void FormatRefresh(benchmark::State& state, Format format) {
    const std::vector<double> values = RefreshValues();
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(format(v));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_FormatCellRefresh(benchmark::State& state) {
    char buffer[kNumberTextSize];
    FormatRefresh(state, [&](double v) { return FormatCellTo(buffer, v); });
}
BENCHMARK(BM_FormatCellRefresh);

void BM_FormatLongRefresh(benchmark::State& state) {
    char buffer[kNumberTextSize];
    FormatRefresh(state, [&](double v) { return FormatLongTo(buffer, v); });
}
BENCHMARK(BM_FormatLongRefresh);

void BM_FormatCellString(benchmark::State& state) {
    FormatRefresh(state, [](double v) { return FormatCell(v); });
}
BENCHMARK(BM_FormatCellString);

} // namespace
