#pragma once
// Random text from beyond the language's ASCII, for the fuzz-style tests.

#include <cstdint>
#include <random>
#include <string>

// One character of UTF-8 text beyond ASCII (two to four bytes), or a run of one
// to four random bytes at or above 0x80 that need not be UTF-8 at all.
inline std::string RandomForeignText(std::mt19937& random) {
    std::string text;
    if (random() % 2 == 0) {
        for (unsigned count = 1 + random() % 4; count > 0; --count)
            text += static_cast<char>(0x80 + random() % 0x80);
        return text;
    }
    const std::uint32_t starts[] = {0x80, 0x800, 0x10000};
    const std::uint32_t ends[] = {0x7FF, 0xFFFF, 0x10FFFF};
    const unsigned width = random() % 3;
    std::uint32_t code = starts[width] + random() % (ends[width] - starts[width] + 1);
    if (code >= 0xD800 && code <= 0xDFFF) code = 0x2212; // no surrogates: a minus sign
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}
