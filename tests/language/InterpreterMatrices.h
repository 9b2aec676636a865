#pragma once
// Small helpers of the interpreter tests: matrices from rows of numbers, their
// approximate comparison, and a look at a matrix's cached values.

#include "matrix/Matrix.h"
#include "support/Approx.h"
#include "support/MatrixRows.h"

inline bool AnyCacheValid(const CMatrix& m) {
    return m.m_bDetValid || m.m_bCondValid || m.m_bNorm1Valid || m.m_bNorm2Valid ||
           m.m_bNormMaxValid;
}

inline void MarkAllCachesValid(CMatrix& m) {
    m.m_bDetValid = m.m_bCondValid = m.m_bNorm1Valid = m.m_bNorm2Valid = m.m_bNormMaxValid = true;
}
