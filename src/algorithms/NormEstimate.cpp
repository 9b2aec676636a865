/*
 * Bounds a 1-norm from below by moving from column to column of the map. Each round sends the
 * signs of the last product through the adjoint, and the largest entry of the result names the
 * next unit vector to try. The estimate grows only when a column beats it, and a fixed alternating
 * vector may still raise it at the end.
 */
#include "algorithms/NormEstimate.h"

#include <cmath>

namespace {

// The uniform start counts as the first, so at most four unit vectors follow.
constexpr int kMaxIterations = 5;

double Norm1Column(const CDenseMatrix& v) {
    double sum = 0.0;
    for (std::uint32_t i = 0; i < v.Rows(); ++i)
        sum += std::hypot(v.Re(0)[i], v.Im(0)[i]);
    return sum;
}

// Each element divided by its modulus (1 for a zero element).
CDenseMatrix Signs(const CDenseMatrix& v) {
    CDenseMatrix signs(v.Rows(), 1);
    for (std::uint32_t i = 0; i < v.Rows(); ++i) {
        const double modulus = std::hypot(v.Re(0)[i], v.Im(0)[i]);
        if (modulus > 0.0)
            signs.Set(i, 0, CComplex(v.Re(0)[i] / modulus, v.Im(0)[i] / modulus));
        else
            signs.Set(i, 0, CComplex(1.0, 0.0));
    }
    return signs;
}

std::uint32_t LargestModulus(const CDenseMatrix& v) {
    std::uint32_t best = 0;
    double largest = -1.0;
    for (std::uint32_t i = 0; i < v.Rows(); ++i) {
        const double modulus = std::hypot(v.Re(0)[i], v.Im(0)[i]);
        if (modulus > largest) {
            largest = modulus;
            best = i;
        }
    }
    return best;
}

CDenseMatrix UnitVector(std::uint32_t n, std::uint32_t j) {
    CDenseMatrix e(n, 1);
    e.Re(0)[j] = 1.0;
    return e;
}

} // namespace

double EstimateNorm1(std::uint32_t inputs, const CLinearMap& map, const CLinearMap& adjoint) {
    if (inputs == 0) return 0.0;
    CDenseMatrix x(inputs, 1);
    for (std::uint32_t i = 0; i < inputs; ++i)
        x.Re(0)[i] = 1.0 / inputs;
    CDenseMatrix y = map(x);
    double estimate = Norm1Column(y);
    // With one input x is (1) and the product is the whole map; returning here also keeps inputs -
    // 1 below from being zero.
    if (inputs == 1 || !std::isfinite(estimate)) return estimate;
    std::uint32_t j = LargestModulus(adjoint(Signs(y)));
    for (int iteration = 2; iteration <= kMaxIterations; ++iteration) {
        y = map(UnitVector(inputs, j));
        const double column = Norm1Column(y);
        // Negated so that a NaN column also ends the loop.
        if (!(column > estimate)) { // no progress: the cycle ends
            if (std::isnan(column)) estimate = column;
            break;
        }
        estimate = column;
        const CDenseMatrix z = adjoint(Signs(y));
        const std::uint32_t previous = j;
        j = LargestModulus(z);
        // No entry beats the column just tried, so the search has settled.
        if (std::hypot(z.Re(0)[previous], z.Im(0)[previous]) == std::hypot(z.Re(0)[j], z.Im(0)[j]))
            break;
    }
    // The alternating-sign vector catches maps the unit vectors miss.
    for (std::uint32_t i = 0; i < inputs; ++i) {
        const double size = 1.0 + static_cast<double>(i) / (inputs - 1);
        x.Re(0)[i] = i % 2 == 0 ? size : -size;
        x.Im(0)[i] = 0.0;
    }
    // The sizes run from 1 to 2 and sum to 1.5·inputs (1 + 1.5 + 2 = 4.5 for three), so dividing
    // by that sum keeps this a lower bound.
    const double alternating = 2.0 * Norm1Column(map(x)) / (3.0 * inputs);
    return alternating > estimate || std::isnan(alternating) ? alternating : estimate;
}
