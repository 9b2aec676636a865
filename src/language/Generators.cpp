#include "language/Generators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "language/ScalarEvaluator.h"
#include "matrix/ElementLimit.h"
#include "matrix/Warnings.h"
#include "platform/Progress.h"

std::uint64_t ReadDigits(const std::string& text, std::size_t& pos, std::uint64_t limit) {
    std::uint64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[pos] - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return value;
}

std::uint64_t NextDigitRun(const std::string& text, std::size_t& pos, std::uint64_t limit) {
    while (pos < text.size() && (text[pos] < '0' || text[pos] > '9'))
        ++pos;
    return ReadDigits(text, pos, limit);
}

namespace {

constexpr std::uint64_t kCountLimit = std::numeric_limits<std::uint32_t>::max();

// Text from the quote at or after from up to the next quote; the opening quote
// is kept when keepOpening, the closing one when keepClosing. pos ends after
// the closing quote (or at limit when there is none).
std::string QuotedText(const std::string& text, std::size_t from, std::size_t limit,
                       bool keepOpening, bool keepClosing, std::size_t& pos) {
    const std::size_t open = text.find('"', from);
    if (open == std::string::npos || open >= limit) {
        pos = limit;
        return {};
    }
    std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos || close >= limit) close = limit;
    const std::size_t first = keepOpening ? open : open + 1;
    const std::size_t stop = keepClosing && close < limit ? close + 1 : close;
    pos = close < limit ? close + 1 : limit;
    return text.substr(first, stop - first);
}

// Column index from a bound value: minus 0.5, truncated toward zero. Values
// that are not numbers read as -1, outside the 32-bit range as its ends.
std::int64_t BoundIndex(const CComplex& value) {
    const double shifted = value.m_re - 0.5;
    if (std::isnan(shifted)) return -1;
    if (shifted <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (shifted >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::trunc(shifted));
}

} // namespace

SInitRequest ParseInit(CMatrix& slot, const std::string& text) {
    SInitRequest request;
    std::size_t limit = text.rfind(')');
    if (limit == std::string::npos) limit = text.size();
    const std::size_t open = text.find('(');
    std::size_t pos = open == std::string::npos ? limit : open;
    const std::size_t formulaFrom = pos;
    request.m_formula = QuotedText(text, formulaFrom, limit, false, true, pos);
    const std::size_t afterFormula = pos;
    std::size_t digits = afterFormula;
    request.m_nRows = static_cast<std::uint32_t>(NextDigitRun(text, digits, kCountLimit));
    request.m_nCols = static_cast<std::uint32_t>(NextDigitRun(text, digits, kCountLimit));
    const std::size_t nextQuote = text.find('"', afterFormula);
    if (nextQuote != std::string::npos && nextQuote < limit) {
        request.m_lower = QuotedText(text, afterFormula, limit, true, false, pos);
        request.m_upper = QuotedText(text, pos, limit, false, false, pos);
    }
    slot.SetInitTexts(request.m_formula, request.m_lower, request.m_upper);
    return request;
}

namespace {

// Bounds of fewer than three characters (a lone variable) take the defaults.
bool TakesDefault(const std::string& bound) {
    return bound.size() < 3;
}

// Characters of a formula text that the evaluation walks (quotes do not count).
std::uint64_t FormulaLength(const std::string& formula) {
    return static_cast<std::uint64_t>(formula.size()) -
           static_cast<std::uint64_t>(std::count(formula.begin(), formula.end(), '"'));
}

std::uint64_t BoundLength(const std::string& bound) {
    return TakesDefault(bound) ? 0 : FormulaLength(bound);
}

} // namespace

std::uint64_t InitWork(const SInitRequest& request) {
    const std::uint64_t rows = request.m_nRows;
    const std::uint64_t elements = rows * request.m_nCols;
    return FormulaLength(request.m_formula) * elements +
           (BoundLength(request.m_lower) + BoundLength(request.m_upper)) * rows;
}

bool Generate(CMatrix& slot, const SInitRequest& request, CRandomGenerator& random) {
    if (!matrixlimit::MatrixFits(request.m_nRows, request.m_nCols)) return false;
    if (InitWork(request) > kMaxInitWork) return false;
    const std::string lowerText = TakesDefault(request.m_lower) ? "0" : request.m_lower;
    const std::string upperText = TakesDefault(request.m_upper) ? "-1" : request.m_upper;
    CScalarEvaluator lower(random), upper(random), formula(random);
    lower.Compile(lowerText);
    upper.Compile(upperText);
    formula.Compile(request.m_formula);

    slot.SetSize(request.m_nRows, request.m_nCols, "");
    const std::int64_t last = static_cast<std::int64_t>(request.m_nCols) - 1;
    const CComplex one(1.0, 0.0);
    for (std::uint32_t r = 0; r < request.m_nRows; ++r) {
        Progress::Checkpoint(Progress::Fraction(r, request.m_nRows), "init");
        const CComplex x(static_cast<double>(r) + 1.0, 0.0);
        // A band that would start before the first column starts at it.
        std::int64_t lo = std::max<std::int64_t>(0, BoundIndex(lower.Evaluate(x, one, one)));
        std::int64_t hi = BoundIndex(upper.Evaluate(x, one, one));
        if (hi < 0 || hi > last) hi = last;
        CVector& row = slot.Row(r);
        // An empty band (also every row's band when there are no columns) cannot
        // be set: InvalidBand, and the row stays zero.
        if (hi < lo) {
            ReportMatrixWarning(EWarning::InvalidBand);
            continue;
        }
        row.SetBand(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(hi));
        for (std::int64_t c = lo; c <= hi; ++c) {
            const CComplex y(static_cast<double>(c) + 1.0, 0.0);
            row.SetElement(static_cast<std::uint32_t>(c), formula.Evaluate(x, y, one));
        }
    }
    slot.InvalidateCaches();
    slot.KeepUnverifiedRealness(false);
    slot.ForgetStructure();
    slot.ClearTransposeMark();
    return true;
}
