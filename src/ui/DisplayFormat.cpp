#include "ui/DisplayFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxDigits = 17; // a double has no more significant decimal digits

std::size_t Copy(char* buffer, std::string_view text) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

// Writes the text of a value that is not finite; returns 0 for a finite value.
std::size_t WriteNonFinite(char* buffer, double value) {
    if (std::isnan(value)) return Copy(buffer, kNotANumberText);
    if (std::isinf(value))
        return Copy(buffer, value > 0 ? kPositiveInfinityText : kNegativeInfinityText);
    return 0;
}

// Writes "e", the exponent's sign and at least three exponent digits at `out`.
char* WriteExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 100) *out++ = '0';
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

// Widens the exponent of a conversion's text (two digits at least) to three digits.
std::size_t WidenExponent(char* buffer, char* end) {
    char* e = static_cast<char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
    if (e != nullptr) {
        int exponent = 0;
        std::from_chars(e + 2, end, exponent);
        end = WriteExponent(e, e[1] == '-' ? -exponent : exponent);
    }
    *end = '\0';
    return static_cast<std::size_t>(end - buffer);
}

// Removes the zeros that end the fraction in [begin, end), keeping the point.
char* StripFractionZeros(char* begin, char* end) {
    if (std::memchr(begin, '.', static_cast<std::size_t>(end - begin)) == nullptr) return end;
    while (end[-1] == '0')
        --end;
    return end;
}

// The general format ("%.*g") with a three-digit exponent.
std::size_t FormatGeneralTo(char* buffer, double value, int digits) {
    if (const std::size_t n = WriteNonFinite(buffer, value)) return n;
    if (value == 0.0) return Copy(buffer, "0");
    char* end = std::to_chars(buffer, buffer + kNumberTextSize - 1, value,
                              std::chars_format::general, digits)
                    .ptr;
    return WidenExponent(buffer, end);
}

// Exponential cell text from the mantissa text [buffer, mantissaEnd).
std::size_t FinishExponentialCell(char* buffer, char* mantissaEnd, int exponent) {
    char* end = StripFractionZeros(buffer, mantissaEnd);
    if (end[-1] >= '0' && end[-1] <= '9' &&
        std::memchr(buffer, '.', static_cast<std::size_t>(end - buffer)) == nullptr)
        *end++ = '.'; // one significant digit: the conversion wrote no point
    end = WriteExponent(end, exponent);
    *end = '\0';
    return static_cast<std::size_t>(end - buffer);
}

// Fixed cell text from the mantissa text [buffer, mantissaEnd) of the scientific
// conversion ("-d.ddd"), for -1 <= exponent < digits: the point moves `exponent`
// places, which rounds at the same digit as a fixed conversion would, without a
// second conversion.
std::size_t RewriteAsFixedCell(char* buffer, char* mantissaEnd, int exponent) {
    char digits[kNumberTextSize];
    int count = 0;
    for (const char* p = buffer; p < mantissaEnd; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    char* out = buffer[0] == '-' ? buffer + 1 : buffer;
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        std::memcpy(out, digits, static_cast<std::size_t>(count));
        out += count;
    } else {
        std::memcpy(out, digits, static_cast<std::size_t>(exponent) + 1);
        out += exponent + 1;
        *out++ = '.';
        const int fraction = count - exponent - 1;
        std::memcpy(out, digits + exponent + 1, static_cast<std::size_t>(fraction));
        out += fraction;
    }
    out = StripFractionZeros(buffer, out);
    *out = '\0';
    return static_cast<std::size_t>(out - buffer);
}

// The exponent written after the "e" at `e` of a scientific conversion's text ending at end.
int ExponentOf(const char* e, const char* end) {
    int exponent = 0;
    std::from_chars(e + 2, end, exponent);
    return e[1] == '-' ? -exponent : exponent;
}

// The decimal exponent of the value itself, not of its rounding to a few digits:
// 60 significant digits resolve any double from the power of ten next to it.
int ExactExponent(double value) {
    char text[80];
    char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 60).ptr;
    return ExponentOf(
        static_cast<char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text))), end);
}

// The mantissa text [begin, end) reads 1.000...: the rounding may have carried.
bool IsPowerOfTenMantissa(const char* begin, const char* end) {
    if (*begin == '-') ++begin;
    if (*begin++ != '1') return false;
    for (; begin < end; ++begin)
        if (*begin != '0' && *begin != '.') return false;
    return true;
}

// Fixed cell text of a value that rounds up to 10^exponent: "1", exponent zeros, ".".
std::size_t WritePowerOfTenCell(char* buffer, bool negative, int exponent) {
    char* out = buffer;
    if (negative) *out++ = '-';
    *out++ = '1';
    for (int k = 0; k < exponent; ++k)
        *out++ = '0';
    *out++ = '.';
    *out = '\0';
    return static_cast<std::size_t>(out - buffer);
}

} // namespace

bool ScanRealness(CMatrix& matrix) {
    if (matrix.IsRealKnown()) return matrix.IsReal();
    return matrix.ScanReal();
}

std::size_t FormatCellTo(char* buffer, double value, int digits) {
    if (const std::size_t n = WriteNonFinite(buffer, value)) return n;
    if (value == 0.0) return Copy(buffer, "0.");
    const int d = digits < 1 ? 1 : (digits > kMaxDigits ? kMaxDigits : digits);
    // The scientific conversion rounds to d digits and gives the exponent of the
    // rounded value. The choice of form goes by the exponent of the value itself,
    // which is one less where the rounding carried into a new digit; only at the
    // two ends of the fixed range does that change the text: 0.09999999996 is
    // exponential ("1.e-001") and 9999999.6 is fixed ("10000000.").
    char* end = std::to_chars(buffer, buffer + kNumberTextSize - 1, value,
                              std::chars_format::scientific, d - 1)
                    .ptr;
    char* e = static_cast<char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
    const int exponent = ExponentOf(e, end);
    const bool carried = (exponent == -1 || exponent == d) && IsPowerOfTenMantissa(buffer, e);
    const int valueExponent = carried ? ExactExponent(value) : exponent;
    if (valueExponent < -1 || valueExponent > d - 1)
        return FinishExponentialCell(buffer, e, exponent);
    if (valueExponent != exponent) return WritePowerOfTenCell(buffer, value < 0, exponent);
    return RewriteAsFixedCell(buffer, e, exponent);
}

std::size_t FormatLongTo(char* buffer, double value) {
    return FormatGeneralTo(buffer, value, kLongDigits);
}

std::size_t FormatPrintTo(char* buffer, double value) {
    return FormatGeneralTo(buffer, value, kPrintDigits);
}

std::string FormatCell(double value, int digits) {
    char buffer[kNumberTextSize];
    return std::string(buffer, FormatCellTo(buffer, value, digits));
}

std::string FormatLong(double value) {
    char buffer[kNumberTextSize];
    return std::string(buffer, FormatLongTo(buffer, value));
}

std::string FormatPrint(double value) {
    char buffer[kNumberTextSize];
    return std::string(buffer, FormatPrintTo(buffer, value));
}

std::string FormatFull(double value) {
    char buffer[kNumberTextSize];
    return std::string(buffer, FormatGeneralTo(buffer, value, kFullDigits));
}

std::span<const std::string_view> WidestCellTexts(bool longDisplay) {
    // The exponential form is the widest; the fixed forms with the most digits
    // are listed too, so a font whose point or "e" is narrow cannot make them wider.
    static constexpr std::string_view kNormal[] = {"-8.888888e+888", "-0.8888888", "-8888888."};
    static constexpr std::string_view kLong[] = {"-8.88888888888888e+888", "-0.000888888888888888",
                                                 "-888888888888888"};
    if (longDisplay) return kLong;
    return kNormal;
}

std::optional<double> ParseNonFiniteText(std::string_view text) {
    if (text == kPositiveInfinityText) return INFINITY;
    if (text == kNegativeInfinityText) return -INFINITY;
    if (text == kNotANumberText) return NAN;
    return std::nullopt;
}

std::string FormatUnsigned(std::uint32_t value) {
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ColumnHeaderText(std::uint32_t firstCol) {
    std::string text(kColumnHeaderPrefix);
    text += FormatUnsigned(firstCol);
    return text;
}

namespace {

// A cache as the scalar line shows it: its value while it is valid, else a
// sentinel. Caches cleared by an edit keep their old value, which would read as
// a result of the changed U; a sentinel already there (a fresh matrix's) stays.
double ShownCache(bool valid, double value) {
    if (valid || value == kSentinelFresh || value == kSentinelAssigned) return value;
    return kSentinelAssigned;
}

// The norm shown for a norm command: the last of the three prefix tests that matches wins.
void ApplyNormChoice(std::string_view expression, const CMatrix& u, CScalarLine& line) {
    if (expression.starts_with("norm_1")) {
        line.m_label = kNorm1Label;
        line.m_scalarValue = CComplex(ShownCache(u.HasNorm1(), u.Norm1()), 0.0);
    }
    if (expression.starts_with("norm_2")) {
        line.m_label = kNorm2Label;
        line.m_scalarValue = CComplex(u.Norm2(), 0.0);
    }
    if (expression.starts_with("norm_max")) {
        line.m_label = kNormMaxLabel;
        line.m_scalarValue = CComplex(u.NormMax(), 0.0);
    }
}

CComplex ShownDeterminant(const CMatrix& u) {
    if (u.HasDeterminant()) return u.Determinant();
    return CComplex(ShownCache(false, u.Determinant().m_re), 0.0);
}

void ChooseScalar(std::string_view expression, const CMatrix& u, CScalarLineFlags& flags,
                  CScalarLine& line) {
    if (expression.empty()) return;
    if (expression.front() == '@') {
        line.m_label += expression;
    } else if (flags.m_bShowDeterminant) {
        line.m_label = kDeterminantLabel;
        line.m_scalarValue = ShownDeterminant(u);
        flags.m_bShowDeterminant = false;
    } else if (flags.m_bShowCondition) {
        line.m_label = kConditionLabel;
        line.m_scalarValue = CComplex(ShownCache(u.HasCondition(), u.Condition()), 0.0);
        flags.m_bShowCondition = false;
    } else if (flags.m_bShowNorm) {
        ApplyNormChoice(expression, u, line);
        flags.m_bShowNorm = false;
    } else {
        // No scalar belongs to this command: the Re box reads "1.#INF".
        line.m_scalarValue.m_re = INFINITY;
    }
}

} // namespace

CScalarLine MakeScalarLine(const CComplex& scalar, std::string_view expression, const CMatrix& u,
                           CScalarLineFlags& flags) {
    CScalarLine line;
    line.m_label = kScalarRegisterLabel;
    line.m_scalarValue = scalar;
    ChooseScalar(expression, u, flags, line);
    line.m_reText = FormatLong(line.m_scalarValue.m_re);
    line.m_imText = FormatLong(line.m_scalarValue.m_im);
    return line;
}

std::string PrintHeading(const CMatrix& u, std::string_view expression) {
    std::string text = u.Caption();
    text += expression;
    return text;
}

std::string PrintDeterminantLine(const CComplex& det) {
    return " Determinant , " + FormatPrint(det.m_re) + ", " + FormatPrint(det.m_im) + " ";
}

std::string PrintConditionLine(double cond) {
    return " Condition number , " + FormatPrint(cond) + " ";
}

std::string PrintRowHeader(std::uint32_t row) {
    return "row " + FormatUnsigned(row) + ":";
}

std::string PrintRealPart(double re) {
    return FormatPrint(re) + " ";
}

std::string PrintImaginaryPart(double im) {
    return FormatPrint(im) + " i ";
}
