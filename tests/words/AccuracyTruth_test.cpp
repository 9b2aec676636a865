// The digits the accuracy figures state against the digits actually right, on
// systems whose exact answer is known: within 2 of them, never more than 1 above.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "AccuracyTruthSupport.h"
#include "StackFixture.h"
#include "support/RowName.h"
#include "words/DecompositionCommands.h"
#include "words/EigenCommands.h"
#include "words/LinearCommands.h"

using namespace truthtable;

namespace {

CMatrix ToMatrix(const CRows& rows) {
    CMatrix m(static_cast<std::uint32_t>(rows.size()), static_cast<std::uint32_t>(rows[0].size()),
              "");
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            m.Row(i).Data()[j] = CComplex(rows[i][j], 0.0);
    return m;
}

CRows ToRows(const CMatrix& m) {
    CRows rows(m.Rows(), std::vector<double>(m.Cols()));
    for (std::uint32_t i = 0; i < m.Rows(); ++i)
        for (std::uint32_t j = 0; j < m.Cols(); ++j)
            rows[i][j] = m.ElementAt(i, j).m_re;
    return rows;
}

CRows Triangle(CRows a, bool bUpper) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            if (bUpper ? j < i : j > i) a[i][j] = 0.0;
    return a;
}

struct SWordRow {
    const char* name;
    AlgorithmCommand command;
    bool bRightHandSide;
    int triangle; // 0 the whole matrix, 1 its upper triangle, −1 its lower triangle
};

const SWordRow kWords[] = {
    {"p_pivot", CommandPPivot, true, 0},
    {"c_pivot", CommandCPivot, true, 0},
    {"qr_solve", CommandQrSolve, true, 0},
    {"lstsq", CommandLstsq, true, 0},
    {"inv", CommandInv, false, 0},
    {"backward_sub", CommandBackwardSub, true, 1},
    {"forward_sub", CommandForwardSub, true, -1},
};

// How far below the digits right the statement may be: 2, or as known here.
// Complete pivoting solves the Hilbert matrix of order 5 to 14 digits where
// its residual allows 11; two operands of condition 1e10 and 1e14 meet errors
// well below their bound; the singular values solve two graded Hilbert
// matrices better than either the componentwise or the normwise bound tells.
int AllowedBelow(const std::string& word, const std::string& system) {
    static const std::map<std::pair<std::string, std::string>, int> kKnown = {
        {{"c_pivot", "hilbert_5"}, 3},           {{"c_pivot", "tiny_hilbert_5"}, 3},
        {{"c_pivot", "huge_hilbert_5"}, 3},      {{"lstsq", "singular_values_12_1e-10"}, 3},
        {{"lstsq", "graded_hilbert_6"}, 4},      {{"lstsq", "graded_hilbert_7"}, 4},
        {{"inv", "singular_values_5_1e-14"}, 3},
    };
    const auto known = kKnown.find({word, system});
    return known == kKnown.end() ? 2 : known->second;
}

void PrintTo(const SWordRow& row, std::ostream* out) {
    *out << row.name;
}

class AccuracyTruth : public testing::TestWithParam<SWordRow> {};

TEST_P(AccuracyTruth, StatedDigitsAgreeWithTheDigitsRight) {
    const SWordRow& word = GetParam();
    std::map<int, int> differences; // shown − actual: how often
    for (const SSystem& system : Systems()) {
        const CRows a = word.triangle == 0 ? system.a : Triangle(system.a, word.triangle > 0);
        lineartest::CStackFixture fixture;
        fixture.Push(ToMatrix(a));
        if (word.bRightHandSide) fixture.Push(ToMatrix(system.b));
        word.command(fixture.m_stack);
        ASSERT_TRUE(fixture.m_stack.Accuracy().has_value()) << system.name;
        const SAccuracy& figures = *fixture.m_stack.Accuracy();
        EXPECT_EQ(figures.m_word, word.name);
        const CRows answer = word.bRightHandSide ? exact::Solve(a, system.b) : exact::Inverse(a);
        const int actual = ActualDigits(ToRows(fixture.m_stack.Current()), answer);
        const int shownDigits = figures.m_digits;
        ++differences[shownDigits - actual];
        EXPECT_LE(shownDigits, actual + 1) << system.name << ": " << AccuracyLine(figures);
        const int below = AllowedBelow(word.name, system.name);
        EXPECT_GE(shownDigits, actual - below) << system.name << ": " << AccuracyLine(figures);
    }
    std::string spread;
    for (const auto& [difference, count] : differences)
        spread += " " + std::to_string(difference) + ":" + std::to_string(count);
    RecordProperty("shown_minus_actual", spread);
    std::cout << word.name << " shown − actual:" << spread << "\n";
}

INSTANTIATE_TEST_SUITE_P(Words, AccuracyTruth, testing::ValuesIn(kWords), RowName());

} // namespace

namespace {

double Norm1(const CRows& a) {
    double largest = 0.0;
    for (std::size_t j = 0; j < a[0].size(); ++j) {
        double sum = 0.0;
        for (const auto& row : a)
            sum += std::fabs(row[j]);
        largest = std::max(largest, sum);
    }
    return largest;
}

// The factor words measure their backward error through one solve with the
// factors and estimate the condition from the factors: on Hilbert matrices of
// orders 3 to 10 the condition agrees with the exact one (the estimate is a
// lower bound; the determinant's comes from the triangle alone, so it may lie
// either side), and the backward error is rounding.
TEST(AccuracyTruth, FactorWordsEstimateTheConditionOfHilbertMatrices) {
    const struct {
        const char* name;
        AlgorithmCommand command;
        double below, above; // the estimate may be this many times below or above
    } kFactorWords[] = {{"cholesky", CommandCholesky, 3.0, 1.0 + 1e-6},
                        {"det", CommandDet, 10.0, 10.0}};
    for (const auto& word : kFactorWords)
        for (std::size_t n = 3; n <= 10; ++n) {
            const CRows a = IntegerHilbert(n);
            const double condition = Norm1(a) * Norm1(exact::Inverse(a));
            lineartest::CStackFixture fixture;
            fixture.Push(ToMatrix(a));
            word.command(fixture.m_stack);
            ASSERT_TRUE(fixture.m_stack.Accuracy().has_value()) << word.name << " " << n;
            const SAccuracy& figures = *fixture.m_stack.Accuracy();
            const std::string context =
                std::string(word.name) + " " + std::to_string(n) + ": " + AccuracyLine(figures);
            EXPECT_EQ(figures.m_word, word.name);
            EXPECT_GE(figures.m_condition * word.below, condition) << context;
            EXPECT_LE(figures.m_condition, condition * word.above) << context;
            EXPECT_LE(figures.m_backwardError, 1e-14) << context;
            EXPECT_LE(figures.m_digits, DigitsTrusted(condition / word.below, 0.0) + 1) << context;
        }
}

} // namespace
