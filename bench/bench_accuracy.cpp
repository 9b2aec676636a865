// What the accuracy figures cost beside the word that makes them, at order
// 300 on dense complex operands: BM_accuracy/<word>/word/300 runs the whole
// word (the figures included) on operand slots as the evaluator leaves them,
// BM_accuracy/<word>/figures/300 only the figures, from the operands and the
// results the word made once beforehand, as its hook computes them (the
// copies of the operands included). The figures' share of the word is
// figures / (word − figures).

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "BenchMatrices.h"
#include "WordRun.h"
#include "algorithms/WordAccuracy.h"
#include "words/DecompositionCommands.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

using namespace benchmatrices;

namespace {

constexpr std::uint32_t kOrder = 300;

// Accepts the eigenvector question, so qr_alg makes its vectors and their figures.
class CAcceptVectors : public IMessageBox {
public:
    EAnswer Show(const std::string&, EButtons buttons) override {
        return buttons == EButtons::YesNo ? EAnswer::Yes : EAnswer::OK;
    }
};

// The operands with upper and lower triangular and Hermitian positive definite forms.
struct SOperands {
    CMatrix a, b, hpd, upper, lower;
};

CMatrix TriangleOf(const CMatrix& m, bool bUpper) {
    CMatrix t(m.Rows(), m.Cols(), "");
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            if (bUpper ? j >= i : j <= i)
                t.Row(i).Data()[j] = m.ElementAt(i, j) + CComplex(i == j ? 4.0 : 0.0, 0.0);
    return t;
}

const SOperands& Operands() {
    static const SOperands operands = [] {
        SOperands m;
        m.a = RandomMatrix(kOrder, kOrder, 1300);
        m.b = RandomMatrix(kOrder, 1, 2300);
        m.hpd = RandomHermitianPositiveDefinite(kOrder, 3300);
        m.upper = TriangleOf(m.a, true);
        m.lower = TriangleOf(m.a, false);
        return m;
    }();
    return operands;
}

// The word run once on fresh slots; the figures then from what it left.
using CFigures = std::function<SAccuracy(CWordRun<CAcceptVectors>&)>;

struct SAccuracyWord {
    const char* word;
    AlgorithmCommand command;
    const CMatrix& (*left)(const SOperands&);
    bool bRightHandSide;
    CFigures figures;
};

const CMatrix& Dense(const SOperands& m) {
    return m.a;
}
const CMatrix& Hermitian(const SOperands& m) {
    return m.hpd;
}
const CMatrix& Upper(const SOperands& m) {
    return m.upper;
}
const CMatrix& Lower(const SOperands& m) {
    return m.lower;
}

// The operand slots after the word: slot 1 the left operand's slot, slot 2 the right's.
CMatrix& SlotOf(CWordRun<CAcceptVectors>& run, int slot) {
    return run.stack.Slot(slot);
}

SAccuracy EliminationFigures(CWordRun<CAcceptVectors>& run, const char* word) {
    const SOperands& m = Operands();
    const CMatrix operand(m.a), rightHandSide(m.b); // the hook's copies
    return accuracy::EliminationSolve(
        word, operand, rightHandSide, SlotOf(run, 1), SlotOf(run, 2),
        {run.stack.Algorithms().RowPivots(), run.stack.Algorithms().ColPivots()});
}

SAccuracy TriangularFigures(CWordRun<CAcceptVectors>& run, const char* word, bool bUpper) {
    // backward_sub copies its operand (a zero diagonal is replaced in it);
    // forward_sub leaves it as it is and reads it in place.
    const SOperands& m = Operands();
    const CMatrix rightHandSide(m.b);
    if (!bUpper)
        return accuracy::TriangularSolve(word, m.lower, rightHandSide, SlotOf(run, 2), false);
    const CMatrix operand(m.upper);
    return accuracy::TriangularSolve(word, operand, rightHandSide, SlotOf(run, 2), true);
}

const SAccuracyWord kWords[] = {
    {"p_pivot", CommandPPivot, Dense, true,
     [](auto& run) { return EliminationFigures(run, "p_pivot"); }},
    {"c_pivot", CommandCPivot, Dense, true,
     [](auto& run) { return EliminationFigures(run, "c_pivot"); }},
    {"backward_sub", CommandBackwardSub, Upper, true,
     [](auto& run) { return TriangularFigures(run, "backward_sub", true); }},
    {"forward_sub", CommandForwardSub, Lower, true,
     [](auto& run) { return TriangularFigures(run, "forward_sub", false); }},
    {"qr_solve", CommandQrSolve, Dense, true,
     [](auto& run) {
         const SOperands& m = Operands();
         return accuracy::QRSolve("qr_solve", denseops::DenseCopy(m.a), denseops::DenseCopy(m.b),
                                  run.stack.Workspace().m_Q, run.stack.Workspace().m_R,
                                  SlotOf(run, 2));
     }},
    {"inv", CommandInv, Dense, false,
     [](auto& run) {
         return accuracy::Inverse("inv", denseops::DenseCopy(Operands().a), SlotOf(run, 1));
     }},
    {"det", CommandDet, Dense, false,
     [](auto& run) {
         // The word's own elimination, once, for its triangle and transformed probe.
         static const auto eliminated = [&run] {
             std::pair<CMatrix, CMatrix> up{Operands().a, accuracy::DeterminantProbe(kOrder)};
             run.stack.Algorithms().EliminatePartial(up.first, up.second, false);
             return up;
         }();
         return accuracy::Determinant("det", Operands().a, eliminated.first, eliminated.second);
     }},
    {"cholesky", CommandCholesky, Hermitian, false,
     [](auto& run) { return accuracy::Cholesky("cholesky", Operands().hpd, SlotOf(run, 1)); }},
    {"qr_factor", CommandQrFactor, Dense, false,
     [](auto& run) {
         return accuracy::QRFactor("qr_factor", denseops::DenseCopy(Operands().a),
                                   run.stack.Workspace().m_Q, run.stack.Workspace().m_R);
     }},
    {"svd", CommandSvd, Dense, false,
     [](auto&) {
         static const SSingularValues svd =
             SingularValueDecomposition(denseops::DenseCopy(Operands().a), true);
         return accuracy::SingularValues("svd", denseops::DenseCopy(Operands().a), svd);
     }},
    {"eigh", CommandEigh, Hermitian, false,
     [](auto&) {
         static const SHermitianEigen eigen =
             HermitianEigen(denseops::DenseCopy(Operands().hpd), true);
         return accuracy::HermitianEigenpairs("eigh", denseops::DenseCopy(Operands().hpd), eigen);
     }},
    {"lstsq", CommandLstsq, Dense, true,
     [](auto&) {
         const SOperands& m = Operands();
         static const SSingularValues svd =
             SingularValueDecomposition(denseops::DenseCopy(m.a), true);
         double residual = 0.0;
         static const CDenseMatrix x =
             LeastSquares(denseops::DenseCopy(m.a), svd, denseops::DenseCopy(m.b), residual);
         return accuracy::LeastSquares("lstsq", denseops::DenseCopy(m.a), denseops::DenseCopy(m.b),
                                       svd, x, residual);
     }},
    {"qr_alg", CommandQrAlg, Dense, false,
     [](auto& run) {
         return accuracy::Eigenpairs("qr_alg", denseops::DenseCopy(run.registers[kRegX]),
                                     SlotOf(run, 1), run.registers[kRegY]);
     }},
};

void Register(const SAccuracyWord& word) {
    const std::string name = std::string("BM_accuracy/") + word.word;
    const std::string suffix = "/" + std::to_string(kOrder);
    benchmark::RegisterBenchmark((name + "/word" + suffix).c_str(), [&word](benchmark::State& s) {
        const SOperands& m = Operands();
        RunWord<CAcceptVectors>(s, word.command, word.left(m),
                                word.bRightHandSide ? &m.b : nullptr);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/figures" + suffix).c_str(), [&word](
                                                                           benchmark::State& s) {
        const SOperands& m = Operands();
        CWordRun<CAcceptVectors> run;
        run.Load(word.left(m), word.bRightHandSide ? &m.b : nullptr);
        word.command(run.stack);
        for (auto _ : s) {
            const SAccuracy figures = word.figures(run);
            benchmark::DoNotOptimize(figures.m_digits);
        }
    })->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    for (const SAccuracyWord& word : kWords)
        Register(word);
    return true;
}();

} // namespace
