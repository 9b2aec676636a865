// Feeds arbitrary bytes to the delimited-text reader: it must never crash,
// read out of bounds or build a matrix beyond the element limit, and what it
// accepts must write out as CSV and read back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    text_fuzz::Check(text, EMatrixFormat::Csv, EMatrixFormat::Csv);
    return 0;
}
