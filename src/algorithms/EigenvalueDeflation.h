#pragma once
// The eigenvalue approximations of qr_alg: shifted QR steps on an upper
// Hessenberg matrix whose active block shrinks by one at each deflation.

#include "algorithms/AlgorithmWorkspace.h"
#include "matrix/Matrix.h"

// Shifted QR steps on a shrinking active block: the diagonal of the result
// holds the eigenvalue approximations of the upper Hessenberg t.
CMatrix DeflateEigenvalues(CAlgorithmWorkspace& workspace, CMatrix t);
