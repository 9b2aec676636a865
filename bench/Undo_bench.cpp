// Undo and redo of one command on a document whose registers hold 2048 x 2048
// matrices (goal: under 50 ms each), what the history adds to a refresh that
// changed nothing (comparing every register with the kept version), and the
// cost of one small command after 1,000 and after 200,000 earlier ones (goal:
// the same: the history is bounded by steps, and adding or dropping one is O(1)).

#include <benchmark/benchmark.h>

#include "BenchMatrices.h"
#include "document/KorvDoc.h"
#include "document/UndoHistory.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::uint32_t kSide = 2048;

// U, A and B of 2048 x 2048 and a command that changed U.
struct SLargeDocument {
    SLargeDocument() {
        doc.U() = benchmatrices::RandomMatrix(kSide, kSide, 1);
        *doc.GetRegister('A') = benchmatrices::RandomMatrix(kSide, kSide, 2);
        *doc.GetRegister('B') = benchmatrices::RandomMatrix(kSide, kSide, 3);
        doc.History().Restart(doc);
        doc.EvaluateCommand("A+B");
    }
    CSilentMessageBox messages;
    CKorvDoc doc{messages};
};

SLargeDocument& Large() {
    static SLargeDocument large;
    return large;
}

void BM_UndoCommand2048(benchmark::State& state) {
    CKorvDoc& doc = Large().doc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UndoLastStep(doc));
        state.PauseTiming();
        RedoNextStep(doc);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoCommand2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedoCommand2048(benchmark::State& state) {
    CKorvDoc& doc = Large().doc;
    for (auto _ : state) {
        state.PauseTiming();
        UndoLastStep(doc);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RedoNextStep(doc));
    }
}
BENCHMARK(BM_RedoCommand2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three 2048 x 2048 registers compared with their kept versions.
void BM_RefreshWithHistory2048(benchmark::State& state) {
    CKorvDoc& doc = Large().doc;
    for (auto _ : state) {
        doc.LoadAllViews();
    }
}
BENCHMARK(BM_RefreshWithHistory2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// One small command on a document that has run `state.range(0)` commands before.
void BM_SmallCommandAfterCommands(benchmark::State& state) {
    CSilentMessageBox messages;
    CKorvDoc doc{messages};
    doc.OnNewDocument();
    for (std::int64_t k = 0; k < state.range(0); ++k)
        doc.EvaluateCommand(k % 2 == 0 ? "@1+1" : "@2+2");
    bool even = true;
    for (auto _ : state) {
        doc.EvaluateCommand(even ? "@1+1" : "@2+2");
        even = !even;
    }
}
BENCHMARK(BM_SmallCommandAfterCommands)->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace
