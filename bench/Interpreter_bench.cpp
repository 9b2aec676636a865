// Command texts through EvaluateCommand as they grow: long sums, deep nesting
// and long row lists should all take time linear in the text length.

#include <benchmark/benchmark.h>

#include <string>

#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

namespace {

// Terms go on two characters at a time, so the text can pass length by one: 1000 gives 1001.
std::string LongSum(std::size_t length) {
    std::string text = "B";
    while (text.size() < length)
        text += "+B";
    return text;
}

// A level takes four characters, three in front and one closing parenthesis: 1000 gives depth 250
// and 1001 characters.
std::string DeepNesting(std::size_t length) {
    const std::size_t depth = length / 4;
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "B+(";
    return text + "B" + std::string(depth, ')');
}

std::string LongRowList(std::size_t length) {
    std::string text = "rows(1";
    while (text.size() < length)
        text += ",2";
    return text + ")";
}

// make runs once, outside the timed loop. U is set back to 2 x 2 inside it, so no iteration starts
// from the previous result; that cost does not depend on the text length.
void RunCommand(benchmark::State& state, std::string (*make)(std::size_t)) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    doc.OnNewDocument();
    *doc.GetRegister('B') = CMatrix(2, 2);
    const std::string text = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        *doc.GetRegister('U') = CMatrix(2, 2);
        doc.EvaluateCommand(text);
        benchmark::DoNotOptimize(doc.U().Rows());
    }
    // N is the requested length; at the lengths used here the texts are one character longer.
    state.SetComplexityN(state.range(0));
}

void BM_LongSum(benchmark::State& state) {
    RunCommand(state, LongSum);
}
void BM_DeepNesting(benchmark::State& state) {
    RunCommand(state, DeepNesting);
}
void BM_LongRowList(benchmark::State& state) {
    RunCommand(state, LongRowList);
}

// Runs at 1000, 10000 and 100000; oN fits the times to a multiple of N and reports the deviation.
BENCHMARK(BM_LongSum)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_DeepNesting)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_LongRowList)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
