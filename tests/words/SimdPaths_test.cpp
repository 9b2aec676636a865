// The AVX2 and SSE2 paths of the row kernels give the same bits: every word
// that runs on them is run on both paths on the same operands, and the
// kernels themselves on rows of every length around the vector width,
// including infinities, NaNs and signed zeros.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "StackFixture.h"
#include "WordBitsSupport.h"
#include "algorithms/ReflectionKernels.h"
#include "algorithms/RowKernels.h"
#include "algorithms/SimdPath.h"
#include "support/RowName.h"
#include "words/DecompositionCommands.h"
#include "words/EigenCommands.h"

using namespace lineartest;
using namespace wordbits;

namespace {

// Selects a path for one scope and restores the one before.
class CPathScope {
public:
    // m_before is read in the initializer list, before the body switches the path. m_bActive keeps
    // the result of the selection, so a caller can tell a refused path.
    explicit CPathScope(simd::EPath path) : m_before(simd::ActivePath()) {
        m_bActive = simd::SelectPath(path);
    }
    // Runs on early returns too, so a skipped or failed test does not leave its path selected for
    // the next one.
    ~CPathScope() { simd::SelectPath(m_before); }
    bool Active() const { return m_bActive; }

private:
    simd::EPath m_before;
    bool m_bActive = false;
};

class SimdPathWords : public ::testing::TestWithParam<CWordCase> {};

// The operands come from the same fixed seeds in both runs. The outcomes are declared outside the
// scopes because they are compared after the path is restored.
TEST_P(SimdPathWords, BothPathsGiveTheSameBits) {
    COutcome narrow, wide;
    {
        CPathScope scope(simd::EPath::Sse2);
        narrow = RunWord(GetParam());
    }
    {
        CPathScope scope(simd::EPath::Avx2);
        // GTEST_SKIP returns from the test; going on would compare without an AVX2 run.
        if (!scope.Active()) GTEST_SKIP() << "no AVX2 on this processor";
        wide = RunWord(GetParam());
    }
    // The matrices are slots 0 to Top, then the registers, and the index in a failure message
    // counts through both. Unequal sizes must stop the test, as the loop uses one index for both
    // lists.
    ASSERT_EQ(narrow.matrices.size(), wide.matrices.size());
    for (std::size_t i = 0; i < narrow.matrices.size(); ++i)
        EXPECT_TRUE(narrow.matrices[i] == wide.matrices[i]) << "matrix " << i;
    EXPECT_EQ(narrow.texts, wide.texts);
}

// Each row gives name, command, whether a second operand is pushed, order and whether the elements
// are complex. The order must be at least 3, because Operand writes element 2 of row 1.
INSTANTIATE_TEST_SUITE_P(Words, SimdPathWords,
                         ::testing::Values(CWordCase{"inv", CommandInv, false, 37, true},
                                           CWordCase{"inv_real", CommandInv, false, 20, false},
                                           CWordCase{"cond", CommandCond, false, 21, true},
                                           CWordCase{"det", CommandDet, false, 33, true},
                                           CWordCase{"lu_decomp", CommandLuDecomp, false, 19, true},
                                           CWordCase{"p_pivot", CommandPPivot, true, 35, true},
                                           CWordCase{"c_pivot", CommandCPivot, true, 26, true},
                                           CWordCase{"qr_factor", CommandQrFactor, false, 23, true},
                                           CWordCase{"qr_solve", CommandQrSolve, true, 31, true},
                                           CWordCase{"hess", CommandHess, false, 29, true},
                                           CWordCase{"qr_alg", CommandQrAlg, false, 24, true},
                                           CWordCase{"expm", CommandExpm, false, 37, true},
                                           CWordCase{"svd", CommandSvd, false, 30, true},
                                           CWordCase{"expm_real", CommandExpm, false, 22, false},
                                           CWordCase{"qr_alg_real", CommandQrAlg, false, 17,
                                                     false}),
                         RowName());

// Rows with ordinary values and the special ones among them.
std::vector<CComplex> KernelRow(std::uint32_t length, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-2.0, 2.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e308 is finite but can overflow when scaled: (1e308 - 1e308i) times (0.75 - 1.25i) has the
    // imaginary part -0.75e308 - 1.25e308 = -2e308, beyond the range of double.
    const CComplex special[] = {{-0.0, 0.0}, {0.0, -0.0}, {inf, 1.0}, {nan, 0.5}, {1e308, -1e308}};
    std::vector<CComplex> row(length);
    for (std::uint32_t j = 0; j < length; ++j)
        row[j] =
            engine() % 4 == 0 ? special[engine() % 5] : CComplex(uniform(engine), uniform(engine));
    return row;
}

// All kernels on rows of one length from one seed; the outputs' bits in order.
std::vector<unsigned char> KernelOutputs(std::uint32_t length, unsigned seed) {
    // One call uses four consecutive seeds, so the caller steps by 4: seed 0 takes 0 to 3, seed 4
    // takes 4 to 7.
    std::vector<CComplex> a = KernelRow(length, seed), b = KernelRow(length, seed + 1);
    std::vector<CComplex> c = KernelRow(length, seed + 2), sums = KernelRow(length, seed + 3);
    const CComplex f(0.75, -1.25), v[3] = {{0.5, 2.0}, {-1.5, 0.25}, {3.0, -0.0}};
    // The calls share four rows, so their order matters to the result. length must be at least 1:
    // it is unsigned, and length - 1 would wrap at 0.
    rowkernels::SubtractScaled(a.data(), b.data(), f, 0, length - 1);
    rowkernels::AddScaled(b.data(), c.data(), f, 0, length - 1);
    CComplex* rows[3] = {a.data(), b.data(), c.data()};
    AccumulateConjRows(sums.data(), v, rows, 3, length);
    SubtractTimes(c.data(), sums.data(), v[1], length);
    SubtractTimesConj(a.data(), v[2], b.data(), length);
    TwoRowStep(b.data(), sums.data(), v[0], v[1], f, v[2], 0.625, length);
    std::vector<unsigned char> bits;
    // Bytes are collected instead of values, because == calls 0.0 and -0.0 equal and a NaN unequal
    // to itself.
    for (const auto* row : {&a, &b, &c, &sums})
        for (const CComplex& z : *row) {
            AppendPart(bits, z.m_re);
            AppendPart(bits, z.m_im);
        }
    return bits;
}

TEST(SimdPathKernels, EveryLengthGivesTheSameBitsOnBothPaths) {
    // A 256-bit register holds two complex numbers of two doubles each, so odd lengths leave one
    // over: 7 is three full registers and one element.
    for (std::uint32_t length = 1; length <= 11; ++length)
        for (unsigned seed = 0; seed < 40; seed += 4) {
            std::vector<unsigned char> narrow, wide;
            {
                CPathScope scope(simd::EPath::Sse2);
                narrow = KernelOutputs(length, seed);
            }
            // Lasts to the end of the loop body, so the path is restored before the next pass.
            CPathScope scope(simd::EPath::Avx2);
            if (!scope.Active()) GTEST_SKIP() << "no AVX2 on this processor";
            wide = KernelOutputs(length, seed);
            EXPECT_TRUE(narrow == wide) << "length " << length << ", seed " << seed;
        }
}

TEST(SimdPath, KorvSimdSelectsTheNarrowPathAndAvx2NeedsTheProcessor) {
    // The destructor also undoes the direct SelectPath call below, as it returns to the path saved
    // here.
    CPathScope scope(simd::EPath::Avx2);
    EXPECT_EQ(scope.Active(), simd::Avx2Supported());
    EXPECT_TRUE(simd::SelectPath(simd::EPath::Sse2));
    EXPECT_FALSE(simd::UseAvx2());
}

} // namespace
