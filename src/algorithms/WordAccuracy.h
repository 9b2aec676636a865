#pragma once
// The accuracy figures of each numerical word, from its operands as given
// (copied before the word overwrites them) and the results and factors it
// made. Solves with a few right-hand sides have componentwise figures, which
// hold for scaled and graded operands too; the rest normwise 1-norm ones.
// The inverse is applied through the factors (for an elimination through the
// triangle it leaves and its interchanges, the multipliers being bounded by
// 1, as the elimination keeps no multipliers); for values of the Hermitian eigensolver and the
// singular value decomposition the condition is 1 (a change of the operand
// moves no value further than its norm), for the eigenpairs of the QR
// algorithm the condition of the vector matrix.

#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/Accuracy.h"
#include "algorithms/DenseMatrix.h"
#include "algorithms/DenseOperators.h"
#include "algorithms/HermitianEigen.h"
#include "algorithms/SingularValues.h"
#include "matrix/Matrix.h"

namespace accuracy {

// The interchanges of an elimination: entry k the row (column) swapped with
// row (column) k at step k.
struct SPivots {
    const std::vector<std::uint32_t>& m_rows;
    const std::vector<std::uint32_t>& m_cols;
};
// A solve by elimination: u the triangle the elimination left of a, x the solution of a·x = r.
SAccuracy EliminationSolve(const std::string& word, const CMatrix& a, const CMatrix& r,
                           const CMatrix& u, const CMatrix& x, const SPivots& pivots);
// A substitution with the upper (or lower) triangle of a.
SAccuracy TriangularSolve(const std::string& word, const CMatrix& a, const CMatrix& r,
                          const CMatrix& x, bool bUpper);
// A solve through a = q·rFactor.
SAccuracy QRSolve(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& r,
                  const CMatrix& q, const CMatrix& rFactor, const CMatrix& x);
// x the inverse of a.
SAccuracy Inverse(const std::string& word, const CDenseMatrix& a, const CMatrix& x);
// A determinant through the triangle u of an elimination of [a | probe] (the
// probe DeterminantProbe), which left transformedProbe: the solve it allows
// tells the factors' backward error.
SAccuracy Determinant(const std::string& word, const CMatrix& a, const CMatrix& u,
                      const CMatrix& transformedProbe);
// a = g·gᴴ, g lower triangular; the backward error is that of a solve with the
// factors (the condition estimate's first), not of the whole product.
SAccuracy Cholesky(const std::string& word, const CMatrix& a, const CMatrix& g);
// a = q·r.
SAccuracy QRFactor(const std::string& word, const CDenseMatrix& a, const CMatrix& q,
                   const CMatrix& r);
SAccuracy SingularValues(const std::string& word, const CDenseMatrix& a,
                         const SSingularValues& svd);
SAccuracy HermitianEigenpairs(const std::string& word, const CDenseMatrix& a,
                              const SHermitianEigen& eigen);
// The least-squares solution x of a·x = b through svd; residual its Frobenius norm.
SAccuracy LeastSquares(const std::string& word, const CDenseMatrix& a, const CDenseMatrix& b,
                       const SSingularValues& svd, const CDenseMatrix& x, double residual);
// The eigenvalues on the diagonal of s with the eigenvectors in the columns of vectors.
SAccuracy Eigenpairs(const std::string& word, const CDenseMatrix& a, const CMatrix& s,
                     const CMatrix& vectors);

// The probe right-hand side of a determinant's elimination: ones.
CMatrix DeterminantProbe(std::uint32_t n);

} // namespace accuracy
