#pragma once
// The work matrices of QR factorization, Hessenberg reduction and the QR algorithm.

#include <vector>

#include "matrix/Matrix.h"

class CAlgorithmWorkspace {
public:
    CMatrix m_Q;
    CMatrix m_R;
    bool m_factored = false;
    CMatrix m_reflectors;
    CComplex m_shift;
};
