// Forward substitution: solutions column by column, and a zero or NaN diagonal
// that stops each column there with one warning per column.

#include <gtest/gtest.h>

#include <cmath>

#include "LinearTestSupport.h"
#include "algorithms/ForwardSubstitution.h"
#include "support/WarningCapture.h"

using namespace lineartest;

namespace {

TEST(ForwardSubstitution, SolvesEachColumn) {
    CWarningCapture capture;
    const CMatrix l = FromRows({{2, 0, 0}, {1, CComplex(0, 1), 0}, {4, 2, -1}});
    CMatrix b = FromRows({{2, 4}, {CComplex(1, 1), 2}, {5, 12}});
    ForwardSubstitute(l, b);
    // l·x = b: x1 = b1/2, x2 = (b2 − x1)/i, x3 = (b3 − 4·x1 − 2·x2)/(−1).
    EXPECT_TRUE(approx::RowsNear(b, {{1, 2}, {1, 0}, {1, -4}}, approx::EachPart(1e-15)));
    EXPECT_TRUE(capture.None());
}

TEST(ForwardSubstitution, ZeroOrNaNDiagonalStopsTheColumn) {
    struct SCase {
        const char* name;
        CComplex diagonal;
    };
    const SCase cases[] = {{"zero", CComplex(0, 0)}, {"NaN", CComplex(std::nan(""), 0)}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWarningCapture capture;
        CMatrix l = FromRows({{2, 0}, {1, 1}});
        l.SetElement(1, 1, c.diagonal);
        CMatrix b = FromRows({{4, 2}, {7, 3}});
        ForwardSubstitute(l, b);
        // Row 0 is solved, row 1 keeps its right-hand side.
        EXPECT_TRUE(approx::RowsNear(b, {{2, 1}, {7, 3}}, approx::EachPart(0.0)));
        EXPECT_EQ(capture.Texts(),
                  std::vector<std::string>(2, WarningText(EWarning::ZeroDiagonal)));
    }
}

} // namespace
