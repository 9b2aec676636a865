#pragma once
// The pivot record and the LU, solve and inverse operations on the matrices given.

#include <cstdint>
#include <vector>

#include "matrix/Matrix.h"

class CMatrixAlgorithms {
public:
    std::vector<std::uint32_t> m_rowPivot;
    std::vector<std::uint32_t> m_colPivot;
};
