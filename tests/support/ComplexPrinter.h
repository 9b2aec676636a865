#pragma once
// Lets GoogleTest print complex values readably in failure messages.

#include <ostream>

#include "matrix/Complex.h"

inline void PrintTo(const CComplex& z, std::ostream* os) {
    *os << "(" << z.m_re << ", " << z.m_im << ")";
}
