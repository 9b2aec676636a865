// The Cholesky factor, whose sums run several rows and two columns side by side,
// has the bits and boxes of the plain loop that forms one sum at a time, on both
// vector paths and split over threads, for orders around the vector widths and for
// operands with infinities, NaNs, signed zeros and zero diagonals.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "LinearTestSupport.h"
#include "MatrixBits.h"
#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/SimdPath.h"
#include "algorithms/ThreadPool.h"
#include "support/RowName.h"

using namespace lineartest;
using namespace matrixbits;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const char* const kPositiveDefinite = "not positive definite";
const char* const kHermitian = "not Hermitian";

// The factor as the plain loop forms it, and the boxes it shows (two at most).
CMatrix PlainCholesky(const CMatrix& a, std::vector<std::string>& texts) {
    const std::uint32_t n = a.Rows();
    CMatrix g(n, n, "");
    const auto show = [&](const char* text) {
        if (texts.size() < 2) texts.push_back(text);
    };
    const auto sum = [&](std::uint32_t j, std::uint32_t k) {
        double re = 0.0, im = 0.0;
        for (std::uint32_t i = 0; i <= k; ++i) {
            const CComplex x = g.ElementAt(j, i), y = g.ElementAt(k, i);
            re += x.m_re * y.m_re - x.m_im * -y.m_im;
            im += x.m_re * -y.m_im + y.m_re * x.m_im;
        }
        return CComplex(re, im);
    };
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex akk = a.ElementAt(k, k);
        if (akk == 0.0) return g;
        const CComplex diagonal = Sqrt(akk - sum(k, k));
        g.Row(k).Data()[k] = diagonal;
        const CComplex inverse = CComplex(1.0, 0.0) / diagonal;
        if (diagonal.m_im != 0.0) show(kPositiveDefinite);
        for (std::uint32_t j = k + 1; j < n; ++j) {
            const CComplex ajk = a.ElementAt(j, k);
            if (ajk != Conj(a.ElementAt(k, j))) show(kHermitian);
            g.Row(j).Data()[k] = (ajk - sum(j, k)) * inverse;
        }
    }
    return g;
}

// Hermitian with a dominant real diagonal, so positive definite.
CMatrix HermitianDominant(std::uint32_t n, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix a(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        a.Row(i).Data()[i] = CComplex(n + 1.0 + uniform(engine), 0.0);
        for (std::uint32_t j = 0; j < i; ++j) {
            const CComplex z(uniform(engine), uniform(engine));
            a.Row(i).Data()[j] = z;
            a.Row(j).Data()[i] = Conj(z);
        }
    }
    return a;
}

// One vector path and a thread count for a scope; small orders split.
class CRunSettings {
public:
    CRunSettings(simd::EPath path, unsigned threads)
        : m_path(simd::ActivePath()), m_threads(parallel::ThreadCount()),
          m_thresholds(parallel::Thresholds()) {
        m_bActive = simd::SelectPath(path);
        parallel::SetThreadCount(threads);
        parallel::SetThresholds({16, 64});
    }
    ~CRunSettings() {
        simd::SelectPath(m_path);
        parallel::SetThreadCount(m_threads);
        parallel::SetThresholds(m_thresholds);
    }
    bool Active() const { return m_bActive; }

private:
    simd::EPath m_path;
    unsigned m_threads;
    parallel::CThresholds m_thresholds;
    bool m_bActive = false;
};

// The factor's bits and boxes on each path, on one thread and on four, against the plain loop.
void ExpectPlainBits(const CMatrix& a, const std::string& name) {
    std::vector<std::string> plainTexts;
    const std::vector<unsigned char> plain = Bits(PlainCholesky(a, plainTexts));
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2})
        for (const unsigned threads : {1u, 4u}) {
            CRunSettings settings(path, threads);
            if (!settings.Active()) continue; // no AVX2 on this processor
            CMatrixAlgorithms algorithms;
            std::vector<ECholeskyDoubt> doubts;
            const CMatrix g = algorithms.choleskyDecomp(a, &doubts);
            std::vector<std::string> texts;
            texts.reserve(doubts.size());
            for (const ECholeskyDoubt doubt : doubts)
                texts.push_back(doubt == ECholeskyDoubt::NotPositiveDefinite ? kPositiveDefinite
                                                                             : kHermitian);
            const std::string where = name + (path == simd::EPath::Avx2 ? ", AVX2" : ", SSE2") +
                                      ", " + std::to_string(threads) + " threads";
            EXPECT_TRUE(Bits(g) == plain) << where;
            EXPECT_EQ(texts, plainTexts) << where;
        }
}

TEST(CholeskySums, EveryOrderAroundTheVectorWidthsGivesThePlainBits) {
    for (std::uint32_t n = 1; n <= 20; ++n)
        ExpectPlainBits(HermitianDominant(n, n), "order " + std::to_string(n));
    ExpectPlainBits(HermitianDominant(45, 3), "order 45");
}

struct CSpecialCase {
    const char* name;
    CMatrix (*make)();
};

void PrintTo(const CSpecialCase& c, std::ostream* os) {
    *os << c.name;
}

// Special values placed in the lower triangle, so the upper one keeps its symmetry test busy.
CMatrix WithSpecials() {
    CMatrix a = HermitianDominant(23, 7);
    const CComplex specials[] = {
        {kNaN, 0.5}, {kInf, 1.0}, {-0.0, -0.0}, {1e308, -1e308}, {0.0, -kInf}};
    for (std::uint32_t s = 0; s < 5; ++s)
        a.Row(9 + 3 * s).Data()[2 + 2 * s] = specials[s];
    return a;
}

CMatrix InfiniteDiagonal() {
    CMatrix a = HermitianDominant(13, 8);
    a.Row(4).Data()[4] = CComplex(kInf, 0.0);
    return a;
}

CMatrix NanDiagonal() {
    CMatrix a = HermitianDominant(11, 9);
    a.Row(2).Data()[2] = CComplex(kNaN, 0.0);
    return a;
}

// Negative zeros everywhere off the diagonal: sums of signed zero products.
CMatrix SignedZeros() {
    CMatrix a(14, 14, "");
    for (std::uint32_t i = 0; i < 14; ++i)
        for (std::uint32_t j = 0; j < 14; ++j)
            a.Row(i).Data()[j] = i == j ? CComplex(i % 3 == 0 ? 4.0 : 1.0, 0.0)
                                        : CComplex(-0.0, (i + j) % 2 ? -0.0 : 0.0);
    a.Row(9).Data()[3] = CComplex(-1.0, 0.0);
    return a;
}

CMatrix Indefinite() {
    CMatrix a = HermitianDominant(17, 10);
    for (std::uint32_t i = 0; i < 17; i += 4)
        a.Row(i).Data()[i] = CComplex(-2.0, 0.0);
    return a;
}

CMatrix ZeroDiagonalStopsEarly() {
    CMatrix a = HermitianDominant(19, 11);
    a.Row(6).Data()[6] = CComplex(0.0, 0.0);
    return a;
}

CMatrix NotHermitian() {
    return RandomWellConditioned(21, 21, true, 12);
}

class CholeskySpecial : public ::testing::TestWithParam<CSpecialCase> {};

TEST_P(CholeskySpecial, GivesThePlainBitsAndBoxes) {
    ExpectPlainBits(GetParam().make(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Operands, CholeskySpecial,
                         ::testing::Values(CSpecialCase{"specials_below", WithSpecials},
                                           CSpecialCase{"infinite_diagonal", InfiniteDiagonal},
                                           CSpecialCase{"nan_diagonal", NanDiagonal},
                                           CSpecialCase{"signed_zeros", SignedZeros},
                                           CSpecialCase{"indefinite", Indefinite},
                                           CSpecialCase{"zero_diagonal", ZeroDiagonalStopsEarly},
                                           CSpecialCase{"not_hermitian", NotHermitian}),
                         RowName());

} // namespace
