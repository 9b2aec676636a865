#pragma once
// The words of the singular value decomposition and what is built on it
// (svd, rank, pinv, lstsq), of the Hermitian eigensolver (eigh), of the matrix
// exponential (expm), and the measures trace, norm_f and kron.
//
// The scalar words (rank, trace, norm_f) leave their value as a 1 x 1 result
// with a caption that names it; lstsq names its residual norm in the caption
// of the solution.

#include "words/AlgorithmCommand.h"

void CommandSvd(COperandStack& stack);
void CommandRank(COperandStack& stack);
void CommandPinv(COperandStack& stack);
void CommandLstsq(COperandStack& stack);
void CommandEigh(COperandStack& stack);
void CommandExpm(COperandStack& stack);
void CommandTrace(COperandStack& stack);
void CommandNormF(COperandStack& stack);
void CommandKron(COperandStack& stack);

inline constexpr const char* kSvdValuesCaption =
    "Singular values (largest first) of SVD A = X*U*Y^H, left vectors in (X), right in (Y)";
inline constexpr const char* kSvdLeftCaption = "Left singular vectors (X) of SVD, values in U";
inline constexpr const char* kSvdRightCaption = "Right singular vectors (Y) of SVD, values in U";
inline constexpr const char* kRankCaption =
    "Numerical rank: singular values above max(m,n)*eps*sigma1";
inline constexpr const char* kPinvCaption =
    "Moore-Penrose pseudo-inverse via SVD, singular values above max(m,n)*eps*sigma1";
inline constexpr const char* kLstsqCaption = "Least-squares solution (X) of least norm via SVD";
inline constexpr const char* kEighValuesCaption =
    "Eigenvalues (ascending) of Hermitian A on the diagonal, eigenvectors in (X): A = X*U*X^H";
inline constexpr const char* kEighVectorsCaption =
    "Orthonormal eigenvectors (X) of Hermitian A, eigenvalues in U";
inline constexpr const char* kExpmCaption = "Matrix exponential exp(A) by scaling and squaring";
inline constexpr const char* kTraceCaption = "Trace: sum of the diagonal elements";
inline constexpr const char* kNormFCaption = "Frobenius norm: root of the sum of squared moduli";
inline constexpr const char* kKronCaption = "Kronecker product of matrix_1 and matrix_2";

inline constexpr const char* kNotHermitian = "Matrix sent to eigh() is not Hermitian";
inline constexpr const char* kRowsDiffer = "number of rows in matrix_1 not equal rows in matrix_2";
inline constexpr const char* kNotConverged = "The iteration did not converge for every value";
inline constexpr const char* kResultTooLarge = "Matrix is too large no action taken";
