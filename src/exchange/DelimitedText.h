#pragma once
// Matrices as delimited text: one line per row, elements separated by commas
// (CSV with RFC 4180 quoting), tabs, semicolons or blanks. The reader finds the
// separator in the text, skips blank lines, comment lines (starting with # or
// %), a first line of column names and an index column, and reads real and complex elements in
// the forms ParseComplex takes. With semicolons or tabs a decimal comma is
// accepted.

#include <string>
#include <string_view>

#include "exchange/ExchangeOptions.h"
#include "exchange/MatrixText.h"

inline constexpr char kBlankSeparated = ' '; // runs of blanks and tabs

// The separator of text: a tab, else a semicolon, else a comma found outside
// quotes and parentheses; otherwise kBlankSeparated.
char DetectSeparator(std::string_view text);

// Reads a whole text. The first line names the columns as header says (Auto:
// when it holds no numbers, or counts the columns from 0 or 1 while the next
// line does not count on); an empty first cell in such a line marks an index
// column, which is dropped. Empty elements read as 0. The note says what was
// skipped or dropped and how many elements were empty. Refused (with line and
// column) when rows differ in length, an element is not a number, a quote is
// not closed, or the matrix would exceed the element limit; the shape is
// checked before the matrix is allocated.
CMatrixReadResult ReadDelimitedText(std::string_view text, EHeaderMode header = EHeaderMode::Auto);

// One line per row ending in a line feed, elements joined by separator, each
// with digits significant digits; a matrix with any imaginary part writes
// every element in complexFormat (a pair quoted in CSV, as it holds a comma).
std::string WriteDelimitedText(const CMatrix& matrix, char separator, int digits,
                               EComplexFormat complexFormat = EComplexFormat::I);
