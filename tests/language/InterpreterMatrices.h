#pragma once
// Small helpers of the interpreter tests: matrices from rows of numbers, their
// approximate comparison, and a look at a matrix's cached values.

#include "matrix/Matrix.h"
#include "support/Approx.h"
#include "support/MatrixRows.h"

inline bool AnyCacheValid(const CMatrix& m) {
    return m.HasDeterminant() || m.HasCondition() || m.HasNorm1() || m.HasNorm2() || m.HasNormMax();
}

inline void MarkAllCachesValid(CMatrix& m) {
    m.SetDeterminant(m.Determinant());
    m.SetCondition(m.Condition());
    m.SetNorm1(m.Norm1());
    m.SetNorm2(m.Norm2());
    m.SetNormMax(m.NormMax());
}
