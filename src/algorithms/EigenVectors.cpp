#include "algorithms/EigenVectors.h"

#include <cmath>

#include "algorithms/ReflectionKernels.h"

namespace {

constexpr double kStartValue = 9.999999999999998e-81; // the double just below 1e-80
constexpr double kZeroDiagonal = 1e-40;
constexpr double kNegligible = 1e-18;

// Scales the n x 1 column x to 2-norm 1 over its kept components.
void NormaliseColumn(CMatrix& x) {
    const std::uint32_t n = x.Rows();
    double largest = Abs(x.ElementAt(0, 0));
    for (std::uint32_t j = 0; j < n; ++j)
        if (Abs(x.ElementAt(j, 0)) > largest) largest = Abs(x.ElementAt(j, 0));
    double sum = 0.0;
    for (std::uint32_t j = 0; j < n; ++j) {
        const double r = Abs(x.ElementAt(j, 0)) / largest;
        if (r < kNegligible)
            x.SetElement(j, 0, CComplex());
        else
            sum += r * r;
    }
    const double divisor = largest * std::sqrt(sum);
    for (std::uint32_t j = 0; j < n; ++j) {
        const CComplex& e = x.ElementAt(j, 0);
        x.SetElement(j, 0, CComplex(e.m_re / divisor, e.m_im / divisor));
    }
}

} // namespace

void FactorWithRowPivoting(CMatrixAlgorithms& algorithms, CMatrix& a, CMatrix& b) {
    const std::uint32_t n = a.Rows();
    algorithms.ResetPivots(n);
    for (std::uint32_t d = 0; d + 1 < n; ++d) {
        algorithms.findPivot(a, d);
        algorithms.EliminateStep(a, b, d);
    }
}

// The registers receiving the vectors may be the very matrices holding the
// input (an earlier command of the same text can point X, Y and Z at one
// slot), so the input is copied and the vectors are built apart before any
// register is re-dimensioned.
void ApproximateEigenvectors(const CMatrix& input, const CMatrix& s, CMatrix& vectors,
                             CMatrix& last) {
    CMatrix source(input);
    // Elimination with interchanges fills in beyond narrow row bands, so every
    // row is given its full length, holding the elements as they read.
    EnsureRowsReadable(source, false);
    const std::uint32_t n = source.Rows();
    CMatrix z(n, 1, ""), columns(n, n, "");
    CMatrixAlgorithms algorithms;
    for (std::uint32_t k = 0; k < n; ++k) {
        const CComplex lambda = s.ElementAt(k, k);
        CMatrix t(source);
        for (std::uint32_t i = 0; i < n; ++i) {
            z.SetElement(i, 0, CComplex(kStartValue, 0.0));
            t.SetElement(i, i, t.ElementAt(i, i) - lambda);
            const CComplex& diagonal = t.ElementAt(i, i);
            if (diagonal.m_re == 0.0 && diagonal.m_im == 0.0) {
                t.SetElement(i, i, CComplex(kZeroDiagonal, 0.0));
                z.SetElement(i, 0, CComplex(kZeroDiagonal, 0.0));
            }
        }
        FactorWithRowPivoting(algorithms, t, z);
        algorithms.BackSubstitute(t, z);
        NormaliseColumn(z);
        for (std::uint32_t l = 0; l < n; ++l)
            columns.SetElement(l, k, z.ElementAt(l, 0));
    }
    // Re-dimensioned in place, so the registers keep their captions and counters.
    last.SetSize(n, 1, "");
    vectors.SetSize(n, n, "");
    for (std::uint32_t i = 0; i < n; ++i) {
        last.Row(i) = z.Row(i);
        vectors.Row(i) = columns.Row(i);
    }
}
