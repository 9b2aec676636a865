// The row-pair reflection of the QR step's R·Q gives the bits of the scalar
// product formula it replaced, on ordinary values and on infinities, NaNs,
// signed zeros and values near overflow; and qr_alg gives the same bits on
// both vector paths for orders around the row block the R·Q pass works in.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "WordBitsSupport.h"
#include "algorithms/ReflectionKernels.h"
#include "algorithms/SimdPath.h"
#include "support/RowName.h"
#include "words/EigenCommands.h"

using namespace wordbits;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The update R·Q made per row before the kernel existed.
void ScalarRowPair(CComplex* pair, const CComplex& head, const CComplex& tail, double beta) {
    const CComplex p = TimesPlain(pair[0], head) + TimesPlain(pair[1], tail);
    const CComplex scaled(beta * p.m_re, beta * p.m_im);
    pair[0] -= TimesPlain(scaled, Conj(head));
    pair[1] -= TimesPlain(scaled, Conj(tail));
}

// The parts' bits, every NaN as one (as AppendPart keeps them).
std::array<std::uint64_t, 4> PairBits(const CComplex* pair) {
    const double parts[4] = {pair[0].m_re, pair[0].m_im, pair[1].m_re, pair[1].m_im};
    std::array<std::uint64_t, 4> bits{};
    for (int i = 0; i < 4; ++i) {
        const double part = std::isnan(parts[i]) ? kNaN : parts[i];
        std::memcpy(&bits[i], &part, sizeof part);
    }
    return bits;
}

TEST(QRStepKernels, RowPairReflectionMatchesTheScalarFormula) {
    const CComplex special[] = {{-0.0, 0.0}, {0.0, -0.0},     {kInf, 1.0},
                                {kNaN, 0.5}, {1e308, -1e308}, {1e-320, 3.0}};
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> uniform(-2.0, 2.0);
    const auto value = [&] {
        return engine() % 3 == 0 ? special[engine() % 6]
                                 : CComplex(uniform(engine), uniform(engine));
    };
    for (int trial = 0; trial < 400; ++trial) {
        CComplex pair[2] = {value(), value()}, expected[2] = {pair[0], pair[1]};
        const CComplex head = value(), tail = value();
        const double beta = trial % 7 == 0 ? 1.0 : uniform(engine) + 2.0;
        ScalarRowPair(expected, head, tail, beta);
        ReflectRowPair(pair, head, tail, beta);
        EXPECT_TRUE(PairBits(pair) == PairBits(expected)) << "trial " << trial;
    }
}

struct SOrderCase {
    const char* name;
    std::uint32_t order;
    bool bComplex;
    friend void PrintTo(const SOrderCase& row, std::ostream* os) { *os << row.name; }
};

class QRStepPaths : public ::testing::TestWithParam<SOrderCase> {};

TEST_P(QRStepPaths, QrAlgGivesTheSameBitsOnBothPaths) {
    const CWordCase word{GetParam().name, CommandQrAlg, false, GetParam().order,
                         GetParam().bComplex};
    const simd::EPath before = simd::ActivePath();
    ASSERT_TRUE(simd::SelectPath(simd::EPath::Sse2));
    const COutcome narrow = RunWord(word);
    const bool bWide = simd::SelectPath(simd::EPath::Avx2);
    const COutcome wide = bWide ? RunWord(word) : narrow;
    simd::SelectPath(before);
    if (!bWide) GTEST_SKIP() << "no AVX2 on this processor";
    EXPECT_TRUE(narrow == wide);
}

const SOrderCase kOrders[] = {{"Order2", 2, true},  {"Order7", 7, true},   {"Order8", 8, false},
                              {"Order9", 9, true},  {"Order16", 16, true}, {"Order25", 25, false},
                              {"Order33", 33, true}};

INSTANTIATE_TEST_SUITE_P(Orders, QRStepPaths, ::testing::ValuesIn(kOrders), RowName());

} // namespace
