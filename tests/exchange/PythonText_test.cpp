// Delimited text as Python writes and reads it: complex numbers in Python's
// and numpy's forms, the three complex forms written, pandas' column-number
// headers and index columns, and empty cells.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "exchange/DelimitedText.h"
#include "exchange/NumberText.h"
#include "support/Approx.h"
#include "support/RowName.h"

namespace {

using rowname::PrintTo;

// Tests the parsing of single complex numbers and the reading and writing of delimited text. Most
// cases are table rows: each holds an input text with the value or matrix expected, and for whole
// texts also the note that reports what the reader skipped, dropped or filled in. One
// parameterised body per table runs its rows. The written complex forms are checked in both
// directions, first against exact text and then by reading that text back without naming its
// separator or form.
struct PythonNumber {
    const char* name;
    const char* text;
    CComplex value;
};

class PythonNumbers : public testing::TestWithParam<PythonNumber> {};

TEST_P(PythonNumbers, ReadAsPythonMeansThem) {
    const PythonNumber& row = GetParam();
    CComplex value;
    ASSERT_TRUE(ParseComplex(row.text, value)) << row.text;
    // Bits are compared because the rows include a NaN, which never equals itself, and a real part
    // of -0, which == would not tell from 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.m_re),
              std::bit_cast<std::uint64_t>(row.value.m_re));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.m_im),
              std::bit_cast<std::uint64_t>(row.value.m_im));
}

// What repr(complex), str(numpy.complex128) and numpy.savetxt write.
INSTANTIATE_TEST_SUITE_P(
    Text, PythonNumbers,
    testing::Values(PythonNumber{"Repr", "(1.5+2j)", {1.5, 2}},
                    PythonNumber{"ReprNegativeParts", "(-0-2j)", {-0.0, -2}},
                    PythonNumber{"PureImaginaryRepr", "2j", {0, 2}},
                    PythonNumber{"UnparenthesisedJ", "1.5-2J", {1.5, -2}},
                    PythonNumber{"SavetxtNegativeImaginary",
                                 "(1.000000000000000000e+00+-2.500000000000000000e-01j)",
                                 {1, -0.25}},
                    PythonNumber{"SavetxtPositive", " (3.0e+00+4.0e+00j)", {3, 4}},
                    PythonNumber{"PairWithBlank", "(1.5, -2)", {1.5, -2}},
                    PythonNumber{"NotANumberParts",
                                 "(nan+nanj)",
                                 {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::quiet_NaN()}},
                    PythonNumber{"Infinities",
                                 "(inf-infj)",
                                 {std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()}}),
    RowName());

// A plain TEST may share its name with the parameterised suite, because those instances run under
// the prefix Text/. The texts cover a doubled pair, a missing parenthesis on either side, an empty
// pair and characters left over after the closing one.
TEST(PythonNumbers, NestedOrUnbalancedParenthesesAreRefused) {
    CComplex value;
    for (const char* text : {"((1+2j))", "(1+2j", "1+2j)", "()", "(1+2j)(3)"})
        EXPECT_FALSE(ParseComplex(text, value)) << text;
}

TEST(ComplexFormats, EachFormIsWrittenAndReadBack) {
    // The plain 3 has no imaginary part, yet each form must write one for it: 3+0i, 3+0j or (3,0).
    // The -0 must keep its sign in the text.
    const CMatrix m = FromRows({{{1.5, -2}, 3}, {{0, 0.1}, {-0.0, 1e300}}});
    struct Form {
        EComplexFormat format;
        char separator;
        const char* text;
    };
    // A pair contains a comma itself, so with a comma as separator each cell is quoted; with a tab
    // the same pairs need no quotes.
    const Form forms[] = {
        {EComplexFormat::I, ',', "1.5-2i,3+0i\n0+0.1i,-0+1e+300i\n"},
        {EComplexFormat::J, ',', "1.5-2j,3+0j\n0+0.1j,-0+1e+300j\n"},
        {EComplexFormat::Pair, ',', "\"(1.5,-2)\",\"(3,0)\"\n\"(0,0.1)\",\"(-0,1e+300)\"\n"},
        {EComplexFormat::Pair, '\t', "(1.5,-2)\t(3,0)\n(0,0.1)\t(-0,1e+300)\n"},
        {EComplexFormat::J, kBlankSeparated, "1.5-2j 3+0j\n0+0.1j -0+1e+300j\n"},
    };
    for (const Form& form : forms) {
        const std::string text =
            WriteDelimitedText(m, form.separator, kShortestDigits, form.format);
        EXPECT_EQ(text, form.text);
        // Neither the separator nor the complex form is passed on, so the reader has to work out
        // both from the text.
        const CMatrixReadResult read = ReadDelimitedText(text);
        ASSERT_TRUE(read.m_bOk) << text << read.m_error;
        EXPECT_TRUE(approx::RowsNear(read.m_matrix, {{{1.5, -2}, 3}, {{0, 0.1}, {-0.0, 1e300}}},
                                     approx::Relative(0.0)))
            << text;
        // An empty note means that no line was taken for column names and no cell was counted as
        // empty.
        EXPECT_EQ(read.m_note, "") << text;
    }
    EComplexFormat format = EComplexFormat::I;
    EXPECT_TRUE(ParseComplexFormat("PAIR", format));
    EXPECT_EQ(format, EComplexFormat::Pair);
    EXPECT_FALSE(ParseComplexFormat("k", format));
}

// One text read under a given header mode. The note is compared as a whole, so an empty one
// requires that the reader reports nothing skipped, dropped or filled in.
struct HeaderCase {
    const char* name;
    const char* text;
    EHeaderMode mode;
    MatrixRows expected;
    const char* note;
};

class HeaderCases : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCases, FirstLineAndIndexColumnAsChosen) {
    const HeaderCase& row = GetParam();
    const CMatrixReadResult read = ReadDelimitedText(row.text, row.mode);
    // Stops this row at once, since the matrix and the note mean nothing after a failed read.
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(approx::RowsNear(read.m_matrix, row.expected, approx::Relative(0.0)));
    EXPECT_EQ(read.m_note, row.note);
}

// Under Auto, a first line of numbers counting up from 0 or 1 is skipped in these cases only if it
// has at least two columns, lines follow it, and no cell below, index column aside, is a plain
// integer. So 0,1,2 above 1.5,2.0,3.0 is skipped, while 1,2 above 3.5,4 is data because of the 4.
constexpr EHeaderMode kAuto = EHeaderMode::Auto;

// When the first line is skipped and its first cell is empty, column 1 goes too: ",0,1" above
// "0,1.5,2.0" leaves 1.5 and 2. The column may hold text such as r1, so it must not be parsed as
// numbers. Under No, the same empty cell is data and reads as 0, and under Yes the first line goes
// whatever it holds.
INSTANTIATE_TEST_SUITE_P(
    Text, HeaderCases,
    testing::Values(
        // DataFrame.to_csv(index=False) of a frame of floats.
        HeaderCase{"PandasColumnNumbers",
                   "0,1,2\n1.5,2.0,3.0\n4.0,5.5,6.0\n",
                   kAuto,
                   {{1.5, 2, 3}, {4, 5.5, 6}},
                   "Line 1 holds the column numbers 0 to 2 and was skipped as column names."},
        // DataFrame.to_csv(): the index column under an empty header cell.
        HeaderCase{"PandasIndexColumn",
                   ",0,1\n0,1.5,2.0\n1,3.0,4.5\n",
                   kAuto,
                   {{1.5, 2}, {3, 4.5}},
                   "Line 1 holds the column numbers 0 to 1 and was skipped as column names. "
                   "Column 1 has no name there and was dropped as an index column."},
        HeaderCase{"NamedColumnsAndIndex",
                   ",a,b\nr1,1,2\nr2,3,4\n",
                   kAuto,
                   {{1, 2}, {3, 4}},
                   "Line 1 holds no numbers and was skipped as column names. "
                   "Column 1 has no name there and was dropped as an index column."},
        HeaderCase{"ColumnNumbersFromOne",
                   "1,2,3\n0.5,0.25,0.125\n",
                   kAuto,
                   {{0.5, 0.25, 0.125}},
                   "Line 1 holds the column numbers 1 to 3 and was skipped as column names."},
        HeaderCase{"IntegerMatrixKeepsACountingFirstRow",
                   "1,2,3\n2,1,4\n3,4,1\n",
                   kAuto,
                   {{1, 2, 3}, {2, 1, 4}, {3, 4, 1}},
                   ""},
        HeaderCase{
            "CountingRowAboveSomeIntegersIsData", "1,2\n3.5,4\n", kAuto, {{1, 2}, {3.5, 4}}, ""},
        HeaderCase{"ConsecutiveNumbersAreData", "0,1\n2,3\n", kAuto, {{0, 1}, {2, 3}}, ""},
        HeaderCase{"SingleColumnKeepsItsZero", "0\n1.5\n", kAuto, {{0}, {1.5}}, ""},
        HeaderCase{"OneLineAloneIsData", "0,1,2\n", kAuto, {{0, 1, 2}}, ""},
        HeaderCase{
            "NoKeepsColumnNumbers", "0,1\n1.5,2.5\n", EHeaderMode::No, {{0, 1}, {1.5, 2.5}}, ""},
        HeaderCase{"NoReadsAnEmptyFirstCellAsZero",
                   ",1\n2,3\n",
                   EHeaderMode::No,
                   {{0, 1}, {2, 3}},
                   "1 empty cell read as 0."},
        HeaderCase{"YesSkipsNumbers",
                   "5,6\n1,2\n",
                   EHeaderMode::Yes,
                   {{1, 2}},
                   "Line 1 was skipped as column names."},
        HeaderCase{"YesWithAnIndexColumn",
                   ",7,8\n0,1,2\n",
                   EHeaderMode::Yes,
                   {{1, 2}},
                   "Line 1 was skipped as column names. "
                   "Column 1 has no name there and was dropped as an index column."}),
    RowName());

// The expected note carries the number of empty cells, with the singular "cell" for exactly one.
struct EmptyCellCase {
    const char* name;
    const char* text;
    MatrixRows expected;
    const char* note;
};

class EmptyCells : public testing::TestWithParam<EmptyCellCase> {};

TEST_P(EmptyCells, ReadAsZeroAndCounted) {
    const EmptyCellCase& row = GetParam();
    // No header mode is passed, so these rows also cover the default, which still skips a first
    // line without numbers.
    const CMatrixReadResult read = ReadDelimitedText(row.text);
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(approx::RowsNear(read.m_matrix, row.expected, approx::Relative(0.0)));
    EXPECT_EQ(read.m_note, row.note);
}

// In CommaGaps the first line has one gap and the second has two, before and after the 5, which
// makes 3. A separator at the end of a line opens one more cell, so "1,2," has three columns.
// QuotedEmpty starts with an empty cell too, but its line is data, so column 1 stays and is not
// dropped as an index. Below a header, both notes appear in one string, the header's first.
INSTANTIATE_TEST_SUITE_P(
    Text, EmptyCells,
    testing::Values(
        EmptyCellCase{
            "CommaGaps", "1,,3\n,5,\n", {{1, 0, 3}, {0, 5, 0}}, "3 empty cells read as 0."},
        EmptyCellCase{
            "PastedBlockWithAHole", "1\t2\n3\t\n", {{1, 2}, {3, 0}}, "1 empty cell read as 0."},
        EmptyCellCase{"TrailingSeparator", "1,2,\n", {{1, 2, 0}}, "1 empty cell read as 0."},
        EmptyCellCase{"QuotedEmpty", "\"\",2\n3,4\n", {{0, 2}, {3, 4}}, "1 empty cell read as 0."},
        EmptyCellCase{"BelowAHeader",
                      "a,b\n1,\n",
                      {{1, 0}},
                      "Line 1 holds no numbers and was skipped as column names. 1 empty cell "
                      "read as 0."}),
    RowName());

// The empty header cell marks column 1 as an index, and the line below has no other cell. Dropping
// the column leaves nothing to read, which must be a failure and not an empty matrix.
TEST(EmptyCells, AnIndexColumnOfOneCellLeavesNoMatrix) {
    const CMatrixReadResult read = ReadDelimitedText(",a\n1\n");
    EXPECT_FALSE(read.m_bOk);
}

} // namespace
