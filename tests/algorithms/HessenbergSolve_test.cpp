// The Hessenberg solve of inverse iteration gives the bits and the warnings of
// the general partial-pivoting elimination and back substitution of the same
// shifted matrix, on both vector paths: zero subdiagonals, interchanges at
// every step, exactly zero pivots, complex shifts, NaN, infinity, signed zeros
// and extreme magnitudes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MatrixBits.h"
#include "algorithms/EigenVectors.h"
#include "algorithms/ShiftedFactor.h"
#include "algorithms/SimdPath.h"
#include "matrix/Warnings.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A random upper Hessenberg matrix; edit changes it before use.
CMatrix Hessenberg(std::uint32_t n, unsigned seed, bool bComplex, double scale = 1.0) {
    // The engine is seeded per call, so equal arguments give equal elements; the two ways of
    // solving each build their own matrix and depend on that.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix h(n, n, "");
    // Row i starts at column i − 1, its subdiagonal. Row 0 has none, and there i − 1 would wrap
    // around as an unsigned number. Elements further left keep the zeros of the new matrix.
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i == 0 ? 0 : i - 1; j < n; ++j)
            h.Row(i).Data()[j] =
                CComplex(scale * uniform(engine), bComplex ? scale * uniform(engine) : 0.0);
    return h;
}

// Keeps the text of every warning, with no limit on their number.
class CEveryWarning : private IMessageBox {
public:
    CEveryWarning() : m_reporter(this), m_scope(m_reporter) {}
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    // Resetting the count at each message keeps the reporter from reaching its limit, so the texts
    // of both solves can be compared in full.
    EAnswer Show(const std::string& text, EButtons) override {
        m_reporter.ResetCount();
        m_texts.push_back(text);
        return EAnswer::OK;
    }

    std::vector<std::string> m_texts;
    // Members are built in this order and destroyed in reverse: the scope needs a constructed
    // reporter and has to end before it.
    CWarningReporter m_reporter;
    CWarningScope m_scope;
};

struct SSolveCase {
    const char* name;
    // A function rather than a matrix, so that each solve starts from its own freshly built
    // operand.
    std::function<CMatrix()> matrix;
    CComplex lambda;
    std::vector<CComplex> rhs; // empty: 1 in every component
    // A NaN multiplier meets a nonzero element: the Hessenberg solve declines
    // and the general elimination, which spreads the NaN, takes the system.
    bool bGeneralOnly = false;
    friend void PrintTo(const SSolveCase& row, std::ostream* os) { *os << row.name; }
};

// The bits of x and the texts of the warnings one way of solving raised.
struct SOutcome {
    // Bytes and not numbers: a NaN compares unequal to itself and −0 equal to +0, so comparing
    // values would report false differences and miss real ones.
    std::vector<unsigned char> bits;
    std::vector<std::string> texts;
    bool bSolved = true;
};

std::vector<CComplex> RightHandSide(const SSolveCase& c, std::uint32_t n) {
    return c.rhs.empty() ? std::vector<CComplex>(n, CComplex(1.0, 0.0)) : c.rhs;
}

// Both solves take h(i,i) − λ from here, so the shift is rounded alike and cannot be the source of
// a difference in bits.
std::vector<CComplex> ShiftedDiagonal(const CMatrix& h, const CComplex& lambda) {
    std::vector<CComplex> diagonal(h.Rows());
    for (std::uint32_t i = 0; i < h.Rows(); ++i)
        diagonal[i] = h.ElementAt(i, i) - lambda;
    return diagonal;
}

SOutcome Collect(const std::vector<CComplex>& x, const CEveryWarning& capture) {
    SOutcome outcome;
    for (const CComplex& z : x) {
        matrixbits::AppendPart(outcome.bits, z.m_re);
        matrixbits::AppendPart(outcome.bits, z.m_im);
    }
    outcome.texts = capture.Texts();
    return outcome;
}

// The reference solve: the shifted matrix is stored in full in t and the right-hand side as the
// one column of z. Factoring works on both together, so row interchanges reach z as well, and back
// substitution leaves the solution in z. The capture starts once the inputs are ready and records
// the warnings of both stages.
SOutcome SolveGenerally(const SSolveCase& c) {
    const CMatrix h = c.matrix();
    const std::uint32_t n = h.Rows();
    const std::vector<CComplex> diagonal = ShiftedDiagonal(h, c.lambda);
    const std::vector<CComplex> rhs = RightHandSide(c, n);
    CEveryWarning capture;
    CMatrix t(h), z(n, 1, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        t.SetElement(i, i, diagonal[i]);
        z.Row(i).Data()[0] = rhs[i];
    }
    CMatrixAlgorithms algorithms;
    FactorWithRowPivoting(algorithms, t, z);
    algorithms.BackSubstitute(t, z);
    std::vector<CComplex> x(n);
    for (std::uint32_t i = 0; i < n; ++i)
        x[i] = z.ElementAt(i, 0);
    return Collect(x, capture);
}

// x goes in as the right-hand side and comes out as the solution. The solver gets h unshifted,
// with the shifted diagonal beside it, so no shifted copy of the matrix is made here.
SOutcome SolveHessenberg(const SSolveCase& c, CHessenbergSolve& solver) {
    const CMatrix h = c.matrix();
    std::vector<CComplex> x = RightHandSide(c, h.Rows());
    CEveryWarning capture;
    const bool bSolved = solver.Solve(h, ShiftedDiagonal(h, c.lambda), x);
    SOutcome outcome = Collect(x, capture);
    outcome.bSolved = bSolved;
    return outcome;
}

const SSolveCase kCases[] = {
    {"ComplexShift", [] { return Hessenberg(9, 1, true); }, {0.3, -0.7}, {}},
    {"RealShiftOfRealMatrix", [] { return Hessenberg(8, 2, false); }, {0.25, 0.0}, {}},
    {"OneByOne", [] { return Hessenberg(1, 3, true); }, {0.5, 0.5}, {}},
    {"TwoByTwo", [] { return Hessenberg(2, 4, true); }, {-0.1, 0.2}, {}},
    {"ZeroSubdiagonals",
     [] {
         CMatrix h = Hessenberg(10, 5, true);
         h.Row(3).Data()[2] = CComplex();
         h.Row(7).Data()[6] = CComplex(-0.0, -0.0);
         return h;
     },
     {0.1, 0.1},
     {}},
    {"InterchangeAtEveryStep",
     [] {
         CMatrix h = Hessenberg(9, 6, true, 1e-3);
         // The real parts of the subdiagonal run from 6 to 13 while the other elements stay near
         // 1e-3, so the row below wins the pivot search at each step.
         for (std::uint32_t i = 1; i < 9; ++i)
             h.Row(i).Data()[i - 1] = CComplex(5.0 + i, -1.0);
         return h;
     },
     {0.0, 0.0},
     {}},
    {"ExactlyZeroPivots", [] { return CMatrix(3, 3, ""); }, {0.0, 0.0}, {}},
    {"ShiftOnADiagonalEntry",
     [] {
         CMatrix h = Hessenberg(6, 7, false);
         for (std::uint32_t i = 1; i < 6; ++i)
             h.Row(i).Data()[i - 1] = CComplex();
         // With the subdiagonal cleared the matrix is triangular, and 0.5 − 0.5 makes the third
         // pivot exactly zero, with no rounding involved.
         h.Row(2).Data()[2] = CComplex(0.5, 0.0);
         return h;
     },
     {0.5, 0.0},
     {}},
    {"NaNAboveTheDiagonal",
     [] {
         CMatrix h = Hessenberg(7, 8, true);
         h.Row(1).Data()[4] = CComplex(kNaN, 0.0);
         return h;
     },
     {0.2, 0.0},
     {},
     true},
    {"NaNShift", [] { return Hessenberg(6, 9, true); }, {kNaN, 0.0}, {}, true},
    {"InfiniteSubdiagonal",
     [] {
         CMatrix h = Hessenberg(6, 10, true);
         h.Row(3).Data()[2] = CComplex(kInf, 0.0);
         return h;
     },
     {0.0, 0.4},
     {}},
    {"HugeElements", [] { return Hessenberg(7, 11, true, 1e300); }, {1e299, -1e299}, {}},
    {"TinyElements", [] { return Hessenberg(7, 12, true, 1e-300); }, {0.0, 0.0}, {}},
    {"SignedZerosAndZeroRightHandSide",
     [] {
         CMatrix h = Hessenberg(6, 13, false);
         h.Row(0).Data()[3] = CComplex(-0.0, 0.0);
         h.Row(2).Data()[5] = CComplex(0.0, -0.0);
         return h;
     },
     {-0.3, 0.0},
     {{0.0, 0.0}, {-0.0, 0.0}, {1.0, -1.0}, {0.0, -0.0}, {2.0, 0.0}, {-0.0, -0.0}}},
    {"WiderThanTheVectorKernels", [] { return Hessenberg(40, 14, true); }, {0.05, 0.3}, {}},
};

class HessenbergSolve : public ::testing::TestWithParam<SSolveCase> {};

TEST_P(HessenbergSolve, GivesTheGeneralEliminationsBitsAndWarnings) {
    const simd::EPath before = simd::ActivePath();
    CHessenbergSolve solver; // reused across the paths, as for many eigenvalues
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2}) {
        if (!simd::SelectPath(path)) continue; // no AVX2 on this processor
        const SOutcome general = SolveGenerally(GetParam());
        const SOutcome hessenberg = SolveHessenberg(GetParam(), solver);
        // A declined solve leaves no solution to compare, so the verdict is checked first; for the
        // rows marked bGeneralOnly being declined is the expected outcome.
        ASSERT_EQ(hessenberg.bSolved, !GetParam().bGeneralOnly);
        if (GetParam().bGeneralOnly) continue;
        EXPECT_TRUE(general.bits == hessenberg.bits) << "path " << static_cast<int>(path);
        EXPECT_EQ(general.texts, hessenberg.texts) << "path " << static_cast<int>(path);
    }
    simd::SelectPath(before);
}

INSTANTIATE_TEST_SUITE_P(Cases, HessenbergSolve, ::testing::ValuesIn(kCases), RowName());

TEST(HessenbergSolve, TakesOnlyPlainHessenbergMatrices) {
    EXPECT_TRUE(IsPlainHessenberg(Hessenberg(6, 20, true)));
    CMatrix below = Hessenberg(6, 21, true);
    // Three places below the diagonal, and just 1e-300 in the imaginary part: the test for zero
    // has no tolerance and looks at the imaginary part too.
    below.Row(4).Data()[1] = CComplex(0.0, 1e-300);
    EXPECT_FALSE(IsPlainHessenberg(below));
    CMatrix nan = Hessenberg(6, 22, true);
    nan.Row(5).Data()[0] = CComplex(kNaN, 0.0);
    EXPECT_FALSE(IsPlainHessenberg(nan));
    CMatrix banded = Hessenberg(6, 23, true);
    // The elements are drawn as for the first matrix, which is accepted; setting the band of one
    // row is enough to have this one refused.
    banded.Row(2).SetBand(1, 4);
    EXPECT_FALSE(IsPlainHessenberg(banded));
    EXPECT_FALSE(IsPlainHessenberg(CMatrix(3, 4, "")));
}

} // namespace
