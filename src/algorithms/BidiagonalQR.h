#pragma once
// The implicit-shift QR iterations of real bidiagonal and real symmetric
// tridiagonal matrices, with their rotations accumulated into real matrices.
// The rotations are applied to whole columns of n x n column-major matrices
// (nullptr when the vectors are not wanted).

#include <cstdint>
#include <vector>

// Singular value decomposition of the upper bidiagonal B with diagonal d and
// superdiagonal f (f[i] = B(i−1, i) for i ≥ 1; f[0] is unused): on return d
// holds the singular values (nonnegative, in no particular order) and
// B = U·diag(d)·Vᵀ with u and v, which start as the identity, rotated to U and
// V. False when some value did not converge in the allowed iterations.
bool BidiagonalSvd(std::vector<double>& d, std::vector<double>& f, double* u, double* v);

// Eigenvalues of the symmetric tridiagonal matrix with diagonal d and
// subdiagonal e (e[i] = T(i+1, i); e has n entries, the last unused) by the
// implicit QL iteration: on return d holds the eigenvalues (in no particular
// order) and T = Z·diag(d)·Zᵀ with z, which starts as the identity, rotated to
// Z. False when some value did not converge in the allowed iterations.
bool TridiagonalQL(std::vector<double>& d, std::vector<double>& e, double* z);

// The order that sorts values descending (or ascending), ties in index order.
std::vector<std::uint32_t> SortedOrder(const std::vector<double>& values, bool bDescending);
