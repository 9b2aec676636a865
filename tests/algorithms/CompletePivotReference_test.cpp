// Complete pivoting finds each next pivot during the update pass and skips the
// identity's known zeros when inverting; both give exactly what a separate
// search per step over a fully updated identity gives: the same pivots, the
// same bits, the same warnings in the same order.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "LinearTestSupport.h"
#include "MatrixBits.h"
#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"
#include "support/RowName.h"
#include "support/WarningCapture.h"

using namespace lineartest;
using namespace matrixbits;

namespace {

// The matrix comes from a function instead of being stored, so it is built inside the test that
// asks for it and both tests start from a fresh one.
struct CPivotCase {
    const char* name;
    std::function<CMatrix()> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case through
// it.
void PrintTo(const CPivotCase& c, std::ostream* os) {
    *os << c.name;
}

// Entries of modulus 1 or 2 in every direction: many equal moduli, so the
// first of several largest must be chosen each time.
CMatrix Ties(std::uint32_t n) {
    static const CComplex values[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}, {0, -2}};
    CMatrix m(n, n, "");
    // The scan order matters here. Row 0 takes indices 0 and 3 in turn, all of modulus 1. Going
    // along rows, the first modulus 2 is at (1,1), since 7 + 3 + 1 = 11 and 11 % 6 = 5; going down
    // columns it is at (4,0), since 28 % 6 = 4.
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            m.Row(i).Data()[j] = values[(i * 7 + j * 3 + i * j) % 6];
    return m;
}

// Ties whose moduli differ in the last bits only: the largest square of a
// row decides nothing alone, Abs does.
CMatrix NearTies(std::uint32_t n) {
    CMatrix m = Ties(n);
    for (std::uint32_t i = 0; i < n; i += 3)
        for (std::uint32_t j = i % 5; j < n; j += 5) {
            CComplex& z = m.Row(i).Data()[j];
            z = CComplex(std::nextafter(z.m_re, 3.0 * z.m_re), z.m_im);
        }
    return m;
}

// Uniform parts in [-1, 1): pivots come from anywhere, rows interchange often.
CMatrix Plain(std::uint32_t n, unsigned seed, bool bComplex = true) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    CMatrix m(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j)
            m.Row(i).Data()[j] = CComplex(uniform(engine), bComplex ? uniform(engine) : 0.0);
    return m;
}

// With a power of two as factor, an element changes its exponent and keeps its digits, as long as
// the result stays in the normal range.
CMatrix Scaled(CMatrix m, double factor) {
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            m.Row(i).Data()[j] =
                CComplex(m.Row(i).Data()[j].m_re * factor, m.Row(i).Data()[j].m_im * factor);
    return m;
}

// Needs more than three rows, or row 2 would be copied onto itself. Two equal rows leave a zero
// last pivot in exact arithmetic.
CMatrix WithRepeatedRow(CMatrix m) {
    for (std::uint32_t j = 0; j < m.Cols(); ++j)
        m.Row(m.Rows() - 1).Data()[j] = m.Row(2).Data()[j];
    return m;
}

// Needs at least 8 rows and 6 columns. Comparisons with NaN are false, so the pivot found depends
// on how the search compares, and both eliminations must agree on that too.
CMatrix WithSpecials(CMatrix m) {
    m.Row(3).Data()[5] = CComplex(std::numeric_limits<double>::infinity(), 0.0);
    m.Row(7).Data()[1] = CComplex(std::numeric_limits<double>::quiet_NaN(), 1.0);
    return m;
}

CMatrix UpperHessenberg(std::uint32_t n) {
    const CMatrix dense = RandomWellConditioned(n, n, true, 31);
    CMatrix m(n, n, "upperhessenberg");
    // Row i starts one column left of the diagonal, row 5 at column 4 for example. Row 0 is
    // treated apart because i is unsigned and i - 1 would wrap.
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = i == 0 ? 0 : i - 1; j < n; ++j)
            m.SetElement(i, j, dense.ElementAt(i, j));
    return m;
}

// The elimination as one separate search per step and a full identity.
struct CResult {
    // Bits are kept instead of doubles because == takes 0.0 and -0.0 as equal and a NaN as
    // different from itself.
    std::vector<unsigned char> u, x;
    std::vector<std::uint32_t> rows, cols;
    std::vector<std::string> texts;
};

CResult Reference(const CMatrix& a, const CMatrix* b) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix work(a);
    CMatrix rhs = b ? *b : rowkernels::IdentityMatrix(a.Rows());
    algorithms.ResetPivots(a.Rows());
    for (std::uint32_t k = 0; k + 1 < a.Rows(); ++k) {
        algorithms.findCompletePivot(work, k);
        algorithms.EliminateStep(work, rhs, k);
    }
    algorithms.ReportNearSingular(work);
    algorithms.BackSubstitute(work, rhs);
    algorithms.UnscrambleRows(rhs);
    return {Bits(work), Bits(rhs), algorithms.RowPivots(), algorithms.ColPivots(), capture.Texts()};
}

CResult Fused(const CMatrix& a, const CMatrix* b) {
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    CMatrix work(a);
    CMatrix rhs = b ? *b : rowkernels::IdentityMatrix(a.Rows());
    algorithms.EliminateComplete(work, rhs, b == nullptr);
    algorithms.BackSubstitute(work, rhs);
    algorithms.UnscrambleRows(rhs);
    return {Bits(work), Bits(rhs), algorithms.RowPivots(), algorithms.ColPivots(), capture.Texts()};
}

void ExpectSame(const CResult& want, const CResult& got) {
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole byte vectors.
    EXPECT_TRUE(want.u == got.u) << "eliminated matrix";
    EXPECT_TRUE(want.x == got.x) << "solution";
    EXPECT_EQ(want.rows, got.rows);
    EXPECT_EQ(want.cols, got.cols);
    EXPECT_EQ(want.texts, got.texts);
}

class CompletePivotReference : public ::testing::TestWithParam<CPivotCase> {};

TEST_P(CompletePivotReference, InverseMatchesTheSeparateSearchBitForBit) {
    const CMatrix a = GetParam().make();
    ExpectSame(Reference(a, nullptr), Fused(a, nullptr));
    // Inverse itself: the same solution as the reference.
    CWarningCapture capture;
    CMatrixAlgorithms algorithms;
    // Inverse returns the solution alone, so pivots and eliminated matrix are compared through
    // Fused above.
    EXPECT_TRUE(Bits(algorithms.Inverse(a)) == Reference(a, nullptr).x);
}

TEST_P(CompletePivotReference, SolveMatchesTheSeparateSearchBitForBit) {
    const CMatrix a = GetParam().make();
    const CMatrix b = RandomWellConditioned(a.Rows(), 2, true, 77);
    ExpectSame(Reference(a, &b), Fused(a, &b));
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, CompletePivotReference,
    ::testing::Values(CPivotCase{"complex", [] { return RandomWellConditioned(41, 41, true, 1); }},
                      CPivotCase{"real_no_dominant_diagonal", [] { return Plain(28, 9, false); }},
                      CPivotCase{"real", [] { return RandomWellConditioned(30, 30, false, 2); }},
                      CPivotCase{"no_dominant_diagonal", [] { return Plain(37, 8); }},
                      CPivotCase{"ties", [] { return Ties(24); }},
                      CPivotCase{"near_ties", [] { return NearTies(33); }},
                      CPivotCase{"singular", [] { return WithRepeatedRow(Plain(20, 3)); }},
                      CPivotCase{"infinity_and_nan", [] { return WithSpecials(Plain(12, 4)); }},
                      CPivotCase{"tiny", [] { return Scaled(Plain(15, 5), 0x1p-560); }},
                      CPivotCase{"huge", [] { return Scaled(Plain(15, 6), 0x1p560); }},
                      CPivotCase{"upper_hessenberg", [] { return UpperHessenberg(18); }},
                      CPivotCase{"one_by_one",
                                 [] { return RandomWellConditioned(1, 1, true, 7); }}),
    RowName());

} // namespace
