// Feeds arbitrary bytes, after a Matrix Market banner line taken from the first
// byte, to the Matrix Market reader: it must never crash, read out of bounds or
// build a matrix beyond the element limit, and what it accepts must write out
// as Matrix Market and read back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "text_fuzz_common.h"

namespace {
// Banners the random bytes would rarely find on their own.
const char* const kBanners[] = {
    "%%MatrixMarket matrix array real general\n",
    "%%MatrixMarket matrix array complex hermitian\n",
    "%%MatrixMarket matrix array integer skew-symmetric\n",
    "%%MatrixMarket matrix coordinate real symmetric\n",
    "%%MatrixMarket matrix coordinate complex general\n",
    "%%MatrixMarket matrix coordinate pattern skew-symmetric\n",
    "",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text = kBanners[data[0] % std::size(kBanners)];
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);
    text_fuzz::Check(text, EMatrixFormat::MatrixMarket, EMatrixFormat::MatrixMarket);
    return 0;
}
