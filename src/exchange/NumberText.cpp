/*
 * Converts real and complex numbers to and from text. ParseComplex takes a text apart into a
 * parenthesized pair, a plain real or a sum with an imaginary unit, and hands the pieces to
 * ParseReal, which does the actual conversion. FormatComplex likewise builds on FormatReal, which
 * reads its own output back through ParseReal to notice a rounding that left the double range. The
 * parsers return false for text they cannot read, without a message; wording one is left to the
 * caller.
 */
#include "exchange/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kBlanks = " \t";

// A text of blanks alone becomes empty, which ParseReal refuses.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsImaginaryUnit(char c) {
    return c == 'i' || c == 'j' || c == 'I' || c == 'J';
}

// Out of range: from_chars leaves the value alone, so decide between an
// infinity and a zero from the exponent's sign.
double OutOfRangeValue(std::string_view text) {
    // The text must not be empty. "1e-400" gives 0, "-1e-400" negative zero and "-1e400" minus
    // infinity.
    const bool bNegative = text.front() == '-';
    const std::size_t exponent = text.find_first_of("eE");
    const bool bTiny = exponent != std::string_view::npos && exponent + 1 < text.size() &&
                       text[exponent + 1] == '-';
    const double magnitude = bTiny ? 0.0 : std::numeric_limits<double>::infinity();
    return bNegative ? -magnitude : magnitude;
}

// The display texts of values that are not finite.
bool ParseDisplaySpecial(std::string_view text, double& value) {
    // Compared as whole texts, letter case included.
    if (text == "1.#INF" || text == "+1.#INF") {
        value = std::numeric_limits<double>::infinity();
    } else if (text == "-1.#INF") {
        value = -std::numeric_limits<double>::infinity();
    } else if (text == "1.#QNAN" || text == "-1.#QNAN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        return false;
    }
    return true;
}

// The imaginary part's text without its unit: "", "+", "-", "- 2", "+3.5", and
// numpy's "+-2" (its text of a negative imaginary part).
bool ParseImaginaryCoefficient(std::string_view text, double& value) {
    text = Trimmed(text);
    double sign = 1.0;
    // Drops the "+" of "+-2", leaving "-2" for the sign handling below.
    if (text.substr(0, 2) == "+-") text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1.0 : 1.0;
        text = Trimmed(text.substr(1));
        // ParseReal takes a sign itself, so without this test "--2" would be read as 2.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    if (text.empty()) {
        // A unit without a number stands for one: "i" is 1 and "-i" is -1.
        value = sign;
        return true;
    }
    if (!ParseReal(text, value)) return false;
    if (sign < 0.0) value = -value;
    return true;
}

// The position of the sign that joins the real and the imaginary part: the last
// + or - that neither starts the text nor belongs to an exponent.
std::size_t JoiningSign(std::string_view text) {
    // Walks from the right and never looks at position 0, where a sign belongs to the first
    // number. In "1e-5-2e-3" the last "-" follows "2e" and is skipped as an exponent's, and the
    // one before "2" is returned.
    for (std::size_t pos = text.size(); pos-- > 1;) {
        if (text[pos] != '+' && text[pos] != '-') continue;
        std::size_t before = pos;
        while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
            --before;
        // Nothing but blanks stands before this sign, so it starts the text and joins nothing.
        if (before == 0) return std::string_view::npos;
        const char previous = text[before - 1];
        const bool bExponent =
            (previous == 'e' || previous == 'E') && before == pos && before >= 2 &&
            (std::isdigit(static_cast<unsigned char>(text[before - 2])) || text[before - 2] == '.');
        if (bExponent) continue;
        // numpy's "+-": the joining sign is the "+" before the "-".
        if (text[pos] == '-' && before == pos && text[pos - 1] == '+') return pos - 1;
        return pos;
    }
    return std::string_view::npos;
}

bool ParsePair(std::string_view inner, CComplex& value) {
    // Exactly one comma is required. A failing second half leaves the real part already written,
    // which is why ParseComplex passes a local value.
    const std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos || inner.find(',', comma + 1) != std::string_view::npos)
        return false;
    return ParseReal(Trimmed(inner.substr(0, comma)), value.m_re) &&
           ParseReal(Trimmed(inner.substr(comma + 1)), value.m_im);
}

} // namespace

bool ParseReal(std::string_view text, double& value) {
    if (text.empty()) return false;
    // Must come before from_chars, which would read the "1." and stop at the "#".
    if (ParseDisplaySpecial(text, value)) return true;
    std::string_view digits = text;
    // from_chars accepts a leading "-" but no "+". With one "+" removed here, a second one is
    // refused.
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return false;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The whole text must be used up, so "1.5x" fails. This is tested before the range error
    // because from_chars reports the end of the number in that case too.
    if (end != digits.data() + digits.size()) return false;
    if (error == std::errc::result_out_of_range) {
        value = OutOfRangeValue(digits);
        return true;
    }
    if (error != std::errc()) return false;
    value = parsed;
    return true;
}

bool ParseComplex(std::string_view text, CComplex& value) {
    text = Trimmed(text);
    if (text.empty()) return false;
    // Filled in place of value, so the caller's value stays as it was when a later piece cannot be
    // read.
    CComplex parsed;
    if (text.front() == '(') {
        if (text.back() != ')') return false;
        // At least two characters are there: a lone "(" fails the test above. Text without a comma
        // goes through this method once more, and as it may hold no further "(", the recursion
        // ends there.
        const std::string_view inner = text.substr(1, text.size() - 2);
        // Python writes a complex number in parentheses: "(1.5-2j)".
        if (inner.find(',') == std::string_view::npos)
            return inner.find('(') == std::string_view::npos && ParseComplex(inner, value);
        if (!ParsePair(inner, parsed)) return false;
        value = parsed;
        return true;
    }
    if (!IsImaginaryUnit(text.back())) {
        if (!ParseReal(text, parsed.m_re)) return false;
        value = parsed;
        return true;
    }
    // "1.5 - 2j" leaves "1.5 - 2", split at its "-" into "1.5" and "- 2". The second piece keeps
    // the sign, which ParseImaginaryCoefficient applies. Without a joining sign the whole text is
    // the imaginary part.
    const std::string_view body = text.substr(0, text.size() - 1);
    const std::size_t sign = JoiningSign(body);
    if (sign == std::string_view::npos) {
        if (!ParseImaginaryCoefficient(body, parsed.m_im)) return false;
    } else if (!ParseReal(Trimmed(body.substr(0, sign)), parsed.m_re) ||
               !ParseImaginaryCoefficient(body.substr(sign), parsed.m_im)) {
        return false;
    }
    value = parsed;
    return true;
}

namespace {
// value (finite, its digits-digit rounding beyond the double range) with its
// first digits significant digits kept and the rest cut off: rounded toward
// zero, so it reads back finite. The exponent is then at least 308, so the
// general format writes it in the scientific form, without trailing zeros.
std::string TruncatedText(double value, int digits) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, kExactDigits + 2)
                         .ptr;
    const std::string exact(buffer, end);
    const std::size_t point = exact.find('.'), exponent = exact.find('e');
    // One digit stands before the point, so cutting at point + digits keeps digits significant
    // ones, with or without a minus sign: for 3 digits "1.797..." becomes "1.79".
    std::string mantissa = exact.substr(0, point + static_cast<std::size_t>(digits));
    // Ends at the point at the latest, which the next step removes when no decimals remain.
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa + exact.substr(exponent);
}
} // namespace

std::string FormatReal(double value, int digits) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    if (digits <= kShortestDigits) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    double readBack = 0.0;
    // Rounding up can leave the double range: the largest double, about 1.797e308, gives
    // "1.8e+308" with 3 digits, which reads back as infinity. It is then written as "1.79e+308".
    // Infinite values fail the first test and keep their own text.
    if (std::isfinite(value) && ParseReal(text, readBack) && std::isinf(readBack))
        return TruncatedText(value, digits);
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Letter case does not matter; format is left alone for an unknown name.
bool ParseComplexFormat(std::string_view text, EComplexFormat& format) {
    const std::string lower = AsciiLower(text);
    if (lower == "i")
        format = EComplexFormat::I;
    else if (lower == "j")
        format = EComplexFormat::J;
    else if (lower == "pair")
        format = EComplexFormat::Pair;
    else
        return false;
    return true;
}

std::string FormatComplex(const CComplex& value, int digits, EComplexFormat format) {
    std::string text = FormatReal(value.m_re, digits);
    const std::string imaginary = FormatReal(value.m_im, digits);
    if (format == EComplexFormat::Pair) return "(" + text + "," + imaginary + ")";
    // A negative imaginary part brings its own joining sign: 1.5 and -2 give "1.5-2i". The text is
    // tested and not the value, so a negative zero is written "-0" without an extra "+".
    if (imaginary.front() != '-') text += '+';
    text += imaginary;
    text += format == EComplexFormat::J ? 'j' : 'i';
    return text;
}

std::string QuotedForMessage(std::string_view text) {
    // Keeps a message readable when the refused word is very long; a cut text is marked by dots
    // inside the quotes.
    constexpr std::size_t kShown = 40;
    std::string quoted(1, '"');
    quoted.append(text.substr(0, kShown));
    if (text.size() > kShown) quoted.append("...");
    quoted.push_back('"');
    return quoted;
}

std::string LineColumnText(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
