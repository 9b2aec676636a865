#pragma once
// Matrices in the Matrix Market exchange format: a banner line
// "%%MatrixMarket matrix array|coordinate real|complex|integer|pattern
// general|symmetric|hermitian|skew-symmetric", comment lines starting with %,
// a size line and the entries. Arrays list entries column by column (the
// symmetric kinds only the lower triangle); coordinate entries name their row
// and column, repeated positions add up. Either is read into a dense matrix,
// symmetric kinds mirrored; the writer writes the dense array form.

#include <string>
#include <string_view>

#include "exchange/MatrixText.h"

inline constexpr std::string_view kMatrixMarketBanner = "%%MatrixMarket";

// The text starts with the banner (letter case aside), as its first line does.
bool IsMatrixMarketText(std::string_view text);

// Reads a whole file. Refused with a message naming the line when the banner
// or size line is malformed, an entry is not a number or lies outside the
// matrix, the entries are fewer or more than the size line gives, or the matrix
// would exceed the element limit; the size is checked before the matrix is
// allocated.
CMatrixReadResult ReadMatrixMarket(std::string_view text);

// "array real general" or "array complex general", a comment line with the
// caption when there is one, and every element with digits significant digits.
std::string WriteMatrixMarket(const CMatrix& matrix, int digits);
