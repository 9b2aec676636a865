#pragma once
// The register letters: A to Z without O, one register each.

inline constexpr bool IsRegisterLetter(char c) {
    return c >= 'A' && c <= 'Z' && c != 'O';
}
