#pragma once
// numpy's .npz: a zip archive of .npy members, one array each, named
// "A.npy" for the array numpy.load(...)["A"] gives back.

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/ExchangeOptions.h"
#include "exchange/MatrixText.h"
#include "matrix/ElementLimit.h"

// The largest .npy member read: a complex128 array at the element limit and
// room for its header.
inline constexpr std::size_t kMaxNpyBytes =
    matrixlimit::kMaxMatrixElements * 16 + (std::size_t{1} << 20);

inline constexpr std::string_view kNpyExtension = ".npy";

// The bytes start as a zip archive does.
bool IsZipData(std::string_view bytes);

// The member name of an array: "A" is "A.npy".
std::string NpyMemberName(std::string_view array);

// Reads one array of an archive: the one named options.member when there is
// one of that name, else the only .npy member; an archive of several arrays
// without that name is refused, naming them.
CMatrixReadResult ReadNpz(std::string_view bytes, const SReadOptions& options);

// An archive holding matrix as the one array options.member; false with a
// message when the archive cannot be made.
bool WriteNpz(const CMatrix& matrix, const SWriteOptions& options, std::string& bytes,
              std::string& error);
