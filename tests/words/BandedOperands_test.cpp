// Row bands are bookkeeping of known zeros and never change a result: every
// word run on operands with random row bands gives what it gives on their
// dense copies, to rounding, with the same messages.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EigenTestSupport.h"
#include "support/RowName.h"

using namespace eigentest;

namespace {

// Rows of random width around the diagonal (a square matrix gets a dominant
// diagonal, so its solves mean something); the dense copy holds the same
// elements with full bands.
struct SOperand {
    CMatrix banded;
    CMatrix dense;
};

SOperand RandomBanded(std::uint32_t rows, std::uint32_t cols, bool bComplex, unsigned seed,
                      bool bAnywhere = false) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::uniform_int_distribution<std::uint32_t> width(0, cols), column(0, cols - 1);
    SOperand m{CMatrix(rows, cols, ""), CMatrix(rows, cols, "")};
    for (std::uint32_t i = 0; i < rows; ++i) {
        const std::uint32_t centre = bAnywhere ? column(engine) : std::min(i, cols - 1);
        const std::uint32_t lo = centre - std::min(centre, width(engine));
        const std::uint32_t hi = std::min(cols - 1, centre + width(engine));
        m.banded.Row(i).SetBand(lo, hi);
        for (std::uint32_t j = lo; j <= hi; ++j) {
            CComplex z(uniform(engine), bComplex ? uniform(engine) : 0.0);
            if (rows == cols && i == j) z += CComplex(2.0 + std::sqrt(double(cols)), 0.0);
            m.banded.Row(i).Data()[j] = m.dense.Row(i).Data()[j] = z;
        }
    }
    return m;
}

// What a word leaves: the slots it may fill, the results its registers take,
// the caches of the operand slots and the message texts.
struct SOutcome {
    std::vector<CMatrix> matrices;
    std::vector<CComplex> caches;
    std::vector<std::string> texts;
};

SOutcome RunWord(AlgorithmCommand command, const std::vector<const CMatrix*>& operands) {
    CEigenStack s;
    s.Answer(EAnswer::Yes);
    for (const CMatrix* m : operands)
        s.Push(*m);
    command(s.m_stack);
    SOutcome out;
    for (int slot = 0; slot <= 3; ++slot) {
        const CMatrix& m = s.Slot(slot);
        out.matrices.push_back(m);
        out.caches.push_back(m.HasDeterminant() ? m.Determinant() : CComplex());
        for (const double c :
             {m.HasCondition() ? m.Condition() : 0.0, m.HasNorm1() ? m.Norm1() : 0.0,
              m.HasNorm2() ? m.Norm2() : 0.0, m.HasNormMax() ? m.NormMax() : 0.0})
            out.caches.emplace_back(c, 0.0);
    }
    for (const int reg : {kRegX, kRegY, kRegZ})
        out.matrices.push_back(s.Delivered(reg));
    out.texts = s.Texts();
    return out;
}

void ExpectSame(const SOutcome& banded, const SOutcome& dense) {
    EXPECT_EQ(banded.texts, dense.texts);
    ASSERT_EQ(banded.matrices.size(), dense.matrices.size());
    for (std::size_t k = 0; k < banded.matrices.size(); ++k) {
        const CMatrix& b = banded.matrices[k];
        const CMatrix& d = dense.matrices[k];
        const double scale = 1.0 + MaxModulus(d);
        ASSERT_TRUE(approx::MatrixNear(b, d, approx::EachPart(1e-11 * scale))) << "matrix " << k;
    }
    for (std::size_t k = 0; k < dense.caches.size(); ++k)
        EXPECT_TRUE(approx::ComplexNear(banded.caches[k], dense.caches[k],
                                        approx::EachPart(1e-11 * (1.0 + Abs(dense.caches[k])))))
            << "cache " << k;
}

struct SWord {
    friend void PrintTo(const SWord& row, std::ostream* os) { *os << row.name; }
    const char* name;
    AlgorithmCommand command;
    bool bTwoOperands;
};

const SWord kWords[] = {
    {"det", CommandDet, false},
    {"cond", CommandCond, false},
    {"norm_1", CommandNorm1, false},
    {"norm_2", CommandNorm2, false},
    {"norm_max", CommandNormMax, false},
    {"inv", CommandInv, false},
    {"lu_decomp", CommandLuDecomp, false},
    {"cholesky", CommandCholesky, false},
    {"hess", CommandHess, false},
    {"qr_factor", CommandQrFactor, false},
    {"qr_alg", CommandQrAlg, false},
    {"power_method", CommandPowerMethod, false},
    {"qr_solve", CommandQrSolve, true},
    {"p_pivot", CommandPPivot, true},
    {"c_pivot", CommandCPivot, true},
    {"backward_sub", CommandBackwardSub, true},
    {"forward_sub", CommandForwardSub, true},
};

class BandedOperand : public testing::TestWithParam<SWord> {};

TEST_P(BandedOperand, GivesTheDenseCopysResults) {
    const SWord& word = GetParam();
    unsigned seed = 1;
    for (const std::uint32_t n : {1u, 2u, 3u, 7u, 16u, 40u})
        for (const bool bComplex : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (bComplex ? " complex" : " real"));
            // Bands around the diagonal, and bands anywhere (singular matrices among them).
            const bool bAnywhere = ++seed % 4 == 0;
            const SOperand a = RandomBanded(n, n, bComplex, seed, bAnywhere);
            ++seed; // before the band width is taken from it
            const SOperand b = RandomBanded(n, 1 + seed % 3, bComplex, seed);
            std::vector<const CMatrix*> banded{&a.banded}, dense{&a.dense};
            if (word.bTwoOperands) {
                banded.push_back(&b.banded);
                dense.push_back(&b.dense);
            }
            ExpectSame(RunWord(word.command, banded), RunWord(word.command, dense));
        }
}

INSTANTIATE_TEST_SUITE_P(Words, BandedOperand, testing::ValuesIn(kWords), RowName());

// The operands the words meet most: a banded identity as right-hand side and
// a lower-banded matrix.
TEST(BandedOperand, IdentityRightHandSideAndLowerBand) {
    SOperand identity{CMatrix(5, 5, ""), CMatrix(5, 5, "")};
    SOperand lower{CMatrix(5, 5, ""), CMatrix(5, 5, "")};
    for (std::uint32_t i = 0; i < 5; ++i) {
        identity.banded.Row(i).SetBand(i, i);
        identity.banded.Row(i).Data()[i] = identity.dense.Row(i).Data()[i] = CComplex(1.0, 0.0);
        lower.banded.Row(i).SetBand(0, i);
        for (std::uint32_t j = 0; j <= i; ++j)
            lower.banded.Row(i).Data()[j] = lower.dense.Row(i).Data()[j] = CComplex(i + j + 1.0);
    }
    for (const AlgorithmCommand command : {CommandPPivot, CommandCPivot, CommandForwardSub})
        ExpectSame(RunWord(command, {&lower.banded, &identity.banded}),
                   RunWord(command, {&lower.dense, &identity.dense}));
    ExpectSame(RunWord(CommandCond, {&lower.banded}), RunWord(CommandCond, {&lower.dense}));
}

} // namespace
