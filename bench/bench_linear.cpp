// The linear-system words against the peer library's factorizations, side by
// side on the same dense complex matrices: BM_<word>/korvanel/<order> runs our
// word on operand slots as the evaluator leaves them,
// BM_<word>/eigen_<level>_<operation>/<order> the peer's nearest operation
// built at vector level avx2 (as our fastest kernels) or sse2.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"
#include "words/LinearCommands.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};

// A word, the operands it takes and the peer's nearest operations.
struct SPeer {
    const char* operation;
    PeerBody SEigenPeers::*body;
};
struct SLinearWord {
    const char* word;
    AlgorithmCommand command;
    bool bHermitian;     // runs on the Hermitian positive definite matrix instead of a
    bool bRightHandSide; // b is its second operand
    SPeer peers[2];      // the second may be empty
};

// inv and cond pivot completely, like FullPivLU; PartialPivLU's inverse is
// what a user of the peer would call.
const SLinearWord kWords[] = {
    {"p_pivot", CommandPPivot, false, true, {{"partialpiv", &SEigenPeers::partialPivotSolve}}},
    {"c_pivot", CommandCPivot, false, true, {{"fullpiv", &SEigenPeers::fullPivotSolve}}},
    {"inv",
     CommandInv,
     false,
     false,
     {{"fullpiv", &SEigenPeers::fullPivotInverse},
      {"partialpiv", &SEigenPeers::partialPivotInverse}}},
    {"det", CommandDet, false, false, {{"partialpiv", &SEigenPeers::determinant}}},
    {"cholesky", CommandCholesky, true, false, {{"llt", &SEigenPeers::cholesky}}},
    {"cond",
     CommandCond,
     false,
     false,
     {{"fullpiv", &SEigenPeers::fullPivotCondition},
      {"partialpiv", &SEigenPeers::partialPivotCondition}}},
};

void Register(const SLinearWord& word, int n) {
    const std::string suffix = "/" + std::to_string(n);
    const auto un = static_cast<std::uint32_t>(n);
    const auto a = std::make_shared<const CMatrix>(
        word.bHermitian ? RandomHermitianPositiveDefinite(un, 3000 + n)
                        : RandomMatrix(un, un, 1000 + n));
    const auto b = std::make_shared<const CMatrix>(RandomMatrix(un, 1, 2000 + n));
    const CMatrix* right = word.bRightHandSide ? b.get() : nullptr;
    const std::string name = std::string("BM_") + word.word;
    benchmark::RegisterBenchmark(
        (name + "/korvanel" + suffix).c_str(), [a, b, word](benchmark::State& s) {
            RunWord(s, word.command, *a, word.bRightHandSide ? b.get() : nullptr);
        });
    for (const SPeer& peer : word.peers)
        if (peer.operation)
            RegisterEigenPeer(word.word, peer.operation, peer.body, n, *a, right,
                              benchmark::kNanosecond);
}

const bool registered = [] {
    for (const SLinearWord& word : kWords)
        for (const int n : kOrders)
            Register(word, n);
    return true;
}();

// The whole path of one small typed command, on a document without views.
void BM_CommandPPivot2(benchmark::State& state) {
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    const CMatrix a = RandomMatrix(2, 2, 7, false);
    const CMatrix b = RandomMatrix(2, 1, 8, false);
    for (auto _ : state) {
        doc.U() = a;
        *doc.GetRegister('R') = b;
        doc.EvaluateCommand("p_pivot(U,R)");
        benchmark::DoNotOptimize(doc.U().Row(0).Data());
    }
}
BENCHMARK(BM_CommandPPivot2)->Name("BM_command/p_pivot/2");

} // namespace
