/*
 * Compares the text displays of matrices, single cells and the scalar line with exact expected
 * strings, spaces included. Two generated matrices, one real and one complex, supply values whose
 * printed form can be worked out by hand, and the tests vary the display options around them.
 * Because whole lines are compared, a change to column pitch, number form or block size shows up
 * here at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cli/DisplayPrinter.h"
#include "support/RowName.h"
#include "support/TextLines.h"

namespace {

// A real 25 x 12 matrix whose texts cover both cell forms: exponential below
// 0.1 and from 10^7 on, fixed between, with a zero and a third among them.
CMatrix Real25x12() {
    CMatrix m(25, 12);
    for (std::uint32_t i = 0; i < 25; ++i)
        for (std::uint32_t j = 0; j < 12; ++j) {
            // Column j is scaled by 10^(j-4), which spreads one row over many magnitudes: the
            // first cell is 1.125 * 10^-4, printed as 1.125e-004, and the twelfth is 2.5 * 10^7.
            // The cast matters because j is unsigned, and j - 4 would wrap round to a huge number
            // for the first four columns.
            double value = ((i + 1) + (j + 1) / 8.0) * std::pow(10.0, static_cast<int>(j) - 4);
            if (i % 2 == 1) value = -value;
            m.SetElement(i, j, value);
        }
    // These two cells are overwritten after the loop, which would otherwise replace them. Indices
    // count from 0, so the zero lands in row 3, column 3 and the third in row 4, column 5.
    m.SetElement(2, 2, 0.0);
    m.SetElement(3, 4, 1.0 / 3.0);
    return m;
}

// (i+1)/(j+1) with imaginary parts negative in column 1, zero in 2, positive in 3.
CMatrix Complex15x3() {
    // The factor j - 1.0 is computed in floating point, so it can be -1 for the first column even
    // though j is unsigned. Row 1 comes out as 1-0.5i, 0.5 and 0.3333333+0.5i.
    CMatrix m(15, 3);
    for (std::uint32_t i = 0; i < 15; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            m.SetElement(i, j, CComplex((i + 1) / (j + 1.0), (j - 1.0) * (i + 1) * 0.5));
    return m;
}

// Block row 2 starts at row 21 and block column 2 at column 9, so the first cell is (21 + 9/8) *
// 10^4 = 221250. Even rows are negative, and the minus sign takes its place from the padding,
// which keeps the columns aligned.
const char* const kReal25x12Block22 = R"(from block 2,2
Row dimn Col dimn 25 12
     cols-> 9       10             11             12
21   221250.        2225000.       2.2375e+007    2.25e+008
22   -231250.       -2325000.      -2.3375e+007   -2.35e+008
23   241250.        2425000.       2.4375e+007    2.45e+008
24   -251250.       -2525000.      -2.5375e+007   -2.55e+008
25   261250.        2625000.       2.6375e+007    2.65e+008
)";

// Caption and dimensions, then columns 1-8 with all 25 rows, a blank line, and
// columns 9-12 with all 25 rows; the first and last row of each block show the
// cell pitch.
TEST(DisplayPrinter, RealMatrixInBlocksOfEightColumns) {
    const std::vector<std::string> lines =
        Lines(FormatMatrixDisplay(Real25x12(), true, "real 25 x 12", {}));
    // Two heading lines, a column header with 25 rows, a blank line, and again a header with 25
    // rows: 2 + 26 + 1 + 26 = 55.
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[0], "real 25 x 12");
    EXPECT_EQ(lines[1], "Row dimn Col dimn 25 12");
    EXPECT_EQ(lines[2],
              "     cols-> 1       2              3              4              5              "
              "6              7              8");
    EXPECT_EQ(lines[3],
              "1    1.125e-004     1.25e-003      1.375e-002     0.15           1.625          "
              "17.5           187.5          2000.");
    EXPECT_EQ(lines[27],
              "25   2.5125e-003    2.525e-002     0.25375        2.55           25.625         "
              "257.5          2587.5         26000.");
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29], "     cols-> 9       10             11             12");
    EXPECT_EQ(lines[30], "1    21250.         225000.        2375000.       2.5e+007");
    EXPECT_EQ(lines[54], "25   261250.        2625000.       2.6375e+007    2.65e+008");
}

TEST(DisplayPrinter, ComplexMatrixHasAnImaginaryLinePerRow) {
    const std::vector<std::string> lines =
        Lines(FormatMatrixDisplay(Complex15x3(), false, "complex 15 x 3", {}));
    ASSERT_EQ(lines.size(), 3u + 2u * 15u);
    EXPECT_EQ(lines[2], "     cols-> 1       2              3");
    EXPECT_EQ(lines[3], "1    1.             0.5            0.3333333");
    EXPECT_EQ(lines[4], "+i   -0.5           0.             0.5");
    // With three heading lines, matrix row r has its real line at index 1 + 2r and its imaginary
    // line at 2 + 2r. The label takes five characters, so the row number is padded with blanks
    // before it is compared.
    for (std::size_t row = 1; row <= 15; ++row) {
        EXPECT_EQ(lines[1 + 2 * row].substr(0, 5), (std::to_string(row) + "     ").substr(0, 5));
        EXPECT_EQ(lines[2 + 2 * row].substr(0, 5), "+i   ") << "row " << row;
    }
    EXPECT_EQ(lines[31], "15   15.            7.5            5.");
    EXPECT_EQ(lines[32], "+i   -7.5           0.             7.5");
}

TEST(DisplayPrinter, BlockChoosesWhereThePrintoutStarts) {
    CDisplayOptions block22;
    block22.m_nBlockRow = 2;
    block22.m_nBlockCol = 2;
    EXPECT_EQ(FormatMatrixDisplay(Real25x12(), true, "from block 2,2", block22), kReal25x12Block22);
    // A complex matrix has 10 rows to a block, so block row 2 starts at row 11.
    CDisplayOptions longBlock21;
    longBlock21.m_nBlockRow = 2;
    longBlock21.m_bLongDisplay = true;
    const std::vector<std::string> lines =
        Lines(FormatMatrixDisplay(Complex15x3(), false, "", longBlock21));
    // Rows 11 to 15 are left, each with a real and an imaginary line. The long form also widens
    // the columns, to make room for texts such as 3.66666666666667.
    ASSERT_EQ(lines.size(), 3u + 2u * 5u);
    EXPECT_EQ(lines[3], "11   11                     5.5                    3.66666666666667");
    EXPECT_EQ(lines[4], "+i   -5.5                   0                      5.5");
}

// A start past the last row or column is not an error. Block row 3 would begin at row 41 of a
// 25-row matrix, so both column headers appear with no rows under them. Block column 2 of a matrix
// with three columns still prints the header for column 9.
TEST(DisplayPrinter, BlockBeyondTheMatrixShowsOnlyItsHeader) {
    CDisplayOptions block31;
    block31.m_nBlockRow = 3;
    const std::string display = FormatMatrixDisplay(Real25x12(), true, "c", block31);
    EXPECT_EQ(display.substr(0, display.find("     cols-> 1 ")), "c\nRow dimn Col dimn 25 12\n");
    EXPECT_EQ(display.substr(display.find("\n\n")),
              "\n\n     cols-> 9       10             11             12\n");
    CDisplayOptions block12;
    block12.m_nBlockCol = 2;
    CMatrix narrow(2, 3);
    EXPECT_EQ(FormatMatrixDisplay(narrow, true, "", block12),
              "\nRow dimn Col dimn 2 3\n     cols-> 9\n");
}

// The matrix is passed as real, so the imaginary lines come from the option alone.
TEST(DisplayPrinter, ForcedComplexShowsZeroImaginaryLines) {
    CMatrix m(2, 1);
    m.SetElement(0, 0, 1.0);
    m.SetElement(1, 0, -2.5);
    CDisplayOptions forced;
    forced.m_bForceComplex = true;
    EXPECT_EQ(
        FormatMatrixDisplay(m, true, "forced", forced),
        "forced\nRow dimn Col dimn 2 1\n     cols-> 1\n1    1.\n+i   0.\n2    -2.5\n+i   0.\n");
}

// The example values of the number texts, shown as cells of a display.
struct CCellCase {
    friend void PrintTo(const CCellCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    double value;
    const char* normal;
    const char* longText;
};

class DisplayCell : public testing::TestWithParam<CCellCase> {};

// The text of the one cell of a 1 x 1 display.
std::string OnlyCell(double value, bool bLong) {
    // A 1 x 1 matrix gives four lines: caption, dimensions, column header and the one row. The
    // loop reads all four and leaves the last in line, where the five-character label is cut off.
    CMatrix m(1, 1);
    m.SetElement(0, 0, value);
    CDisplayOptions options;
    options.m_bLongDisplay = bLong;
    std::istringstream lines(FormatMatrixDisplay(m, true, "", options));
    std::string line;
    for (int k = 0; k < 4; ++k)
        std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 5), "1    ");
    return line.substr(5);
}

TEST_P(DisplayCell, ShowsTheNormalAndTheLongText) {
    EXPECT_EQ(OnlyCell(GetParam().value, false), GetParam().normal);
    EXPECT_EQ(OnlyCell(GetParam().value, true), GetParam().longText);
}

// The rows sit around the points where the form changes. In the normal form 1234567 still fits
// seven digits, while 12345678 is rounded to 1.234568e+007 and 0.05 turns exponential. The long
// form keeps up to 15 digits and writes both plainly, but 1e-10 is exponential there as well.
// Exponents have three digits throughout.
INSTANTIATE_TEST_SUITE_P(
    Examples, DisplayCell,
    testing::Values(CCellCase{"Zero", 0.0, "0.", "0"}, CCellCase{"One", 1.0, "1.", "1"},
                    CCellCase{"Hundred", 100.0, "100.", "100"},
                    CCellCase{"MinusTwoAndAHalf", -2.5, "-2.5", "-2.5"},
                    CCellCase{"Third", 1.0 / 3.0, "0.3333333", "0.333333333333333"},
                    CCellCase{"TwoThirds", 2.0 / 3.0, "0.6666667", "0.666666666666667"},
                    CCellCase{"Pi", 3.14159265358979, "3.141593", "3.14159265358979"},
                    CCellCase{"SevenDigits", 1234567.0, "1234567.", "1234567"},
                    CCellCase{"EightDigits", 12345678.0, "1.234568e+007", "12345678"},
                    CCellCase{"FiveHundredths", 0.05, "5.e-002", "0.05"},
                    CCellCase{"Small", 0.0123456789, "1.234568e-002", "0.0123456789"},
                    CCellCase{"Tiny", 1e-10, "1.e-010", "1e-010"},
                    CCellCase{"Infinity", std::numeric_limits<double>::infinity(), "1.#INF",
                              "1.#INF"}),
    RowName());

// The label is printed as given, with its leading blank, and two blanks set off each of the parts
// after it.
TEST(DisplayPrinter, ScalarLineHasLabelAndBothParts) {
    CScalarLine line;
    line.m_label = " Scalar Register.:>> @1/5";
    line.m_reText = "0.2";
    line.m_imText = "0";
    EXPECT_EQ(FormatScalarLine(line), " Scalar Register.:>> @1/5  Re 0.2  Im 0\n");
}

} // namespace
