// What the progress checkpoints of the algorithms cost: one checkpoint with
// nobody listening, one with a listener that never cancels, and a whole
// eigenvalue command (qr_alg with eigenvectors) with and without a listener.

#include <benchmark/benchmark.h>

#include <string>

#include "document/KorvDoc.h"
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
BENCHMARK(BM_QrAlgListened)
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({150, 0})
    ->Args({150, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
