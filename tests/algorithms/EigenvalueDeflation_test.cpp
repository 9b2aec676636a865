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
#include "algorithms/ReflectionKernels.h"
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

// The QR step as it was factored one reflection at a time, R·Q formed row by
// row (each row takes the reflections in increasing order, as the blocked
// pass gives them).
void ReferenceQRStep(CAlgorithmWorkspace& w, CMatrix& a) {
    const std::uint32_t n = a.Rows();
    EnsureRowsReadable(a, true);
    w.m_reflectors.SetSize(n, 2, "");
    std::vector<CComplex> head(n), tail(n);
    const auto beta = [&](std::uint32_t k) { return w.m_reflectors.Row(k).Data()[1].m_re; };
    if (n > 1) w.HouseholderStepHess(a, 0);
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        CComplex* upper = a.Row(k).Data();
        CComplex* lower = a.Row(k + 1).Data();
        head[k] = upper[k];
        tail[k] = lower[k];
        const auto reflect = [&](std::uint32_t from, std::uint32_t to) {
            if (beta(k) != 0.0 && from < to)
                TwoRowStep(upper + from, lower + from, Conj(head[k]), Conj(tail[k]), head[k],
                           tail[k], beta(k), to - from);
        };
        reflect(k + 1, k + 2);
        if (k + 2 < n) w.HouseholderStepHess(a, k + 1);
        reflect(k + 2, n);
    }
    w.m_reflectors.Row(n - 1).Data()[0] = -a.Row(n - 1).Data()[n - 1];
    for (std::uint32_t k = 0; k < n; ++k) {
        a.Row(k).Data()[k] = -w.m_reflectors.Row(k).Data()[0];
        if (k + 1 < n) a.Row(k + 1).Data()[k] = CComplex();
    }
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t k = i == 0 ? 0 : i - 1; k + 1 < n; ++k)
            if (beta(k) != 0.0) ReflectRowPair(a.Row(i).Data() + k, head[k], tail[k], beta(k));
}

bool ReferenceConverged(const CMatrix& a, std::uint32_t m) {
    const double below = Abs(a.ElementAt(m, m - 1));
    if (std::isnan(below)) return true;
    return below <=
           2.220446049250313e-16 * (Abs(a.ElementAt(m - 1, m - 1)) + Abs(a.ElementAt(m, m)));
}

// QRIterate with ReferenceQRStep.
void ReferenceQRIterate(CAlgorithmWorkspace& w, CMatrix& a) {
    const std::uint32_t n = a.Rows();
    if (n < 2) return;
    const std::uint32_t m = n - 1;
    for (unsigned step = 0; step < 6; ++step) {
        w.ComputeShift(a, m);
        w.ShiftDiagonal(a, -1);
        ReferenceQRStep(w, a);
        const double err = Abs(a.ElementAt(m, m - 1)) / Abs(a.ElementAt(m - 1, m - 1) + w.m_shift);
        if (!(err >= 1e-75)) break;
        if (step < 5) w.ShiftDiagonal(a, +1);
    }
    w.ShiftDiagonal(a, +1);
    for (unsigned further = 1; further <= 30 && !ReferenceConverged(a, m); ++further) {
        if (further == 10 || further == 20) {
            const CComplex c = a.ElementAt(m, m - 1);
            w.m_shift =
                a.ElementAt(m, m) + CComplex(0.75 * (std::fabs(c.m_re) + std::fabs(c.m_im)), 0.0);
        } else {
            w.ComputeShift(a, m);
        }
        w.ShiftDiagonal(a, -1);
        ReferenceQRStep(w, a);
        w.ShiftDiagonal(a, +1);
    }
}

// The deflation as it ran when each step's leading block was a fresh copy
// and each QR step was factored one reflection at a time.
CMatrix DeflateByCopies(CAlgorithmWorkspace& workspace, CMatrix t) {
    const std::uint32_t n = t.Rows();
    CMatrix s(t);
    s.CoverAll();
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        const std::uint32_t m = n - 1 - k;
        ReferenceQRIterate(workspace, t);
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(j, m, t.ElementAt(j, m));
        for (std::uint32_t j = 0; j <= m; ++j)
            s.SetElement(m, j, t.ElementAt(m, j));
        t = t.Submatrix(0, 0, m - 1, m - 1);
    }
    s.SetElement(0, 0, t.ElementAt(0, 0));
    return s;
}

// Shrinking the active block in place and factoring two reflections per pass
// give the bits of the copies and the one-at-a-time steps, on both vector
// paths, for odd and even orders below, at and across the R·Q pass's row blocks.
TEST(EigenvalueDeflation, InPlaceBlockAndPairedStepsGiveTheBitsOfTheOldLoop) {
    const simd::EPath before = simd::ActivePath();
    for (const simd::EPath path : {simd::EPath::Sse2, simd::EPath::Avx2}) {
        if (!simd::SelectPath(path)) continue; // no AVX2 on this processor
        for (const std::uint32_t order : {2u, 3u, 4u, 5u, 8u, 9u, 17u, 40u, 41u})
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
