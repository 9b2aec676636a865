/*
 * Checks the texts that the display and the print-out show for numbers, the scan that tells
 * whether a matrix is real, and the choice of value for the scalar line. Fixed tables pin exact
 * texts through value-parameterised suites, and fixed-seed random samples then compare the
 * formatters with the C library, which ReferenceGeneral adapts to three-digit exponents. The
 * realness tests build their input with MakeMatrix, which forgets a known answer so that a scan
 * has to run. The scalar line tests pass flags that MakeScalarLine may clear, so they set the
 * flags anew before each call.
 */
#include "ui/DisplayFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "support/RowName.h"

namespace {

// The friend PrintTo is found by argument-dependent lookup, so a failure shows the row's name;
// RowName takes the test's name from the same field.
struct NumberCase {
    friend void PrintTo(const NumberCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double value;
    // The FormatCell text: seven significant digits, with trailing zeros cut but the point kept,
    // so 100 gives "100." here. The FormatLong text in the next field has up to fifteen digits and
    // no bare point.
    const char* normal;
    const char* longText;
};

// The table of example values with their normal and long texts.
const NumberCase kExamples[] = {
    {"Zero", 0.0, "0.", "0"},
    {"One", 1.0, "1.", "1"},
    {"Hundred", 100.0, "100.", "100"},
    {"MinusTwoAndAHalf", -2.5, "-2.5", "-2.5"},
    {"OneThird", 1.0 / 3.0, "0.3333333", "0.333333333333333"},
    {"TwoThirds", 2.0 / 3.0, "0.6666667", "0.666666666666667"},
    {"Pi", 3.14159265358979, "3.141593", "3.14159265358979"},
    {"SevenDigits", 1234567.0, "1234567.", "1234567"},
    {"EightDigits", 12345678.0, "1.234568e+007", "12345678"},
    {"FiveHundredths", 0.05, "5.e-002", "0.05"},
    {"SmallFraction", 0.0123456789, "1.234568e-002", "0.0123456789"},
    {"TenToMinusTen", 1e-10, "1.e-010", "1e-010"},
};

class ExampleTable : public testing::TestWithParam<NumberCase> {};

TEST_P(ExampleTable, NormalAndLongTextsMatch) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(FormatCell(c.value), c.normal);
    EXPECT_EQ(FormatLong(c.value), c.longText);
    // The To forms write into the caller's buffer and return the length. Building the string from
    // that length checks the return value, and EXPECT_STREQ checks the terminating null as well.
    char buffer[kNumberTextSize];
    EXPECT_EQ(std::string(buffer, FormatCellTo(buffer, c.value)), c.normal);
    EXPECT_STREQ(buffer, c.normal);
    EXPECT_EQ(std::string(buffer, FormatLongTo(buffer, c.value)), c.longText);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTable, testing::ValuesIn(kExamples), RowName());

struct TextCase {
    const char* name;
    double value;
    const char* text;
};

// Boundaries of the fixed range, rounding that carries into a new digit, the
// extremes of the double range.
const TextCase kCellCases[] = {
    {"Tenth", 0.1, "0.1"},
    {"JustBelowTenth", 0.099, "9.9e-002"},
    // The form goes by the exponent of the value, not of its rounding.
    {"RoundsUpToTenthStaysExponential", 0.09999999996, "1.e-001"},
    {"NegativeRoundsUpToTenth", -0.09999999996, "-1.e-001"},
    {"RoundsUpToOne", 0.99999996, "1."},
    {"NegativeSmall", -0.05, "-5.e-002"},
    {"RoundsUpToEightDigitsStaysFixed", 9999999.6, "10000000."},
    {"NegativeRoundsUpToEightDigits", -9999999.6, "-10000000."},
    {"RoundsUpToNineDigits", 99999999.6, "1.e+008"},
    {"JustBelowEightDigits", 9999999.4, "9999999."},
    {"RoundsUpToTen", 9.99999996, "10."},
    {"FractionCut", 1234567.4, "1234567."},
    {"ShortFraction", 123.456, "123.456"},
    {"NegativeThird", -1.0 / 3.0, "-0.3333333"},
    {"Huge", 1e300, "1.e+300"},
    {"Tiny", 1e-300, "1.e-300"},
    {"Largest", DBL_MAX, "1.797693e+308"},
    {"SmallestSubnormal", 4.9406564584124654e-324, "4.940656e-324"},
    {"TwoDigitExponent", -6.02214076e23, "-6.022141e+023"},
    {"NegativeZero", -0.0, "0."},
    {"PositiveInfinity", INFINITY, "1.#INF"},
    {"NegativeInfinity", -INFINITY, "-1.#INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
    {"NegativeNotANumber", -std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
};

// A digit count outside 1 to 17 is clamped, so 0 acts as 1 and 100 as 17. The count also bounds
// the fixed form: with one digit 5 stays fixed, but 12 has exponent 1 and turns into 1.e+001.
TEST(CellTextDigits, OtherDigitCountsAndClamping) {
    EXPECT_EQ(FormatCell(1.0 / 3.0, 3), "0.333");
    EXPECT_EQ(FormatCell(5.0, 1), "5.");
    EXPECT_EQ(FormatCell(12.0, 1), "1.e+001");
    EXPECT_EQ(FormatCell(0.26, 1), "0.3");
    EXPECT_EQ(FormatCell(0.026, 1), "3.e-002");
    EXPECT_EQ(FormatCell(12.0, 0), FormatCell(12.0, 1));
    EXPECT_EQ(FormatCell(1.0 / 3.0, 100), FormatCell(1.0 / 3.0, 17));
    EXPECT_EQ(FormatCell(1.0 / 3.0, 17), "0.33333333333333331");
    EXPECT_EQ(FormatCell(-DBL_MAX, 17), "-1.7976931348623157e+308");
}

// With fifteen digits the fixed form covers exponents -4 to 14: 1e14 is written out, 1e15 is not,
// and 1e-5 is the first power of ten below the range.
const TextCase kLongCases[] = {
    {"FifteenDigitInteger", 1e14, "100000000000000"},
    {"SixteenDigitInteger", 1e15, "1e+015"},
    {"TenThousandth", 1e-4, "0.0001"},
    {"HundredThousandth", 1e-5, "1e-005"},
    {"Rounded", 123456789012345678.0, "1.23456789012346e+017"},
    {"Huge", 1.5e300, "1.5e+300"},
    {"Sentinel", -123456789.0, "-123456789"},
    {"NegativeZero", -0.0, "0"},
    {"PositiveInfinity", INFINITY, "1.#INF"},
    {"NegativeInfinity", -INFINITY, "-1.#INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
};

// Seven digits as in the cells, but by the rules of %g: no bare point, and 1.5e-5 is exponential
// because its exponent is below -4.
const TextCase kPrintCases[] = {
    {"Zero", 0.0, "0"},
    {"One", 1.0, "1"},
    {"OneThird", 1.0 / 3.0, "0.3333333"},
    {"EightDigits", 12345678.0, "1.234568e+007"},
    {"SmallExponent", 1e-10, "1e-010"},
    {"HundredThousandth", 1.5e-5, "1.5e-005"},
    {"ThreeDigitExponent", -2.5e-123, "-2.5e-123"},
    {"PositiveInfinity", INFINITY, "1.#INF"},
    {"NegativeInfinity", -INFINITY, "-1.#INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "1.#QNAN"},
};

// A row of one of the three text tables, with the conversion it checks.
struct FormattedCase {
    friend void PrintTo(const FormattedCase& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::string (*format)(double);
    TextCase expected;
};

// FormatCell also takes a digit count, and a function pointer carries no default arguments, so
// this wrapper gives it the one-argument shape the table needs.
std::string CellText(double value) {
    return FormatCell(value);
}

template <std::size_t N>
void AddCases(std::vector<FormattedCase>& cases, const char* form, std::string (*format)(double),
              const TextCase (&table)[N]) {
    // The prefix keeps the test names unique: NegativeZero occurs in the cell and the long table
    // and becomes CellNegativeZero and LongNegativeZero.
    for (const TextCase& c : table)
        cases.push_back({std::string(form) + c.name, format, c});
}

std::vector<FormattedCase> AllTextCases() {
    std::vector<FormattedCase> cases;
    AddCases(cases, "Cell", CellText, kCellCases);
    AddCases(cases, "Long", FormatLong, kLongCases);
    AddCases(cases, "Print", FormatPrint, kPrintCases);
    return cases;
}

class NumberText : public testing::TestWithParam<FormattedCase> {};

TEST_P(NumberText, MatchesExpected) {
    const FormattedCase& c = GetParam();
    EXPECT_EQ(c.format(c.expected.value), c.expected.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberText, testing::ValuesIn(AllTextCases()), RowName());

// The C library's "%.*g" with its exponent widened to three digits: an independent
// reference for the long and print texts.
std::string ReferenceGeneral(double value, int digits) {
    char raw[64];
    std::snprintf(raw, sizeof raw, "%.*g", digits, value);
    static const std::regex twoDigitExponent("e([+-])([0-9][0-9])$");
    // $01 is group 1 in its two-digit form, then come a literal 0 and group 2, so e+07 becomes
    // e+007. Written as $10 the reference would mean group 10.
    return std::regex_replace(raw, twoDigitExponent, "e$010$2");
}

// Values spread over the whole exponent range, both signs, and some short decimals.
std::vector<double> SampleValues() {
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The low end reaches into the subnormal numbers, below about 2.2e-308. At the high end a
    // mantissa above about 1.8 with exponent 308 overflows to infinity, which the check in the
    // loop drops.
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::vector<double> values;
    for (int k = 0; k < 4000; ++k) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        if (std::isfinite(v) && v != 0.0) values.push_back(k % 2 ? -v : v);
    }
    for (int k = -30; k <= 30; ++k) {
        values.push_back(std::pow(10.0, k) * 1.25);
        values.push_back(std::pow(10.0, k) * 9.99999996); // rounds up to the next power
    }
    return values;
}

TEST(GeneralTexts, AgreeWithTheCLibraryApartFromTheExponentWidth) {
    for (double v : SampleValues()) {
        ASSERT_EQ(FormatLong(v), ReferenceGeneral(v, 15)) << v;
        ASSERT_EQ(FormatPrint(v), ReferenceGeneral(v, 7)) << v;
    }
}

// The shape of a normal cell text and the value it stands for, checked against the
// C library's seven-digit scientific rounding.
TEST(CellTextProperty, RoundsToSevenDigitsInTheRightForm) {
    // The optional group allows an empty fraction or one ending in a nonzero digit, so 1.e+300
    // passes and 1.50e+300 does not.
    static const std::regex exponential(R"(-?[1-9]\.([0-9]*[1-9])?e[+-][0-9]{3})");
    static const std::regex fixed(R"(-?[0-9]+\.([0-9]*[1-9])?)");
    for (double v : SampleValues()) {
        const std::string text = FormatCell(v);
        char scientific[64];
        std::snprintf(scientific, sizeof scientific, "%.6e", v);
        // The exponent of the value itself (40 digits: no rounding carries into it).
        char exact[80];
        std::snprintf(exact, sizeof exact, "%.40e", v);
        const int e = std::atoi(std::strchr(exact, 'e') + 1);
        // The fixed form covers exponents -1 to 6 of the value before rounding. 9999999.6 has
        // exponent 6 and stays fixed although it rounds to 10000000, and 0.09999999996 has
        // exponent -2 and stays exponential although it rounds to 0.1.
        const bool wantExponential = e < -1 || e > 6;
        ASSERT_TRUE(std::regex_match(text, wantExponential ? exponential : fixed)) << text;
        // The two texts differ in form, so they are compared as the doubles they read back to:
        // "1.25" and "1.250000e+00" are equal.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(scientific, nullptr)) << text;
    }
}

TEST(Labels, IntegersAndColumnHeader) {
    EXPECT_EQ(FormatUnsigned(0), "0");
    EXPECT_EQ(FormatUnsigned(20), "20");
    EXPECT_EQ(FormatUnsigned(4294967295u), "4294967295");
    EXPECT_EQ(ColumnHeaderText(1), "cols-> 1");
    EXPECT_EQ(ColumnHeaderText(9), "cols-> 9");
    EXPECT_EQ(kImaginaryRowLabel, "+i ");
}

TEST(PrintLines, Texts) {
    CMatrix u(2, 2);
    // The heading is caption and expression put together with nothing between them, so the caption
    // brings its own trailing space.
    u.SetCaption("Inverse of ");
    EXPECT_EQ(PrintHeading(u, "inv(U)"), "Inverse of inv(U)");
    EXPECT_EQ(PrintDeterminantLine(CComplex(2.5, -1.0 / 3.0)), " Determinant , 2.5, -0.3333333 ");
    EXPECT_EQ(PrintConditionLine(1e20), " Condition number , 1e+020 ");
    EXPECT_EQ(PrintRowHeader(12), "row 12:");
    EXPECT_EQ(PrintRealPart(1.0), "1 ");
    EXPECT_EQ(PrintImaginaryPart(-0.5), "-0.5 i ");
}

} // namespace

namespace {

// Fills a matrix from real and imaginary parts given row by row, realness unknown.
CMatrix MakeMatrix(std::uint32_t rows, std::uint32_t cols, const std::vector<double>& im) {
    // Real parts are 1 + i + j and so never zero. im runs row by row, with element (i, j) at i *
    // cols + j, and when it has no entries the imaginary parts are all zero.
    CMatrix m(rows, cols);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            m.SetElement(i, j, CComplex(1.0 + i + j, im.empty() ? 0.0 : im[i * cols + j]));
    // Without this a realness answer already recorded on m could be returned and the scan would
    // not run.
    m.ForgetRealness();
    return m;
}

struct RealnessCase {
    friend void PrintTo(const RealnessCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    std::uint32_t rows;
    std::uint32_t cols;
    std::vector<double> im;
    bool real;
};

class Realness : public testing::TestWithParam<RealnessCase> {};

TEST_P(Realness, ScanFindsAndCachesTheAnswer) {
    const RealnessCase& c = GetParam();
    CMatrix m = MakeMatrix(c.rows, c.cols, c.im);
    EXPECT_EQ(ScanRealness(m), c.real);
    EXPECT_TRUE(m.IsRealKnown());
    EXPECT_EQ(m.IsReal(), c.real);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// There is no tolerance: 1e-300 at index 5, the last element of the 3 by 2 matrix, is enough to
// make it complex. NaN compares unequal to zero and does the same, while -0.0 equals 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Realness,
    testing::Values(RealnessCase{"AllZero", 2, 2, {}, true},
                    RealnessCase{"MinusZeroCountsAsZero", 2, 2, {0.0, -0.0, 0.0, 0.0}, true},
                    RealnessCase{"TinyInLastRow", 3, 2, {0, 0, 0, 0, 0, 1e-300}, false},
                    RealnessCase{"NaNCountsAsNotZero", 2, 2, {0, kNaN, 0, 0}, false},
                    RealnessCase{"OneByOneComplex", 1, 1, {-2.0}, false}),
    RowName());

TEST(RealnessBand, ImaginaryPartsOutsideTheStoredBandDoNotCount) {
    CMatrix m = MakeMatrix(2, 3, {});
    // The values are written straight into the row's storage and the band is then set to leave
    // them out, so a 5i stays stored at column 2 of row 0 and at column 0 of row 1 without
    // counting.
    m.Row(0).Data()[2] = CComplex(1.0, 5.0);
    m.Row(0).SetBand(0, 1);
    m.Row(1).Data()[0] = CComplex(1.0, 5.0);
    m.Row(1).SetBand(1, 2);
    EXPECT_TRUE(ScanRealness(m));
    // The answer true is now recorded, so it must be forgotten before the wider band of row 1,
    // which takes in column 0, can change the result.
    m.ForgetRealness();
    m.Row(1).SetBand(0, 2);
    EXPECT_FALSE(ScanRealness(m));
}

TEST(RealnessCache, AKnownAnswerIsReturnedWithoutScanning) {
    // Answers recorded for other elements: only a scan would see they are wrong.
    CMatrix real = MakeMatrix(2, 2, {});
    CMatrix complex = MakeMatrix(2, 2, {0, 3, 0, 0});
    ASSERT_TRUE(real.ScanReal());
    ASSERT_FALSE(complex.ScanReal());
    CMatrix m = MakeMatrix(2, 2, {0, 3, 0, 0});
    // m holds 3i yet takes over the answer true; r below is real and takes over false.
    m.TakeScanFrom(real);
    EXPECT_TRUE(ScanRealness(m));
    CMatrix r = MakeMatrix(2, 2, {});
    r.TakeScanFrom(complex);
    EXPECT_FALSE(ScanRealness(r));
}

// A U with distinct values in each cache, so a wrong choice shows.
CMatrix MatrixWithCaches() {
    CMatrix u(2, 2);
    u.SetDeterminant(CComplex(-6.5, 2.0));
    u.SetCondition(42.25);
    u.SetNorm1(7.0);
    u.SetNorm2(5.5);
    u.SetNormMax(3.0);
    return u;
}

// flags go in and flagsAfter must come out: the flag whose result is shown is cleared, the others
// stay. Condition goes before norm, so {false, true, true} with norm_1(U) shows the condition
// number and leaves the norm flag. A norm flag is used up even when the name matches no norm, as
// in norm_x(U). A scalar command such as @1/5 shows the scalar register and keeps all flags.
struct ScalarLineCase {
    friend void PrintTo(const ScalarLineCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* expression;
    CScalarLineFlags flags;
    const char* label;
    const char* re;
    const char* im;
    CScalarLineFlags flagsAfter;
};

const CScalarLineFlags kNone{false, false, false};
const CScalarLineFlags kDet{true, false, false};
const CScalarLineFlags kCond{false, true, false};
const CScalarLineFlags kNorm{false, false, true};
const CScalarLineFlags kAll{true, true, true};

// The scalar register holds 0.2 - 1.5i in every case.
const ScalarLineCase kScalarLines[] = {
    {"EmptyCommand", "", kAll, " Scalar Register.:>> ", "0.2", "-1.5", kAll},
    {"ScalarCommand", "@1/5", kAll, " Scalar Register.:>> @1/5", "0.2", "-1.5", kAll},
    {"Determinant", "det(U)", kAll, " DETERMINANT", "-6.5", "2", {false, true, true}},
    {"Condition", "cond(U)", kCond, " CONDITION NUMBER", "42.25", "0", kNone},
    {"NormOne", "norm_1(U)", kNorm, " 1_norm", "7", "0", kNone},
    {"NormTwo", "norm_2(U)", kNorm, " approx. 2_norm", "5.5", "0", kNone},
    {"NormMax", "norm_max(U)", kNorm, " max_norm", "3", "0", kNone},
    {"NormPrefixMatchesNone", "norm_x(U)", kNorm, " Scalar Register.:>> ", "0.2", "-1.5", kNone},
    {"NormFlagWithShortCommand", "norm", kNorm, " Scalar Register.:>> ", "0.2", "-1.5", kNone},
    {"ConditionBeforeNorm",
     "norm_1(U)",
     {false, true, true},
     " CONDITION NUMBER",
     "42.25",
     "0",
     kNorm},
    {"NoScalarForCommand", "A*B", kNone, " Scalar Register.:>> ", "1.#INF", "-1.5", kNone},
    {"DeterminantFlagKeptByLaterCommand", "A*B", kDet, " DETERMINANT", "-6.5", "2", kNone},
};

class ScalarLine : public testing::TestWithParam<ScalarLineCase> {};

TEST_P(ScalarLine, LabelValueAndFlags) {
    const ScalarLineCase& c = GetParam();
    CScalarLineFlags flags = c.flags;
    const CScalarLine line =
        MakeScalarLine(CComplex(0.2, -1.5), c.expression, MatrixWithCaches(), flags);
    EXPECT_EQ(line.m_label, c.label);
    EXPECT_EQ(line.m_reText, c.re);
    EXPECT_EQ(line.m_imText, c.im);
    // Text and number must agree, also for A*B, where the missing scalar is an infinite real part.
    EXPECT_EQ(line.m_reText, FormatLong(line.m_scalarValue.m_re));
    EXPECT_EQ(line.m_imText, FormatLong(line.m_scalarValue.m_im));
    EXPECT_EQ(flags.m_bShowDeterminant, c.flagsAfter.m_bShowDeterminant);
    EXPECT_EQ(flags.m_bShowCondition, c.flagsAfter.m_bShowCondition);
    EXPECT_EQ(flags.m_bShowNorm, c.flagsAfter.m_bShowNorm);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalarLine, testing::ValuesIn(kScalarLines), RowName());

TEST(ScalarLineValues, SentinelsAndNotANumberShowAsTheyStand) {
    CScalarLineFlags flags = kDet;
    // Built with no size, this matrix reads back -123456789, while the sized one below reads
    // -123456: two different sentinels, both shown as plain numbers.
    CMatrix fresh;
    EXPECT_EQ(MakeScalarLine(CComplex(), "det(U)", fresh, flags).m_reText, "-123456789");
    flags = kCond;
    CMatrix assigned(3, 3);
    EXPECT_EQ(MakeScalarLine(CComplex(), "cond(U)", assigned, flags).m_reText, "-123456");
    // A NaN scalar must never read as the "no scalar" text.
    flags = kNone;
    const CScalarLine nan = MakeScalarLine(CComplex(kNaN, 0.0), "@0/0", fresh, flags);
    EXPECT_NE(nan.m_reText, "1.#INF");
    flags = kNone;
    const CScalarLine empty = MakeScalarLine(CComplex(), "", fresh, flags);
    EXPECT_EQ(empty.m_reText, "0");
    EXPECT_EQ(empty.m_imText, "0");
}

// An edit clears U's caches but leaves their old values in place: the line must
// not present them as results of the changed U.
TEST(ScalarLineValues, ClearedCachesShowTheSentinel) {
    struct Case {
        const char* expression;
        CScalarLineFlags flags;
        const char* label;
    };
    const Case cases[] = {{"det(U)", kDet, " DETERMINANT"},
                          {"cond(U)", kCond, " CONDITION NUMBER"},
                          {"norm_1(U)", kNorm, " 1_norm"}};
    // Without the invalidation the three cases would show -6.5, 42.25 and 7.
    CMatrix edited = MatrixWithCaches();
    edited.InvalidateCaches();
    for (const Case& c : cases) {
        CScalarLineFlags flags = c.flags;
        const CScalarLine line = MakeScalarLine(CComplex(), c.expression, edited, flags);
        EXPECT_EQ(line.m_label, c.label);
        EXPECT_EQ(line.m_reText, "-123456") << c.expression;
        EXPECT_EQ(line.m_imText, "0") << c.expression;
    }
}

TEST(FullText, ReadsBackAsTheSameDouble) {
    for (const double value :
         {1.0 / 3.0, -2.0 / 3.0, 0.1, 1e-310, -DBL_MAX, 123456789012345678.0}) {
        // Seventeen significant digits identify a double uniquely, so strtod must give back the
        // identical value, even for the subnormal 1e-310; hence the exact comparison.
        const std::string text = FormatFull(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    EXPECT_EQ(FormatFull(0.1), "0.10000000000000001");
    EXPECT_EQ(FormatFull(-1e-20), "-9.9999999999999995e-021");
    EXPECT_EQ(FormatFull(kNaN), "1.#QNAN");
    EXPECT_EQ(FormatFull(-INFINITY), "-1.#INF");
}

TEST(NonFiniteText, ReadsTheDisplaysOwnTexts) {
    EXPECT_EQ(ParseNonFiniteText("1.#INF"), INFINITY);
    EXPECT_EQ(ParseNonFiniteText("-1.#INF"), -INFINITY);
    // ASSERT ends the test before the next line could dereference an empty result. NaN is unequal
    // even to itself, so isnan does the check.
    ASSERT_TRUE(ParseNonFiniteText("1.#QNAN").has_value());
    EXPECT_TRUE(std::isnan(*ParseNonFiniteText("1.#QNAN")));
    // The match is exact: a trailing space and the spellings inf and nan are refused.
    for (const char* other : {"", "1.", "inf", "1.#INF ", "nan"})
        EXPECT_FALSE(ParseNonFiniteText(other).has_value()) << other;
}

// Every text the cells can show is no longer than the widest text of its mode.
TEST(WidestCellTexts, NoCellTextIsLonger) {
    std::size_t normal = 0, longest = 0;
    for (const std::string_view text : WidestCellTexts(false))
        normal = std::max(normal, text.size());
    for (const std::string_view text : WidestCellTexts(true))
        longest = std::max(longest, text.size());
    std::mt19937_64 random(12);
    // Exponents below about -324 make the power of ten zero, and large ones can overflow the
    // product, so zero and infinite values can be measured as well.
    std::uniform_int_distribution<int> exponent(-330, 308);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int k = 0; k < 2000; ++k) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        EXPECT_LE(FormatCell(value).size(), normal) << value;
        EXPECT_LE(FormatLong(value).size(), longest) << value;
    }
}

} // namespace
