// Delimited text and Matrix Market: number forms, round trips, the symmetric
// kinds and refused texts.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "exchange/DelimitedText.h"
#include "exchange/MatrixExchange.h"
#include "exchange/MatrixMarket.h"
#include "exchange/NumberText.h"
#include "support/Approx.h"
#include "support/RowName.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using rowname::PrintTo;

// ---- number forms -------------------------------------------------------

struct ComplexForm {
    const char* name;
    const char* text;
    bool bOk;
    // Not looked at when bOk is false, so refused rows leave it empty.
    CComplex value;
};

class ComplexForms : public testing::TestWithParam<ComplexForm> {};

TEST_P(ComplexForms, ReadAsWritten) {
    const ComplexForm& form = GetParam();
    // A value none of the rows expects, so a parser that wrote to its output before refusing the
    // text would show.
    CComplex value(99.0, 99.0);
    ASSERT_EQ(ParseComplex(form.text, value), form.bOk) << form.text;
    if (!form.bOk) {
        EXPECT_EQ(value.m_re, 99.0) << "a refused text leaves the value alone";
        return;
    }
    EXPECT_EQ(value.m_re, form.value.m_re);
    EXPECT_EQ(value.m_im, form.value.m_im);
    // -0.0 equals 0.0 in the comparison above, so the sign is checked apart. The row "1-0i"
    // depends on it: its imaginary part must be -0.0.
    EXPECT_EQ(std::signbit(value.m_im), std::signbit(form.value.m_im));
}

// Texts out of range are accepted and not refused: "1e999" reads as infinity and "-1e-999" as
// zero. Of the doubled signs just "+-" is taken, so "1+-2i" is 1-2i while "1-+2i" and "1+--2i" are
// refused. An exponent belongs to the number before the unit, so "1e-3i" is purely imaginary.
// "0x10" is refused although strtod would read it as 16.
INSTANTIATE_TEST_SUITE_P(
    Text, ComplexForms,
    testing::Values(
        ComplexForm{"Real", "1.5", true, {1.5, 0}}, ComplexForm{"PlusSign", "+4", true, {4, 0}},
        ComplexForm{"Exponent", "-2.5e-3", true, {-2.5e-3, 0}},
        ComplexForm{"TrailingPoint", "3.", true, {3, 0}},
        ComplexForm{"SuffixI", "1.5-2i", true, {1.5, -2}},
        ComplexForm{"SuffixJ", "1.5-2j", true, {1.5, -2}},
        ComplexForm{"UpperCaseUnit", "1.5+2I", true, {1.5, 2}},
        ComplexForm{"PureImaginary", "-2i", true, {0, -2}},
        ComplexForm{"UnitAlone", "i", true, {0, 1}}, ComplexForm{"MinusUnit", "3-i", true, {3, -1}},
        ComplexForm{"NegativeZeroImaginary", "1-0i", true, {1, -0.0}},
        ComplexForm{"Pair", "(1.5,-2)", true, {1.5, -2}},
        ComplexForm{"PairWithBlanks", " ( 1.5 , -2 ) ", true, {1.5, -2}},
        ComplexForm{"BlanksAroundSign", "1.5 - 2i", true, {1.5, -2}},
        ComplexForm{"ExponentsBothParts", "1e+5-2e-3i", true, {1e5, -2e-3}},
        ComplexForm{"ImaginaryExponentOnly", "1e-3i", true, {0, 1e-3}},
        ComplexForm{"Infinity", "inf", true, {kInf, 0}},
        ComplexForm{"DisplayInfinity", "-1.#INF", true, {-kInf, 0}},
        ComplexForm{"Overflow", "1e999", true, {kInf, 0}},
        ComplexForm{"Underflow", "-1e-999", true, {-0.0, 0}}, ComplexForm{"Empty", "", false, {}},
        ComplexForm{"Word", "abc", false, {}}, ComplexForm{"TwoNumbers", "1 2", false, {}},
        ComplexForm{"BlankInsideImaginary", "1 2i", false, {}},
        ComplexForm{"NumpyPlusMinus", "1+-2i", true, {1, -2}},
        ComplexForm{"DoubleSign", "1+--2i", false, {}},
        ComplexForm{"MinusPlus", "1-+2i", false, {}},
        ComplexForm{"PairOfThree", "(1,2,3)", false, {}},
        ComplexForm{"OpenPair", "(1,2", false, {}}, ComplexForm{"Hexadecimal", "0x10", false, {}}),
    RowName());

// Seventeen digits tell all doubles apart, and so they show that 0.1 is not stored exactly;
// fifteen hide it. The complex form writes both parts, the imaginary one with its sign and number:
// {0, 1} is "0+1i" and not "i".
TEST(NumberText, WritesDigitsAndComplexAsReImI) {
    EXPECT_EQ(FormatReal(0.1, 15), "0.1");
    EXPECT_EQ(FormatReal(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(FormatReal(1e-20, 15), "1e-20");
    EXPECT_EQ(FormatComplex({1.5, -2}, 15), "1.5-2i");
    EXPECT_EQ(FormatComplex({0, 1}, 15), "0+1i");
    EXPECT_EQ(FormatComplex({-kInf, kInf}, 15), "-inf+infi");
}

struct SNumberTextCase {
    // A friend defined inside the struct is found by the argument's type, so a failing case prints
    // its name.
    friend void PrintTo(const SNumberTextCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    CComplex value;
    int digits;
    const char* text;
};

class NumberTexts : public testing::TestWithParam<SNumberTextCase> {};

// Each text is what is written; it reads back to the value itself at the
// shortest form, and to a finite value at every digit count.
TEST_P(NumberTexts, WriteAndReadBack) {
    const SNumberTextCase& c = GetParam();
    // A negative zero counts as an imaginary part. {1, -0.0} must be written as "1-0i"; FormatReal
    // would give "1", which reads back with a positive zero.
    const bool bComplex = c.value.m_im != 0.0 || std::signbit(c.value.m_im);
    const std::string text =
        bComplex ? FormatComplex(c.value, c.digits) : FormatReal(c.value.m_re, c.digits);
    EXPECT_EQ(text, c.text);
    CComplex back;
    ASSERT_TRUE(ParseComplex(text, back)) << text;
    // Bits are compared for the shortest form alone. A fixed count such as 15 may round 1/3 to a
    // neighbouring double, so for those rows the text and the finiteness are checked.
    if (c.digits == kShortestDigits) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.m_re),
                  std::bit_cast<std::uint64_t>(c.value.m_re));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.m_im),
                  std::bit_cast<std::uint64_t>(c.value.m_im));
    }
    // A finite value may not turn into infinity by rounding. This is the reason for the rows that
    // write the largest double with few digits.
    EXPECT_EQ(std::isfinite(back.m_re), std::isfinite(c.value.m_re));
}

// The largest finite double, so any text rounded upward from it lies outside the range.
constexpr double kLargest = 1.7976931348623157e308;

// Rounding the largest double to 15 digits would normally give 1.79769313486232e+308, which reads
// back as infinity, so the last digit is cut to 1 instead. At 16 digits the text ends in 315 and
// not 316 for the same reason, and at one digit it is 1e+308 rather than 2e+308.
// "FifteenDigitsStillRound" checks an ordinary value at the same digit count.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTexts,
    testing::Values(
        SNumberTextCase{"ShortestTenth", {0.1, 0}, kShortestDigits, "0.1"},
        SNumberTextCase{"ShortestThird", {1.0 / 3.0, 0}, kShortestDigits, "0.3333333333333333"},
        SNumberTextCase{
            "ShortestLargest", {kLargest, 0}, kShortestDigits, "1.7976931348623157e+308"},
        SNumberTextCase{"ShortestAboveFifteenDigitLimit",
                        {1.797693134862315e308, 0},
                        kShortestDigits,
                        "1.797693134862315e+308"},
        SNumberTextCase{"ShortestSmallestSubnormal", {5e-324, 0}, kShortestDigits, "5e-324"},
        SNumberTextCase{"ShortestNegativeZero", {-0.0, 0}, kShortestDigits, "-0"},
        SNumberTextCase{
            "FifteenDigitsLargestTowardZero", {kLargest, 0}, 15, "1.79769313486231e+308"},
        SNumberTextCase{
            "FifteenDigitsNegativeLargest", {-kLargest, 0}, 15, "-1.79769313486231e+308"},
        SNumberTextCase{"OneDigitLargest", {kLargest, 0}, 1, "1e+308"},
        SNumberTextCase{"SixteenDigitsLargest", {kLargest, 0}, 16, "1.797693134862315e+308"},
        SNumberTextCase{"FifteenDigitsStillRound", {1.0 / 3.0, 0}, 15, "0.333333333333333"},
        SNumberTextCase{"ComplexNegativeZeroReal", {-0.0, 1}, kShortestDigits, "-0+1i"},
        SNumberTextCase{"ComplexNegativeZeroImaginary", {1, -0.0}, kShortestDigits, "1-0i"},
        SNumberTextCase{"ComplexBothNegativeZero", {-0.0, -0.0}, 15, "-0-0i"}),
    RowName());

// ---- round trips ----------------------------------------------------------

// Random elements over the whole range of doubles, with the values that are
// hardest to write exactly mixed in.
CMatrix RandomMatrix(std::uint32_t rows, std::uint32_t cols, bool bComplex, unsigned seed) {
    // A fixed seed gives the same random sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(seed);
    // The mantissa is scaled by a power of two from -300 to 300, so drawn values stay below 2^300,
    // about 2e90. The ends of the double range come from the specials.
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    const double specials[] = {-0.0,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               -kInf,
                               0.1};
    // Kept outside the lambda and captured by reference, so the specials come in turn over the
    // whole matrix. After six of them the list starts again.
    std::size_t next = 0;
    auto draw = [&]() {
        // About one draw in seven takes a special value, which leaves the two kinds mixed in any
        // matrix of some size.
        if (random() % 7 == 0) return specials[next++ % std::size(specials)];
        return std::ldexp(mantissa(random), exponent(random));
    };
    CMatrix m(rows, cols);
    // Both draws of a complex element are arguments of one call, and C++ leaves their order to the
    // compiler. Two builds may therefore fill the matrix differently from one seed; the tests
    // compare a matrix with its own copy read back, so that does no harm.
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c < cols; ++c)
            m.SetElement(r, c, CComplex(draw(), bComplex ? draw() : 0.0));
    return m;
}

// Compares bits because -0.0 and 0.0 are equal as values and the random elements contain both
// signs of zero. The message counts rows and columns from 1 and shows the values, which is enough
// to find the element in the written text.
testing::AssertionResult SameBits(const CMatrix& actual, const CMatrix& expected) {
    if (actual.Rows() != expected.Rows() || actual.Cols() != expected.Cols())
        return testing::AssertionFailure() << "size " << actual.Rows() << "x" << actual.Cols();
    for (std::uint32_t r = 0; r < expected.Rows(); ++r)
        for (std::uint32_t c = 0; c < expected.Cols(); ++c) {
            const CComplex a = actual.ElementAt(r, c);
            const CComplex e = expected.ElementAt(r, c);
            if (std::bit_cast<std::uint64_t>(a.m_re) != std::bit_cast<std::uint64_t>(e.m_re) ||
                std::bit_cast<std::uint64_t>(a.m_im) != std::bit_cast<std::uint64_t>(e.m_im))
                return testing::AssertionFailure()
                       << "element (" << r + 1 << "," << c + 1 << ") reads " << a.m_re << ","
                       << a.m_im << " for " << e.m_re << "," << e.m_im;
        }
    return testing::AssertionSuccess();
}

struct RoundTrip {
    const char* name;
    // Used for writing and for reading alike. With Sniffed the reader is not told the format and
    // has to recognize it from the text.
    EMatrixFormat format;
    std::uint32_t rows;
    std::uint32_t cols;
    bool bComplex;
};

class RoundTrips : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, SeventeenDigitsReadBackBitForBit) {
    const RoundTrip& trip = GetParam();
    // The seed follows from the size, for example 3 * 31 + 17 = 110 for the 3 x 17 matrix, so each
    // shape has its own repeatable elements.
    const CMatrix original =
        RandomMatrix(trip.rows, trip.cols, trip.bComplex, trip.rows * 31 + trip.cols);
    const std::string text = WriteMatrixText(original, trip.format, kExactDigits);
    const CMatrixReadResult read = ReadMatrixText(text, trip.format);
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(SameBits(read.m_matrix, original));
    // Realness must come out of the text: a real matrix is written without imaginary parts and
    // reads back as real, a complex one as complex. It also has to be known right after reading,
    // with no scan asked for here.
    EXPECT_EQ(read.m_matrix.IsReal(), !trip.bComplex);
    EXPECT_TRUE(read.m_matrix.IsRealKnown());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTrips,
    testing::Values(RoundTrip{"CsvOneByOne", EMatrixFormat::Csv, 1, 1, false},
                    RoundTrip{"CsvRealWide", EMatrixFormat::Csv, 3, 17, false},
                    RoundTrip{"CsvComplex200", EMatrixFormat::Csv, 200, 200, true},
                    RoundTrip{"TsvReal200", EMatrixFormat::Tsv, 200, 200, false},
                    RoundTrip{"TsvComplexTall", EMatrixFormat::Tsv, 40, 2, true},
                    RoundTrip{"BlankTextComplex", EMatrixFormat::BlankText, 9, 9, true},
                    RoundTrip{"MatrixMarketOneByOne", EMatrixFormat::MatrixMarket, 1, 1, true},
                    RoundTrip{"MatrixMarketReal", EMatrixFormat::MatrixMarket, 57, 31, false},
                    RoundTrip{"MatrixMarketComplex200", EMatrixFormat::MatrixMarket, 200, 200,
                              true},
                    RoundTrip{"SniffedMatrixMarket", EMatrixFormat::Sniffed, 5, 4, true}),
    RowName());

// The shortest text of 1/3 has 16 digits, where a fixed count of 17 would write one more. In the
// second matrix a single complex element puts the whole matrix in complex form, so 3 is written as
// "3+0i".
TEST(DelimitedText, ByDefaultWritesTheShortestTextThatReadsBack) {
    const CMatrix m = FromRows({{1.0 / 3.0, 2}, {-0.5, 1e-20}});
    EXPECT_EQ(WriteDelimitedText(m, ',', kExchangeDigits), "0.3333333333333333,2\n-0.5,1e-20\n");
    EXPECT_EQ(WriteDelimitedText(FromRows({{{1, 2}, 3}}), '\t', kExchangeDigits), "1+2i\t3+0i\n");
}

// ---- delimited text as found in the wild ----------------------------------

struct DelimitedCase {
    const char* name;
    const char* text;
    MatrixRows expected;
    // True where the reader must leave a note because it skipped a line of column names.
    bool bHeaderNote;
};

class DelimitedTexts : public testing::TestWithParam<DelimitedCase> {};

// The tolerance of zero asks for the exact numbers. The note is checked both ways: a header must
// be reported, and a text without one must give no note.
TEST_P(DelimitedTexts, ReadAsTheEyeSeesThem) {
    const DelimitedCase& row = GetParam();
    const CMatrixReadResult read = ReadDelimitedText(row.text);
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(approx::RowsNear(read.m_matrix, row.expected, approx::Relative(0.0)));
    EXPECT_EQ(!read.m_note.empty(), row.bHeaderNote) << read.m_note;
}

// A comma is a decimal sign once a semicolon or tab separates the elements: "1,5;2" is 1.5 and 2.
// Blanks around a tab belong to no element, and blank lines at the end are no rows. The byte order
// mark stands in a string literal of its own because a hexadecimal escape takes all hex digits
// that follow, so the 7 of "7,8" would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Text, DelimitedTexts,
    testing::Values(
        DelimitedCase{"Comma", "1,2\n3,4\n", {{1, 2}, {3, 4}}, false},
        DelimitedCase{"SpreadsheetBlock", "1\t2\r\n3\t4\r\n\r\n", {{1, 2}, {3, 4}}, false},
        DelimitedCase{"EmptyTabCellIsAnElementNotASeparator", "1 \t 2\n", {{1, 2}}, false},
        DelimitedCase{"Semicolons", "1;2.5\n3;4\n", {{1, 2.5}, {3, 4}}, false},
        DelimitedCase{
            "DecimalCommaWithSemicolons", "1,5;2\n-3,25;4\n", {{1.5, 2}, {-3.25, 4}}, false},
        DelimitedCase{"DecimalCommaWithTabs", "1,5\t2\n", {{1.5, 2}}, false},
        DelimitedCase{"Blanks", "  1   2  3\n4 5 6", {{1, 2, 3}, {4, 5, 6}}, false},
        DelimitedCase{"HeaderSkipped", "a,b\n1,2\n", {{1, 2}}, true},
        DelimitedCase{
            "QuotedHeaderAfterComment", "# made by hand\n\"x, one\",\"y\"\n1,2\n", {{1, 2}}, true},
        DelimitedCase{"QuotedComplexWithBlanks", "\"1.5 - 2i\",3\n", {{{1.5, -2}, 3}}, false},
        DelimitedCase{"PairsKeepTheirComma", "(1,2),(3,-4)\n", {{{1, 2}, {3, -4}}}, false},
        DelimitedCase{"PairsInBlankText", "(1, 2) 5j\n", {{{1, 2}, {0, 5}}}, false},
        DelimitedCase{"ByteOrderMark",
                      "\xEF\xBB\xBF"
                      "7,8\n",
                      {{7, 8}},
                      false},
        DelimitedCase{"QuotedQuoteIsText", "\"a\"\"b\",c\n5,6\n", {{5, 6}}, true},
        DelimitedCase{"NoFinalLineEnd", "1,2\n3,4", {{1, 2}, {3, 4}}, false}),
    RowName());

// Blank and comment lines count: the names stand on the third line of the text, although they are
// the first line with content.
TEST(DelimitedText, HeaderNoteNamesItsLine) {
    const CMatrixReadResult read = ReadDelimitedText("\n% note\nre,im\n1,2\n");
    ASSERT_TRUE(read.m_bOk);
    EXPECT_EQ(read.m_note, "Line 3 holds no numbers and was skipped as column names.");
}

// Tabs and semicolons win over commas, which may be decimal signs. A separator inside quotes or
// inside a pair is ignored, so "(1,2) (3,4)" is separated by blanks, and a comment line has no
// say: the comma in "# a, b" does not count.
TEST(DelimitedText, SeparatorIsFoundOutsideQuotesAndPairs) {
    EXPECT_EQ(DetectSeparator("1\t2,5\n"), '\t');
    EXPECT_EQ(DetectSeparator("1;2,5\n"), ';');
    EXPECT_EQ(DetectSeparator("\"a;b\",1\n"), ',');
    EXPECT_EQ(DetectSeparator("(1,2) (3,4)\n"), kBlankSeparated);
    EXPECT_EQ(DetectSeparator("# a, b\n1 2\n"), kBlankSeparated);
}

// ---- Matrix Market kinds --------------------------------------------------

struct MarketCase {
    const char* name;
    const char* text;
    MatrixRows expected;
};

class MarketKinds : public testing::TestWithParam<MarketCase> {};

// The result is a full matrix whatever the kind, so the expected rows include the elements that
// the file leaves to symmetry or leaves out as zero.
TEST_P(MarketKinds, ReadIntoADenseMatrix) {
    const CMatrixReadResult read = ReadMatrixMarket(GetParam().text);
    ASSERT_TRUE(read.m_bOk) << read.m_error;
    EXPECT_TRUE(approx::RowsNear(read.m_matrix, GetParam().expected, approx::Relative(0.0)));
}

// Array files run down the columns: 1 4 2 5 3 6 at 2 x 3 gives the rows 1 2 3 and 4 5 6. Symmetric
// kinds list the lower triangle, and skew ones start below the diagonal, so 1 2 3 fills (2,1),
// (3,1), (3,2) and the mirrored elements get a minus sign. A Hermitian 2+3i at (2,1) gives 2-3i at
// (1,2). Repeated coordinates add up, 1.5 + 0.5 = 2, and pattern entries stand for 1. The words of
// the banner are read in any case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarketKinds,
    testing::Values(
        MarketCase{"ArrayGeneralIsColumnMajor",
                   "%%MatrixMarket matrix array real general\n% c\n2 3\n1\n4\n2\n5\n3\n6\n",
                   {{1, 2, 3}, {4, 5, 6}}},
        MarketCase{"ArraySymmetricLowerTriangle",
                   "%%MatrixMarket matrix array real symmetric\n3 3\n1\n2\n3\n4\n5\n6\n",
                   {{1, 2, 3}, {2, 4, 5}, {3, 5, 6}}},
        MarketCase{"ArraySkewBelowDiagonal",
                   "%%MatrixMarket matrix array real skew-symmetric\n3 3\n1\n2\n3\n",
                   {{0, -1, -2}, {1, 0, -3}, {2, 3, 0}}},
        MarketCase{"ArrayHermitianConjugates",
                   "%%MatrixMarket matrix array complex hermitian\n2 2\n1 0\n2 3\n4 0\n",
                   {{1, {2, -3}}, {{2, 3}, 4}}},
        MarketCase{
            "ArrayInteger", "%%MatrixMarket matrix array integer general\n1 2\n7\n-8\n", {{7, -8}}},
        MarketCase{"CoordinateGeneralAddsRepeats",
                   "%%MatrixMarket matrix coordinate real general\n2 2 3\n1 2 1.5\n2 1 -1\n"
                   "1 2 0.5\n",
                   {{0, 2}, {-1, 0}}},
        MarketCase{"CoordinateSymmetric",
                   "%%MatrixMarket matrix coordinate real symmetric\n3 3 2\n3 1 9\n2 2 4\n",
                   {{0, 0, 9}, {0, 4, 0}, {9, 0, 0}}},
        MarketCase{"CoordinateSkew",
                   "%%MatrixMarket matrix coordinate real skew-symmetric\n2 2 1\n2 1 5\n",
                   {{0, -5}, {5, 0}}},
        MarketCase{"CoordinateHermitian",
                   "%%matrixmarket MATRIX Coordinate COMPLEX Hermitian\n2 2 2\n1 1 3 0\n"
                   "2 1 1 2\n",
                   {{3, {1, -2}}, {{1, 2}, 0}}},
        MarketCase{"CoordinatePattern",
                   "%%MatrixMarket matrix coordinate pattern general\n\n2 3 2\n1 3\n\n2 1\n",
                   {{0, 0, 1}, {1, 0, 0}}},
        MarketCase{"CrlfAndByteOrderMark",
                   "\xEF\xBB\xBF%%MatrixMarket matrix array real general\r\n1 1\r\n2.5\r\n",
                   {{2.5}}}),
    RowName());

TEST(MatrixMarket, WritesTheDenseArrayWithTheCaptionAsAComment) {
    CMatrix m = FromRows({{1, 2}, {3, {4, -1}}});
    // The line break in the caption has to become a blank. Otherwise "lines" would stand on a line
    // without the percent sign and be read as the size line.
    m.SetCaption("two\nlines");
    // One complex element makes the field complex, so each entry line has two numbers. The entries
    // go down the columns: 1, 3, 2, 4-1i.
    EXPECT_EQ(
        WriteMatrixMarket(m, kExchangeDigits),
        "%%MatrixMarket matrix array complex general\n% two lines\n2 2\n1 0\n3 0\n2 0\n4 -1\n");
}

TEST(MatrixMarket, MatricesWithoutElementsKeepTheirShape) {
    // With no elements the size line is the last one, and it alone carries the shape. That is why
    // 3 x 0, 0 x 3 and 0 x 0 are told apart, and the reader must accept a file that ends there.
    for (const auto& [rows, cols] : {std::pair{3u, 0u}, std::pair{0u, 3u}, std::pair{0u, 0u}}) {
        const std::string text = WriteMatrixMarket(CMatrix(rows, cols), kExchangeDigits);
        EXPECT_EQ(text, "%%MatrixMarket matrix array real general\n" + std::to_string(rows) + " " +
                            std::to_string(cols) + "\n");
        const CMatrixReadResult read = ReadMatrixMarket(text);
        ASSERT_TRUE(read.m_bOk) << read.m_error;
        EXPECT_EQ(read.m_matrix.Rows(), rows);
        EXPECT_EQ(read.m_matrix.Cols(), cols);
    }
    // The coordinate form has a third number, the count of entries, which is zero here.
    const CMatrixReadResult coordinate =
        ReadMatrixMarket("%%MatrixMarket matrix coordinate real general\n0 4 0\n");
    ASSERT_TRUE(coordinate.m_bOk) << coordinate.m_error;
    EXPECT_EQ(coordinate.m_matrix.Cols(), 4u);
}

// ---- refused texts --------------------------------------------------------

struct Refusal {
    const char* name;
    EMatrixFormat format;
    // A string and not a pointer, because several rows build their text while the table is made;
    // the largest ones run to about eight megabytes.
    std::string text;
    const char* message;
};

class RefusedTexts : public testing::TestWithParam<Refusal> {};

// The whole message is compared, so changing a word in the reader's errors means changing it here
// too. Lines and columns in the messages count from 1.
TEST_P(RefusedTexts, SayWhyAndWhere) {
    const CMatrixReadResult read = ReadMatrixText(GetParam().text, GetParam().format);
    EXPECT_FALSE(read.m_bOk);
    EXPECT_EQ(read.m_error, GetParam().message);
}

// The start of a valid banner. Rows that use it get past the check of the first word, so their
// error comes from the format, the field, the size or the entries.
const std::string kMM = "%%MatrixMarket matrix ";

// rows lines of cols zeros.
std::string ZeroRows(std::size_t rows, std::size_t cols, char separator) {
    // Starts as separators alone, then zeros go to the even places and the last separator becomes
    // the line end: three columns with ',' give "0,0,0\n". cols must be at least 1, since back()
    // needs a character.
    std::string line(2 * cols, separator);
    for (std::size_t c = 0; c < cols; ++c)
        line[2 * c] = '0';
    line.back() = '\n';
    std::string text;
    for (std::size_t r = 0; r < rows; ++r)
        text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTexts,
    testing::Values(
        Refusal{"Empty", EMatrixFormat::Csv, "", "the text holds no matrix elements"},
        Refusal{"OnlyAHeader", EMatrixFormat::Csv, "a,b\n", "the text holds no matrix elements"},
        Refusal{"Ragged", EMatrixFormat::Csv, "1,2\n3\n",
                "line 2 has 1 elements where line 1 has 2"},
        Refusal{"NotANumber", EMatrixFormat::Csv, "1,2\n3,x4\n",
                "line 2, column 2: \"x4\" is not a number"},
        Refusal{"OpenQuote", EMatrixFormat::Csv, "1,2\n\"3,4\n5,6\n",
                "line 2: a quoted element is not closed"},
        Refusal{"TextAfterQuote", EMatrixFormat::Csv, "\"1\"x,2\n",
                "line 1, column 1: text follows a closing quote"},
        Refusal{"TooManyColumns", EMatrixFormat::Csv, ZeroRows(1, 4194305, ','),
                "line 1: a 1 x 4194305 matrix is too large: a matrix holds at most 4194304 "
                "elements"},
        // Within the element limit, but its column map and elements take more
        // memory than the largest square matrix.
        Refusal{"RowBeyondTheMemory", EMatrixFormat::Csv, ZeroRows(1, 4194304, ','),
                "line 1: a 1 x 4194304 matrix is too large: it needs more memory than one "
                "command may take"},
        Refusal{"TooManyRows", EMatrixFormat::BlankText, ZeroRows(2049, 2048, ' '),
                "line 2049: a 2049 x 2048 matrix is too large: a matrix holds at most 4194304 "
                "elements"},
        Refusal{"MarketBadBanner", EMatrixFormat::MatrixMarket, "%%MatrixMarket vector x\n",
                "line 1: the banner must name matrix, a format, a field and a symmetry"},
        Refusal{"MarketNotMatrix", EMatrixFormat::MatrixMarket,
                "%%MatrixMarket vector array real general\n",
                "line 1: only matrices can be read, not \"vector\""},
        Refusal{"MarketUnknownField", EMatrixFormat::MatrixMarket,
                kMM + "array quaternion general\n",
                "line 1: unknown field \"quaternion\" (real, complex, integer or pattern)"},
        Refusal{"MarketPatternArray", EMatrixFormat::MatrixMarket, kMM + "array pattern general\n",
                "line 1: a pattern matrix must be in coordinate format"},
        Refusal{"MarketNoBanner", EMatrixFormat::MatrixMarket, "1 1\n2\n",
                "line 1: not a Matrix Market file (the first line must start with %%MatrixMarket)"},
        Refusal{"MarketNoSize", EMatrixFormat::MatrixMarket, kMM + "array real general\n% c\n",
                "the file ends before the size line"},
        Refusal{"MarketBadSize", EMatrixFormat::MatrixMarket, kMM + "array real general\n2 x\n",
                "line 2: the size line must hold rows and columns"},
        Refusal{"MarketZeroRowsWithAnEntry", EMatrixFormat::MatrixMarket,
                kMM + "array real general\n0 3\n1\n",
                "line 3: more entries than the 0 of the size line"},
        Refusal{"MarketHuge", EMatrixFormat::MatrixMarket,
                kMM + "coordinate real general\n4000000000 4000000000 1\n",
                "line 2: a 4000000000 x 4000000000 matrix is too large: a matrix holds at most "
                "4194304 elements"},
        // A billion rows of no columns are a billion row objects: refused, not built.
        Refusal{"MarketRowsWithoutColumns", EMatrixFormat::MatrixMarket,
                kMM + "array real general\n1000000000 0\n",
                "line 2: a 1000000000 x 0 matrix is too large: a matrix holds at most 4194304 "
                "elements"},
        Refusal{"MarketSymmetricNotSquare", EMatrixFormat::MatrixMarket,
                kMM + "array real symmetric\n2 3\n",
                "line 2: a symmetric kind needs a square matrix"},
        Refusal{"MarketCountAboveSize", EMatrixFormat::MatrixMarket,
                kMM + "coordinate real general\n2 2 5\n",
                "line 2: 5 entries are more than the matrix holds"},
        Refusal{"MarketShort", EMatrixFormat::MatrixMarket, kMM + "array real general\n2 1\n1\n",
                "the file ends after 1 of the 2 entries"},
        Refusal{"MarketLong", EMatrixFormat::MatrixMarket, kMM + "array real general\n1 1\n1\n2\n",
                "line 4: more entries than the 1 of the size line"},
        Refusal{"MarketEntryNotANumber", EMatrixFormat::MatrixMarket,
                kMM + "array real general\n1 1\nabc\n", "line 3: the entry is not a number"},
        Refusal{"MarketComplexEntryOneNumber", EMatrixFormat::MatrixMarket,
                kMM + "array complex general\n1 1\n1\n", "line 3: an entry must hold 2 numbers"},
        Refusal{"MarketRowOutside", EMatrixFormat::MatrixMarket,
                kMM + "coordinate real general\n2 2 1\n3 1 1\n",
                "line 3: row \"3\" is not in 1 to 2"},
        Refusal{"MarketColumnZero", EMatrixFormat::MatrixMarket,
                kMM + "coordinate real general\n2 2 1\n1 0 1\n",
                "line 3: column \"0\" is not in 1 to 2"},
        Refusal{"MarketSkewDiagonal", EMatrixFormat::MatrixMarket,
                kMM + "coordinate real skew-symmetric\n2 2 1\n1 1 1\n",
                "line 3: a skew-symmetric matrix has no diagonal entries"}),
    RowName());

} // namespace
