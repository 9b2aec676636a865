/*
 * Converts numbers and matrices to JSON values, reads numbers back and prints a record as text.
 * Matrix elements, determinants and cached values all pass through JsonNumber, so a non-finite
 * value takes the same string form wherever it occurs, and JsonToNumber accepts exactly those
 * strings.
 */
#include "cli/MatrixJson.h"

#include <cmath>
#include <limits>

CJson JsonNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // nlohmann writes the shortest digits that read back to the same double.
    return value;
}

CJson JsonComplex(const CComplex& value) {
    return CJson::array({JsonNumber(value.m_re), JsonNumber(value.m_im)});
}

namespace {

// A default-constructed CJson is null, which keeps a value that was not computed apart from a
// computed zero.
CJson CacheOrNull(bool bValid, double value) {
    return bValid ? JsonNumber(value) : CJson();
}

} // namespace

CJson MatrixToJson(const CMatrix& matrix) {
    CJson re = CJson::array();
    CJson im = CJson::array();
    for (std::uint32_t i = 0; i < matrix.Rows(); ++i) {
        const CVector& row = matrix.Row(i);
        CJson reRow = CJson::array();
        CJson imRow = CJson::array();
        for (std::uint32_t j = 0; j < matrix.Cols(); ++j) {
            // A row may hold fewer elements than Cols(). The rest are written as a default
            // CComplex, so each row array has the full column count.
            const CComplex value = j < row.GetLength() ? row.ElementAt(j) : CComplex();
            reRow.push_back(JsonNumber(value.m_re));
            imRow.push_back(JsonNumber(value.m_im));
        }
        re.push_back(std::move(reRow));
        im.push_back(std::move(imRow));
    }
    // The ordered JSON type keeps keys in insertion order, so the order of these assignments is
    // the order in the output.
    CJson json;
    json["rows"] = matrix.Rows();
    json["cols"] = matrix.Cols();
    json["re"] = std::move(re);
    json["im"] = std::move(im);
    json["caption"] = matrix.Caption();
    json["kind"] = matrix.Kind();
    json["det"] = matrix.HasDeterminant() ? JsonComplex(matrix.Determinant()) : CJson();
    json["cond"] = CacheOrNull(matrix.HasCondition(), matrix.Condition());
    json["norm1"] = CacheOrNull(matrix.HasNorm1(), matrix.Norm1());
    json["norm2"] = CacheOrNull(matrix.HasNorm2(), matrix.Norm2());
    json["normMax"] = CacheOrNull(matrix.HasNormMax(), matrix.NormMax());
    return json;
}

bool JsonToNumber(const CJson& json, double& value) {
    // Integers are accepted too and converted to double. When the result is false, value is left
    // untouched.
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
