/*
 * Checks how a text such as ("x+y",5,5,"x-1","x+1") becomes a matrix. ParseInit turns the text
 * into a request of formula, counts and band bounds and also stores the formula texts in the slot;
 * Generate then sizes and fills that slot from the request. The tests therefore call the two on
 * the same slot, in that order. Rows and columns count from 1 in the formulas, with x as the row
 * and y as the column. Refused requests must leave the old elements in place, while an empty band
 * only warns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WarningCapture.h"
#include "language/ExprEvaluator.h"
#include "language/Generators.h"
#include "language/InterpreterMatrices.h"
#include "language/ScalarEvaluator.h"
#include "support/RowName.h"

namespace {

using ElementRule = std::function<CComplex(int x, int y)>; // 1-based; zero outside the band

// One text with the size and elements it must produce. The expected element is a C++ rule, so the
// wanted values do not come from the evaluator under test.
struct SInitCase {
    // Lets GoogleTest print a failing row by its name instead of dumping its bytes.
    friend void PrintTo(const SInitCase& row, std::ostream* os) { *os << row.name; }
    const char* name;
    const char* text;
    std::uint32_t rows;
    std::uint32_t cols;
    ElementRule element;
};

CComplex Real(double v) {
    return CComplex(v, 0.0);
}

// SingleLetterBoundsTakeDefaults expects a full matrix of ones: were "x" read as a bound, only the
// diagonal would be set. UpperTriangle therefore spells its lower bound "x-0", and its upper bound
// -1 stands for the last column.
const SInitCase kInitCases[] = {
    {"Column", R"t(("x",5,1))t", 5, 1, [](int x, int) { return Real(x); }},
    {"Hilbert", R"t(("1/(x+y-1)",8,8))t", 8, 8,
     [](int x, int y) { return Real(1.0 / (x + y - 1)); }},
    {"PowerRows", R"t(("x+y^x",5,5))t", 5, 5,
     [](int x, int y) { return Real(x + std::pow(y, x)); }},
    {"ImaginaryPart", R"t(("x+i(y^x)",5,5))t", 5, 5,
     [](int x, int y) { return CComplex(x, std::pow(y, x)); }},
    {"Tridiagonal", R"t(("x+y",5,5,"x-1","x+1"))t", 5, 5,
     [](int x, int y) { return std::abs(x - y) <= 1 ? Real(x + y) : Real(0); }},
    {"SingleLetterBoundsTakeDefaults", R"t(("1",5,5,"x","x"))t", 5, 5,
     [](int, int) { return Real(1); }},
    {"UpperTriangle", R"t(("1",4,4,"x-0","-1"))t", 4, 4,
     [](int x, int y) { return Real(y >= x ? 1 : 0); }},
    {"MinusSignOfCountIgnored", R"t(("y",-2,3))t", 2, 3, [](int, int y) { return Real(y); }},
    {"NoRows", R"t(("x",0,3))t", 0, 3, [](int, int) { return Real(0); }},
    {"MissingCountsReadZero", R"t(("x"))t", 0, 0, [](int, int) { return Real(0); }},
};

class InitGenerator : public testing::TestWithParam<SInitCase> {};

TEST_P(InitGenerator, FillsElementsFromFormula) {
    const SInitCase& c = GetParam();
    CWarningCapture warnings;
    CRandomGenerator random(1);
    CMatrix slot;
    // Starts from a slot with valid caches and the transpose mark set, so the checks at the end
    // show that Generate cleared them. A fresh matrix might pass those checks without any work
    // being done.
    MarkAllCachesValid(slot);
    slot.MarkTranspose();
    const SInitRequest request = ParseInit(slot, c.text);
    ASSERT_TRUE(Generate(slot, request, random));
    // Size mismatches end the test here, because the loop below indexes the slot by the expected
    // counts.
    ASSERT_EQ(slot.Rows(), c.rows);
    ASSERT_EQ(slot.Cols(), c.cols);
    for (std::uint32_t r = 0; r < c.rows; ++r)
        for (std::uint32_t col = 0; col < c.cols; ++col) {
            const CComplex want = c.element(static_cast<int>(r + 1), static_cast<int>(col + 1));
            // The bound is absolute up to modulus 1 and relative above it: for 5+5^5 = 3130 it
            // allows about 3e-12.
            EXPECT_LE(Abs(slot.Row(r).ElementAt(col) - want), 1e-15 * std::max(1.0, Abs(want)))
                << "element (" << r + 1 << "," << col + 1 << ")";
        }
    EXPECT_FALSE(AnyCacheValid(slot));
    EXPECT_FALSE(slot.IsTransposeMarked());
    EXPECT_TRUE(warnings.None());
}

INSTANTIATE_TEST_SUITE_P(Texts, InitGenerator, testing::ValuesIn(kInitCases), RowName());

// The first formula keeps its closing quote and the lower bound its opening one, while the upper
// bound has none. Without bound texts the request gets "0" and "-1", which is the full row.
TEST(InitGenerator, ParseKeepsTheQuotesTheFormulaTextsWereCutWith) {
    CMatrix slot;
    const SInitRequest request = ParseInit(slot, R"t(("x+y",5,7,"x-1","x+1"))t");
    EXPECT_EQ(request.m_formula, "x+y\"");
    EXPECT_EQ(request.m_lower, "\"x-1");
    EXPECT_EQ(request.m_upper, "x+1");
    EXPECT_EQ(request.m_nRows, 5u);
    EXPECT_EQ(request.m_nCols, 7u);
    EXPECT_EQ(slot.InitFormula(), request.m_formula);
    EXPECT_EQ(slot.InitLower(), request.m_lower);
    EXPECT_EQ(slot.InitUpper(), request.m_upper);

    const SInitRequest plain = ParseInit(slot, R"t(("x",5,1))t");
    EXPECT_EQ(plain.m_lower, "0");
    EXPECT_EQ(plain.m_upper, "-1");
}

TEST(InitGenerator, BandThatCannotBeSetWarnsAndLeavesRowZero) {
    struct SCase {
        const char* text;
        MatrixRows expected;
        std::size_t warnings; // one InvalidBand per row whose band is empty
    };
    const SCase cases[] = {
        // Row 1 asks for columns 3..2 (empty); rows 2 and 3 for columns 4..3.
        {R"t(("7",3,3,"x+2","x+1"))t", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 3},
        // Bands 1..3, 2..2, then 3..1: only row 3 asks for an empty band.
        {R"t(("7",3,3,"x-0","4-x"))t", {{7, 7, 7}, {0, 7, 0}, {0, 0, 0}}, 1},
        // No columns: every row's band ends before it starts.
        {R"t(("x",3,0))t", {{}, {}, {}}, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CWarningCapture warnings;
        CRandomGenerator random(1);
        CMatrix slot;
        // ParseInit is an argument of Generate, so it has finished with the slot before Generate
        // starts. An empty band is no failure: the call still returns true.
        ASSERT_TRUE(Generate(slot, ParseInit(slot, c.text), random));
        EXPECT_EQ(slot.Rows(), c.expected.size());
        // Reading the first row needs at least one expected row in each case. Where that row is
        // empty, only the row count and the warnings are compared.
        if (!c.expected[0].empty()) {
            EXPECT_TRUE(approx::RowsNear(slot, c.expected, approx::Relative(0.0)));
        }
        EXPECT_EQ(warnings.Texts(),
                  std::vector<std::string>(c.warnings, WarningText(EWarning::InvalidBand)));
    }
}

// In rows 1 to 3 the lower bound x-9 gives -8, -7 and -6, which are moved up to column 1 without a
// warning. The upper bound x+0 then yields a lower triangle.
TEST(InitGenerator, BandStartingBeforeFirstColumnStartsAtIt) {
    CWarningCapture warnings;
    CRandomGenerator random(1);
    CMatrix slot;
    ASSERT_TRUE(Generate(slot, ParseInit(slot, R"t(("1",3,3,"x-9","x+0"))t"), random));
    EXPECT_TRUE(approx::RowsNear(slot, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, approx::Relative(0.0)));
    EXPECT_TRUE(warnings.None());
}

TEST(InitGenerator, OversizedRequestIsRefusedAndSlotKept) {
    CRandomGenerator random(1);
    CMatrix slot = FromRows({{4}});
    // The first text asks for 9999800001 elements. The second has no columns, so its product is
    // zero, but its row count does not fit in 32 bits; a check of the product alone would let it
    // through.
    for (const char* text : {R"t(("x",99999,99999))t", R"t(("x",99999999999,0))t"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Generate(slot, ParseInit(slot, text), random));
        EXPECT_TRUE(approx::RowsNear(slot, {{4}}, approx::Relative(0.0)));
    }
}

// Formula characters (quotes left out) times elements, plus bound characters
// times rows: 128 characters fill 2048 x 2048, one more is refused untouched.
TEST(InitGenerator, FormulaWorkIsBounded) {
    // Builds a request whose formula is a run of x: text(3, ",4,5") gives ("xxx",4,5).
    const auto text = [](std::size_t length, const std::string& rest) {
        return "(\"" + std::string(length, 'x') + "\"" + rest + ")";
    };
    CMatrix slot = FromRows({{4}});
    // 128 characters times 2048 * 2048 elements is 2^7 * 2^22 = 2^29, exactly the limit.
    EXPECT_EQ(InitWork(ParseInit(slot, text(128, ",2048,2048"))), kMaxInitWork);
    EXPECT_EQ(InitWork(ParseInit(slot, text(100, ",2048,2048"))), 100u << 22);
    // Three formula characters for 20 elements make 60, and the six bound characters for 4 rows
    // make 24, so the work is 84.
    EXPECT_EQ(InitWork(ParseInit(slot, text(3, R"t(,4,5,"x-1","x+1")t"))), 3u * 20 + 6 * 4);
    CRandomGenerator random(1);
    slot = FromRows({{4}});
    EXPECT_FALSE(Generate(slot, ParseInit(slot, text(129, ",2048,2048")), random));
    EXPECT_TRUE(approx::RowsNear(slot, {{4}}, approx::Relative(0.0)));
}

} // namespace
