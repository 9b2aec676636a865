/*
 * Measures how nearly computed solutions, inverses, factorizations and eigenpairs satisfy their
 * equations, relative to the size of the operands. The normwise measures never form the residual
 * matrix: they see it through its products with vectors, mostly by handing EstimateNorm1 a map and
 * its adjoint. The two maps of such a pair must describe the same matrix, so a change to one needs
 * the matching change to the other. The componentwise measure instead takes a solution column by
 * column, weighs each residual entry by its own row, and estimates a condition from the same
 * weights.
 */
#include "algorithms/AccuracyMeasures.h"

#include <algorithm>
#include <cmath>

using namespace denseops;

namespace accuracy {

namespace {
// The ratio of two norms; 0 over 0 is 0 (nothing to be wrong about).
double Ratio(double numerator, double denominator) {
    // A nonzero numerator over zero gives infinity, and NaN passes through.
    return numerator == 0.0 ? 0.0 : numerator / denominator;
}
} // namespace

double SolveBackwardError(const CDenseMatrix& a, const CDenseMatrix& r, const CDenseMatrix& x) {
    // The residual a·x − r as a map of the k columns.
    const CLinearMap residual = [&](const CDenseMatrix& z) {
        // Applying x before a keeps the intermediate as narrow as z; a·x itself would be a full
        // matrix product.
        return Difference(Apply(a, Apply(x, z)), Apply(r, z));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        // The adjoint reverses the order: (a·x − r)ᴴ·w = xᴴ·(aᴴ·w) − rᴴ·w.
        return Difference(ApplyAdjoint(x, ApplyAdjoint(a, w)), ApplyAdjoint(r, w));
    };
    const double norm = EstimateNorm1(x.Cols(), residual, adjoint);
    // With the 1 x 1 system a = 2, x = 3, r = 5 the residual is 1 and the result 1 / (6 + 5),
    // about 0.09.
    return Ratio(norm, Norm1(a) * Norm1(x) + Norm1(r));
}

double InverseBackwardError(const CDenseMatrix& a, const CDenseMatrix& x) {
    // ‖a·x − I‖ seen along two fixed probes, ones and the estimator's
    // alternating vector: two products each, where the norm estimate of the
    // residual takes five pairs.
    const std::uint32_t n = a.Cols();
    double largest = 0.0;
    for (int probe = 0; probe < 2; ++probe) {
        CDenseMatrix z(n, 1);
        double size = 0.0;
        for (std::uint32_t i = 0; i < n; ++i) {
            // For n = 3 the second probe is 1, −1.5, 2 with size 4.5; n = 1 is set apart because i
            // / (n - 1) would be 0 / 0.
            const double step = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
            z.Re(0)[i] = probe == 0 ? 1.0 : (i % 2 == 0 ? 1.0 + step : -1.0 - step);
            size += std::fabs(z.Re(0)[i]);
        }
        // Each ratio is a lower bound of the residual's 1-norm, so the figure can come out too
        // small but, rounding aside, not too large.
        const double ratio = Norm1(Difference(Apply(a, Apply(x, z)), z)) / size;
        // The negated test also takes a NaN ratio, which ratio > largest would pass over.
        if (!(ratio <= largest)) largest = ratio;
    }
    return Ratio(largest, Norm1(a) * Norm1(x));
}

double FactorBackwardError(const CDenseMatrix& a, const CLinearMap& product,
                           const CLinearMap& productAdjoint) {
    // The caller's product applies the multiplied factors to z, so they are never multiplied out
    // here.
    const CLinearMap residual = [&](const CDenseMatrix& z) {
        return Difference(Apply(a, z), product(z));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        return Difference(ApplyAdjoint(a, w), productAdjoint(w));
    };
    return Ratio(EstimateNorm1(a.Cols(), residual, adjoint), Norm1(a));
}

double EigenpairBackwardError(const CDenseMatrix& a, const std::vector<CComplex>& values,
                              const CDenseMatrix& vectors) {
    // (a·V − V·Λ)·D⁻¹ with D the 1-norms of the vectors: its 1-norm, the
    // largest column sum, is the largest relative residual times ‖a‖.
    const std::uint32_t k = vectors.Cols();
    std::vector<CComplex> scaled(k), conjugates(k);
    for (std::uint32_t j = 0; j < k; ++j) {
        double norm = 0.0;
        for (std::uint32_t i = 0; i < vectors.Rows(); ++i)
            norm += Size(vectors.Re(j)[i], vectors.Im(j)[i]);
        // Dividing by the vector's norm makes the figure independent of its scaling: ten times the
        // vector has ten times the residual.
        scaled[j] = CComplex(1.0 / norm, 0.0);
        conjugates[j] = Conj(values[j]);
    }
    // Both maps read and fill column 0 only, so they rely on one-column arguments.
    const CLinearMap residual = [&](const CDenseMatrix& z) {
        CDenseMatrix d(k, 1), dl(k, 1);
        for (std::uint32_t j = 0; j < k; ++j) {
            d.Set(j, 0, z.At(j, 0) * scaled[j]);
            dl.Set(j, 0, d.At(j, 0) * values[j]);
        }
        return Difference(Apply(a, Apply(vectors, d)), Apply(vectors, dl));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        const CDenseMatrix vw = ApplyAdjoint(vectors, w);
        CDenseMatrix out = ApplyAdjoint(vectors, ApplyAdjoint(a, w));
        // Λ enters the adjoint conjugated, while the scale factors are real and serve unchanged.
        for (std::uint32_t j = 0; j < k; ++j)
            out.Set(j, 0, (out.At(j, 0) - conjugates[j] * vw.At(j, 0)) * scaled[j]);
        return out;
    };
    return Ratio(EstimateNorm1(k, residual, adjoint), Norm1(a));
}

} // namespace accuracy

namespace accuracy {

namespace {

CDenseMatrix Column(const CDenseMatrix& m, std::uint32_t j) {
    CDenseMatrix column(m.Rows(), 1);
    std::copy(m.Re(j), m.Re(j) + m.Rows(), column.Re(0));
    std::copy(m.Im(j), m.Im(j) + m.Rows(), column.Im(0));
    return column;
}

// (|a|·|x| + |r|)ᵢ for one column x of the solution and r of the right-hand side.
std::vector<double> ComponentScale(const CDenseMatrix& a, const CDenseMatrix& x,
                                   const CDenseMatrix& r) {
    std::vector<double> scale(a.Rows(), 0.0);
    for (std::uint32_t i = 0; i < a.Rows(); ++i)
        scale[i] = Size(r.Re(0)[i], r.Im(0)[i]);
    for (std::uint32_t j = 0; j < a.Cols(); ++j) {
        const double xj = Size(x.Re(0)[j], x.Im(0)[j]);
        // Besides saving work, the skip keeps an infinite entry of a from turning 0 · ∞ into NaN.
        if (xj == 0.0) continue;
        const double* re = a.Re(j);
        const double* im = a.Im(j);
        for (std::uint32_t i = 0; i < a.Rows(); ++i)
            scale[i] += Size(re[i], im[i]) * xj;
    }
    return scale;
}

// Taking z by value leaves the caller's matrix unscaled; only column 0 is weighted.
CDenseMatrix Weighted(const std::vector<double>& weights, CDenseMatrix z) {
    for (std::uint32_t i = 0; i < z.Rows(); ++i) {
        z.Re(0)[i] *= weights[i];
        z.Im(0)[i] *= weights[i];
    }
    return z;
}

} // namespace

SComponentwise ComponentwiseSolve(const CDenseMatrix& a, const CDenseMatrix& r,
                                  const CDenseMatrix& x, const CLinearMap& inverse,
                                  const CLinearMap& inverseAdjoint) {
    SComponentwise figures;
    for (std::uint32_t c = 0; c < x.Cols(); ++c) {
        const CDenseMatrix xc = Column(x, c), rc = Column(r, c);
        const std::vector<double> scale = ComponentScale(a, xc, rc);
        const CDenseMatrix residual = Difference(Apply(a, xc), rc);
        for (std::uint32_t i = 0; i < a.Rows(); ++i) {
            const double size = Size(residual.Re(0)[i], residual.Im(0)[i]);
            // A row (1, −1) with x = (3, 2) and r = 0.5 has residual 0.5 and scale 5.5, so ratio
            // 0.09. The zero test covers an all-zero row, where the scale is 0 too.
            const double ratio = size == 0.0 ? 0.0 : size / scale[i];
            if (!(ratio <= figures.m_backwardError)) figures.m_backwardError = ratio;
        }
        // ‖ |a⁻¹|·w ‖∞ = ‖a⁻¹·diag(w)‖∞ = ‖diag(w)·a⁻ᴴ‖₁.
        const CLinearMap map = [&](const CDenseMatrix& z) {
            // The estimator yields 1-norms, so the wanted ∞-norm is taken from the adjoint matrix;
            // hence inverseAdjoint serves the forward map and inverse the adjoint one.
            return Weighted(scale, inverseAdjoint(z));
        };
        const CLinearMap adjoint = [&](const CDenseMatrix& z) {
            return inverse(Weighted(scale, z));
        };
        double largest = 0.0;
        for (std::uint32_t i = 0; i < xc.Rows(); ++i)
            largest = std::max(largest, Size(xc.Re(0)[i], xc.Im(0)[i]));
        const double norm = EstimateNorm1(a.Rows(), map, adjoint);
        // For a = 2, x = 3, r = 6 the scale is 12, the norm 6 and the condition 2. A zero column
        // with a zero right-hand side has norm 0 and counts as 1 instead of 0 / 0.
        const double condition = norm == 0.0 ? 1.0 : norm / largest;
        if (!(condition <= figures.m_condition)) figures.m_condition = condition;
    }
    return figures;
}

} // namespace accuracy
