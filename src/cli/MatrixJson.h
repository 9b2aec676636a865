#pragma once
// The JSON form of numbers and matrices in the console's records. Finite
// numbers are written so that they read back to the same double; NaN and the
// infinities, which JSON has no numbers for, become "NaN", "Infinity" and
// "-Infinity". A matrix is written straight to the stream, element by element:
// a record of the largest register never holds a tree of its elements.

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "matrix/Matrix.h"

using CJson = nlohmann::ordered_json;

CJson JsonNumber(double value);
CJson JsonComplex(const CComplex& value); // [re, im]

// Writes JSON values to a stream one at a time, each as JsonLine writes it.
class CJsonStreamWriter {
public:
    explicit CJsonStreamWriter(std::ostream& out);
    void Value(const CJson& value);
    // Punctuation and member names written as given.
    void Text(const char* text);
    // {"rows", "cols", "re", "im", "caption", "kind", "det", "cond", "norm1",
    // "norm2", "normMax"}; a cache is null unless its valid flag is set.
    void Matrix(const CMatrix& matrix);

private:
    // The re or im rows, [[...],[...]].
    void Parts(const CMatrix& matrix, bool bImaginary);

    std::ostream& m_out;
    nlohmann::detail::serializer<CJson> m_serializer;
};

// Reads a number written by JsonNumber back; false when it is neither a number
// nor one of the three strings.
bool JsonToNumber(const CJson& json, double& value);

// One record on one line (no line end), UTF-8 errors replaced rather than thrown.
std::string JsonLine(const CJson& record);
