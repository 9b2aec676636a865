#pragma once
// numpy's binary array file (.npy): the magic "\x93NUMPY", a format version
// (1.0, 2.0 or 3.0), the length of a header that is a Python dict text
// ({'descr': '<f8', 'fortran_order': False, 'shape': (3, 4), }) and then the
// elements, in C (row by row) or Fortran (column by column) order. Matrices
// are float64 or complex128 arrays; every bit of every element is kept both ways.

#include <string>
#include <string_view>

#include "exchange/MatrixText.h"

inline constexpr std::string_view kNpyMagic = "\x93NUMPY";

// The bytes start with the magic.
bool IsNpyData(std::string_view bytes);

// Reads a whole .npy file of float64 or complex128 elements, either byte
// order, either element order. A 1-D array of n reads as an n x 1 column and
// a 0-D one as 1 x 1; a 3-D array or any other element type is refused with
// its name. The shape is checked before the matrix is allocated, and the data
// must be exactly as long as the shape says.
CMatrixReadResult ReadNpy(std::string_view bytes);

// A version 1.0 file in C order: float64 when every imaginary part is +0 (its
// bits, so a -0 keeps the matrix complex128), complex128 otherwise.
std::string WriteNpy(const CMatrix& matrix);
