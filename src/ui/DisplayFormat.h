#pragma once
// The texts the spreadsheet, the console and the printout make out of numbers:
// the realness scan that picks one or two grid rows per matrix row, the normal
// and long cell texts, the labels, the scalar line and the printout's numbers.
//
// Three number texts exist side by side and are kept apart on purpose:
//   FormatCell  "%#.7g"-like with a fixed range -1 <= E <= d-1: 1 -> "1.", 0.05 -> "5.e-002"
//   FormatLong  "%.15g": 1 -> "1", 1e-10 -> "1e-010"
//   FormatPrint "%.7g":  1 -> "1", 12345678 -> "1.234568e+007"
// Every exponent has a sign and at least three digits.
//
// Values that are not finite read the same in all three texts:
//   +infinity "1.#INF", -infinity "-1.#INF", not-a-number "1.#QNAN" (any sign bit).
// The infinity texts are the ones the long text is fixed to; using the same family
// for NaN keeps a grid of results uniform, and "1.#QNAN" can never be mistaken for
// "1.#INF", the Re box text that means "no scalar for this command". A NaN carries
// no meaningful sign, so none is shown (0/0 gives a NaN with its sign bit set).
// Negative zero is written as zero ("0." / "0"): it arises from conjugation and
// negation of real values and a minus sign there would only be noise.
//
// Hot paths (a refresh formats hundreds of cells) use the *To variants, which
// write into a caller's buffer of kNumberTextSize characters without allocating.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "matrix/Complex.h"
#include "matrix/Matrix.h"

inline constexpr int kCellDigits = 7;              // significant digits of the normal cell text
inline constexpr int kLongDigits = 15;             // significant digits of the long text
inline constexpr int kPrintDigits = 7;             // significant digits of the printout
inline constexpr int kFullDigits = 17;             // digits that give back any double exactly
inline constexpr std::size_t kNumberTextSize = 40; // room for any number text and its NUL

inline constexpr std::string_view kPositiveInfinityText = "1.#INF";
inline constexpr std::string_view kNegativeInfinityText = "-1.#INF";
inline constexpr std::string_view kNotANumberText = "1.#QNAN";
inline constexpr std::string_view kImaginaryRowLabel = "+i ";
inline constexpr std::string_view kColumnHeaderPrefix = "cols-> ";
inline constexpr std::string_view kScalarRegisterLabel = " Scalar Register.:>> ";
inline constexpr std::string_view kDeterminantLabel = " DETERMINANT";
inline constexpr std::string_view kConditionLabel = " CONDITION NUMBER";
inline constexpr std::string_view kNorm1Label = " 1_norm";
inline constexpr std::string_view kNorm2Label = " approx. 2_norm";
inline constexpr std::string_view kNormMaxLabel = " max_norm";
inline constexpr std::string_view kPrintTitle = "Korvanel Numerical Matrix Algebra calculator";

// U is real: every stored imaginary part (m_start..m_stop of each row) is +0 or -0.
// A known answer (m_bRealKnown) is returned without scanning; otherwise the scan
// result is cached in m_bRealKnown / m_bReal.
bool ScanRealness(CMatrix& matrix);

// Normal cell text with `digits` significant digits (1..17; others are clamped).
std::string FormatCell(double value, int digits = kCellDigits);
// Long text: the general format with 15 digits; also the text of the Re and Im boxes.
std::string FormatLong(double value);
// Printout number text: the general format with 7 digits.
std::string FormatPrint(double value);
// The value in full: the general format with 17 digits, which reads back as the
// same double (a cell's tooltip).
std::string FormatFull(double value);

// The widest texts a grid cell can show in normal and in long display (every
// digit an 8, the longest exponent and sign); a cell wide enough for these shows
// every number of that display whole.
std::span<const std::string_view> WidestCellTexts(bool longDisplay);

// The value of a text the display writes for a value that is not finite
// ("1.#INF", "-1.#INF", "1.#QNAN"); nothing for any other text.
std::optional<double> ParseNonFiniteText(std::string_view text);

// Allocation-free forms: write the text and a terminating NUL into `buffer`
// (kNumberTextSize characters) and return the text's length.
std::size_t FormatCellTo(char* buffer, double value, int digits = kCellDigits);
std::size_t FormatLongTo(char* buffer, double value);
std::size_t FormatPrintTo(char* buffer, double value);

// Unsigned decimal without leading zeros or blanks: dimension boxes, row labels,
// the column labels after the header.
std::string FormatUnsigned(std::uint32_t value);
// The column header: "cols-> " followed by the first column number.
std::string ColumnHeaderText(std::uint32_t firstCol);

// The view's copies of the document's result flags; MakeScalarLine clears the one it uses.
struct CScalarLineFlags {
    bool m_bShowDeterminant = false;
    bool m_bShowCondition = false;
    bool m_bShowNorm = false;
};

// The scalar line: the scalar label's text, the value shown, and its Re / Im box texts.
struct CScalarLine {
    std::string m_label;
    CComplex m_scalarValue;
    std::string m_reText; // FormatLong(m_scalarValue.m_re)
    std::string m_imText; // FormatLong(m_scalarValue.m_im)
};

// Chooses between the scalar register and a cached result of U for the scalar boxes.
// `scalar` is the document's scalar register, `expression` the command text shown.
// The cached values are shown as they stand, sentinels included; a determinant,
// condition number or 1-norm whose valid flag is clear shows a sentinel, never
// the value it held before U changed.
CScalarLine MakeScalarLine(const CComplex& scalar, std::string_view expression, const CMatrix& u,
                           CScalarLineFlags& flags);

// Printout texts.
std::string PrintHeading(const CMatrix& u, std::string_view expression); // caption + expression
std::string PrintDeterminantLine(const CComplex& det);                   // " Determinant , re, im "
std::string PrintConditionLine(double cond);                             // " Condition number , x "
std::string PrintRowHeader(std::uint32_t row);                           // "row 3:" (1-based)
std::string PrintRealPart(double re);                                    // "%.7g "
std::string PrintImaginaryPart(double im);                               // "%.7g i "
