// The QR and eigenvalue words against the peer library, side by side on the
// same dense complex matrices: BM_<word>/korvanel/<order> runs our word on
// operand slots as the evaluator leaves them, BM_<word>/eigen_<level>_<operation>/<order>
// the peer's nearest operation built at vector level avx2 (as our fastest
// kernels) or sse2. BM_qr_alg_growth shows how qr_alg's time grows
// as the order doubles; BM_qr_alg_vectors times it with the eigenvectors.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "words/EigenCommands.h"

using namespace benchmatrices;

namespace {

constexpr int kOrders[] = {16, 64, 150, 300, 600};
constexpr int kGrowthOrders[] = {20, 40, 80, 160};
constexpr int kVectorOrders[] = {40, 80, 160, 320, 512};

// Declines the eigenvector question, so qr_alg times its eigenvalue stage only.
class CDeclineEverything : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::No : EAnswer::OK;
    }
};

// Accepts the eigenvector question, so qr_alg times eigenvalues and eigenvectors.
class CAcceptEverything : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::Yes : EAnswer::OK;
    }
};

template <typename TMessages = CDeclineEverything>
void RegisterOurs(const std::string& name, AlgorithmCommand command, const CMatrix& left,
                  const CMatrix* right) {
    const CMatrix* rightCopy = right ? new CMatrix(*right) : nullptr; // lives as long as the run
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        RunWord<TMessages>(s, command, left, rightCopy);
    })->Unit(benchmark::kMicrosecond);
}

// A benchmark name, our word with its operands and answer to the eigenvector
// question, and the peer's nearest operation.
struct SEigenWord {
    const char* name;
    AlgorithmCommand command;
    bool bRightHandSide; // b is its second operand
    bool bVectors;       // the eigenvector question is answered yes
    const char* peerOperation;
    PeerBody SEigenPeers::*peer;
};

// The peer's qr_solve also forms Q, as our word leaves it in a register.
constexpr SEigenWord kQrSolve{"qr_solve", CommandQrSolve,  true,
                              false,      "householderqr", &SEigenPeers::qrSolve};
constexpr SEigenWord kHess{"hess", CommandHess,  false,
                           false,  "hessenberg", &SEigenPeers::hessenberg};
constexpr SEigenWord kQrAlg{"qr_alg", CommandQrAlg,   false,
                            false,    "complexeigen", &SEigenPeers::eigenvalues};
constexpr SEigenWord kQrAlgGrowth{"qr_alg_growth", CommandQrAlg,   false,
                                  false,           "complexeigen", &SEigenPeers::eigenvalues};
constexpr SEigenWord kQrAlgVectors{
    "qr_alg_vectors", CommandQrAlg, false, true, "complexeigen", &SEigenPeers::eigenvectors};

void Register(const SEigenWord& word, int n) {
    const std::string suffix = "/" + std::to_string(n);
    const auto un = static_cast<std::uint32_t>(n);
    const CMatrix a = RandomMatrix(un, un, 7000 + n);
    const CMatrix b = RandomMatrix(un, 1, 8000 + n);
    const std::string name = std::string("BM_") + word.name;
    const CMatrix* right = word.bRightHandSide ? &b : nullptr;
    if (word.bVectors)
        RegisterOurs<CAcceptEverything>(name + "/korvanel" + suffix, word.command, a, right);
    else
        RegisterOurs(name + "/korvanel" + suffix, word.command, a, right);
    RegisterEigenPeer(word.name, word.peerOperation, word.peer, n, a, right,
                      benchmark::kMicrosecond);
}

const bool registered = [] {
    for (const SEigenWord& word : {kQrSolve, kHess, kQrAlg})
        for (const int n : kOrders)
            Register(word, n);
    for (const int n : kGrowthOrders)
        Register(kQrAlgGrowth, n);
    for (const int n : kVectorOrders)
        Register(kQrAlgVectors, n);
    return true;
}();

} // namespace
