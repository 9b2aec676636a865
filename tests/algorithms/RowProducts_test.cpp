// Products with a matrix read from its rows, as the accuracy figures make
// them from the factors: the same as with its dense copy, banded rows (their
// elements outside the band read as zero) and non-square shapes included.

#include <gtest/gtest.h>

#include <cmath>

#include "LinearTestSupport.h"
#include "algorithms/DenseOperators.h"
#include "algorithms/RowOperators.h"

using namespace lineartest;

namespace {

CDenseMatrix Vector(std::uint32_t n) {
    CDenseMatrix x(n, 1);
    for (std::uint32_t i = 0; i < n; ++i)
        x.Set(i, 0, CComplex(1.0 + 0.5 * i, i % 2 == 0 ? -0.25 * i : 0.75));
    return x;
}

double LargestDifference(const CDenseMatrix& a, const CDenseMatrix& b) {
    double largest = 0.0;
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        largest = std::max(largest,
                           std::abs(a.Re(0)[i] - b.Re(0)[i]) + std::abs(a.Im(0)[i] - b.Im(0)[i]));
    return largest;
}

TEST(RowProducts, AgreeWithTheDenseCopy) {
    struct SShape {
        std::uint32_t rows, cols;
    };
    for (const SShape shape : {SShape{13, 13}, SShape{13, 5}, SShape{5, 13}}) {
        SCOPED_TRACE(testing::Message() << shape.rows << " x " << shape.cols);
        CMatrix q = RandomWellConditioned(shape.rows, shape.cols, true, 11);
        // Narrow bands on two rows: what lies outside them reads as zero.
        q.Row(1).SetBand(2, 3);
        q.Row(3).SetBand(0, 0);
        const CDenseMatrix dense = denseops::DenseCopy(q);
        EXPECT_EQ(dense.At(1, 0), CComplex(0.0, 0.0));
        const CDenseMatrix x = Vector(shape.cols), z = Vector(shape.rows);
        const CDenseMatrix product = rowops::Apply(q, x);
        const CDenseMatrix adjoint = rowops::ApplyAdjoint(q, z);
        ASSERT_EQ(product.Rows(), shape.rows);
        ASSERT_EQ(adjoint.Rows(), shape.cols);
        EXPECT_LT(LargestDifference(product, denseops::Apply(dense, x)), 1e-12);
        EXPECT_LT(LargestDifference(adjoint, denseops::ApplyAdjoint(dense, z)), 1e-12);
    }
}

} // namespace
