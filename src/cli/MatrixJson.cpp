/*
 * Converts doubles, complex values and matrices to JSON and reads numbers back. Matrix elements
 * and cached figures all pass through JsonNumber, so NaN and the infinities look the same wherever
 * they occur. A matrix goes out in steps on one stream: the sizes, the real rows, the imaginary
 * rows, and a small tail object spliced on at the end.
 */
#include "cli/MatrixJson.h"

#include <cmath>
#include <limits>
#include <ostream>

CJson JsonNumber(double value) {
    // nlohmann dumps a non-finite double as null, which would merge NaN with the infinities and
    // look like an unset cache.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // nlohmann writes the shortest digits that read back to the same double.
    return value;
}

CJson JsonComplex(const CComplex& value) {
    return CJson::array({JsonNumber(value.m_re), JsonNumber(value.m_im)});
}

namespace {

// The caller fetches value even when bValid is false; it is then dropped and a default CJson,
// which is null, takes its place.
CJson CacheOrNull(bool bValid, double value) {
    return bValid ? JsonNumber(value) : CJson();
}

// The members after the elements; small, so written as one object.
CJson MatrixTail(const CMatrix& matrix) {
    CJson json;
    json["caption"] = matrix.Caption();
    json["kind"] = matrix.Kind();
    json["det"] = matrix.HasDeterminant() ? JsonComplex(matrix.Determinant()) : CJson();
    json["cond"] = CacheOrNull(matrix.HasCondition(), matrix.Condition());
    json["norm1"] = CacheOrNull(matrix.HasNorm1(), matrix.Norm1());
    json["norm2"] = CacheOrNull(matrix.HasNorm2(), matrix.Norm2());
    json["normMax"] = CacheOrNull(matrix.HasNormMax(), matrix.NormMax());
    return json;
}

} // namespace

CJsonStreamWriter::CJsonStreamWriter(std::ostream& out)
    : m_out(out), m_serializer(nlohmann::detail::output_adapter<char>(out), ' ',
                               CJson::error_handler_t::replace) {}

void CJsonStreamWriter::Value(const CJson& value) {
    m_serializer.dump(value, false, false, 0);
}

void CJsonStreamWriter::Text(const char* text) {
    m_out << text;
}

void CJsonStreamWriter::Parts(const CMatrix& matrix, bool bImaginary) {
    Text("[");
    for (std::uint32_t i = 0; i < matrix.Rows(); ++i) {
        const CVector& row = matrix.Row(i);
        Text(i == 0 ? "[" : ",[");
        for (std::uint32_t j = 0; j < matrix.Cols(); ++j) {
            // A row shorter than Cols() is filled up with default elements, so each JSON row has
            // Cols() entries.
            const CComplex value = j < row.GetLength() ? row.ElementAt(j) : CComplex();
            if (j > 0) Text(",");
            Value(JsonNumber(bImaginary ? value.m_im : value.m_re));
        }
        Text("]");
    }
    Text("]");
}

void CJsonStreamWriter::Matrix(const CMatrix& matrix) {
    m_out << "{\"rows\":" << matrix.Rows() << ",\"cols\":" << matrix.Cols() << ",\"re\":";
    Parts(matrix, false);
    Text(",\"im\":");
    Parts(matrix, true);
    // The tail object without its opening brace continues this one.
    const std::string tail = JsonLine(MatrixTail(matrix));
    // The tail {"caption":...} loses its opening brace here, and its closing brace ends the whole
    // matrix object.
    m_out << ',' << tail.substr(1);
}

bool JsonToNumber(const CJson& json, double& value) {
    // Integers count as numbers too, so 3 becomes 3.0; on a false return value is left as it was.
    if (json.is_number()) {
        value = json.get<double>();
        return true;
    }
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    if (text == "NaN")
        value = std::numeric_limits<double>::quiet_NaN();
    else if (text == "Infinity")
        value = std::numeric_limits<double>::infinity();
    else if (text == "-Infinity")
        value = -std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

std::string JsonLine(const CJson& record) {
    return record.dump(-1, ' ', false, CJson::error_handler_t::replace);
}
