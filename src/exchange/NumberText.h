#pragma once
// Number texts of the exchange formats (delimited text, Matrix Market, the
// clipboard): reading the real and complex forms people write, and writing
// the shortest text that reads back to the same double (by default) or a
// chosen number of significant digits. Independent of the C locale, so a
// desktop session with a decimal-comma locale reads and writes the same text.

#include <cstdint>
#include <string>
#include <string_view>

#include "matrix/Complex.h"

// Digits 0 (or less) ask for the shortest text that reads back to the same
// double: what files, the clipboard and exports write unless told a number.
inline constexpr int kShortestDigits = 0;
inline constexpr int kExchangeDigits = kShortestDigits;
inline constexpr int kExactDigits = 17; // enough for every double to read back bit for bit

// A real number filling the whole text (no blanks): "1.5", "-2e-3", "+4", "inf",
// "nan", and the display's own "1.#INF", "-1.#INF", "1.#QNAN". A value beyond
// the double range reads as an infinity, one below it as a zero of its sign.
bool ParseReal(std::string_view text, double& value);

// A real or complex number: "1.5", "1.5-2i", "1.5-2j", "-2i", "i", "(1.5,-2)",
// "1.5 - 2i" (blanks around the joining sign), Python's "(1.5-2j)" and numpy's
// "1.5e+00+-2e+00j" (a "+-" joining a negative imaginary part); surrounding
// blanks are ignored.
bool ParseComplex(std::string_view text, CComplex& value);

// The general format with digits significant digits ("%.15g"-like, "inf",
// "nan"); a finite value whose rounded text would read back as an infinity
// is rounded toward zero instead. Digits kShortestDigits: the shortest text
// that reads back to value ("0.1", "0.3333333333333333", "-0").
std::string FormatReal(double value, int digits);
// How complex elements are written.
enum class EComplexFormat {
    I,    // "1.5-2i"
    J,    // "1.5-2j", what Python's complex() and numpy's loadtxt read
    Pair, // "(1.5,-2)"
};
// Reads "i", "j" or "pair" (any letter case).
bool ParseComplexFormat(std::string_view text, EComplexFormat& format);

// "1.5-2i", "0+1i"; "1.5-2j"; "(1.5,-2)".
std::string FormatComplex(const CComplex& value, int digits,
                          EComplexFormat format = EComplexFormat::I);

// text with ASCII letters in lower case (names, extensions, option values).
std::string AsciiLower(std::string_view text);

// The text shown in a message about a bad element: at most 40 characters, quoted.
std::string QuotedForMessage(std::string_view text);

// "line 3, column 2" for messages.
std::string LineColumnText(std::size_t line, std::size_t column);
