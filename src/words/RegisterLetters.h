#pragma once
// The register letters: A to Z without O, one register each, and their
// entries in the operand table (A to N first, then P to Z).

#include <array>

namespace registers {

inline constexpr int kCount = 25;

inline constexpr bool IsRegisterLetter(char c) {
    return c >= 'A' && c <= 'Z' && c != 'O';
}

// Entry of a register letter in the operand table; -1 for "O" and every non-letter.
inline constexpr int Index(char letter) {
    if (!IsRegisterLetter(letter)) return -1;
    return letter < 'O' ? letter - 'A' : letter - 'A' - 1;
}

// Letter of an operand-table entry (0 to kCount - 1).
inline constexpr char Letter(int index) {
    return static_cast<char>(index < 14 ? 'A' + index : 'A' + index + 1);
}

// Every register letter in table order, as a terminated text.
inline constexpr std::array<char, kCount + 1> kAllLetters = [] {
    std::array<char, kCount + 1> letters{};
    for (int entry = 0; entry < kCount; ++entry)
        letters[static_cast<std::size_t>(entry)] = Letter(entry);
    return letters;
}();

} // namespace registers
