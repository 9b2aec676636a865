#pragma once
// A matrix from literal rows, for test fixtures.

#include <cstdint>
#include <initializer_list>

#include "matrix/Matrix.h"

inline CMatrix FromRows(std::initializer_list<std::initializer_list<CComplex>> rows) {
    CMatrix m(static_cast<std::uint32_t>(rows.size()),
              static_cast<std::uint32_t>(rows.begin()->size()), "");
    std::uint32_t i = 0;
    for (const auto& row : rows) {
        std::uint32_t j = 0;
        for (const CComplex& value : row)
            m.SetElement(i, j++, value);
        ++i;
    }
    return m;
}
