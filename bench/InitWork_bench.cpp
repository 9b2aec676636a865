// init at its formula-work limit: the formula's length times the element count
// is kMaxInitWork for each size, so every run should take about the same time
// (a 128-character formula on 2048 x 2048 is the largest square case).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "document/KorvDoc.h"
#include "language/Generators.h"
#include "platform/MessageBox.h"

namespace {

// A formula of length characters: x+y followed by as many "+x" as fit.
std::string FormulaOfLength(std::size_t length) {
    std::string formula = "x+y";
    while (formula.size() + 2 <= length)
        formula += "+x";
    if (formula.size() < length) formula += ' ';
    return formula;
}

void BM_InitAtWorkLimit(benchmark::State& state) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    doc.OnNewDocument();
    const auto order = static_cast<std::uint64_t>(state.range(0));
    const std::size_t length = kMaxInitWork / (order * order);
    const std::string command = "init(\"" + FormulaOfLength(length) + "\"," +
                                std::to_string(order) + "," + std::to_string(order) + ")";
    for (auto _ : state) {
        doc.EvaluateCommand(command);
        benchmark::DoNotOptimize(doc.U().Rows());
    }
    state.counters["formula"] = static_cast<double>(length);
}

BENCHMARK(BM_InitAtWorkLimit)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
