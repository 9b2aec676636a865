/*
 * Prints matrices of known numbers through CPrintLayout and PrintPages into a recording device,
 * then checks which texts landed on which page and where. A layout is built from a matrix, an
 * expression text, a flag that is true here for real matrices, and an optional paper height; it
 * fixes the page count and where pages start before anything is printed. The helpers look texts up
 * by their content, which works because the numbers of a test matrix differ from one another.
 * Early tests pin exact coordinates, and later ones cover page breaks, repeated jobs, clamped
 * ranges and a failing device.
 */
#include "ui/PrintLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/PrintDevice.h"
#include "support/RowName.h"
#include "ui/DisplayFormat.h"

namespace {

using Page = CRecordingPrintDevice::SPage;
using Text = CRecordingPrintDevice::SText;

// Element (i, j) is (i+1)*1000 + j+1, with the negative as its imaginary part
// when complex, so every printed number names its place.
double Value(std::uint32_t i, std::uint32_t j) {
    // Indices count from 0 and the printed places from 1, so (0, 4) gives 1005. The values stay
    // distinct as long as a matrix has fewer than 1000 columns; the widest here has 300.
    return (i + 1) * 1000.0 + (j + 1);
}

CMatrix Numbered(std::uint32_t rows, std::uint32_t cols, bool complex) {
    CMatrix u(rows, cols);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            u.SetElement(i, j, CComplex(Value(i, j), complex ? -Value(i, j) : 0.0));
    // The caption is printed directly in front of the expression text, so tests look for the two
    // joined without a blank.
    u.SetCaption("Initial Matrix");
    return u;
}

std::vector<Page> PrintAll(const CPrintLayout& layout) {
    CRecordingPrintDevice device;
    // A failed job is reported but does not stop the caller, so tests check the number of pages
    // before they index into them.
    EXPECT_TRUE(PrintPages(device, layout, 1, layout.PageCount()));
    return device.Pages();
}

std::vector<std::string> RowHeaders(const Page& page) {
    std::vector<std::string> headers;
    for (const Text& text : page.texts)
        if (text.text.rfind("row ", 0) == 0) headers.push_back(text.text);
    return headers;
}

// The pointer refers into page.texts and is valid only while that page lives and its texts stay
// unchanged.
const Text* FindText(const Page& page, const std::string& wanted) {
    for (const Text& text : page.texts)
        if (text.text == wanted) return &text;
    return nullptr;
}

// (x, y) of the first text reading wanted, or (-1, -1).
std::pair<int, int> At(const Page& page, const std::string& wanted) {
    const Text* text = FindText(page, wanted);
    // No text is printed at negative coordinates in these tests, so a missing text shows up as a
    // plain mismatch of positions.
    return text ? std::pair{text->x, text->y} : std::pair{-1, -1};
}

// This fixes the basic grid. Columns start at x 200 and are 420 apart, so the fifth stands at 200
// + 4 * 420 = 1880. A row's header is 30 above its first line of numbers, and a line takes 60, so
// one-line rows are 90 apart: row 5 has its header at 150 + 4 * 90 = 510 and its numbers at 540.
TEST(PrintLayout, RealFiveByFiveFitsOnePageWithFiveRows) {
    const CMatrix u = Numbered(5, 5, false);
    const CPrintLayout layout(u, "init(\"x\",5,5)", true);
    const std::vector<Page> pages = PrintAll(layout);
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    ASSERT_GE(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].text, "Korvanel Numerical Matrix Algebra calculator");
    EXPECT_EQ(page.texts[0].font, EPrintFont::Title);
    EXPECT_EQ(At(page, "Initial Matrixinit(\"x\",5,5)"), std::pair(0, 90));
    EXPECT_EQ(page.texts[1].font, EPrintFont::Body);
    EXPECT_EQ(RowHeaders(page),
              (std::vector<std::string>{"row 1:", "row 2:", "row 3:", "row 4:", "row 5:"}));
    // No scalar line: the first row follows the caption line directly.
    EXPECT_EQ(At(page, "row 1:"), std::pair(0, 150));
    // Printed numbers end in a blank, which is part of the text to look up.
    EXPECT_EQ(At(page, "1001 "), std::pair(200, 180));
    EXPECT_EQ(At(page, "1005 "), std::pair(200 + 4 * 420, 180));
    EXPECT_EQ(At(page, "row 2:"), std::pair(0, 240));
    EXPECT_EQ(At(page, "5005 "), std::pair(1880, 540));
    EXPECT_EQ(page.fontAtEnd, EPrintFont::Device) << "the page restores the font it began with";
}

// Twelve columns break into lines of 5, 5 and 2, at y 180, 240 and 300. A row then takes 30 + 3 *
// 60 = 210, which puts row 2 at 150 + 210 = 360.
TEST(PrintLayout, TwelveColumnsTakeThreeLinesPerRow) {
    const std::vector<Page> pages = PrintAll(CPrintLayout(Numbered(3, 12, false), "", true));
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_EQ(At(page, "1001 "), std::pair(200, 180));
    EXPECT_EQ(At(page, "1006 "), std::pair(200, 240));
    EXPECT_EQ(At(page, "1010 "), std::pair(1880, 240));
    EXPECT_EQ(At(page, "1011 "), std::pair(200, 300));
    EXPECT_EQ(At(page, "1012 "), std::pair(620, 300));
    EXPECT_EQ(At(page, "row 2:"), std::pair(0, 360));
    EXPECT_EQ(At(page, "3012 "), std::pair(620, 300 + 2 * 210));
}

// A line of complex elements takes 120, the real parts above and the imaginary parts 60 below.
// Seven columns need two such lines, so column 6 starts again at x 200 with its real part at 180 +
// 120 = 300, and a row takes 30 + 2 * 120 = 270.
TEST(PrintLayout, ComplexElementsPutImaginaryPartsSixtyUnitsLower) {
    const std::vector<Page> pages = PrintAll(CPrintLayout(Numbered(2, 7, true), "", false));
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_EQ(At(page, "1001 "), std::pair(200, 180));
    EXPECT_EQ(At(page, "-1001 i "), std::pair(200, 240));
    EXPECT_EQ(At(page, "1006 "), std::pair(200, 300));
    EXPECT_EQ(At(page, "-1007 i "), std::pair(620, 360));
    EXPECT_EQ(At(page, "row 2:"), std::pair(0, 150 + 30 + 2 * 120));
}

struct ScalarCase {
    const char* name;
    bool detValid;
    CComplex det;
    bool condValid;
    double cond;
    const char* line; // "" for none
};

void PrintTo(const ScalarCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintScalarLine : public ::testing::TestWithParam<ScalarCase> {};

// One scalar line at most is printed. The determinant comes first; the condition number appears
// only when there is no determinant to print, either because none was set or because it holds a
// sentinel value. When neither qualifies, the line is left out and the rows move up.
TEST_P(PrintScalarLine, FollowsTheCachesThatHoldAResult) {
    const ScalarCase& c = GetParam();
    CMatrix u = Numbered(2, 2, false);
    // The raw values go in first for all cases, and the setters below run only where the case has
    // a real result. A value that was merely kept this way must not be printed.
    u.KeepUnverifiedResults(c.det, c.cond, u.Norm1());
    if (c.detValid) u.SetDeterminant(c.det);
    if (c.condValid) u.SetCondition(c.cond);
    const std::vector<Page> pages = PrintAll(CPrintLayout(u, "det(U)", true));
    ASSERT_EQ(pages.size(), 1u);
    // The scalar line occupies y 150 and pushes the rows down by one line of 60. An empty expected
    // text, whose first character is the terminator, stands for no line.
    const int firstRowY = *c.line ? 210 : 150;
    if (*c.line) {
        EXPECT_EQ(At(pages[0], c.line), std::pair(0, 150));
    }
    EXPECT_EQ(At(pages[0], "row 1:"), std::pair(0, firstRowY));
    // Two rows of a header and two numbers make 6 texts, plus title and caption. The exact total
    // also catches a second scalar line that the lookups above would miss.
    EXPECT_EQ(pages[0].texts.size(), 2u + (*c.line ? 1 : 0) + 2 * 3) << "title, caption, rows";
}

const ScalarCase kScalarCases[] = {
    {"FreshPrintsNeither", false, {kSentinelFresh, 0}, false, kSentinelFresh, ""},
    {"DeterminantWithBothParts", true, {2.5, -1}, false, 0, " Determinant , 2.5, -1 "},
    {"DeterminantBeforeCondition", true, {3, 0}, true, 7, " Determinant , 3, 0 "},
    {"ConditionOnly", false, {0, 0}, true, 12345678, " Condition number , 1.234568e+007 "},
    {"DeterminantHoldingTheMiddleSentinel",
     true,
     {-12345678.0, 0},
     true,
     4,
     " Condition number , 4 "},
    {"ConditionHoldingASentinel", false, {0, 0}, true, kSentinelAssigned, ""},
};

// The expected texts include their leading and trailing blanks. They also fix the number format:
// seven significant digits and an exponent of three digits, so 12345678 reads 1.234568e+007.
INSTANTIATE_TEST_SUITE_P(Caches, PrintScalarLine, ::testing::ValuesIn(kScalarCases), RowName());

TEST(PrintLayout, EightyRowsContinueOverThreePagesUntilRowEighty) {
    // The matrix is a temporary that is gone after this statement, so printing must work from what
    // the layout itself holds.
    const CPrintLayout layout(Numbered(80, 1, false), "init(\"x\",80,1)", true);
    // At 27 one-line rows to a page, 80 rows split into 27, 27 and 26, starting at rows 1, 28 and
    // 55.
    ASSERT_EQ(layout.PageCount(), 3u);
    const std::vector<Page> pages = PrintAll(layout);
    ASSERT_EQ(pages.size(), 3u);
    const std::uint32_t firstRows[] = {1, 28, 55};
    const std::size_t rowCounts[] = {27, 27, 26};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(pages[p].number, p + 1);
        EXPECT_EQ(pages[p].texts[0].text, std::string(kPrintTitle));
        EXPECT_NE(FindText(pages[p], "Initial Matrixinit(\"x\",80,1)"), nullptr);
        const std::vector<std::string> headers = RowHeaders(pages[p]);
        ASSERT_EQ(headers.size(), rowCounts[p]);
        EXPECT_EQ(headers.front(), PrintRowHeader(firstRows[p]));
        EXPECT_EQ(At(pages[p], headers.front()), std::pair(0, 150));
        // PageStart takes a page number counted from 1 but reports a row counted from 0, so page 2
        // gives 27 for the row headed "row 28:".
        EXPECT_EQ(layout.PageStart(static_cast<std::uint32_t>(p + 1)).m_nRow, firstRows[p] - 1);
    }
    EXPECT_EQ(RowHeaders(pages[2]).back(), "row 80:");
}

// Where a page starts must depend on the layout alone. A printer job that carried its position
// over from the last page or job would fail one of the three parts: a single middle page, a
// repeated job, or pages in falling order.
TEST(PrintLayout, EveryJobAndEveryPageStartsFromTheLayoutNotFromThePreviousJob) {
    const CMatrix u = Numbered(80, 1, false);
    const CPrintLayout first(u, "", true);
    CRecordingPrintDevice partial;
    ASSERT_TRUE(PrintPages(partial, first, 2, 2)); // a job of page 2 alone
    ASSERT_EQ(partial.Pages().size(), 1u);
    EXPECT_EQ(RowHeaders(partial.Pages()[0]).front(), "row 28:");

    // The same layout printed again, and a new job of the same U, both begin at row 1.
    const std::vector<Page> again = PrintAll(first);
    const std::vector<Page> fresh = PrintAll(CPrintLayout(u, "", true));
    EXPECT_EQ(RowHeaders(again[0]).front(), "row 1:");
    EXPECT_EQ(RowHeaders(fresh[0]).front(), "row 1:");
    ASSERT_EQ(again.size(), fresh.size());
    for (std::size_t p = 0; p < again.size(); ++p)
        EXPECT_EQ(RowHeaders(again[p]), RowHeaders(fresh[p]));

    // Pages rendered out of order (a preview going back) read the same.
    CRecordingPrintDevice backwards;
    // The unsigned counter ends at 0, which the condition page >= 1 still tells apart. The device
    // gathers the pages in the order 3, 2, 1, so index 2 - p below is page p + 1.
    for (std::uint32_t page = 3; page >= 1; --page)
        ASSERT_TRUE(PrintPages(backwards, first, page, page));
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(RowHeaders(backwards.Pages()[2 - p]), RowHeaders(fresh[p]));
}

struct ShapeCase {
    const char* name;
    std::uint32_t rows;
    std::uint32_t cols;
    bool complex;
    std::uint32_t pages;
    int pageHeight = 0; // the paper's printable height; 0: the line count ends a page
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintShape : public ::testing::TestWithParam<ShapeCase> {};

// Every element is printed exactly once, at most five to a line, and no text
// runs below the paper's printable height (a 600 dpi page's by the line count).
TEST_P(PrintShape, PrintsEveryElementOnceWithinThePage) {
    const ShapeCase& c = GetParam();
    const CPrintLayout layout(Numbered(c.rows, c.cols, c.complex), "", !c.complex, c.pageHeight);
    // A worked count: on paper 7500 tall, row 80 starts at 150 + 79 * 90 = 7260 and its text ends
    // 80 lower at 7340, so all rows fit one page. On paper 1000 tall, the ninth row ends at 950
    // and a tenth would end at 1040, so 20 rows need three pages.
    EXPECT_EQ(layout.PageCount(), c.pages);
    std::map<std::string, int> seen;
    int lowest = 0;
    for (const Page& page : PrintAll(layout)) {
        std::map<int, int> perLine;
        for (const Text& text : page.texts) {
            // Taken before the filter below, so that titles, captions and row headers are held to
            // the page height as well.
            lowest = std::max(lowest, text.y);
            // Numbers start at x 200; title, caption and row headers stand left of that and would
            // spoil the counts.
            if (text.x < 200) continue;
            ++seen[text.text];
            ++perLine[text.y];
        }
        for (const auto& [y, count] : perLine)
            EXPECT_LE(count, 5) << "line at y " << y;
    }
    // y is the top of a text, so its own height is taken off the paper height to keep the lower
    // edge on the page.
    EXPECT_LE(lowest, c.pageHeight > 0 ? c.pageHeight - PrintRules::kBodyHeight : 6000);
    // The number of distinct texts together with a count of 1 for each shows that nothing is lost
    // or doubled. The loop at the end then ties the texts to the real parts expected, while
    // imaginary parts are covered by the factor 2.
    EXPECT_EQ(seen.size(), std::size_t{c.rows} * c.cols * (c.complex ? 2 : 1));
    for (const auto& [text, count] : seen)
        EXPECT_EQ(count, 1) << text;
    for (std::uint32_t i = 0; i < c.rows; ++i)
        for (std::uint32_t j = 0; j < c.cols; ++j)
            EXPECT_EQ(seen.count(PrintRealPart(Value(i, j))), 1u) << i << "," << j;
}

// Rows per page: real one-line rows 27, real three-line rows 9, complex one-line
// rows 18. Rows wider than a page continue on the next one.
const ShapeCase kShapes[] = {
    {"RealColumn80", 80, 1, false, 3},
    {"Real27RowsExactlyOnePage", 27, 1, false, 1},
    {"Real28RowsSpillOneRow", 28, 1, false, 2},
    {"Real10x12", 10, 12, false, 2},
    {"Complex40x3", 40, 3, true, 3},
    {"RealTwentyFiveColumnsFiveToALine", 4, 25, false, 1},
    {"RealRowWiderThanAPage", 2, 300, false, 3},
    {"ComplexRowWiderThanAPage", 1, 200, true, 2},
    // On paper 1000 units tall the rows start at 150: a real one-line row takes
    // 90 units and its text ends 80 below its top, so 9 fit; a complex one
    // takes 150 and ends 140 below, so 5 fit; a row of 60 lines puts 13 on a page.
    {"PaperRealColumn20", 20, 1, false, 3, 1000},
    {"PaperReal18RowsExactlyTwoPages", 18, 1, false, 2, 1000},
    {"PaperComplexColumn12", 12, 1, true, 3, 1000},
    {"PaperRealRowWiderThanAPage", 1, 300, false, 5, 1000},
    // Tall paper holds more rows than the line count would allow.
    {"TallPaperRealColumn80", 80, 1, false, 1, 7500},
};

INSTANTIATE_TEST_SUITE_P(Shapes, PrintShape, ::testing::ValuesIn(kShapes), RowName());

// A row of 300 elements takes 60 lines, so 7 lines are left for the second page. The first element
// there has index 53 * 5 = 265 and reads 1266, at the position where a fresh row would start.
TEST(PrintLayout, ARowContinuedOnTheNextPageIsHeadedAgain) {
    const std::vector<Page> pages = PrintAll(CPrintLayout(Numbered(1, 300, false), "", true));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(RowHeaders(pages[1]), std::vector<std::string>{"row 1:"});
    // 53 lines fill the first page (the count runs from 2 to 108).
    EXPECT_EQ(At(pages[1], PrintRealPart(Value(0, 53 * 5))), std::pair(200, 180));
}

// Paper too small for one row still gets a row on each page: nothing is lost.
TEST(PrintLayout, TinyPaperPrintsOneLinePerPage) {
    // Seven columns take two lines, so three rows give six pages of one line each. Rows normally
    // start at y 150, already below this paper of 100, so at least one line must be placed
    // regardless of the height or the job would make no progress. The last page holds columns 6
    // and 7 of row 3, ending in 3007.
    const std::vector<Page> pages = PrintAll(CPrintLayout(Numbered(3, 7, false), "", true, 100));
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(RowHeaders(pages[0]), std::vector<std::string>{"row 1:"});
    EXPECT_EQ(RowHeaders(pages[1]), std::vector<std::string>{"row 1:"});
    EXPECT_EQ(RowHeaders(pages[5]), std::vector<std::string>{"row 3:"});
    EXPECT_NE(FindText(pages[5], PrintRealPart(Value(2, 6))), nullptr);
}

// Marking leaves the elements of U where they are; the layout applies the mark to what it prints.
// Element 1003, first row and third column of U, therefore comes out first in row 3, with 2003
// beside it.
TEST(PrintLayout, MarkedMatrixPrintsTransposed) {
    CMatrix u = Numbered(2, 3, false);
    u.MarkTranspose();
    const CPrintLayout layout(u, "", true);
    EXPECT_EQ(layout.PrintMatrix().Rows(), 3u);
    EXPECT_TRUE(u.IsTransposeMarked()) << "printing leaves U as it is";
    const std::vector<Page> pages = PrintAll(layout);
    EXPECT_EQ(RowHeaders(pages[0]).size(), 3u);
    EXPECT_EQ(At(pages[0], "1003 "), std::pair(200, 180 + 2 * 90));
    EXPECT_EQ(At(pages[0], "2003 "), std::pair(620, 180 + 2 * 90));
}

// The first page succeeds and stays recorded. The failure on page 2 must be returned to the
// caller, and page 3 must not be added.
TEST(PrintLayout, AFailingDeviceStopsTheJob) {
    const CPrintLayout layout(Numbered(80, 1, false), "", true);
    CRecordingPrintDevice device;
    device.FailFromPage(2);
    EXPECT_FALSE(PrintPages(device, layout, 1, 3));
    EXPECT_EQ(device.Pages().size(), 1u);
}

// The request for pages 0 to 9 shrinks to the one page there is, and this counts as success.
TEST(PrintLayout, PageRangeIsClampedToThePagesTheRowsNeed) {
    const CPrintLayout layout(Numbered(5, 1, false), "", true);
    CRecordingPrintDevice device;
    EXPECT_TRUE(PrintPages(device, layout, 0, 9));
    EXPECT_EQ(device.Pages().size(), 1u);
}

} // namespace
