#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "cli/DisplayPrinter.h"
#include "support/RowName.h"

namespace {

// A real 25 x 12 matrix whose texts cover both cell forms: exponential below
// 0.1 and from 10^7 on, fixed between, with a zero and a third among them.
CMatrix Real25x12() {
    CMatrix m(25, 12);
    for (std::uint32_t i = 0; i < 25; ++i)
        for (std::uint32_t j = 0; j < 12; ++j) {
            double value = ((i + 1) + (j + 1) / 8.0) * std::pow(10.0, static_cast<int>(j) - 4);
            if (i % 2 == 1) value = -value;
            m.SetElement(i, j, value);
        }
    m.SetElement(2, 2, 0.0);
    m.SetElement(3, 4, 1.0 / 3.0);
    return m;
}

// (i+1)/(j+1) with imaginary parts negative in column 1, zero in 2, positive in 3.
CMatrix Complex15x3() {
    CMatrix m(15, 3);
    for (std::uint32_t i = 0; i < 15; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            m.SetElement(i, j, CComplex((i + 1) / (j + 1.0), (j - 1.0) * (i + 1) * 0.5));
    return m;
}

const char* const kReal25x12 = R"(real 25 x 12
Row dimn Col dimn 25 12
     cols-> 1       2              3              4              5              6              7              8
1    1.125e-004     1.25e-003      1.375e-002     0.15           1.625          17.5           187.5          2000.
2    -2.125e-004    -2.25e-003     -2.375e-002    -0.25          -2.625         -27.5          -287.5         -3000.
3    3.125e-004     3.25e-003      0.             0.35           3.625          37.5           387.5          4000.
4    -4.125e-004    -4.25e-003     -4.375e-002    -0.45          0.3333333      -47.5          -487.5         -5000.
5    5.125e-004     5.25e-003      5.375e-002     0.55           5.625          57.5           587.5          6000.
6    -6.125e-004    -6.25e-003     -6.375e-002    -0.65          -6.625         -67.5          -687.5         -7000.
7    7.125e-004     7.25e-003      7.375e-002     0.75           7.625          77.5           787.5          8000.
8    -8.125e-004    -8.25e-003     -8.375e-002    -0.85          -8.625         -87.5          -887.5         -9000.
9    9.125e-004     9.25e-003      9.375e-002     0.95           9.625          97.5           987.5          10000.
10   -1.0125e-003   -1.025e-002    -0.10375       -1.05          -10.625        -107.5         -1087.5        -11000.
11   1.1125e-003    1.125e-002     0.11375        1.15           11.625         117.5          1187.5         12000.
12   -1.2125e-003   -1.225e-002    -0.12375       -1.25          -12.625        -127.5         -1287.5        -13000.
13   1.3125e-003    1.325e-002     0.13375        1.35           13.625         137.5          1387.5         14000.
14   -1.4125e-003   -1.425e-002    -0.14375       -1.45          -14.625        -147.5         -1487.5        -15000.
15   1.5125e-003    1.525e-002     0.15375        1.55           15.625         157.5          1587.5         16000.
16   -1.6125e-003   -1.625e-002    -0.16375       -1.65          -16.625        -167.5         -1687.5        -17000.
17   1.7125e-003    1.725e-002     0.17375        1.75           17.625         177.5          1787.5         18000.
18   -1.8125e-003   -1.825e-002    -0.18375       -1.85          -18.625        -187.5         -1887.5        -19000.
19   1.9125e-003    1.925e-002     0.19375        1.95           19.625         197.5          1987.5         20000.
20   -2.0125e-003   -2.025e-002    -0.20375       -2.05          -20.625        -207.5         -2087.5        -21000.
21   2.1125e-003    2.125e-002     0.21375        2.15           21.625         217.5          2187.5         22000.
22   -2.2125e-003   -2.225e-002    -0.22375       -2.25          -22.625        -227.5         -2287.5        -23000.
23   2.3125e-003    2.325e-002     0.23375        2.35           23.625         237.5          2387.5         24000.
24   -2.4125e-003   -2.425e-002    -0.24375       -2.45          -24.625        -247.5         -2487.5        -25000.
25   2.5125e-003    2.525e-002     0.25375        2.55           25.625         257.5          2587.5         26000.

     cols-> 9       10             11             12
1    21250.         225000.        2375000.       2.5e+007
2    -31250.        -325000.       -3375000.      -3.5e+007
3    41250.         425000.        4375000.       4.5e+007
4    -51250.        -525000.       -5375000.      -5.5e+007
5    61250.         625000.        6375000.       6.5e+007
6    -71250.        -725000.       -7375000.      -7.5e+007
7    81250.         825000.        8375000.       8.5e+007
8    -91250.        -925000.       -9375000.      -9.5e+007
9    101250.        1025000.       1.0375e+007    1.05e+008
10   -111250.       -1125000.      -1.1375e+007   -1.15e+008
11   121250.        1225000.       1.2375e+007    1.25e+008
12   -131250.       -1325000.      -1.3375e+007   -1.35e+008
13   141250.        1425000.       1.4375e+007    1.45e+008
14   -151250.       -1525000.      -1.5375e+007   -1.55e+008
15   161250.        1625000.       1.6375e+007    1.65e+008
16   -171250.       -1725000.      -1.7375e+007   -1.75e+008
17   181250.        1825000.       1.8375e+007    1.85e+008
18   -191250.       -1925000.      -1.9375e+007   -1.95e+008
19   201250.        2025000.       2.0375e+007    2.05e+008
20   -211250.       -2125000.      -2.1375e+007   -2.15e+008
21   221250.        2225000.       2.2375e+007    2.25e+008
22   -231250.       -2325000.      -2.3375e+007   -2.35e+008
23   241250.        2425000.       2.4375e+007    2.45e+008
24   -251250.       -2525000.      -2.5375e+007   -2.55e+008
25   261250.        2625000.       2.6375e+007    2.65e+008
)";

const char* const kReal25x12Block22 = R"(from block 2,2
Row dimn Col dimn 25 12
     cols-> 9       10             11             12
21   221250.        2225000.       2.2375e+007    2.25e+008
22   -231250.       -2325000.      -2.3375e+007   -2.35e+008
23   241250.        2425000.       2.4375e+007    2.45e+008
24   -251250.       -2525000.      -2.5375e+007   -2.55e+008
25   261250.        2625000.       2.6375e+007    2.65e+008
)";

const char* const kComplex15x3 = R"(complex 15 x 3
Row dimn Col dimn 15 3
     cols-> 1       2              3
1    1.             0.5            0.3333333
+i   -0.5           0.             0.5
2    2.             1.             0.6666667
+i   -1.            0.             1.
3    3.             1.5            1.
+i   -1.5           0.             1.5
4    4.             2.             1.333333
+i   -2.            0.             2.
5    5.             2.5            1.666667
+i   -2.5           0.             2.5
6    6.             3.             2.
+i   -3.            0.             3.
7    7.             3.5            2.333333
+i   -3.5           0.             3.5
8    8.             4.             2.666667
+i   -4.            0.             4.
9    9.             4.5            3.
+i   -4.5           0.             4.5
10   10.            5.             3.333333
+i   -5.            0.             5.
11   11.            5.5            3.666667
+i   -5.5           0.             5.5
12   12.            6.             4.
+i   -6.            0.             6.
13   13.            6.5            4.333333
+i   -6.5           0.             6.5
14   14.            7.             4.666667
+i   -7.            0.             7.
15   15.            7.5            5.
+i   -7.5           0.             7.5
)";

const char* const kComplex15x3LongBlock21 = R"(
Row dimn Col dimn 15 3
     cols-> 1               2                      3
11   11                     5.5                    3.66666666666667
+i   -5.5                   0                      5.5
12   12                     6                      4
+i   -6                     0                      6
13   13                     6.5                    4.33333333333333
+i   -6.5                   0                      6.5
14   14                     7                      4.66666666666667
+i   -7                     0                      7
15   15                     7.5                    5
+i   -7.5                   0                      7.5
)";

TEST(DisplayPrinter, RealMatrixInBlocksOfEightColumns) {
    EXPECT_EQ(FormatMatrixDisplay(Real25x12(), true, "real 25 x 12", {}), kReal25x12);
}

TEST(DisplayPrinter, ComplexMatrixHasAnImaginaryLinePerRow) {
    EXPECT_EQ(FormatMatrixDisplay(Complex15x3(), false, "complex 15 x 3", {}), kComplex15x3);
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
    EXPECT_EQ(FormatMatrixDisplay(Complex15x3(), false, "", longBlock21), kComplex15x3LongBlock21);
}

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

TEST(DisplayPrinter, ScalarLineHasLabelAndBothParts) {
    CScalarLine line;
    line.m_label = " Scalar Register.:>> @1/5";
    line.m_reText = "0.2";
    line.m_imText = "0";
    EXPECT_EQ(FormatScalarLine(line), " Scalar Register.:>> @1/5  Re 0.2  Im 0\n");
}

} // namespace
