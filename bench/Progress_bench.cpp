// What the progress checkpoints of the algorithms cost: one checkpoint with
// nobody listening, one with a listener that never cancels, and whole
// commands with and without a listener (arg 1 installs it; the peer of each
// figure is the same command on the same operands with arg 0): qr_alg with
// eigenvectors, a matrix product (a checkpoint per row), init (per row) and
// the CSV writer and reader (every 4096 elements).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "document/KorvDoc.h"
#include "exchange/MatrixExchange.h"
#include "exchange/NumberText.h"
#include "platform/MessageBox.h"
#include "platform/Progress.h"

namespace {

class CIdleListener : public IProgress {
public:
    void Report(double fraction, const char*) override { m_last = fraction; }
    bool IsCancelled() override { return false; }
    double m_last = 0.0;
};

void BM_CheckpointNobodyListens(benchmark::State& state) {
    double fraction = 0.0;
    for (auto _ : state) {
        Progress::Checkpoint(fraction, "bench");
        fraction += 1e-9;
        benchmark::DoNotOptimize(fraction);
    }
}
BENCHMARK(BM_CheckpointNobodyListens);

void BM_CheckpointIdleListener(benchmark::State& state) {
    CIdleListener listener;
    CProgressScope listening(listener);
    double fraction = 0.0;
    for (auto _ : state) {
        Progress::Checkpoint(fraction, "bench");
        fraction += 1e-9;
    }
    benchmark::DoNotOptimize(listener.m_last);
}
BENCHMARK(BM_CheckpointIdleListener);

// Two orders, each without and with a listener, timed in milliseconds.
void Listened(benchmark::internal::Benchmark* b, int small, int large) {
    b->Args({small, 0})->Args({small, 1})->Args({large, 0})->Args({large, 1});
    b->Unit(benchmark::kMillisecond);
}

// qr_alg with eigenvectors on an order-n matrix; arg 1 installs an idle listener.
void BM_QrAlgListened(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CIdleListener listener;
    if (state.range(1) != 0) doc.SetProgress(&listener);
    doc.OnNewDocument();
    const std::string init =
        "init(\"1/(x+y-1)+x/(y+2)\"," + std::to_string(n) + "," + std::to_string(n) + ")";
    for (auto _ : state) {
        doc.EvaluateCommand(init);
        doc.EvaluateCommand("qr_alg(U)");
    }
}
BENCHMARK(BM_QrAlgListened)->Apply([](benchmark::internal::Benchmark* b) { Listened(b, 64, 150); });

// One command on an order-n operand A (and U), with or without a listener.
void RunListened(benchmark::State& state, const std::string& command) {
    const int n = static_cast<int>(state.range(0));
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    CIdleListener listener;
    if (state.range(1) != 0) doc.SetProgress(&listener);
    doc.OnNewDocument();
    doc.EvaluateCommand("init(\"1/(x+y-1)+x/(y+2)\"," + std::to_string(n) + "," +
                        std::to_string(n) + ")");
    doc.EvaluateCommand(">>A");
    for (auto _ : state)
        doc.EvaluateCommand(command);
}

void BM_ProductListened(benchmark::State& state) {
    RunListened(state, "A*A");
}
BENCHMARK(BM_ProductListened)->Apply([](benchmark::internal::Benchmark* b) {
    Listened(b, 64, 300);
});

void BM_InitListened(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    RunListened(state, "init(\"x+y\"," + n + "," + n + ")");
}
BENCHMARK(BM_InitListened)->Apply([](benchmark::internal::Benchmark* b) { Listened(b, 64, 1000); });

// The CSV text of an order-n matrix formed and read back.
void BM_CsvListened(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    CMatrix matrix(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            matrix.SetElement(i, j, CComplex(1.0 / (i + j + 1.0), 0.0));
    CIdleListener listener;
    std::optional<CProgressScope> listening;
    if (state.range(1) != 0) listening.emplace(listener);
    for (auto _ : state) {
        const std::string text = WriteMatrixText(matrix, EMatrixFormat::Csv, kExchangeDigits);
        benchmark::DoNotOptimize(ReadMatrixText(text).m_bOk);
    }
}
BENCHMARK(BM_CsvListened)->Apply([](benchmark::internal::Benchmark* b) { Listened(b, 300, 1000); });

} // namespace
