#include <algorithm>
#include <cmath>

#include "algorithms/MatrixAlgorithms.h"
#include "algorithms/RowKernels.h"

using namespace rowkernels;

namespace {
// The largest of the sums, the first being the starting value; a NaN sum
// anywhere makes the result NaN.
double LargestSum(const std::vector<double>& sums) {
    if (sums.empty()) return 0.0;
    double largest = sums[0];
    for (const double sum : sums) {
        if (std::isnan(sum)) return sum;
        if (sum > largest) largest = sum;
    }
    return largest;
}
} // namespace

// Column sums (kind 1) or row sums (kind 0) of the moduli, each summed in
// increasing index from zero, as the product of a row of ones with the moduli sums.
double MatrixNorm(CMatrix& x, int kind) {
    const bool bColumns = kind == 1;
    std::vector<double> sums(bColumns ? x.Cols() : x.Rows(), 0.0);
    for (std::uint32_t i = 0; i < x.Rows(); ++i) {
        const CVector& row = x.Row(i);
        for (std::uint32_t j = 0; j < x.Cols(); ++j) {
            const double modulus = Abs(ElementOf(row, j));
            if (bColumns)
                sums[j] += modulus;
            else
                sums[i] += modulus;
        }
    }
    const double result = LargestSum(sums);
    if (bColumns) {
        x.SetNorm1(result);
    }
    return result;
}

std::vector<CComplex> GenericStartVector(std::uint32_t n) {
    std::vector<CComplex> x(n);
    std::uint32_t state = 12345u;
    for (CComplex& e : x) {
        state = state * 1103515245u + 12345u;
        e = CComplex(static_cast<double>(state >> 8) / 16777216.0 - 0.5, 0.0);
    }
    return x;
}
