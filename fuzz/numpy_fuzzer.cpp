// Feeds arbitrary bytes to numpy's readers: after a .npy preamble and header
// start taken from the first byte, to the .npy reader, or as a whole archive
// to the .npz reader. Neither may crash, read out of bounds or build a matrix
// beyond the element limit, and what they accept must write out and read
// back with every bit the same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "exchange/NumpyArchive.h"
#include "exchange/NumpyArray.h"
#include "matrix/ElementLimit.h"

namespace {

using namespace std::string_view_literals;

// Starts the random bytes would rarely find on their own: the magic, a
// version, a header length and the first keys of a header.
constexpr std::string_view kStarts[] = {
    "\x93NUMPY\x01\x00\x76\x00{'descr': '<f8', 'fortran_order': False, 'shape': ("sv,
    "\x93NUMPY\x01\x00\x76\x00{'descr': '<c16', 'fortran_order': True, 'shape': ("sv,
    "\x93NUMPY\x02\x00\x76\x00\x00\x00{'descr': '>f8', 'fortran_order': False, 'shape': ("sv,
    "\x93NUMPY\x03\x00\x40\x00\x00\x00{\"descr\": \""sv,
    ""sv,
};

bool SameBits(const CMatrix& a, const CMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (std::uint32_t r = 0; r < a.Rows(); ++r)
        for (std::uint32_t c = 0; c < a.Cols(); ++c) {
            const CComplex x = a.ElementAt(r, c), y = b.ElementAt(r, c);
            if (std::memcmp(&x, &y, sizeof x) != 0) return false;
        }
    return true;
}

void Check(const CMatrixReadResult& read) {
    if (!read.m_bOk) {
        if (read.m_error.empty()) __builtin_trap();
        return;
    }
    const CMatrix& m = read.m_matrix;
    if (!matrixlimit::MatrixFits(m.Rows(), m.Cols())) __builtin_trap();
    const CMatrixReadResult again = ReadNpy(WriteNpy(m));
    if (!again.m_bOk || !SameBits(m, again.m_matrix)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t start = data[0] % std::size(kStarts);
    if (data[0] & 0x80) {
        Check(ReadNpz(rest, {}));
        return 0;
    }
    std::string bytes(kStarts[start]);
    bytes.append(rest);
    Check(ReadNpy(bytes));
    return 0;
}
