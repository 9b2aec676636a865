#include "algorithms/WordAccuracy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "algorithms/AccuracyMeasures.h"
#include "algorithms/RowOperators.h"

using namespace denseops;

namespace accuracy {

namespace {

double Condition(const CDenseMatrix& a, double inverseNorm) {
    return Norm1(a) * inverseNorm;
}

// A condition estimate's first product through the factors is a solve with
// them: kept, its residual with the operand tells how far the factors'
// product is from the operand, at the cost of one product with it.
struct SFirstSolve {
    CDenseMatrix m_input, m_solution;
};
CLinearMap RecordingFirst(SFirstSolve& first, CLinearMap map) {
    return [&first, map = std::move(map)](const CDenseMatrix& z) {
        CDenseMatrix y = map(z);
        if (first.m_input.Rows() == 0) {
            first.m_input = z;
            first.m_solution = y;
        }
        return y;
    };
}

// ‖a⁻¹‖ through a = q·t with q unitary and t upper triangular, both read
// from their rows (no dense copies); first records the first solve.
double QRInverseNorm(const CMatrix& q, const CMatrix& t, SFirstSolve& first) {
    const CLinearMap inverse = RecordingFirst(first, [&](const CDenseMatrix& z) {
        CDenseMatrix x = rowops::ApplyAdjoint(q, z);
        rowops::Solve(t, true, x);
        return x;
    });
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        rowops::SolveAdjoint(t, true, x);
        return rowops::Apply(q, x);
    };
    return EstimateNorm1(t.Cols(), inverse, adjoint);
}

CDenseMatrix Diagonal(const std::vector<double>& values) {
    CDenseMatrix d(static_cast<std::uint32_t>(values.size()), 1);
    for (std::uint32_t i = 0; i < d.Rows(); ++i)
        d.Re(0)[i] = values[i];
    return d;
}

// Elementwise product of two vectors (the diagonal d applied to z).
CDenseMatrix Scale(const CDenseMatrix& d, const CDenseMatrix& z) {
    CDenseMatrix out(z.Rows(), 1);
    for (std::uint32_t i = 0; i < z.Rows(); ++i)
        out.Set(i, 0, d.At(i, 0) * z.At(i, 0));
    return out;
}

// Entry k of swaps: the row swapped with row k at step k of an elimination
// (steps beyond the list swap nothing); forward in step order, else backward.
void SwapRowsInOrder(CDenseMatrix& v, const std::vector<std::uint32_t>& swaps, bool bForward) {
    const std::uint32_t steps = std::min(v.Rows(), static_cast<std::uint32_t>(swaps.size()));
    for (std::uint32_t s = 0; s < steps; ++s) {
        const std::uint32_t k = bForward ? s : steps - 1 - s;
        const std::uint32_t other = swaps[k];
        if (other == k || other >= v.Rows()) continue;
        std::swap(v.Re(0)[k], v.Re(0)[other]);
        std::swap(v.Im(0)[k], v.Im(0)[other]);
    }
}

// The componentwise figures for a few right-hand sides (each column costs a
// few solves), which hold for scaled and graded operands too; the normwise
// ones for more. bNormwiseToo: the method is stable only normwise (as through
// singular values), so both are made and the pair with the smaller bound,
// the more digits, is shown (both bound the error).
constexpr std::uint32_t kComponentwiseColumns = 8;

SAccuracy SolveFigures(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                       const CDenseMatrix& x, const CLinearMap& inverse,
                       const CLinearMap& inverseAdjoint, bool bNormwiseToo = false) {
    std::optional<SAccuracy> componentwise;
    if (x.Cols() <= kComponentwiseColumns) {
        const SComponentwise figures = ComponentwiseSolve(a, r, x, inverse, inverseAdjoint);
        componentwise = MakeAccuracy(word, figures.m_condition, figures.m_backwardError);
        if (!bNormwiseToo) return *componentwise;
    }
    const double condition = Norm1(a) * EstimateNorm1(a.Cols(), inverse, inverseAdjoint);
    const SAccuracy normwise = MakeAccuracy(word, condition, SolveBackwardError(a, r, x));
    return componentwise && componentwise->m_digits >= normwise.m_digits ? *componentwise
                                                                         : normwise;
}

// SolveFigures for operands kept as matrix rows: the componentwise figures
// straight from the rows, or the normwise ones from dense copies.
SAccuracy RowSolveFigures(const std::string& word, const CMatrix& a, const CMatrix& r,
                          const CMatrix& x, const CLinearMap& inverse,
                          const CLinearMap& inverseAdjoint) {
    if (x.Cols() <= kComponentwiseColumns) {
        const SComponentwise figures = rowops::ComponentwiseSolve(a, r, x, inverse, inverseAdjoint);
        return MakeAccuracy(word, figures.m_condition, figures.m_backwardError);
    }
    return SolveFigures(word, DenseCopy(a), DenseCopy(r), DenseCopy(x), inverse, inverseAdjoint);
}

} // namespace

SAccuracy EliminationSolve(const std::string& word, const CMatrix& a, const CMatrix& r,
                           const CMatrix& u, const CMatrix& x, const SPivots& pivots) {
    // p·a·q = l·u with the multipliers of l bounded by 1: a⁻¹ is taken as q·u⁻¹·p.
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        SwapRowsInOrder(y, pivots.m_rows, true);
        rowops::Solve(u, true, y);
        SwapRowsInOrder(y, pivots.m_cols, false);
        return y;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        SwapRowsInOrder(y, pivots.m_cols, true);
        rowops::SolveAdjoint(u, true, y);
        SwapRowsInOrder(y, pivots.m_rows, false);
        return y;
    };
    return RowSolveFigures(word, a, r, x, inverse, adjoint);
}

SAccuracy TriangularSolve(const std::string& word, const CMatrix& a, const CMatrix& r,
                          const CMatrix& x, bool bUpper) {
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        rowops::Solve(a, bUpper, y);
        return y;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        rowops::SolveAdjoint(a, bUpper, y);
        return y;
    };
    // The residual with the operand as given: a solution of its triangle only
    // is no solution of a full matrix, and its figures say so.
    return RowSolveFigures(word, a, r, x, inverse, adjoint);
}

SAccuracy QRSolve(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                  const CMatrix& q, const CMatrix& rFactor, const CMatrix& x) {
    // The factors read from their rows, with no dense copies.
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix y = rowops::ApplyAdjoint(q, z);
        rowops::Solve(rFactor, true, y);
        return y;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix y(z);
        rowops::SolveAdjoint(rFactor, true, y);
        return rowops::Apply(q, y);
    };
    return SolveFigures(word, a, r, DenseCopy(x), inverse, adjoint);
}

// The moduli of the elements, as a real matrix.
CDenseMatrix Moduli(const CDenseMatrix& m) {
    CDenseMatrix moduli(m.Rows(), m.Cols());
    for (std::uint32_t j = 0; j < m.Cols(); ++j)
        for (std::uint32_t i = 0; i < m.Rows(); ++i)
            moduli.Re(j)[i] = Size(m.Re(j)[i], m.Im(j)[i]);
    return moduli;
}

// The condition of each column of the inverse as a solve a·x = e, for every
// column at once: ‖ |x|·(|a|·|x| + I) ‖ / ‖x‖, three products with the moduli.
SAccuracy Inverse(const std::string& word, const CDenseMatrix& a, const CMatrix& x) {
    const CDenseMatrix inverse = DenseCopy(x);
    const CDenseMatrix moduliA = Moduli(a), moduliX = Moduli(inverse);
    const CLinearMap map = [&](const CDenseMatrix& z) {
        CDenseMatrix y = ApplyReal(moduliA, ApplyReal(moduliX, z));
        dense::Axpy(y.Re(0), y.Im(0), CComplex(1.0, 0.0), z.Re(0), z.Im(0), z.Rows());
        return ApplyReal(moduliX, y);
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        const CDenseMatrix w = ApplyRealTranspose(moduliX, z);
        CDenseMatrix y = ApplyRealTranspose(moduliX, ApplyRealTranspose(moduliA, w));
        dense::Axpy(y.Re(0), y.Im(0), CComplex(1.0, 0.0), w.Re(0), w.Im(0), w.Rows());
        return y;
    };
    const double size = Norm1(inverse);
    const double condition = size == 0.0 ? 1.0 : EstimateNorm1(a.Cols(), map, adjoint) / size;
    return MakeAccuracy(word, condition, InverseBackwardError(a, inverse));
}

// The backward error of a solve a·x = r with x found through factors: how far
// the factors are from a, seen along x (a·x − r = (a − f)·x for the exact
// solve with the factors' product f), with ‖a‖, from one pass over the rows of a.
struct SFactorSolve {
    double m_backwardError = 0.0;
    double m_operandNorm = 0.0;
};
SFactorSolve FactorSolveFigures(const CMatrix& a, const CDenseMatrix& x, const CDenseMatrix& r) {
    const rowops::SNormwiseResidual norms = rowops::NormwiseResidual(a, x, r);
    SFactorSolve figures{0.0, norms.m_operand};
    if (norms.m_residual == 0.0) return figures;
    figures.m_backwardError = norms.m_residual / (norms.m_operand * Norm1(x) + Norm1(r));
    return figures;
}

SAccuracy Determinant(const std::string& word, const CMatrix& a, const CMatrix& u,
                      const CMatrix& transformedProbe) {
    const std::uint32_t n = u.Rows();
    CDenseMatrix x(n, 1), probe(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        const CComplex z = transformedProbe.ElementAt(i, 0);
        x.Re(0)[i] = z.m_re;
        x.Im(0)[i] = z.m_im;
        probe.Re(0)[i] = 1.0;
    }
    rowops::Solve(u, true, x);
    const SFactorSolve figures = FactorSolveFigures(a, x, probe);
    return MakeAccuracy(word, figures.m_operandNorm * rowops::TriangleInverseNorm(u, true),
                        figures.m_backwardError);
}

SAccuracy Cholesky(const std::string& word, const CMatrix& a, const CMatrix& g) {
    // a⁻¹ = g⁻ᴴ·g⁻¹ is Hermitian: the map is its own adjoint.
    SFirstSolve first;
    const CLinearMap inverse = RecordingFirst(first, [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        rowops::Solve(g, false, x);
        rowops::SolveAdjoint(g, false, x);
        return x;
    });
    const double inverseNorm = EstimateNorm1(a.Cols(), inverse, inverse);
    const SFactorSolve figures = FactorSolveFigures(a, first.m_solution, first.m_input);
    return MakeAccuracy(word, figures.m_operandNorm * inverseNorm, figures.m_backwardError);
}

SAccuracy QRFactor(const std::string& word, const CDenseMatrix& a, const CMatrix& q,
                   const CMatrix& r) {
    SFirstSolve first;
    const double inverseNorm = QRInverseNorm(q, r, first);
    const double aNorm = Norm1(a);
    if (a.Rows() == a.Cols() && first.m_input.Rows() == a.Cols()) {
        // Square: the backward error of the condition estimate's first solve.
        const double residual = Norm1(Difference(Apply(a, first.m_solution), first.m_input));
        const double scale = aNorm * Norm1(first.m_solution) + Norm1(first.m_input);
        return MakeAccuracy(word, aNorm * inverseNorm, residual == 0.0 ? 0.0 : residual / scale);
    }
    const CDenseMatrix unitary = DenseCopy(q), triangle = DenseCopy(r);
    const CLinearMap product = [&](const CDenseMatrix& z) {
        return Apply(unitary, Apply(triangle, z));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        return ApplyAdjoint(triangle, ApplyAdjoint(unitary, w));
    };
    return MakeAccuracy(word, aNorm * inverseNorm, FactorBackwardError(a, product, adjoint));
}

SAccuracy SingularValues(const std::string& word, const CDenseMatrix& a,
                         const SSingularValues& svd) {
    const CDenseMatrix sigma = Diagonal(svd.m_values);
    const CLinearMap product = [&](const CDenseMatrix& z) {
        return Apply(svd.m_left, Scale(sigma, ApplyAdjoint(svd.m_right, z)));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        return Apply(svd.m_right, Scale(sigma, ApplyAdjoint(svd.m_left, w)));
    };
    return MakeAccuracy(word, 1.0, FactorBackwardError(a, product, adjoint));
}

SAccuracy HermitianEigenpairs(const std::string& word, const CDenseMatrix& a,
                              const SHermitianEigen& eigen) {
    std::vector<CComplex> values;
    for (const double value : eigen.m_values)
        values.emplace_back(value, 0.0);
    return MakeAccuracy(word, 1.0, EigenpairBackwardError(a, values, eigen.m_vectors));
}

SAccuracy LeastSquares(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& b,
                       const SSingularValues& svd, const CDenseMatrix& x, double residual) {
    if (a.Rows() == a.Cols()) {
        // A square system is a solve: a⁻¹ = y·Σ⁻¹·xᴴ over every value (a value
        // the rank tolerance dropped makes the condition infinite, rightly:
        // the answer then is not the solution).
        std::vector<double> reciprocals;
        for (const double value : svd.m_values)
            reciprocals.push_back(1.0 / value);
        const CDenseMatrix inverseValues = Diagonal(reciprocals);
        const CLinearMap inverse = [&](const CDenseMatrix& z) {
            return Apply(svd.m_right, Scale(inverseValues, ApplyAdjoint(svd.m_left, z)));
        };
        const CLinearMap adjoint = [&](const CDenseMatrix& z) {
            return Apply(svd.m_left, Scale(inverseValues, ApplyAdjoint(svd.m_right, z)));
        };
        return SolveFigures(word, a, b, x, inverse, adjoint, true);
    }
    // The least-squares condition κ + κ²·‖r‖ / (‖a‖·‖x‖). κ over every value:
    // values the rank tolerance drops change the answer by their whole share.
    const double largest = svd.m_values.empty() ? 0.0 : svd.m_values.front();
    double xNorm = 0.0;
    for (std::uint32_t j = 0; j < x.Cols(); ++j)
        for (std::uint32_t i = 0; i < x.Rows(); ++i)
            xNorm += x.Re(j)[i] * x.Re(j)[i] + x.Im(j)[i] * x.Im(j)[i];
    xNorm = std::sqrt(xNorm);
    const double kappa = largest == 0.0 ? 1.0 : largest / svd.m_values.back();
    const double condition =
        kappa + (xNorm == 0.0 ? 0.0 : kappa * kappa * residual / (largest * xNorm));
    // Optimality: aᴴ·(a·x − b) vanishes at the solution.
    const CLinearMap normal = [&](const CDenseMatrix& z) {
        return ApplyAdjoint(a, Difference(Apply(a, Apply(x, z)), Apply(b, z)));
    };
    const CLinearMap normalAdjoint = [&](const CDenseMatrix& w) {
        const CDenseMatrix aw = Apply(a, w);
        return Difference(ApplyAdjoint(x, ApplyAdjoint(a, aw)), ApplyAdjoint(b, aw));
    };
    const double aNorm = Norm1(a);
    const double scale = aNorm * (aNorm * Norm1(x) + Norm1(b));
    const double norm = EstimateNorm1(x.Cols(), normal, normalAdjoint);
    return MakeAccuracy(word, condition, norm == 0.0 ? 0.0 : norm / scale);
}

SAccuracy Eigenpairs(const std::string& word, const CDenseMatrix& a, const CMatrix& s,
                     const CMatrix& vectors) {
    const CDenseMatrix v = DenseCopy(vectors);
    std::vector<CComplex> values;
    for (std::uint32_t k = 0; k < v.Cols(); ++k)
        values.push_back(s.ElementAt(k, k));
    const double backward = EigenpairBackwardError(a, values, v);
    const SDenseLU lu = FactorLU(v);
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        SolveLU(lu, x);
        return x;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        SolveLUAdjoint(lu, x);
        return x;
    };
    return MakeAccuracy(word, Condition(v, EstimateNorm1(v.Cols(), inverse, adjoint)), backward);
}

CMatrix DeterminantProbe(std::uint32_t n) {
    CMatrix probe(n, 1, "");
    for (std::uint32_t i = 0; i < n; ++i)
        probe.Row(i).Data()[0] = CComplex(1.0, 0.0);
    return probe;
}

} // namespace accuracy
