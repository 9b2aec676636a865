#pragma once
// The matrix generator of the "init" word: an element formula in the row and
// column numbers x and y, a size, and optional formulas for the first and last
// column of each row's band, for example ("x+y",5,5,"x-1","x+1").

#include <cstdint>
#include <string>

#include "matrix/Matrix.h"

class CRandomGenerator;

// What an init text asks for. The formula keeps its closing quote and the lower
// bound its opening quote, as the text was cut; the tokenizer skips quotes.
struct SInitRequest {
    std::string m_formula;
    std::uint32_t m_nRows = 0;
    std::uint32_t m_nCols = 0;
    std::string m_lower = "0";
    std::string m_upper = "-1";
};

// Reads an init text; records the three formula texts in the slot's
// m_initFormula, m_initLower and m_initUpper. Missing counts read as 0 and
// counts too large for 32 bits as the largest 32-bit value.
SInitRequest ParseInit(CMatrix& slot, const std::string& text);

// The most formula characters times the elements they are evaluated for that
// one init may ask for (with the bound formulas times the rows): 2^29, so that
// a formula of 128 characters fills a 2048 x 2048 matrix (in about 2 s), and
// no formula, however long, takes longer.
inline constexpr std::uint64_t kMaxInitWork = std::uint64_t{1} << 29;

// Characters of formula work the request asks for: the formula's characters
// times the elements, and the bound formulas' times the rows (quotes and the
// default bounds do not count).
std::uint64_t InitWork(const SInitRequest& request);

// Sizes the slot as requested and fills each row's band with the formula at
// x = row number, y = column number, z = 1 (1-based). False, leaving the slot
// untouched, when MatrixFits refuses the requested size or the request asks
// for more than kMaxInitWork.
bool Generate(CMatrix& slot, const SInitRequest& request, CRandomGenerator& random);

// Reads the run of decimal digits at pos (empty reads as 0), saturating at
// limit; pos is left after the run.
std::uint64_t ReadDigits(const std::string& text, std::size_t& pos, std::uint64_t limit);
// Reads the next run of digits at or after pos, skipping other characters.
std::uint64_t NextDigitRun(const std::string& text, std::size_t& pos, std::uint64_t limit);
