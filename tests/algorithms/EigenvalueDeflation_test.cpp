// The deflation of qr_alg leaves the eigenvalues of an upper Hessenberg matrix
// on the diagonal of its result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LinearTestSupport.h"
#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/EigenvalueDeflation.h"

using namespace lineartest;

namespace {

std::vector<double> SortedRealDiagonal(const CMatrix& s) {
    std::vector<double> values;
    for (std::uint32_t k = 0; k < s.Rows(); ++k) {
        EXPECT_NEAR(s.ElementAt(k, k).m_im, 0.0, 1e-12);
        values.push_back(s.ElementAt(k, k).m_re);
    }
    std::sort(values.begin(), values.end());
    return values;
}

TEST(EigenvalueDeflation, DiagonalHoldsTheEigenvalues) {
    struct SCase {
        const char* name;
        MatrixRows hessenberg;
        std::vector<double> eigenvalues;
    };
    const double r2 = std::sqrt(2.0);
    const SCase cases[] = {
        {"symmetric tridiagonal", {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, {2 - r2, 2, 2 + r2}},
        {"triangular", {{1, 5, 7}, {0, 3, 2}, {0, 0, -2}}, {-2, 1, 3}},
        {"one by one", {{4}}, {4}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAlgorithmWorkspace workspace;
        const CMatrix s = DeflateEigenvalues(workspace, FromRows(c.hessenberg));
        ASSERT_EQ(s.Rows(), c.eigenvalues.size());
        const std::vector<double> got = SortedRealDiagonal(s);
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.eigenvalues[k], 1e-12);
    }
}

} // namespace
