// The row kernels that update several rows per pass give the bits of the
// one-row kernels they replaced in the Hessenberg reduction, on ordinary
// values and on infinities, NaNs, signed zeros and values near overflow; and
// hess gives the same bits on both vector paths and on one thread and four
// for orders around the group of rows the reduction works in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "WordBitsSupport.h"
#include "algorithms/ReflectionKernels.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadsScope.h"
#include "support/RowName.h"
#include "words/EigenCommands.h"

using namespace wordbits;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The parts' bits, every NaN as one.
std::vector<std::uint64_t> Bits(const std::vector<std::vector<CComplex>>& rows) {
    std::vector<std::uint64_t> bits;
    for (const std::vector<CComplex>& row : rows)
        for (const CComplex& z : row)
            for (double part : {z.m_re, z.m_im}) {
                // The sign and payload of a NaN can depend on operand order, so each NaN takes one
                // pattern. Other values keep their own bits: 0.0 and -0.0 still differ here, which
                // a comparison with == would miss.
                if (std::isnan(part)) part = kNaN;
                std::uint64_t b = 0;
                std::memcpy(&b, &part, sizeof part);
                bits.push_back(b);
            }
    return bits;
}

// Draws the operands for the kernel test from an engine with a fixed seed, so repeated runs of one
// build see the same values.
class CValues {
public:
    CComplex Next() {
        static const CComplex kSpecial[] = {{-0.0, 0.0}, {0.0, -0.0},     {kInf, 1.0},
                                            {kNaN, 0.5}, {1e308, -1e308}, {1e-320, 3.0}};
        // About one value in four is special. The two uniform arguments are evaluated in an
        // unspecified order, so compilers may give different sequences; the comparison still
        // holds, since both kernels start from the same stored values.
        return m_engine() % 4 == 0 ? kSpecial[m_engine() % 6]
                                   : CComplex(m_uniform(m_engine), m_uniform(m_engine));
    }
    std::vector<CComplex> Row(std::uint32_t count) {
        std::vector<CComplex> row(count);
        for (CComplex& z : row)
            z = Next();
        return row;
    }

private:
    std::mt19937 m_engine{17};
    std::uniform_real_distribution<double> m_uniform{-2.0, 2.0};
};

// The pointers refer to the rows' own storage, so they hold until a row is resized or destroyed. A
// temporary result, as passed to the kernels below, lives until the end of the full call
// expression.
std::vector<CComplex*> Pointers(std::vector<std::vector<CComplex>>& rows) {
    std::vector<CComplex*> pointers;
    pointers.reserve(rows.size());
    for (std::vector<CComplex>& row : rows)
        pointers.push_back(row.data());
    return pointers;
}

TEST(HessenbergKernels, RowsSideBySideGiveTheBitsOfOneRowAtATime) {
    if (!simd::UseAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    CValues values;
    // Even and odd counts are both needed: a 256-bit register holds two pairs of doubles, so 8
    // elements fill whole registers while 5 or 13 leave one over.
    for (std::uint32_t rowCount = 1; rowCount <= simd::kMostRows; ++rowCount)
        for (const std::uint32_t count : {1u, 2u, 5u, 8u, 13u}) {
            std::vector<std::vector<CComplex>> rows(rowCount);
            for (auto& row : rows)
                row = values.Row(count);
            const std::vector<CComplex> sums = values.Row(count), factors = values.Row(rowCount);
            std::vector<CComplex> reals(count), imags(count);
            for (std::uint32_t j = 0; j < count; ++j) {
                // The split kernels take real and imaginary parts in separate arrays, each part
                // doubled: a sum of 3+4i becomes (3, 3) in reals and (4, 4) in imags.
                reals[j] = CComplex(sums[j].m_re, sums[j].m_re);
                imags[j] = CComplex(sums[j].m_im, sums[j].m_im);
            }
            // The kernels update their rows in place, so each side needs its own copy of the same
            // starting rows.
            auto expected = rows, actual = rows;
            for (std::uint32_t r = 0; r < rowCount; ++r)
                simd::SubtractTimesAvx2(expected[r].data(), sums.data(), factors[r], count);
            simd::SubtractTimesRowsAvx2(Pointers(actual).data(), rowCount, sums.data(),
                                        factors.data(), count);
            EXPECT_TRUE(Bits(actual) == Bits(expected)) << rowCount << " rows of " << count;

            // Starts again from the untouched rows, so a difference in the first pair of kernels
            // cannot carry into this comparison.
            expected = actual = rows;
            for (std::uint32_t r = 0; r < rowCount; ++r)
                simd::SubtractTimesConjSplitAvx2(expected[r].data(), factors[r], reals.data(),
                                                 imags.data(), count);
            simd::SubtractTimesConjSplitRowsAvx2(Pointers(actual).data(), rowCount, factors.data(),
                                                 reals.data(), imags.data(), count);
            EXPECT_TRUE(Bits(actual) == Bits(expected)) << rowCount << " rows of " << count;
        }
}

struct SOrderCase {
    const char* name;
    std::uint32_t order;
    bool bComplex;
    friend void PrintTo(const SOrderCase& row, std::ostream* os) { *os << row.name; }
};

class HessenbergPaths : public ::testing::TestWithParam<SOrderCase> {};

// Leaves the given path selected on return, so the caller has to restore the earlier one.
COutcome RunOn(simd::EPath path, unsigned threads, const CWordCase& word) {
    CThreadsScope scope(threads);
    simd::SelectPath(path);
    return RunWord(word);
}

TEST_P(HessenbergPaths, HessGivesTheSameBitsOnEveryPathAndThreadCount) {
    const CWordCase word{GetParam().name, CommandHess, false, GetParam().order,
                         GetParam().bComplex};
    const simd::EPath before = simd::ActivePath();
    const COutcome reference = RunOn(simd::EPath::Sse2, 1, word);
    EXPECT_TRUE(RunOn(simd::EPath::Sse2, 4, word) == reference);
    // SelectPath reports whether the path could be taken; where it returns false, just the
    // comparison of thread counts on SSE2 remains.
    if (simd::SelectPath(simd::EPath::Avx2)) {
        EXPECT_TRUE(RunOn(simd::EPath::Avx2, 1, word) == reference);
        EXPECT_TRUE(RunOn(simd::EPath::Avx2, 4, word) == reference);
    }
    simd::SelectPath(before);
}

const SOrderCase kOrders[] = {{"Order3", 3, true},   {"Order8", 8, true},   {"Order9", 9, false},
                              {"Order10", 10, true}, {"Order17", 17, true}, {"Order66", 66, true},
                              {"Order75", 75, false}};

INSTANTIATE_TEST_SUITE_P(Orders, HessenbergPaths, ::testing::ValuesIn(kOrders), RowName());

} // namespace
