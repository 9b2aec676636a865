/*
 * Sums a diagonal and builds a block product, reading the operands through ElementOf and leaving
 * them unchanged.
 */
#include "algorithms/MatrixMeasures.h"

#include <algorithm>

#include "algorithms/RowKernels.h"
#include "platform/Progress.h"

using rowkernels::ElementOf;

// For a matrix that is not square the sum stops at the shorter side: a 2 x 3 matrix adds two
// elements.
CComplex Trace(const CMatrix& a) {
    CComplex sum;
    const std::uint32_t count = std::min(a.Rows(), a.Cols());
    for (std::uint32_t i = 0; i < count; ++i)
        sum += ElementOf(a, i, i);
    return sum;
}

CMatrix Kronecker(const CMatrix& a, const CMatrix& b) {
    const std::uint32_t p = b.Rows(), q = b.Cols();
    CMatrix product(a.Rows() * p, a.Cols() * q, "");
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        for (std::uint32_t r = 0; r < p; ++r) {
            Progress::Checkpoint(Progress::Fraction(i * p + r, product.Rows()),
                                 "Kronecker product");
            // Row i·p + r holds row r of each block a(i, j)·b. With a 3 x 3 b, i = 1, r = 2, j = 0
            // and c = 1 fill element (5, 1) with a(1, 0)·b(2, 1).
            CComplex* row = product.Row(i * p + r).Data();
            for (std::uint32_t j = 0; j < a.Cols(); ++j) {
                const CComplex factor = ElementOf(a, i, j);
                for (std::uint32_t c = 0; c < q; ++c)
                    row[j * q + c] = factor * ElementOf(b, r, c);
            }
        }
    return product;
}
