#pragma once
// The picture of a matrix's eigenvalues as data: the values, where they came
// from, the spectral radius and a square window of the complex plane with its
// grid lines, large enough for every value and the unit circle. No toolkit.

#include <cstdint>
#include <string>
#include <vector>

#include "matrix/Complex.h"
#include "matrix/Matrix.h"

inline constexpr const char* kEigenFromDiagonal = "Eigenvalues: the diagonal of U after qr_alg";
inline constexpr const char* kEigenComputed = "Eigenvalues of U, computed with qr_alg on a copy";
inline constexpr const char* kEigenNotSquare = "U is not square: it has no eigenvalues.";
inline constexpr const char* kEigenFailed = "The eigenvalues of U could not be computed now.";
inline constexpr const char* kEigenNotYet =
    "U does not hold the result of qr_alg: press Compute to find its eigenvalues.";

struct SEigenvaluePlot {
    std::vector<CComplex> values; // in diagonal order
    std::string source;           // one of the captions above; empty when there are no values
    double spectralRadius = 0.0;  // the largest finite modulus
    double half = 1.0;            // the window is [-half, half] on both axes
    double gridStep = 0.5;        // grid lines at the multiples of this step
};

// U's caption says it holds the final matrix of the QR algorithm.
bool HoldsQrAlgResult(const CMatrix& u);

// The eigenvalues on the diagonal of a quasi-triangular matrix: each diagonal
// element, or the two eigenvalues of a 2 x 2 block where the element below
// the diagonal has not vanished.
std::vector<CComplex> QuasiTriangularEigenvalues(const CMatrix& s);

// Runs qr_alg on a copy of u in a document of its own (no question asked, no
// eigenvectors); the caller's registers are never touched. False with a reason
// when u is not square.
bool ComputeEigenvalues(const CMatrix& u, std::vector<CComplex>& values, std::string& error);

// The plot of values: radius, window and grid.
SEigenvaluePlot MakeEigenvaluePlot(std::vector<CComplex> values, const std::string& source);

// The plot of what U shows without computing: its diagonal after qr_alg, or no values.
SEigenvaluePlot EigenvaluesShownBy(const CMatrix& u);

// A value as the plot's table and hover text write it: "1.5 - 2i".
std::string ComplexText(const CComplex& z);
