// The deflation of qr_alg leaves the eigenvalues of an upper Hessenberg matrix
// on the diagonal of its result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LinearTestSupport.h"
#include "MatrixBits.h"
#include "algorithms/AlgorithmWorkspace.h"
#include "algorithms/EigenvalueDeflation.h"
#include "algorithms/SimdPath.h"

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

// The deflation as it ran when each step's leading block was a fresh copy.
CMatrix DeflateByCopies(CAlgorithmWorkspace& workspace, CMatrix t) {
    const std::uint32_t n = t.Rows();
    CMatrix s(t);
    s.CoverAll();
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        const std::uint32_t m = n - 1 - k;
        workspace.QRIterate(t, 6);
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(j, m, t.ElementAt(j, m));
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(m, j, t.ElementAt(m, j));
        t = t.Submatrix(0, 0, m - 1, m - 1);
    }
    s.SetElement(0, 0, t.ElementAt(0, 0));
    return s;
}

// Shrinking the active block in place gives the bits of the copies, on both
// vector paths, for orders below, at and across the R·Q pass's row blocks.
TEST(EigenvalueDeflation, InPlaceBlockGivesTheBitsOfCopies) {
    const simd::EPath before = simd::ActivePath();
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2}) {
        if (!simd::SelectPath(path)) continue; // no AVX2 on this processor
        for (const std::uint32_t order : {2u, 3u, 8u, 9u, 17u, 40u})
            for (const bool bComplex : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "order " << order << (bComplex ? " complex" : " real")
                             << (path == simd::EPath::Avx2 ? " avx2" : " sse2"));
                CAlgorithmWorkspace reduce;
                CMatrix t = RandomWellConditioned(order, order, bComplex, 31 + order);
                reduce.ReduceToHessenberg(t);
                CAlgorithmWorkspace inPlace, copies;
                const CMatrix got = DeflateEigenvalues(inPlace, t);
                const CMatrix expected = DeflateByCopies(copies, t);
                EXPECT_TRUE(matrixbits::Bits(got) == matrixbits::Bits(expected));
            }
    }
    simd::SelectPath(before);
}

} // namespace
