#pragma once
// What a user may choose when a matrix is read or written: whether a delimited
// text starts with column names, how complex numbers are written, the digits,
// and the member of a numpy archive.

#include <string>
#include <string_view>

#include "exchange/NumberText.h"

// Whether the first line of a delimited text names the columns.
enum class EHeaderMode {
    Auto, // when it holds no numbers, or is exactly the column numbers while the data is not
    Yes,  // always
    No,   // never: the first line is a row of the matrix
};
// Reads "auto", "yes" or "no" (any letter case).
bool ParseHeaderMode(std::string_view text, EHeaderMode& mode);

struct SReadOptions {
    EHeaderMode header = EHeaderMode::Auto;
    std::string member; // the array of a numpy archive to read, when it holds several
};

struct SWriteOptions {
    int digits = kExchangeDigits; // significant digits; kShortestDigits reads back exactly
    EComplexFormat complexFormat = EComplexFormat::I;
    std::string member = "U"; // the array's name in a numpy archive of one matrix
};
