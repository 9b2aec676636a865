/*
 * Runs the statements that rearrange or change U directly and compares the result with plain rows
 * of numbers. RunRowStatement takes U and two working matrices: v receives gathered rows or
 * columns and w keeps the old U. RunSetStatement writes a single element and reports the formula
 * and position it read. Throughout, a changed U must lose its cached results, while a command that
 * does not apply must leave both elements and caches as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarningCapture.h"
#include "language/ExprEvaluator.h"
#include "language/InterpreterMatrices.h"
#include "language/RowStatements.h"
#include "language/ScalarEvaluator.h"
#include "support/RowName.h"

namespace {

const MatrixRows kTwoByTwo = {{1, 2}, {3, 4}};
const MatrixRows kFiveRows = {{1}, {2}, {3}, {4}, {5}};
const MatrixRows kTwoByFive = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};

// Serves both tables: for ignored commands the expected rows are simply those of u.
struct SRowCase {
    friend void PrintTo(const SRowCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    MatrixRows u;
    const char* command;
    MatrixRows expected;
};

// Row and column numbers are 1-based and the target comes first. In elmrowop(2,1,1/4) a quarter of
// row 1, [1 2], is added to row 2, [1 1], giving [2 3]. With two numbers the second is a factor:
// elmrowop(2,1) multiplies row 2 by 1. Ranges and the second row of an exchange are clipped to U,
// so exr(1,9) on five rows swaps 1 and 5.
const SRowCase kRowCases[] = {
    {"RowsReversed", kTwoByTwo, "rows(2,1)", {{3, 4}, {1, 2}}},
    {"RowsRange", kFiveRows, "rows(1..3)", {{1}, {2}, {3}}},
    {"RowsRangeClippedToU", kFiveRows, "rows(1..50)", kFiveRows},
    {"RowsRangeThenList", kFiveRows, "rows(2..4,1)", {{2}, {3}, {4}, {1}}},
    {"RowsRepeated", kTwoByTwo, "rows(2,2,1)", {{3, 4}, {3, 4}, {1, 2}}},
    {"RowsZeroAfterCommaSkipped", kFiveRows, "rows(3,0,1)", {{3}, {1}}},
    {"RowsTextAfterBlankIgnored", kFiveRows, "rows(5) (1..3)", {{5}}},
    {"ColsReversed", kTwoByTwo, "cols(2,1)", {{2, 1}, {4, 3}}},
    {"ColsRange", kTwoByFive, "cols(1..3)", {{1, 2, 3}, {6, 7, 8}}},
    {"ColsMoreThanU", kTwoByTwo, "cols(1,2,1)", {{1, 2, 1}, {3, 4, 3}}},
    {"ExchangeRows", kTwoByTwo, "exr(1,2)", {{3, 4}, {1, 2}}},
    {"ExchangeRowsLastClipped", kFiveRows, "exr(1,9)", {{5}, {2}, {3}, {4}, {1}}},
    {"ExchangeColumns", kTwoByFive, "exc(1,5)", {{5, 2, 3, 4, 1}, {10, 7, 8, 9, 6}}},
    {"AddQuarterOfRow", {{4, 8}, {1, 1}}, "elmrowop(2,1,1/4)", {{4, 8}, {2, 3}}},
    {"AddMultipleOfSameRow", {{4, 8}, {1, 1}}, "elmrowop(1,1,-1)", {{0, 0}, {1, 1}}},
    {"ScaleRow", {{4, 8}, {1, 1}}, "elmrowop(1,3)", {{12, 24}, {1, 1}}},
    {"TwoNumbersScaleByTheSecond", {{4, 8}, {1, 1}}, "elmrowop(2,1)", {{4, 8}, {1, 1}}},
    {"ComplexMultiplier", {{1, 0}, {0, 1}}, "elmrowop(2,1,i(2))", {{1, 0}, {CComplex(0, 2), 1}}},
};

class RowStatement : public testing::TestWithParam<SRowCase> {};

// Caches are marked valid first, so the test sees them dropped. This holds even where the values
// end up equal, as when a row is scaled by 1. The caption belongs to U and survives the
// rearranging.
TEST_P(RowStatement, RearrangesU) {
    const SRowCase& c = GetParam();
    CWarningCapture warnings;
    CRandomGenerator random(1);
    CMatrix u = FromRows(c.u), v, w;
    u.SetCaption("kept");
    MarkAllCachesValid(u);
    RunRowStatement(c.command, u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(u, c.expected, approx::Relative(1e-15)));
    EXPECT_EQ(u.Caption(), "kept");
    EXPECT_FALSE(AnyCacheValid(u)) << "a changed matrix keeps cached results";
    EXPECT_TRUE(warnings.None());
}

INSTANTIATE_TEST_SUITE_P(Commands, RowStatement, testing::ValuesIn(kRowCases), RowName());

// Texts that name no row or column of U, or lack parts: U stays as it was.
const SRowCase kIgnoredCases[] = {
    {"RowsZero", kTwoByTwo, "rows(0)", kTwoByTwo},
    {"RowsEmpty", kTwoByTwo, "rows()", kTwoByTwo},
    {"RowsNoParenthesis", kTwoByTwo, "rows", kTwoByTwo},
    {"RowsBlankBeforeList", kTwoByTwo, "rows (1..2)", kTwoByTwo},
    {"RowsHugeFirstNumber", kTwoByTwo, "rows(99999999999999999999999,0)", kTwoByTwo},
    {"ColsZero", kTwoByTwo, "cols(0)", kTwoByTwo},
    {"ExchangeRowsFirstOutside", kTwoByTwo, "exr(3,1)", kTwoByTwo},
    {"ExchangeRowsOneNumber", kTwoByTwo, "exr(1)", kTwoByTwo},
    {"ExchangeColumnsZero", kTwoByTwo, "exc(0,1)", kTwoByTwo},
    {"ElmMissingTargetRow", kTwoByTwo, "elmrowop(3,1,2)", kTwoByTwo},
    {"ElmMissingSourceRow", kTwoByTwo, "elmrowop(1,3,2)", kTwoByTwo},
    {"ElmNoFirstArgument", kTwoByTwo, "elmrowop(,1,2)", kTwoByTwo},
    {"ElmNoFormula", kTwoByTwo, "elmrowop(1,2,)", kTwoByTwo},
    {"ElmOneArgument", kTwoByTwo, "elmrowop(1)", kTwoByTwo},
    {"ElmNoClosingParenthesis", kTwoByTwo, "elmrowop(1,2,3", kTwoByTwo},
    {"ElmLetters", kTwoByTwo, "elmrowop(x,1,2)", kTwoByTwo},
    {"OtherWord", kTwoByTwo, "exp(1)", kTwoByTwo},
    {"CosineIsNoStatement", kTwoByTwo, "cos(2)", kTwoByTwo},
};

class RowStatementIgnored : public testing::TestWithParam<SRowCase> {};

// Since no element changed, the cached results still fit and must stay valid; dropping them would
// force needless recalculation.
TEST_P(RowStatementIgnored, LeavesUAndItsCaches) {
    const SRowCase& c = GetParam();
    CWarningCapture warnings;
    CRandomGenerator random(1);
    CMatrix u = FromRows(c.u), v, w;
    MarkAllCachesValid(u);
    RunRowStatement(c.command, u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(u, c.expected, approx::Relative(0.0)));
    EXPECT_TRUE(u.HasDeterminant() && u.HasNorm1() && u.HasCondition());
    EXPECT_TRUE(warnings.None());
}

INSTANTIATE_TEST_SUITE_P(Commands, RowStatementIgnored, testing::ValuesIn(kIgnoredCases),
                         RowName());

// After an exchange w holds U as it was before. A column list also leaves its gathered result in
// v, here columns 5 and 1 of each row.
TEST(RowStatement, WorkingCopiesKeepTheOldU) {
    CRandomGenerator random(1);
    CMatrix u = FromRows(kTwoByTwo), v, w;
    RunRowStatement("exr(1,2)", u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(w, kTwoByTwo, approx::Relative(0.0)));

    u = FromRows(kTwoByFive);
    RunRowStatement("cols(5,1)", u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(w, kTwoByFive, approx::Relative(0.0)));
    EXPECT_TRUE(approx::RowsNear(v, {{5, 1}, {10, 6}}, approx::Relative(0.0)));
}

// Row numbers refer to what U shows, not to how it is stored. The stored matrix has two rows, so
// row 3 exists just in the transposed reading.
TEST(RowStatement, ActsOnTheTransposeUShows) {
    CRandomGenerator random(1);
    CMatrix u = FromRows({{1, 2, 3}, {4, 5, 6}}), v, w;
    u.MarkTranspose(); // shows [1 4; 2 5; 3 6]
    RunRowStatement("rows(3,1)", u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(u, {{3, 6}, {1, 4}}, approx::Relative(0.0)));
}

TEST(RowStatement, ExchangeKeepsElementsOfBandedRows) {
    CRandomGenerator random(1);
    CMatrix u = FromRows({{1, 2, 3}, {4, 5, 6}}), v, w;
    // Band limits are 0-based and inclusive, so the 3 in the last column lies outside and reads as
    // zero. The exchange moves the 1 into that column, and the band must grow to cover it or the
    // element would vanish.
    u.Row(0).SetBand(0, 1); // row 1 reads [1 2 0]
    RunRowStatement("exc(1,3)", u, v, w, random);
    EXPECT_TRUE(approx::RowsNear(u, {{0, 2, 1}, {6, 5, 4}}, approx::Relative(0.0)));
}

// Both ranges are cut to the five rows of U before anything is gathered: the first gives 5 rows,
// the list 2000 and the range from 2 gives 4, so 2009 in all.
TEST(RowStatement, LongListsAndHugeRangesStayBounded) {
    CRandomGenerator random(1);
    CMatrix u = FromRows(kFiveRows), v, w;
    std::string command = "rows(1..4000000000";
    for (int i = 0; i < 2000; ++i)
        command += ",5";
    command += ",2..4000000000)";
    RunRowStatement(command, u, v, w, random);
    ASSERT_EQ(u.Rows(), 5u + 2000u + 4u);
    // Index 5 is the first of the repeated rows, index 2005 the first of the closing range.
    EXPECT_EQ(u.Row(5).ElementAt(0), 5.0);
    EXPECT_EQ(u.Row(2005).ElementAt(0), 2.0);
}

// Repeating one long row or column makes a result far larger than U. The refusal must come before
// U or a working matrix is touched, and the user gets one message.
TEST(RowStatement, GatherBeyondTheElementLimitIsRefused) {
    struct SCase {
        const char* word;
        std::uint32_t rows, cols; // U's size; the repeated item names its only row or column
    };
    // Each gather would need limit + 1 rows (or columns) of 4096 elements.
    const std::uint64_t items = matrixlimit::kMaxMatrixElements / 4096 + 1;
    const SCase cases[] = {{"rows", 1, 4096}, {"cols", 4096, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.word);
        CRecordingMessageBox messages;
        CRandomGenerator random(1);
        CMatrix u(c.rows, c.cols), v = FromRows({{7}}), w = FromRows({{8}});
        u.SetElement(0, 0, 3.0);
        std::string command = c.word;
        command += "(1";
        // Counting starts at 1 because the list already holds its first item.
        for (std::uint64_t i = 1; i < items; ++i)
            command += ",1";
        RunRowStatement(command + ")", u, v, w, random, &messages);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{kTooLargeMessage});
        EXPECT_EQ(u.Rows(), c.rows);
        EXPECT_EQ(u.Cols(), c.cols);
        EXPECT_EQ(u.ElementAt(0, 0), 3.0);
        EXPECT_TRUE(approx::RowsNear(v, {{7}}, approx::Relative(0.0)));
        EXPECT_TRUE(approx::RowsNear(w, {{8}}, approx::Relative(0.0)));
    }
}

// The row and column are what the statement reads from the text, even when they lie outside U.
struct SSetCase {
    const char* command;
    std::int32_t row;
    std::int32_t col;
    MatrixRows expected;
};

// Numbers too large for 32 bits are held at 2147483647 and absent ones read as 0. Both are outside
// the 2x3 matrix, so nothing is written.
TEST(SetStatement, WritesOneElementInsideU) {
    const SSetCase cases[] = {
        {R"t(set("x+y",2,3))t", 2, 3, {{0, 0, 0}, {0, 0, 5}}},
        {R"t(set("i(x)",1,1))t", 1, 1, {{CComplex(0, 1), 0, 0}, {0, 0, 0}}},
        {R"t(set("7",3,1))t", 3, 1, {{0, 0, 0}, {0, 0, 0}}},
        {R"t(set("7",0,1))t", 0, 1, {{0, 0, 0}, {0, 0, 0}}},
        {R"t(set("7",1,99999999999))t", 1, 2147483647, {{0, 0, 0}, {0, 0, 0}}},
        {R"t(set("7"))t", 0, 0, {{0, 0, 0}, {0, 0, 0}}},
        {"set", 0, 0, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const SSetCase& c : cases) {
        SCOPED_TRACE(c.command);
        CWarningCapture warnings;
        CRandomGenerator random(1);
        CMatrix u(2, 3);
        MarkAllCachesValid(u);
        std::string formula;
        // Starting from -5 shows that a reported 0 was really written by the statement.
        std::int32_t row = -5, col = -5;
        // The position object refers to these three variables, so the results appear in them after
        // the call.
        RunSetStatement(c.command, u, SSetPosition{formula, row, col}, random);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
        EXPECT_TRUE(approx::RowsNear(u, c.expected, approx::Relative(0.0)));
        // Both values that get written, 5 and i, are nonzero, so a difference from the zero matrix
        // tells reliably whether the caches should be gone.
        const bool written = !approx::RowsNear(u, {{0, 0, 0}, {0, 0, 0}}, approx::Relative(0.0));
        EXPECT_EQ(AnyCacheValid(u), !written);
        EXPECT_TRUE(warnings.None());
    }
}

// Unlike the init texts, the formula reported here keeps both quotes.
TEST(SetStatement, KeepsQuotedFormulaAndWidensTheBand) {
    CRandomGenerator random(1);
    CMatrix u(3, 3);
    // The band covers columns 2 and 3, so the write to column 1 falls outside it and would read
    // back as zero if the band stayed as it is.
    u.Row(0).SetBand(1, 2);
    std::string formula;
    std::int32_t row = 0, col = 0;
    RunSetStatement(R"t(set("x*10+y",1,1))t", u, SSetPosition{formula, row, col}, random);
    EXPECT_EQ(formula, "\"x*10+y\"");
    EXPECT_EQ(u.ElementAt(0, 0), 11.0); // stored outside the old band, which now covers it
    RunSetStatement(R"t(set("x*10+y",1,2))t", u, SSetPosition{formula, row, col}, random);
    EXPECT_EQ(u.ElementAt(0, 1), 12.0);
}

} // namespace
