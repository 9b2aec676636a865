#include "algorithms/WordAccuracy.h"

#include <algorithm>
#include <cmath>

#include "algorithms/AccuracyMeasures.h"

using namespace denseops;

namespace accuracy {

namespace {

double Condition(const CDenseMatrix& a, double inverseNorm) {
    return Norm1(a) * inverseNorm;
}

// ‖a⁻¹‖ through a = q·t with q unitary and t upper triangular.
double QRInverseNorm(const CDenseMatrix& q, const CDenseMatrix& t) {
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix x = ApplyAdjoint(q, z);
        Solve(t, ETriangle::Upper, x);
        return x;
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        SolveAdjoint(t, ETriangle::Upper, x);
        return Apply(q, x);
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

} // namespace

SAccuracy EliminationSolve(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                           const CMatrix& u, const CMatrix& x) {
    const double backward = SolveBackwardError(a, r, CDenseMatrix(x));
    const double inverseNorm = TriangleInverseNorm(CDenseMatrix(u), ETriangle::Upper);
    return MakeAccuracy(word, Condition(a, inverseNorm), backward);
}

SAccuracy TriangularSolve(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                          const CMatrix& x, ETriangle triangle) {
    const double backward = SolveBackwardError(a, r, CDenseMatrix(x));
    const CDenseMatrix t = TriangleOf(a, triangle);
    return MakeAccuracy(word, Condition(t, TriangleInverseNorm(t, triangle)), backward);
}

SAccuracy QRSolve(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                  const CMatrix& q, const CMatrix& rFactor, const CMatrix& x) {
    const double backward = SolveBackwardError(a, r, CDenseMatrix(x));
    const double inverseNorm = QRInverseNorm(CDenseMatrix(q), CDenseMatrix(rFactor));
    return MakeAccuracy(word, Condition(a, inverseNorm), backward);
}

SAccuracy Inverse(const std::string& word, const CDenseMatrix& a, const CMatrix& x) {
    const CDenseMatrix inverse(x);
    return MakeAccuracy(word, Condition(a, Norm1(inverse)), InverseBackwardError(a, inverse));
}

SAccuracy Determinant(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& probe,
                      const CMatrix& u, const CMatrix& transformedProbe) {
    const CDenseMatrix triangle(u);
    CDenseMatrix x(transformedProbe);
    Solve(triangle, ETriangle::Upper, x);
    const double backward = SolveBackwardError(a, probe, x);
    return MakeAccuracy(word, Condition(a, TriangleInverseNorm(triangle, ETriangle::Upper)),
                        backward);
}

SAccuracy Cholesky(const std::string& word, const CDenseMatrix& a, const CMatrix& g) {
    const CDenseMatrix factor(g);
    // g·gᴴ is Hermitian: the map is its own adjoint.
    const CLinearMap product = [&](const CDenseMatrix& z) {
        return Apply(factor, ApplyAdjoint(factor, z));
    };
    const CLinearMap inverse = [&](const CDenseMatrix& z) {
        CDenseMatrix x(z);
        Solve(factor, ETriangle::Lower, x);
        SolveAdjoint(factor, ETriangle::Lower, x);
        return x;
    };
    const double backward = FactorBackwardError(a, product, product);
    return MakeAccuracy(word, Condition(a, EstimateNorm1(a.Cols(), inverse, inverse)), backward);
}

SAccuracy QRFactor(const std::string& word, const CDenseMatrix& a, const CMatrix& q,
                   const CMatrix& r) {
    const CDenseMatrix unitary(q), triangle(r);
    const CLinearMap product = [&](const CDenseMatrix& z) {
        return Apply(unitary, Apply(triangle, z));
    };
    const CLinearMap adjoint = [&](const CDenseMatrix& w) {
        return ApplyAdjoint(triangle, ApplyAdjoint(unitary, w));
    };
    const double backward = FactorBackwardError(a, product, adjoint);
    return MakeAccuracy(word, Condition(a, QRInverseNorm(unitary, triangle)), backward);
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
    // The least-squares condition κ + κ²·‖r‖ / (‖a‖·‖x‖) over the values that count.
    const std::uint32_t rank = NumericalRank(svd.m_values, a.Rows(), a.Cols());
    const double largest = svd.m_values.empty() ? 0.0 : svd.m_values.front();
    double xNorm = 0.0;
    for (std::uint32_t j = 0; j < x.Cols(); ++j)
        for (std::uint32_t i = 0; i < x.Rows(); ++i)
            xNorm += x.Re(j)[i] * x.Re(j)[i] + x.Im(j)[i] * x.Im(j)[i];
    xNorm = std::sqrt(xNorm);
    const double kappa = rank == 0 ? 1.0 : largest / svd.m_values[rank - 1];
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
    const CDenseMatrix v(vectors);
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
